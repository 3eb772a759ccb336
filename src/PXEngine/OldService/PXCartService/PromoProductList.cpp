/*
 * Builds once a plain copy of the base registry; none of the class's own members are registered.
 */
#include "PXEngine/OldService/PXCartService/PromoProductList.h"

const PXModelFieldRegistry &PromoProductList::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        return r;
    }();
    return registry;
}
