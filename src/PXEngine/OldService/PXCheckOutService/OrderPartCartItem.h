/*
 * Declares one product line of a part order as a flat model of text fields only; it has no list,
 * JSON or nested model member. Each field is matched by a PX_REG_TEXT line in the .cpp, so the
 * registry that fieldRegistry returns describes the whole line.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"

#include <memory>

// One product line of a part order of the native order flow.
class OrderPartCartItem : public PXModel
{
    // Every field is text, even ids, prices, counts, expiry days and is_ flags, so comparing or
    // adding them needs conversion first. The gift_ fields sit beside the line's own product and
    // price fields rather than in a separate model.
    PX_TEXT_FIELD(product_id, setProduct_id)
    PX_TEXT_FIELD(product_name, setProduct_name)
    PX_TEXT_FIELD(product_points, setProduct_points)
    PX_TEXT_FIELD(sale_price, setSale_price)
    PX_TEXT_FIELD(product_count, setProduct_count)
    PX_TEXT_FIELD(promotion_type, setPromotion_type)
    PX_TEXT_FIELD(discount, setDiscount)
    PX_TEXT_FIELD(confirm_refund_expire_days, setConfirm_refund_expire_days)
    PX_TEXT_FIELD(is_jit_warehouse_product, setIs_jit_warehouse_product)
    PX_TEXT_FIELD(is_vip_discount, setIs_vip_discount)
    PX_TEXT_FIELD(pelora_price, setPelora_price)
    PX_TEXT_FIELD(promotion_id, setPromotion_id)
    PX_TEXT_FIELD(permanent_id, setPermanent_id)
    PX_TEXT_FIELD(prom_class_flag, setProm_class_flag)
    PX_TEXT_FIELD(coupon_price, setCoupon_price)
    PX_TEXT_FIELD(confirm_exchange_expire_days, setConfirm_exchange_expire_days)
    PX_TEXT_FIELD(refund_expire_days, setRefund_expire_days)
    PX_TEXT_FIELD(store_name, setStore_name)
    PX_TEXT_FIELD(vip_price, setVip_price)
    PX_TEXT_FIELD(is_coupon_product, setIs_coupon_product)
    PX_TEXT_FIELD(exchange_expire_days, setExchange_expire_days)
    PX_TEXT_FIELD(original_price, setOriginal_price)
    PX_TEXT_FIELD(special_sale, setSpecial_sale)
    PX_TEXT_FIELD(is_small_store_bh, setIs_small_store_bh)
    PX_TEXT_FIELD(is_have_no_stock, setIs_have_no_stock)
    PX_TEXT_FIELD(maybe_warehouse_id, setMaybe_warehouse_id)
    PX_TEXT_FIELD(is_move_store_bh, setIs_move_store_bh)
    PX_TEXT_FIELD(is_presale, setIs_presale)
    PX_TEXT_FIELD(medium, setMedium)
    PX_TEXT_FIELD(trace_id, setTrace_id)
    PX_TEXT_FIELD(privilege_memo, setPrivilege_memo)
    PX_TEXT_FIELD(category_path, setCategory_path)
    PX_TEXT_FIELD(shop_id, setShop_id)
    PX_TEXT_FIELD(is_shipment_limit, setIs_shipment_limit)
    PX_TEXT_FIELD(gift_original_price, setGift_original_price)
    PX_TEXT_FIELD(is_exchange_product, setIs_exchange_product)
    PX_TEXT_FIELD(real_product_id, setReal_product_id)
    PX_TEXT_FIELD(is_gift_product, setIs_gift_product)
    PX_TEXT_FIELD(gift_sale_price, setGift_sale_price)
    PX_TEXT_FIELD(gift_product_name, setGift_product_name)
    PX_TEXT_FIELD(gift_product_id, setGift_product_id)
    PX_TEXT_FIELD(cod_small_warehouse_id, setCod_small_warehouse_id)
    PX_TEXT_FIELD(parent_product_id, setParent_product_id)
    PX_TEXT_FIELD(product_medium, setProduct_medium)
    PX_TEXT_FIELD(limit_small_warehouse_id, setLimit_small_warehouse_id)
    PX_TEXT_FIELD(is_set_product, setIs_set_product)
    PX_TEXT_FIELD(product_type, setProduct_type)
    PX_TEXT_FIELD(coupon_amt, setCoupon_amt)
    PX_TEXT_FIELD(coupon_apply_id, setCoupon_apply_id)

public:
    // Hands PXModel this class's registry, built once in the .cpp from the base entries plus every
    // text field above.
    const PXModelFieldRegistry &fieldRegistry() const override;
    // A fixed literal reported as the class name; renaming the class does not update it on its
    // own.
    QString className() const override { return QStringLiteral("OrderPartCartItem"); }
};
