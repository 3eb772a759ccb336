/*
 * Registers the best-seller item's eight text fields on top of the base model's registry.
 */
#include "PXEngine/OldService/PXBangService/ProductBestsellItem.h"

const PXModelFieldRegistry &ProductBestsellItem::fieldRegistry() const
{
    // Built once, on the first call, and C++ makes that first initialization thread-safe, so
    // parsing threads share one registry.
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, ProductBestsellItem, product_id);
        PX_REG_TEXT(r, ProductBestsellItem, product_name);
        PX_REG_TEXT(r, ProductBestsellItem, pxprice);
        PX_REG_TEXT(r, ProductBestsellItem, score);
        PX_REG_TEXT(r, ProductBestsellItem, totalreview);
        PX_REG_TEXT(r, ProductBestsellItem, ProductBestsellStock);
        PX_REG_TEXT(r, ProductBestsellItem, img_path);
        PX_REG_TEXT(r, ProductBestsellItem, stock);
        return r;
    }();
    return registry;
}
