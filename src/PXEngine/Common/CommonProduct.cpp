/*
 * Builds, once per process, the key table that fills a CommonProduct from one product object, and
 * converts a product to and from its advertising summary. Most keys map one-to-one onto text
 * fields. A few are parsed into numbers or flags, and several synonyms write a canonical field
 * that another key also writes. extraInfo and generateFromExtraInfo mirror each other, so a
 * summary map can rebuild a product that carries just those four values.
 */
#include "PXEngine/Common/CommonProduct.h"

const PXModelFieldRegistry &CommonProduct::fieldRegistry() const
{
    // Built on the first call, as a copy of the base registry, and reused by every product
    // afterwards.
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, CommonProduct, promotion_type);
        PX_REG_TEXT(r, CommonProduct, book_id);
        PX_REG_TEXT(r, CommonProduct, promotion_id);
        PX_REG_TEXT(r, CommonProduct, authorname);
        PX_REG_TEXT(r, CommonProduct, product_url);
        PX_REG_TEXT(r, CommonProduct, promotion_filt);
        PX_REG_TEXT(r, CommonProduct, px_id);
        PX_REG_TEXT(r, CommonProduct, stock);
        PX_REG_TEXT(r, CommonProduct, total_review_count);
        PX_REG_TEXT(r, CommonProduct, score);
        PX_REG_TEXT(r, CommonProduct, product_type);
        PX_REG_TEXT(r, CommonProduct, name);
        PX_REG_TEXT(r, CommonProduct, img_url);
        PX_REG_TEXT(r, CommonProduct, price);
        PX_REG_TEXT(r, CommonProduct, productpoints);
        PX_REG_TEXT(r, CommonProduct, stock_quantity);
        PX_REG_TEXT(r, CommonProduct, shop_id);
        PX_REG_TEXT(r, CommonProduct, bargin_price);
        PX_REG_TEXT(r, CommonProduct, is_vip_discount);
        PX_REG_TEXT(r, CommonProduct, vip_price);
        PX_REG_TEXT(r, CommonProduct, original_price);
        PX_REG_TEXT(r, CommonProduct, is_buyable);
        PX_REG_TEXT(r, CommonProduct, readable);
        PX_REG_TEXT(r, CommonProduct, promotype);
        PX_REG_TEXT(r, CommonProduct, vip_economy);
        PX_REG_TEXT(r, CommonProduct, medium_scope_id);
        PX_REG_TEXT(r, CommonProduct, alsobuy);
        PX_REG_TEXT(r, CommonProduct, product_count);
        PX_REG_TEXT(r, CommonProduct, product_medium);
        PX_REG_TEXT(r, CommonProduct, show_discount);
        PX_REG_TEXT(r, CommonProduct, discount);
        PX_REG_TEXT(r, CommonProduct, is_direct_buy);
        PX_REG_TEXT(r, CommonProduct, max_limit_buy);
        PX_REG_TEXT(r, CommonProduct, pre_sale);
        PX_REG_TEXT(r, CommonProduct, is_stock_alarm);
        PX_REG_TEXT(r, CommonProduct, pelora_price);
        PX_REG_TEXT(r, CommonProduct, Quantity);
        PX_REG_TEXT(r, CommonProduct, prod_limit_buy);
        PX_REG_TEXT(r, CommonProduct, category_path);
        PX_REG_TEXT(r, CommonProduct, publisher);
        PX_REG_TEXT(r, CommonProduct, author);
        PX_REG_TEXT(r, CommonProduct, fav_cnt);
        PX_REG_TEXT(r, CommonProduct, main_product_id);
        PX_REG_TEXT(r, CommonProduct, exchange_id);
        PX_REG_TEXT(r, CommonProduct, gift_product_ids);
        PX_REG_TEXT(r, CommonProduct, gift_product_quantities);
        PX_REG_TEXT(r, CommonProduct, gift_product_sale_prices);
        PX_REG_TEXT(r, CommonProduct, gift_product_names);
        PX_REG_TEXT(r, CommonProduct, g_p_id);
        PX_REG_TEXT(r, CommonProduct, g_s_price);
        PX_REG_TEXT(r, CommonProduct, g_p_name);
        PX_REG_TEXT(r, CommonProduct, g_o_price);
        PX_REG_TEXT(r, CommonProduct, gift_quantity);
        PX_REG_TEXT(r, CommonProduct, exchange_product_name);
        PX_REG_TEXT(r, CommonProduct, exchange_product_quantity);
        PX_REG_TEXT(r, CommonProduct, gift_product_id);
        PX_REG_TEXT(r, CommonProduct, exchange_product_id);
        PX_REG_TEXT(r, CommonProduct, exchange_product_sale_price);
        PX_REG_TEXT(r, CommonProduct, gift_sale_price);
        PX_REG_TEXT(r, CommonProduct, gift_product_name);
        PX_REG_TEXT(r, CommonProduct, gift_img_path);
        PX_REG_TEXT(r, CommonProduct, exchange_img_path);
        PX_REG_TEXT(r, CommonProduct, return_exchange_goods_status);
        PX_REG_TEXT(r, CommonProduct, return_exchange_goods_status_name);
        PX_REG_TEXT(r, CommonProduct, is_ebook);
        PX_REG_TEXT(r, CommonProduct, ebook_discount);
        PX_REG_TEXT(r, CommonProduct, ebook_price);
        PX_REG_TEXT(r, CommonProduct, ebook_px_price);
        PX_REG_TEXT(r, CommonProduct, iap_price);
        PX_REG_TEXT(r, CommonProduct, meal_id);
        PX_REG_TEXT(r, CommonProduct, show_pelorasale);
        PX_REG_TEXT(r, CommonProduct, is_overseas);
        PX_REG_TEXT(r, CommonProduct, subname);
        PX_REG_TEXT(r, CommonProduct, is_yb_product);
        PX_REG_TEXT(r, CommonProduct, is_has_subsidy);
        PX_REG_TEXT(r, CommonProduct, common_limit_buy_num);
        PX_REG_TEXT(r, CommonProduct, coupon_id);
        PX_REG_TEXT(r, CommonProduct, coupon_num);
        PX_REG_TEXT(r, CommonProduct, coupon_amt);
        PX_REG_TEXT(r, CommonProduct, c1);
        PX_REG_TEXT(r, CommonProduct, c2);
        PX_REG_TEXT(r, CommonProduct, c3);
        PX_REG_TEXT(r, CommonProduct, cp1);
        PX_REG_TEXT(r, CommonProduct, cp2);
        PX_REG_TEXT(r, CommonProduct, cp3);
        PX_REG_TEXT(r, CommonProduct, vip_price_multi);
        PX_REG_TEXT(r, CommonProduct, min_buy_count);
        PX_REG_TEXT(r, CommonProduct, is_has_ebook);
        PX_REG_TEXT(r, CommonProduct, is_support_client);
        PX_REG_TEXT(r, CommonProduct, ebook_product_id);
        PX_REG_TEXT(r, CommonProduct, discount_icon_title);
        PX_REG_TEXT(r, CommonProduct, category_id);
        PX_REG_TEXT(r, CommonProduct, category_name);
        PX_REG_TEXT(r, CommonProduct, show_ebook_flag);
        PX_REG_TEXT(r, CommonProduct, comments_count);
        PX_REG_TEXT(r, CommonProduct, high_common_rate);
        PX_REG_TEXT(r, CommonProduct, cart_change);
        PX_REG_TEXT(r, CommonProduct, checkable);
        PX_REG_TEXT(r, CommonProduct, prod_sale_attrib_string);
        PX_REG_TEXT(r, CommonProduct, hasName_prod_sale_attrib_string);
        PX_REG_TEXT(r, CommonProduct, mobile_exclusive_price);
        PX_REG_TEXT(r, CommonProduct, show_price_name);
        PX_REG_TEXT(r, CommonProduct, item_mobile_exclusive_price);
        PX_REG_TEXT(r, CommonProduct, real_price);
        PX_REG_TEXT(r, CommonProduct, is_wished);
        PX_REG_TEXT(r, CommonProduct, ad_id);
        PX_REG_TEXT(r, CommonProduct, label_recommend);
        PX_REG_TEXT(r, CommonProduct, callback_url);
        PX_REG_TEXT(r, CommonProduct, is_phone_price);
        PX_REG_TEXT(r, CommonProduct, market_price);
        PX_REG_TEXT(r, CommonProduct, activity_type);
        // gift_list and prod_sale_attrib are bound straight to their PXJson members, not through
        // text. This table has no key for promotion, stars or rangePrice, so those are set only
        // through their setters.
        r.array<CommonProduct, &CommonProduct::m_gift_list>("gift_list");
        r.array<CommonProduct, &CommonProduct::m_prod_sale_attrib>("prod_sale_attrib");
        // Scalars read the text the way a number or flag is read from a text.
        r.add("is_ads", {[](PXModel &m, const QString &v) { static_cast<CommonProduct &>(m).setIs_ads(pxBoolValue(v)); },
                         [](const PXModel &) { return QString(); }, nullptr});
        r.add("cellHeight", {[](PXModel &m, const QString &v) { static_cast<CommonProduct &>(m).setCellHeight(pxFloatValue(v)); },
                             [](const PXModel &) { return QString(); }, nullptr});
        r.add("cellType", {[](PXModel &m, const QString &v) { static_cast<CommonProduct &>(m).setCellType(pxIntegerValue(v)); },
                           [](const PXModel &) { return QString(); }, nullptr});
        // cellColor is kept as a qint64, read the same way as cellType.
        r.add("cellColor", {[](PXModel &m, const QString &v) { static_cast<CommonProduct &>(m).setCellColor(pxIntegerValue(v)); },
                            [](const PXModel &) { return QString(); }, nullptr});
        // product_id goes through setPx_id, so product_id and px_id name one value, and whichever
        // key is applied later wins.
        r.add("product_id", {[](PXModel &m, const QString &v) { static_cast<CommonProduct &>(m).setProduct_id(v); },
                      [](const PXModel &m) { return static_cast<const CommonProduct &>(m).product_id(); }, nullptr});
        r.add("product_name", {[](PXModel &m, const QString &v) { static_cast<CommonProduct &>(m).setProduct_name(v); },
                      [](const PXModel &m) { return static_cast<const CommonProduct &>(m).product_name(); }, nullptr});
        // product_name, ProductName and productName all write m_name, the same field the name key
        // fills. ProductName and productName even share a setter.
        r.add("ProductName", {[](PXModel &m, const QString &v) { static_cast<CommonProduct &>(m).setProductName(v); },
                      [](const PXModel &m) { return static_cast<const CommonProduct &>(m).ProductName(); }, nullptr});
        r.add("productName", {[](PXModel &m, const QString &v) { static_cast<CommonProduct &>(m).setProductName(v); },
                      [](const PXModel &m) { return static_cast<const CommonProduct &>(m).productName(); }, nullptr});
        // pxprice and sale_price both write m_price, like the price key. An object carrying price
        // "10" and sale_price "8" ends with whichever of them is applied last.
        r.add("pxprice", {[](PXModel &m, const QString &v) { static_cast<CommonProduct &>(m).setPxprice(v); },
                      [](const PXModel &m) { return static_cast<const CommonProduct &>(m).pxprice(); }, nullptr});
        r.add("sale_price", {[](PXModel &m, const QString &v) { static_cast<CommonProduct &>(m).setSale_price(v); },
                      [](const PXModel &m) { return static_cast<const CommonProduct &>(m).sale_price(); }, nullptr});
        // image_url and img_url share one field, as do product_points and productpoints below.
        r.add("image_url", {[](PXModel &m, const QString &v) { static_cast<CommonProduct &>(m).setImage_url(v); },
                      [](const PXModel &m) { return static_cast<const CommonProduct &>(m).image_url(); }, nullptr});
        r.add("product_points", {[](PXModel &m, const QString &v) { static_cast<CommonProduct &>(m).setProduct_points(v); },
                      [](const PXModel &m) { return static_cast<const CommonProduct &>(m).product_points(); }, nullptr});
        return r;
    }();
    return registry;
}

QVariantMap CommonProduct::extraInfo() const
{
    // isNull, not isEmpty: an ad_id of "" still passes, but an ad_id that was never set gives an
    // empty map. Because the setters skip values equal to the current one, and null equals empty
    // for QString, setting "" on a fresh product leaves the field null.
    if (m_ad_id.isNull() || m_callback_url.isNull() || m_px_id.isNull())
        return {};
    QVariantMap info;
    // is_ads is stored as a bool QVariant, and px_id goes out under the key "product_id", the key
    // generateFromExtraInfo reads back.
    info.insert(QStringLiteral("is_ads"), m_is_ads);
    info.insert(QStringLiteral("product_id"), m_px_id);
    info.insert(QStringLiteral("ad_id"), m_ad_id);
    info.insert(QStringLiteral("callback_url"), m_callback_url);
    return info;
}

// A fresh product gets just the four summary values; every other field keeps its default. A
// missing key reads as a null text (or false for is_ads). For example, a map without "ad_id"
// yields a product whose extraInfo() is empty again.
std::shared_ptr<CommonProduct> CommonProduct::generateFromExtraInfo(const QVariantMap &info)
{
    auto product = std::make_shared<CommonProduct>();
    // An empty product_id leaves px_id null (see setProduct_id), so the rebuilt product's
    // extraInfo() is empty even if ad_id and callback_url are set.
    product->setProduct_id(info.value(QStringLiteral("product_id")).toString());
    product->setAd_id(info.value(QStringLiteral("ad_id")).toString());
    product->setCallback_url(info.value(QStringLiteral("callback_url")).toString());
    product->setIs_ads(info.value(QStringLiteral("is_ads")).toBool());
    return product;
}
