#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QList>

#include <memory>

// The promotion records of a product answer: one promotion with its offers, the seller's shop
// promotion and the other edition of a book. Filled on the parsing pool by the product service;
// the cart service also accepts PromoModelV2 in the promotion list it is given.

// One gift or exchange offer of a promotion (an element of "gift_list").
class GiftExchangeProductInProductPage : public PXModel
{
    PX_TEXT_FIELD(promotion_id, setPromotion_id)
    PX_TEXT_FIELD(is_stock_alarm, setIs_stock_alarm)
    PX_TEXT_FIELD(is_have_stock_row, setIs_have_stock_row)
    PX_TEXT_FIELD(product_id, setProduct_id)
    PX_TEXT_FIELD(gift_id, setGift_id)
    PX_TEXT_FIELD(gift_name, setGift_name)
    PX_TEXT_FIELD(gift_original_price, setGift_original_price)
    PX_TEXT_FIELD(gift_sale_price, setGift_sale_price)
    PX_TEXT_FIELD(gift_product_type, setGift_product_type)
    PX_TEXT_FIELD(gift_product_medium, setGift_product_medium)
    PX_TEXT_FIELD(gift_count, setGift_count)
    PX_TEXT_FIELD(step, setStep)
    PX_TEXT_FIELD(stock_status, setStock_status)
    PX_TEXT_FIELD(gift_img_url, setGift_img_url)
    PX_TEXT_FIELD(exchange_img_url, setExchange_img_url)
    PX_TEXT_FIELD(gift_select, setGift_select)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("GiftExchangeProductInProductPage"); }
    // The offer's stock object.
    PXJson stock;
    QString description() override { return QStringLiteral("GiftExchangeProductInProductPage"); }
};

// One promotion of a product (an element of "product_info_new.promo_model").
class PromoModelV2 : public PXModel
{
    PX_TEXT_FIELD(promotion_id, setPromotion_id)
    PX_TEXT_FIELD(promotion_type, setPromotion_type)
    PX_TEXT_FIELD(start_date, setStart_date)
    PX_TEXT_FIELD(end_date, setEnd_date)
    PX_TEXT_FIELD(promotion_name, setPromotion_name)
    PX_TEXT_FIELD(promo_class, setPromo_class)
    PX_TEXT_FIELD(is_enabled_coupon, setIs_enabled_coupon)
    PX_TEXT_FIELD(is_enabled_coupon_promo, setIs_enabled_coupon_promo)
    PX_TEXT_FIELD(limit_buy_num, setLimit_buy_num)
    PX_TEXT_FIELD(promotion_expire, setPromotion_expire)
    PX_TEXT_FIELD(limit_time_left, setLimit_time_left)
    PX_TEXT_FIELD(word, setWord)
    PX_TEXT_FIELD(is_strike, setIs_strike)
    PX_TEXT_FIELD(min_buy_n, setMin_buy_n)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PromoModelV2"); }
    // Highlighted texts ("red"); an empty list when the entry has none.
    PXJson red;
    // The offers; empty when the entry has none.
    QList<std::shared_ptr<GiftExchangeProductInProductPage>> gift_list;
};

// The seller's shop promotion (top-level "shop_promo").
class ShopPromoV2 : public PXModel
{
    PX_TEXT_FIELD(promotion_id, setPromotion_id)
    PX_TEXT_FIELD(price1, setPrice1)
    PX_TEXT_FIELD(discount_amount1, setDiscount_amount1)
    PX_TEXT_FIELD(shop_id, setShop_id)
    PX_TEXT_FIELD(promotion_type, setPromotion_type)
    PX_TEXT_FIELD(promotion_name, setPromotion_name)
    PX_TEXT_FIELD(promo_start_date, setPromo_start_date)
    PX_TEXT_FIELD(promo_end_date, setPromo_end_date)
    PX_TEXT_FIELD(promo_prefix1, setPromo_prefix1)
    PX_TEXT_FIELD(min_order_price1, setMin_order_price1)
    PX_TEXT_FIELD(promo_prefix2, setPromo_prefix2)
    PX_TEXT_FIELD(min_order_price2, setMin_order_price2)
    PX_TEXT_FIELD(promo_prefix3, setPromo_prefix3)
    PX_TEXT_FIELD(min_order_price3, setMin_order_price3)
    PX_TEXT_FIELD(coupon_value, setCoupon_value)
    PX_TEXT_FIELD(total_quantity, setTotal_quantity)
    PX_TEXT_FIELD(gift_product_id, setGift_product_id)
    PX_TEXT_FIELD(gift_product_name, setGift_product_name)
    PX_TEXT_FIELD(gift_original_price, setGift_original_price)
    PX_TEXT_FIELD(gift_sale_price, setGift_sale_price)
    PX_TEXT_FIELD(price2, setPrice2)
    PX_TEXT_FIELD(discount_amount2, setDiscount_amount2)
    PX_TEXT_FIELD(gift_min_order_price, setGift_min_order_price)
    PX_TEXT_FIELD(gift_product_type, setGift_product_type)
    PX_TEXT_FIELD(gift_product_medium, setGift_product_medium)
    PX_TEXT_FIELD(order_qualify_amount, setOrder_qualify_amount)
    PX_TEXT_FIELD(enjoy_discount, setEnjoy_discount)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("ShopPromoV2"); }
};

// Another edition of a book ("product_info_new.alt_book_info"): a plain record.
struct AltBookInfo
{
    QString product_id;
    QString original_price;
    QString sale_price;
    QString discount;

    // The four texts of the object, by the generic filler's rule (only non-empty texts).
    static AltBookInfo fromJson(const PXJson &dic);
};
