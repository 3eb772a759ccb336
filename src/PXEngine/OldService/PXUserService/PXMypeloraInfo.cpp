/*
 * Registers the eleven text fields of the personal-centre answer on top of the base field table,
 * in a table built on the first call and shared by every instance.
 */
#include "PXEngine/OldService/PXUserService/PXMypeloraInfo.h"

const PXModelFieldRegistry &PXMypeloraInfo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXMypeloraInfo, display_id);
        PX_REG_TEXT(r, PXMypeloraInfo, face_url);
        PX_REG_TEXT(r, PXMypeloraInfo, nickname);
        PX_REG_TEXT(r, PXMypeloraInfo, viptype);
        PX_REG_TEXT(r, PXMypeloraInfo, changed_points);
        PX_REG_TEXT(r, PXMypeloraInfo, user_pxmoney);
        PX_REG_TEXT(r, PXMypeloraInfo, cust_cash);
        PX_REG_TEXT(r, PXMypeloraInfo, valid_coupon_count);
        PX_REG_TEXT(r, PXMypeloraInfo, gender);
        PX_REG_TEXT(r, PXMypeloraInfo, shop_collect_number);
        PX_REG_TEXT(r, PXMypeloraInfo, product_collect_number);
        return r;
    }();
    return registry;
}
