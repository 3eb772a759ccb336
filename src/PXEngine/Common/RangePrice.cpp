/*
 * Builds the RangePrice field table once, on first call: the base model's fields plus minSalePrice
 * and maxSalePrice as text.
 */
#include "PXEngine/Common/RangePrice.h"

const PXModelFieldRegistry &RangePrice::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, RangePrice, minSalePrice);
        PX_REG_TEXT(r, RangePrice, maxSalePrice);
        return r;
    }();
    return registry;
}
