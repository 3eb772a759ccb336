/*
 * Builds the ShopMessageResult registry once, with only the fields of the base PXModel registry.
 */
#include "PXEngine/OldService/PXCheckOutService/ShopMessageResult.h"

const PXModelFieldRegistry &ShopMessageResult::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        return r;
    }();
    return registry;
}
