/*
 * Returns a table of only the base model's fields; big_order_list and pageinfo are plain members.
 */
#include "PXEngine/OldService/PXOrderService/OrderList.h"

const PXModelFieldRegistry &OrderList::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        return r;
    }();
    return registry;
}
