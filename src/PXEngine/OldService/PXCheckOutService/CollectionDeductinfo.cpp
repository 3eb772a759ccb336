/*
 * Registers CollectionDeductinfo's seven text fields once, in a function-local static built from
 * PXModel's static registry. CollectionPromoInfo registers the same seven plus promotion_id,
 * medium and product_id.
 */
#include "PXEngine/OldService/PXCheckOutService/CollectionDeductinfo.h"

const PXModelFieldRegistry &CollectionDeductinfo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, CollectionDeductinfo, available);
        PX_REG_TEXT(r, CollectionDeductinfo, collection_promotion_desc);
        PX_REG_TEXT(r, CollectionDeductinfo, order_direct_discount_amount);
        PX_REG_TEXT(r, CollectionDeductinfo, promotion_medium);
        PX_REG_TEXT(r, CollectionDeductinfo, promotion_type);
        PX_REG_TEXT(r, CollectionDeductinfo, total_bargin_price);
        PX_REG_TEXT(r, CollectionDeductinfo, total_item_count);
        return r;
    }();
    return registry;
}
