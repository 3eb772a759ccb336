/*
 * Builds a registry once that copies the base one and adds no field of its own.
 */
#include "PXEngine/OldService/PXCartService/AddGiftResult.h"

const PXModelFieldRegistry &AddGiftResult::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        return r;
    }();
    return registry;
}
