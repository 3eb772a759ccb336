/*
 * Declares a cart line of 27 text fields, each read and set through the accessor pair its
 * PX_TEXT_FIELD line names, plus one raw JSON member. Prices, counts, warehouse ids and the is_
 * fields are all held as text, so callers compare and convert them themselves. fieldRegistry,
 * defined in the .cpp, lists the same 27 fields.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"

#include <memory>

// One product line of the cart as the native order flow sees it.
class CartItem : public PXModel
{
    // A field declared here is in the registry only if CartItem.cpp has a matching PX_REG_TEXT
    // line.
    PX_TEXT_FIELD(original_price, setOriginal_price)
    PX_TEXT_FIELD(privilege_memo, setPrivilege_memo)
    PX_TEXT_FIELD(product_count, setProduct_count)
    PX_TEXT_FIELD(product_id, setProduct_id)
    PX_TEXT_FIELD(product_name, setProduct_name)
    PX_TEXT_FIELD(prom_prods_list, setProm_prods_list)
    PX_TEXT_FIELD(prom_title, setProm_title)
    PX_TEXT_FIELD(promotion_id, setPromotion_id)
    PX_TEXT_FIELD(promotion_type, setPromotion_type)
    PX_TEXT_FIELD(sale_price, setSale_price)
    PX_TEXT_FIELD(store_name, setStore_name)
    PX_TEXT_FIELD(image_url, setImage_url)
    PX_TEXT_FIELD(discount, setDiscount)
    PX_TEXT_FIELD(prom_class_flag, setProm_class_flag)
    PX_TEXT_FIELD(vip_price, setVip_price)
    PX_TEXT_FIELD(prom_ad_url, setProm_ad_url)
    PX_TEXT_FIELD(pelora_price, setPelora_price)
    PX_TEXT_FIELD(maybe_warehouse_id, setMaybe_warehouse_id)
    PX_TEXT_FIELD(limit_small_warehouse_id, setLimit_small_warehouse_id)
    PX_TEXT_FIELD(cod_small_warehouse_id, setCod_small_warehouse_id)
    PX_TEXT_FIELD(is_coupon_product, setIs_coupon_product)
    PX_TEXT_FIELD(is_exchange_product, setIs_exchange_product)
    PX_TEXT_FIELD(is_shipment_limit, setIs_shipment_limit)
    PX_TEXT_FIELD(is_gift_product, setIs_gift_product)
    PX_TEXT_FIELD(product_has_stock, setProduct_has_stock)
    PX_TEXT_FIELD(is_set_product, setIs_set_product)
    PX_TEXT_FIELD(gift_memo, setGift_memo)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("CartItem"); }

    // Not in fieldRegistry, so registry-based filling does not touch it; it gets a value only
    // where code sets it directly.
    PXJson promo_model;   // the entries as they come; absent when none
};
