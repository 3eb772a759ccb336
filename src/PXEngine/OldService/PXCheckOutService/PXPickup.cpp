/*
 * Builds once the registry of a pick-up point: the base PXModel entries, its nine text fields, and
 * a second key that reaches the same px_id storage. Both keys therefore read and write one member.
 */
#include "PXEngine/OldService/PXCheckOutService/PXPickup.h"

const PXModelFieldRegistry &PXPickup::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXPickup, px_id);
        PX_REG_TEXT(r, PXPickup, name);
        PX_REG_TEXT(r, PXPickup, city_id);
        PX_REG_TEXT(r, PXPickup, town_id);
        PX_REG_TEXT(r, PXPickup, address);
        PX_REG_TEXT(r, PXPickup, contact);
        PX_REG_TEXT(r, PXPickup, contact_tel);
        PX_REG_TEXT(r, PXPickup, org_name);
        PX_REG_TEXT(r, PXPickup, customer_service_tel);
        // The wire's "id" (filled as px_id) is also reachable under its own name.
        r.text<PXPickup, &PXPickup::m_px_id>("id");
        return r;
    }();
    return registry;
}
