/*
 * Builds SmallOrder's field registry once, on first call, from PXModel's base registry plus its
 * seven text fields; product_list is not registered and is not set by name.
 */
#include "PXEngine/OldService/PXOrderService/SmallOrder.h"

const PXModelFieldRegistry &SmallOrder::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, SmallOrder, order_id);
        PX_REG_TEXT(r, SmallOrder, order_price);
        PX_REG_TEXT(r, SmallOrder, status_code);
        PX_REG_TEXT(r, SmallOrder, status_title);
        PX_REG_TEXT(r, SmallOrder, create_date);
        PX_REG_TEXT(r, SmallOrder, time);
        PX_REG_TEXT(r, SmallOrder, desc);
        return r;
    }();
    return registry;
}
