/*
 * Supplies the field registry of one product line of a part order. The registry is built the first
 * time fieldRegistry runs, and the same object is returned to every caller after that. It begins
 * with the base PXModel entries and adds a text entry for each of the class's text fields, in the
 * order the header declares them. Since the class has no list or JSON members, this registry
 * reaches all of its own data.
 */
#include "PXEngine/OldService/PXCheckOutService/OrderPartCartItem.h"

const PXModelFieldRegistry &OrderPartCartItem::fieldRegistry() const
{
    // Local static initialisation runs once even when two threads call at the same moment, so no
    // lock is needed around it.
    static const PXModelFieldRegistry registry = [] {
        // The copy of PXModel's registry brings in the entries every model shares before this
        // class adds its own.
        PXModelFieldRegistry r(PXModel::staticRegistry());
        // Prices, counts, day limits and yes/no flags are all registered as text; turning them
        // into numbers or booleans is left to the reader. A new PX_TEXT_FIELD in the header needs
        // its own line here.
        PX_REG_TEXT(r, OrderPartCartItem, product_id);
        PX_REG_TEXT(r, OrderPartCartItem, product_name);
        PX_REG_TEXT(r, OrderPartCartItem, product_points);
        PX_REG_TEXT(r, OrderPartCartItem, sale_price);
        PX_REG_TEXT(r, OrderPartCartItem, product_count);
        PX_REG_TEXT(r, OrderPartCartItem, promotion_type);
        PX_REG_TEXT(r, OrderPartCartItem, discount);
        PX_REG_TEXT(r, OrderPartCartItem, confirm_refund_expire_days);
        PX_REG_TEXT(r, OrderPartCartItem, is_jit_warehouse_product);
        PX_REG_TEXT(r, OrderPartCartItem, is_vip_discount);
        PX_REG_TEXT(r, OrderPartCartItem, pelora_price);
        PX_REG_TEXT(r, OrderPartCartItem, promotion_id);
        PX_REG_TEXT(r, OrderPartCartItem, permanent_id);
        PX_REG_TEXT(r, OrderPartCartItem, prom_class_flag);
        PX_REG_TEXT(r, OrderPartCartItem, coupon_price);
        PX_REG_TEXT(r, OrderPartCartItem, confirm_exchange_expire_days);
        PX_REG_TEXT(r, OrderPartCartItem, refund_expire_days);
        PX_REG_TEXT(r, OrderPartCartItem, store_name);
        PX_REG_TEXT(r, OrderPartCartItem, vip_price);
        PX_REG_TEXT(r, OrderPartCartItem, is_coupon_product);
        PX_REG_TEXT(r, OrderPartCartItem, exchange_expire_days);
        PX_REG_TEXT(r, OrderPartCartItem, original_price);
        PX_REG_TEXT(r, OrderPartCartItem, special_sale);
        PX_REG_TEXT(r, OrderPartCartItem, is_small_store_bh);
        PX_REG_TEXT(r, OrderPartCartItem, is_have_no_stock);
        PX_REG_TEXT(r, OrderPartCartItem, maybe_warehouse_id);
        PX_REG_TEXT(r, OrderPartCartItem, is_move_store_bh);
        PX_REG_TEXT(r, OrderPartCartItem, is_presale);
        PX_REG_TEXT(r, OrderPartCartItem, medium);
        PX_REG_TEXT(r, OrderPartCartItem, trace_id);
        PX_REG_TEXT(r, OrderPartCartItem, privilege_memo);
        PX_REG_TEXT(r, OrderPartCartItem, category_path);
        PX_REG_TEXT(r, OrderPartCartItem, shop_id);
        PX_REG_TEXT(r, OrderPartCartItem, is_shipment_limit);
        PX_REG_TEXT(r, OrderPartCartItem, gift_original_price);
        PX_REG_TEXT(r, OrderPartCartItem, is_exchange_product);
        PX_REG_TEXT(r, OrderPartCartItem, real_product_id);
        PX_REG_TEXT(r, OrderPartCartItem, is_gift_product);
        PX_REG_TEXT(r, OrderPartCartItem, gift_sale_price);
        PX_REG_TEXT(r, OrderPartCartItem, gift_product_name);
        PX_REG_TEXT(r, OrderPartCartItem, gift_product_id);
        PX_REG_TEXT(r, OrderPartCartItem, cod_small_warehouse_id);
        PX_REG_TEXT(r, OrderPartCartItem, parent_product_id);
        PX_REG_TEXT(r, OrderPartCartItem, product_medium);
        PX_REG_TEXT(r, OrderPartCartItem, limit_small_warehouse_id);
        PX_REG_TEXT(r, OrderPartCartItem, is_set_product);
        PX_REG_TEXT(r, OrderPartCartItem, product_type);
        PX_REG_TEXT(r, OrderPartCartItem, coupon_amt);
        PX_REG_TEXT(r, OrderPartCartItem, coupon_apply_id);
        return r;
    }();
    return registry;
}
