/*
 * Builds once a registry of the base PXModel entries plus the two text fields k and v.
 */
#include "PXEngine/OldService/PXCheckOutService/PXShip_Date.h"

const PXModelFieldRegistry &PXShip_Date::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXShip_Date, k);
        PX_REG_TEXT(r, PXShip_Date, v);
        return r;
    }();
    return registry;
}
