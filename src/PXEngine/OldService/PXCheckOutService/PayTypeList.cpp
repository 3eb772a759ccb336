/*
 * Builds the PayTypeList field registry once, adding nothing to the base PXModel registry.
 */
#include "PXEngine/OldService/PXCheckOutService/PayTypeList.h"

const PXModelFieldRegistry &PayTypeList::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        return r;
    }();
    return registry;
}
