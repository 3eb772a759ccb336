/*
 * Builds once a registry equal to the base one, adding no field.
 */
#include "PXEngine/OldService/PXCartService/DelGiftResult.h"

const PXModelFieldRegistry &DelGiftResult::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        return r;
    }();
    return registry;
}
