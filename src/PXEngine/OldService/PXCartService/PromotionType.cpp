/*
 * Registers PromotionType's two text fields once; the cell values and offer pointers stay out of
 * the registry.
 */
#include "PXEngine/OldService/PXCartService/PromotionType.h"

const PXModelFieldRegistry &PromotionType::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PromotionType, promoType);
        PX_REG_TEXT(r, PromotionType, promoQuantity);
        return r;
    }();
    return registry;
}
