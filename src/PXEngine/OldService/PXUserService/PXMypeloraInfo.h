/*
 * Declares the personal-centre answer as eleven text fields with generated accessors, plus its
 * field table and class name.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"

// The answer of "get_mypelora_info": the personal-centre header of the signed-in shopper.
class PXMypeloraInfo : public PXModel
{
    // The counts and balances are text fields too, so no conversion to numbers happens in this
    // model.
    PX_TEXT_FIELD(display_id, setDisplay_id)
    PX_TEXT_FIELD(face_url, setFace_url)
    PX_TEXT_FIELD(nickname, setNickname)
    PX_TEXT_FIELD(viptype, setViptype)
    PX_TEXT_FIELD(changed_points, setChanged_points)
    PX_TEXT_FIELD(user_pxmoney, setUser_pxmoney)
    PX_TEXT_FIELD(cust_cash, setCust_cash)
    PX_TEXT_FIELD(valid_coupon_count, setValid_coupon_count)
    PX_TEXT_FIELD(gender, setGender)
    PX_TEXT_FIELD(shop_collect_number, setShop_collect_number)
    PX_TEXT_FIELD(product_collect_number, setProduct_collect_number)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXMypeloraInfo"); }
};
