#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// A coupon bought with reward points (an entry of "coupon_list"): the cart, the category
// browser and the rewards service fill it with the same JSON rule.
class YBCouopon : public PXModel
{
    PX_TEXT_FIELD(apply_id, setApply_id)
    PX_TEXT_FIELD(coupon_name, setCoupon_name)
    PX_TEXT_FIELD(consume_yb, setConsume_yb)
    PX_TEXT_FIELD(shop_id, setShop_id)
    PX_TEXT_FIELD(shop_name, setShop_name)
    PX_TEXT_FIELD(begin_date, setBegin_date)
    PX_TEXT_FIELD(end_date, setEnd_date)
    // The wire key "description" (the model's own description() is its debug text).
    PX_TEXT_FIELD(descriptionText, setDescriptionText)
    PX_TEXT_FIELD(coupon_money, setCoupon_money)
    PX_TEXT_FIELD(coupon_type, setCoupon_type)
    PX_TEXT_FIELD(coupon_type_msg, setCoupon_type_msg)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("YBCouopon"); }
};
