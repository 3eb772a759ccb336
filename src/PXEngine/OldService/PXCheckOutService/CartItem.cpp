/*
 * Registers CartItem's 27 text fields once, in a function-local static built from PXModel's static
 * registry, in the order the header declares them. promo_model is left out of the list.
 */
#include "PXEngine/OldService/PXCheckOutService/CartItem.h"

const PXModelFieldRegistry &CartItem::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, CartItem, original_price);
        PX_REG_TEXT(r, CartItem, privilege_memo);
        PX_REG_TEXT(r, CartItem, product_count);
        PX_REG_TEXT(r, CartItem, product_id);
        PX_REG_TEXT(r, CartItem, product_name);
        // prom_prods_list is registered as plain text, like the is_ fields below; none of them is
        // parsed into a list or a bool here.
        PX_REG_TEXT(r, CartItem, prom_prods_list);
        PX_REG_TEXT(r, CartItem, prom_title);
        PX_REG_TEXT(r, CartItem, promotion_id);
        PX_REG_TEXT(r, CartItem, promotion_type);
        PX_REG_TEXT(r, CartItem, sale_price);
        PX_REG_TEXT(r, CartItem, store_name);
        PX_REG_TEXT(r, CartItem, image_url);
        PX_REG_TEXT(r, CartItem, discount);
        PX_REG_TEXT(r, CartItem, prom_class_flag);
        PX_REG_TEXT(r, CartItem, vip_price);
        PX_REG_TEXT(r, CartItem, prom_ad_url);
        PX_REG_TEXT(r, CartItem, pelora_price);
        PX_REG_TEXT(r, CartItem, maybe_warehouse_id);
        PX_REG_TEXT(r, CartItem, limit_small_warehouse_id);
        PX_REG_TEXT(r, CartItem, cod_small_warehouse_id);
        PX_REG_TEXT(r, CartItem, is_coupon_product);
        PX_REG_TEXT(r, CartItem, is_exchange_product);
        PX_REG_TEXT(r, CartItem, is_shipment_limit);
        PX_REG_TEXT(r, CartItem, is_gift_product);
        PX_REG_TEXT(r, CartItem, product_has_stock);
        PX_REG_TEXT(r, CartItem, is_set_product);
        PX_REG_TEXT(r, CartItem, gift_memo);
        return r;
    }();
    return registry;
}
