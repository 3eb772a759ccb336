/*
 * Builds PXOrderListinfo's registry once from PXModel's static one plus three text fields; the raw
 * order_info member is not among them.
 */
#include "PXEngine/OldService/PXOrderService/PXOrderListinfo.h"

const PXModelFieldRegistry &PXOrderListinfo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXOrderListinfo, order_ids);
        PX_REG_TEXT(r, PXOrderListinfo, parent_id);
        PX_REG_TEXT(r, PXOrderListinfo, total_payable);
        return r;
    }();
    return registry;
}
