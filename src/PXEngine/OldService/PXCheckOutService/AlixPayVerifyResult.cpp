/*
 * A registry that adds no fields of its own to PXModel's static registry.
 */
#include "PXEngine/OldService/PXCheckOutService/AlixPayVerifyResult.h"

const PXModelFieldRegistry &AlixPayVerifyResult::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        return r;
    }();
    return registry;
}
