/*
 * Returns a table of only the base model's fields; reasons is a plain member outside it.
 */
#include "PXEngine/OldService/PXOrderService/OrderCancelReason.h"

const PXModelFieldRegistry &OrderCancelReason::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        return r;
    }();
    return registry;
}
