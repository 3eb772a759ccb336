/*
 * Builds the ShipmentOptions registry once from the base registry. The ship_types list is not
 * registered in it.
 */
#include "PXEngine/OldService/PXCheckOutService/ShipmentOptions.h"

const PXModelFieldRegistry &ShipmentOptions::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        return r;
    }();
    return registry;
}
