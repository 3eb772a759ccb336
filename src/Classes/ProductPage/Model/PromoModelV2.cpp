/*
 * Gives the three promotion models their tables for the generic filler, and reads the
 * alternate-edition record by hand. Each fieldRegistry builds its table once, in a function-local
 * static whose first initialization C++ makes thread-safe, so calls from parsing-pool threads
 * share one table and later calls return the same reference. Only text fields are registered: the
 * nested members the classes declare (stock, red, gift_list) have no entry in these tables.
 * AltBookInfo is not a PXModel and has no table, so fromJson reads its four keys itself.
 */
#include "Classes/ProductPage/Model/PromoModelV2.h"
#include "PXEngine/Utilities/Utilities.h"

// Lists the offer's text fields by their wire names; the stock member is not among them.
const PXModelFieldRegistry &GiftExchangeProductInProductPage::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        // The table is built on PXModel's own registry, and each PX_REG_TEXT below adds one text
        // entry keyed by the field's name.
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, GiftExchangeProductInProductPage, promotion_id);
        PX_REG_TEXT(r, GiftExchangeProductInProductPage, is_stock_alarm);
        PX_REG_TEXT(r, GiftExchangeProductInProductPage, is_have_stock_row);
        PX_REG_TEXT(r, GiftExchangeProductInProductPage, product_id);
        PX_REG_TEXT(r, GiftExchangeProductInProductPage, gift_id);
        PX_REG_TEXT(r, GiftExchangeProductInProductPage, gift_name);
        PX_REG_TEXT(r, GiftExchangeProductInProductPage, gift_original_price);
        PX_REG_TEXT(r, GiftExchangeProductInProductPage, gift_sale_price);
        PX_REG_TEXT(r, GiftExchangeProductInProductPage, gift_product_type);
        PX_REG_TEXT(r, GiftExchangeProductInProductPage, gift_product_medium);
        PX_REG_TEXT(r, GiftExchangeProductInProductPage, gift_count);
        PX_REG_TEXT(r, GiftExchangeProductInProductPage, step);
        PX_REG_TEXT(r, GiftExchangeProductInProductPage, stock_status);
        PX_REG_TEXT(r, GiftExchangeProductInProductPage, gift_img_url);
        PX_REG_TEXT(r, GiftExchangeProductInProductPage, exchange_img_url);
        PX_REG_TEXT(r, GiftExchangeProductInProductPage, gift_select);
        return r;
    }();
    return registry;
}

// Covers the promotion's text fields only; red and gift_list have no entry here, so whatever fills
// them does so outside this table.
const PXModelFieldRegistry &PromoModelV2::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PromoModelV2, promotion_id);
        PX_REG_TEXT(r, PromoModelV2, promotion_type);
        PX_REG_TEXT(r, PromoModelV2, start_date);
        PX_REG_TEXT(r, PromoModelV2, end_date);
        PX_REG_TEXT(r, PromoModelV2, promotion_name);
        PX_REG_TEXT(r, PromoModelV2, promo_class);
        PX_REG_TEXT(r, PromoModelV2, is_enabled_coupon);
        PX_REG_TEXT(r, PromoModelV2, is_enabled_coupon_promo);
        PX_REG_TEXT(r, PromoModelV2, limit_buy_num);
        PX_REG_TEXT(r, PromoModelV2, promotion_expire);
        PX_REG_TEXT(r, PromoModelV2, limit_time_left);
        PX_REG_TEXT(r, PromoModelV2, word);
        PX_REG_TEXT(r, PromoModelV2, is_strike);
        PX_REG_TEXT(r, PromoModelV2, min_buy_n);
        return r;
    }();
    return registry;
}

// Every field ShopPromoV2 declares is a text field, so this table lists all of them, including the
// three prefix/minimum-price pairs.
const PXModelFieldRegistry &ShopPromoV2::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, ShopPromoV2, promotion_id);
        PX_REG_TEXT(r, ShopPromoV2, price1);
        PX_REG_TEXT(r, ShopPromoV2, discount_amount1);
        PX_REG_TEXT(r, ShopPromoV2, shop_id);
        PX_REG_TEXT(r, ShopPromoV2, promotion_type);
        PX_REG_TEXT(r, ShopPromoV2, promotion_name);
        PX_REG_TEXT(r, ShopPromoV2, promo_start_date);
        PX_REG_TEXT(r, ShopPromoV2, promo_end_date);
        PX_REG_TEXT(r, ShopPromoV2, promo_prefix1);
        PX_REG_TEXT(r, ShopPromoV2, min_order_price1);
        PX_REG_TEXT(r, ShopPromoV2, promo_prefix2);
        PX_REG_TEXT(r, ShopPromoV2, min_order_price2);
        PX_REG_TEXT(r, ShopPromoV2, promo_prefix3);
        PX_REG_TEXT(r, ShopPromoV2, min_order_price3);
        PX_REG_TEXT(r, ShopPromoV2, coupon_value);
        PX_REG_TEXT(r, ShopPromoV2, total_quantity);
        PX_REG_TEXT(r, ShopPromoV2, gift_product_id);
        PX_REG_TEXT(r, ShopPromoV2, gift_product_name);
        PX_REG_TEXT(r, ShopPromoV2, gift_original_price);
        PX_REG_TEXT(r, ShopPromoV2, gift_sale_price);
        PX_REG_TEXT(r, ShopPromoV2, price2);
        PX_REG_TEXT(r, ShopPromoV2, discount_amount2);
        PX_REG_TEXT(r, ShopPromoV2, gift_min_order_price);
        PX_REG_TEXT(r, ShopPromoV2, gift_product_type);
        PX_REG_TEXT(r, ShopPromoV2, gift_product_medium);
        PX_REG_TEXT(r, ShopPromoV2, order_qualify_amount);
        PX_REG_TEXT(r, ShopPromoV2, enjoy_discount);
        return r;
    }();
    return registry;
}

// Starts from a default record, so a key that is missing or unusable leaves its field an empty
// QString.
AltBookInfo AltBookInfo::fromJson(const PXJson &dic)
{
    AltBookInfo info;
    auto text = [&dic](const char *key, QString *into) {
        const PXJson value = dic[key];
        // A value that tests false, an array or an object is skipped; only a scalar is turned into
        // text.
        if (value && !value.isArray() && !value.isObject()) {
            const QString t = Utilities::textOfJsonValue(*value.raw());
            // An empty text never overwrites. With {"product_id": 123, "discount": ""}, product_id
            // takes textOfJsonValue's text for 123 and discount stays empty.
            if (!t.isEmpty())
                *into = t;
        }
    };
    // Each key is looked up on its own, so one unusable value does not stop the others from being
    // read.
    text("product_id", &info.product_id);
    text("original_price", &info.original_price);
    text("sale_price", &info.sale_price);
    text("discount", &info.discount);
    return info;
}
