/*
 * Builds the PXCoupon field registry once, from the base PXModel registry plus twelve text fields.
 * These cover the coupon number and amounts, end date, scope, memo, minimum price, type, status,
 * apply id and shop. Every instance shares the static result.
 */
#include "PXEngine/OldService/PXCouponAndMoneyService/PXCoupon.h"

const PXModelFieldRegistry &PXCoupon::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXCoupon, coupon_num);
        PX_REG_TEXT(r, PXCoupon, coupon_money);
        PX_REG_TEXT(r, PXCoupon, money);
        PX_REG_TEXT(r, PXCoupon, end_date);
        PX_REG_TEXT(r, PXCoupon, medium_scope_id);
        PX_REG_TEXT(r, PXCoupon, memo);
        PX_REG_TEXT(r, PXCoupon, minprice);
        PX_REG_TEXT(r, PXCoupon, type);
        PX_REG_TEXT(r, PXCoupon, statusCode);
        PX_REG_TEXT(r, PXCoupon, apply_id);
        PX_REG_TEXT(r, PXCoupon, shop_name);
        PX_REG_TEXT(r, PXCoupon, shop_id);
        return r;
    }();
    return registry;
}
