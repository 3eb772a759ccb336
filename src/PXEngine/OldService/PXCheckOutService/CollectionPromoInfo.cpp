/*
 * Registers CollectionPromoInfo's ten text fields once, in a function-local static built from
 * PXModel's static registry. The first five and the last two match CollectionDeductinfo's.
 */
#include "PXEngine/OldService/PXCheckOutService/CollectionPromoInfo.h"

const PXModelFieldRegistry &CollectionPromoInfo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, CollectionPromoInfo, available);
        PX_REG_TEXT(r, CollectionPromoInfo, collection_promotion_desc);
        PX_REG_TEXT(r, CollectionPromoInfo, order_direct_discount_amount);
        PX_REG_TEXT(r, CollectionPromoInfo, promotion_medium);
        PX_REG_TEXT(r, CollectionPromoInfo, promotion_type);
        PX_REG_TEXT(r, CollectionPromoInfo, promotion_id);
        PX_REG_TEXT(r, CollectionPromoInfo, total_bargin_price);
        PX_REG_TEXT(r, CollectionPromoInfo, total_item_count);
        // medium is a field of its own, apart from promotion_medium; each is registered under its
        // own name.
        PX_REG_TEXT(r, CollectionPromoInfo, medium);
        PX_REG_TEXT(r, CollectionPromoInfo, product_id);
        return r;
    }();
    return registry;
}
