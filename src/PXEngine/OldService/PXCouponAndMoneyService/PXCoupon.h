/*
 * Declares one coupon as twelve text fields. Amounts, dates and ids are all held as text, and each
 * field is listed in the registry built in PXCoupon.cpp.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"

// One coupon valid for an order: number, value, validity, scope and shop.
class PXCoupon : public PXModel
{
    // These fields are private by default. Each needs a matching PX_REG_TEXT in PXCoupon.cpp.
    PX_TEXT_FIELD(coupon_num, setCoupon_num)
    PX_TEXT_FIELD(coupon_money, setCoupon_money)
    PX_TEXT_FIELD(money, setMoney)
    PX_TEXT_FIELD(end_date, setEnd_date)
    PX_TEXT_FIELD(medium_scope_id, setMedium_scope_id)
    PX_TEXT_FIELD(memo, setMemo)
    PX_TEXT_FIELD(minprice, setMinprice)
    PX_TEXT_FIELD(type, setType)
    PX_TEXT_FIELD(statusCode, setStatusCode)
    PX_TEXT_FIELD(apply_id, setApply_id)
    PX_TEXT_FIELD(shop_name, setShop_name)
    PX_TEXT_FIELD(shop_id, setShop_id)

public:
    // Returns the shared static registry built in PXCoupon.cpp.
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXCoupon"); }
};
