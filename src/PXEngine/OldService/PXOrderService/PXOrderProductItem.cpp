/*
 * Builds PXOrderProductItem's registry once from PXModel's static one plus its five text fields;
 * orderNormalList makes one such item per element of a package's order_items.
 */
#include "PXEngine/OldService/PXOrderService/PXOrderProductItem.h"

const PXModelFieldRegistry &PXOrderProductItem::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXOrderProductItem, product_id);
        PX_REG_TEXT(r, PXOrderProductItem, product_name);
        PX_REG_TEXT(r, PXOrderProductItem, product_img);
        PX_REG_TEXT(r, PXOrderProductItem, bargin_price);
        PX_REG_TEXT(r, PXOrderProductItem, order_quantity);
        return r;
    }();
    return registry;
}
