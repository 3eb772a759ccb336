/*
 * Registers only promotion_id; the collect type, product map and promotion type are left
 * unregistered.
 */
#include "PXEngine/OldService/PXCartService/PXCollectInfo.h"

const PXModelFieldRegistry &PXCollectInfo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXCollectInfo, promotion_id);
        return r;
    }();
    return registry;
}
