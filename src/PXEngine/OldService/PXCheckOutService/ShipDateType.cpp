/*
 * Builds the ShipDateType registry once, adding no field to the base PXModel registry.
 */
#include "PXEngine/OldService/PXCheckOutService/ShipDateType.h"

const PXModelFieldRegistry &ShipDateType::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        return r;
    }();
    return registry;
}
