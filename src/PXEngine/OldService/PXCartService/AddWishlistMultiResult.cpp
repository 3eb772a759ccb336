/*
 * Builds the registry once, as a plain copy of the base model's registry with no field added.
 */
#include "PXEngine/OldService/PXCartService/AddWishlistMultiResult.h"

const PXModelFieldRegistry &AddWishlistMultiResult::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        return r;
    }();
    return registry;
}
