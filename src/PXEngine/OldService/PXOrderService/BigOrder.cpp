/*
 * Builds once the shop group's field table: base fields plus shop_id and shop_name as text;
 * small_order_list is not in it.
 */
#include "PXEngine/OldService/PXOrderService/BigOrder.h"

const PXModelFieldRegistry &BigOrder::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, BigOrder, shop_id);
        PX_REG_TEXT(r, BigOrder, shop_name);
        return r;
    }();
    return registry;
}
