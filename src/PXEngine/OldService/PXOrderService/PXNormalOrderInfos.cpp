/*
 * Builds once a table of the base fields plus record_count as text; orderList and payableDict are
 * not in it.
 */
#include "PXEngine/OldService/PXOrderService/PXNormalOrderInfos.h"

const PXModelFieldRegistry &PXNormalOrderInfos::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXNormalOrderInfos, record_count);
        return r;
    }();
    return registry;
}
