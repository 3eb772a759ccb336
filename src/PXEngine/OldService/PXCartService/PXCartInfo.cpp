/*
 * Registers the list answer's three text fields; its shop, product and promotion maps and the
 * checkable totals stay outside the registry.
 */
#include "PXEngine/OldService/PXCartService/PXCartInfo.h"

const PXModelFieldRegistry &PXCartInfo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXCartInfo, total_product_count);
        PX_REG_TEXT(r, PXCartInfo, total_product_price);
        PX_REG_TEXT(r, PXCartInfo, yb_order);
        return r;
    }();
    return registry;
}
