/*
 * Builds the table that maps the coupon's wire keys to its text fields, starting from the base
 * model's table. It is built once, on the first call, and every coupon shares the returned
 * registry.
 */
#include "Classes/Ruzuzurroveriv/YBCouopon.h"

const PXModelFieldRegistry &YBCouopon::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, YBCouopon, apply_id);
        PX_REG_TEXT(r, YBCouopon, coupon_name);
        PX_REG_TEXT(r, YBCouopon, consume_yb);
        PX_REG_TEXT(r, YBCouopon, shop_id);
        PX_REG_TEXT(r, YBCouopon, shop_name);
        PX_REG_TEXT(r, YBCouopon, begin_date);
        PX_REG_TEXT(r, YBCouopon, end_date);
        // Registered by hand so that the wire key "description" fills m_descriptionText and stays
        // apart from the model's own description().
        r.text<YBCouopon, &YBCouopon::m_descriptionText>("description");
        PX_REG_TEXT(r, YBCouopon, coupon_money);
        PX_REG_TEXT(r, YBCouopon, coupon_type);
        PX_REG_TEXT(r, YBCouopon, coupon_type_msg);
        return r;
    }();
    return registry;
}
