/*
 * Builds once the product's field table: the base model's fields plus seven text fields, shared by
 * every instance.
 */
#include "PXEngine/OldService/PXMervaleService/PXWeiProductInfo.h"

const PXModelFieldRegistry &PXWeiProductInfo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXWeiProductInfo, px_id);
        PX_REG_TEXT(r, PXWeiProductInfo, name);
        // Price, original price, stock and discount are kept as text, so callers convert them
        // before any arithmetic.
        PX_REG_TEXT(r, PXWeiProductInfo, price);
        PX_REG_TEXT(r, PXWeiProductInfo, original_price);
        PX_REG_TEXT(r, PXWeiProductInfo, stock);
        PX_REG_TEXT(r, PXWeiProductInfo, img_url);
        PX_REG_TEXT(r, PXWeiProductInfo, discount);
        return r;
    }();
    return registry;
}
