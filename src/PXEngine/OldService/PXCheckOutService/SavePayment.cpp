/*
 * Builds the SavePayment registry once, adding no field to the base PXModel registry.
 */
#include "PXEngine/OldService/PXCheckOutService/SavePayment.h"

const PXModelFieldRegistry &SavePayment::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        return r;
    }();
    return registry;
}
