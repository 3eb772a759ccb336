/*
 * Registers multi_coupon as the answer's only text field; coupon_list is left out, so the registry
 * cannot fill it.
 */
#include "PXEngine/OldService/PXCartService/AddYuanbuyResult.h"

const PXModelFieldRegistry &AddYuanbuyResult::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, AddYuanbuyResult, multi_coupon);
        return r;
    }();
    return registry;
}
