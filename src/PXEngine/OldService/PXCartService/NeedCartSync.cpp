/*
 * Registers the two text fields of the cart-sync answer, need_selection and wish_pids, on the base
 * registry.
 */
#include "PXEngine/OldService/PXCartService/NeedCartSync.h"

const PXModelFieldRegistry &NeedCartSync::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, NeedCartSync, need_selection);
        PX_REG_TEXT(r, NeedCartSync, wish_pids);
        return r;
    }();
    return registry;
}
