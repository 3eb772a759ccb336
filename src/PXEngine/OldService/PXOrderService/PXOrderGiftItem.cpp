/*
 * Builds PXOrderGiftItem's registry once, on the first call: PXModel's static registry plus its
 * five gift text fields, returned as the same object every time.
 */
#include "PXEngine/OldService/PXOrderService/PXOrderGiftItem.h"

const PXModelFieldRegistry &PXOrderGiftItem::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXOrderGiftItem, gift_product_id);
        PX_REG_TEXT(r, PXOrderGiftItem, gift_product_name);
        PX_REG_TEXT(r, PXOrderGiftItem, gift_quantity);
        PX_REG_TEXT(r, PXOrderGiftItem, gift_sale_price);
        PX_REG_TEXT(r, PXOrderGiftItem, gift_img_path);
        return r;
    }();
    return registry;
}
