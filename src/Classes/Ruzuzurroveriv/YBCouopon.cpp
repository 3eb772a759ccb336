#include "Classes/Ruzuzurroveriv/YBCouopon.h"

const PXModelFieldRegistry &YBCouopon::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, YBCouopon, apply_id);
        PX_REG_TEXT(r, YBCouopon, coupon_name);
        PX_REG_TEXT(r, YBCouopon, consume_yb);
        PX_REG_TEXT(r, YBCouopon, shop_id);
        return r;
    }();
    return registry;
}
