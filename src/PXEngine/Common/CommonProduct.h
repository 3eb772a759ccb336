/*
 * Declares the product record that lists pass around. Each wire key has its own stored text, and
 * synonym accessors read and write the field they stand for. A few non-text members hold JSON
 * arrays, nested records shared by pointer, list-cell layout hints and an advertising flag. The
 * registry in the source fills the record by key, and extraInfo and generateFromExtraInfo carry
 * its advertising subset to and from a QVariantMap.
 */
#pragma once

#include "PXEngine/Common/CommonStar.h"
#include "PXEngine/Common/RangePrice.h"
#include "PXEngine/Model/PXModel.h"

#include <QVariantMap>

#include <memory>

// The product summary every list of the client passes around. A plain record whose field
// names are the API's wire keys, so the JSON-to-model rule fills it from one product object;
// keys that other actions spell differently are synonyms that write the canonical field.
class CommonProduct : public PXModel
{
    // Each line gives a stored text m_<name> with the named setter. The .cpp reads m_ad_id and
    // m_px_id, and calls setPx_id, directly.
    PX_TEXT_FIELD(promotion_type, setPromotion_type)
    PX_TEXT_FIELD(book_id, setBook_id)
    PX_TEXT_FIELD(promotion_id, setPromotion_id)
    PX_TEXT_FIELD(authorname, setAuthorname)
    PX_TEXT_FIELD(product_url, setProduct_url)
    PX_TEXT_FIELD(promotion_filt, setPromotion_filt)
    PX_TEXT_FIELD(px_id, setPx_id)
    PX_TEXT_FIELD(stock, setStock)
    PX_TEXT_FIELD(total_review_count, setTotal_review_count)
    PX_TEXT_FIELD(score, setScore)
    PX_TEXT_FIELD(product_type, setProduct_type)
    PX_TEXT_FIELD(name, setName)
    PX_TEXT_FIELD(img_url, setImg_url)
    PX_TEXT_FIELD(price, setPrice)
    PX_TEXT_FIELD(productpoints, setProductpoints)
    PX_TEXT_FIELD(stock_quantity, setStock_quantity)
    PX_TEXT_FIELD(shop_id, setShop_id)
    PX_TEXT_FIELD(bargin_price, setBargin_price)
    PX_TEXT_FIELD(is_vip_discount, setIs_vip_discount)
    PX_TEXT_FIELD(vip_price, setVip_price)
    PX_TEXT_FIELD(original_price, setOriginal_price)
    PX_TEXT_FIELD(is_buyable, setIs_buyable)
    PX_TEXT_FIELD(readable, setReadable)
    PX_TEXT_FIELD(promotype, setPromotype)
    PX_TEXT_FIELD(vip_economy, setVip_economy)
    PX_TEXT_FIELD(medium_scope_id, setMedium_scope_id)
    PX_TEXT_FIELD(alsobuy, setAlsobuy)
    PX_TEXT_FIELD(product_count, setProduct_count)
    PX_TEXT_FIELD(product_medium, setProduct_medium)
    PX_TEXT_FIELD(show_discount, setShow_discount)
    PX_TEXT_FIELD(discount, setDiscount)
    PX_TEXT_FIELD(is_direct_buy, setIs_direct_buy)
    PX_TEXT_FIELD(max_limit_buy, setMax_limit_buy)
    PX_TEXT_FIELD(pre_sale, setPre_sale)
    PX_TEXT_FIELD(is_stock_alarm, setIs_stock_alarm)
    PX_TEXT_FIELD(pelora_price, setPelora_price)
    PX_TEXT_FIELD(Quantity, setQuantity)
    PX_TEXT_FIELD(prod_limit_buy, setProd_limit_buy)
    PX_TEXT_FIELD(category_path, setCategory_path)
    PX_TEXT_FIELD(publisher, setPublisher)
    PX_TEXT_FIELD(author, setAuthor)
    PX_TEXT_FIELD(fav_cnt, setFav_cnt)
    PX_TEXT_FIELD(main_product_id, setMain_product_id)
    PX_TEXT_FIELD(exchange_id, setExchange_id)
    PX_TEXT_FIELD(gift_product_ids, setGift_product_ids)
    PX_TEXT_FIELD(gift_product_quantities, setGift_product_quantities)
    PX_TEXT_FIELD(gift_product_sale_prices, setGift_product_sale_prices)
    PX_TEXT_FIELD(gift_product_names, setGift_product_names)
    PX_TEXT_FIELD(g_p_id, setG_p_id)
    PX_TEXT_FIELD(g_s_price, setG_s_price)
    PX_TEXT_FIELD(g_p_name, setG_p_name)
    PX_TEXT_FIELD(g_o_price, setG_o_price)
    PX_TEXT_FIELD(gift_quantity, setGift_quantity)
    PX_TEXT_FIELD(exchange_product_name, setExchange_product_name)
    PX_TEXT_FIELD(exchange_product_quantity, setExchange_product_quantity)
    PX_TEXT_FIELD(gift_product_id, setGift_product_id)
    PX_TEXT_FIELD(exchange_product_id, setExchange_product_id)
    PX_TEXT_FIELD(exchange_product_sale_price, setExchange_product_sale_price)
    PX_TEXT_FIELD(gift_sale_price, setGift_sale_price)
    PX_TEXT_FIELD(gift_product_name, setGift_product_name)
    PX_TEXT_FIELD(gift_img_path, setGift_img_path)
    PX_TEXT_FIELD(exchange_img_path, setExchange_img_path)
    PX_TEXT_FIELD(return_exchange_goods_status, setReturn_exchange_goods_status)
    PX_TEXT_FIELD(return_exchange_goods_status_name, setReturn_exchange_goods_status_name)
    PX_TEXT_FIELD(is_ebook, setIs_ebook)
    PX_TEXT_FIELD(ebook_discount, setEbook_discount)
    PX_TEXT_FIELD(ebook_price, setEbook_price)
    PX_TEXT_FIELD(ebook_px_price, setEbook_px_price)
    PX_TEXT_FIELD(iap_price, setIap_price)
    PX_TEXT_FIELD(meal_id, setMeal_id)
    PX_TEXT_FIELD(show_pelorasale, setShow_pelorasale)
    PX_TEXT_FIELD(is_overseas, setIs_overseas)
    PX_TEXT_FIELD(subname, setSubname)
    PX_TEXT_FIELD(is_yb_product, setIs_yb_product)
    PX_TEXT_FIELD(is_has_subsidy, setIs_has_subsidy)
    PX_TEXT_FIELD(common_limit_buy_num, setCommon_limit_buy_num)
    PX_TEXT_FIELD(coupon_id, setCoupon_id)
    PX_TEXT_FIELD(coupon_num, setCoupon_num)
    PX_TEXT_FIELD(coupon_amt, setCoupon_amt)
    PX_TEXT_FIELD(c1, setC1)
    PX_TEXT_FIELD(c2, setC2)
    PX_TEXT_FIELD(c3, setC3)
    PX_TEXT_FIELD(cp1, setCp1)
    PX_TEXT_FIELD(cp2, setCp2)
    PX_TEXT_FIELD(cp3, setCp3)
    PX_TEXT_FIELD(vip_price_multi, setVip_price_multi)
    PX_TEXT_FIELD(min_buy_count, setMin_buy_count)
    PX_TEXT_FIELD(is_has_ebook, setIs_has_ebook)
    PX_TEXT_FIELD(is_support_client, setIs_support_client)
    PX_TEXT_FIELD(ebook_product_id, setEbook_product_id)
    PX_TEXT_FIELD(discount_icon_title, setDiscount_icon_title)
    PX_TEXT_FIELD(category_id, setCategory_id)
    PX_TEXT_FIELD(category_name, setCategory_name)
    PX_TEXT_FIELD(show_ebook_flag, setShow_ebook_flag)
    PX_TEXT_FIELD(comments_count, setComments_count)
    PX_TEXT_FIELD(high_common_rate, setHigh_common_rate)
    PX_TEXT_FIELD(cart_change, setCart_change)
    PX_TEXT_FIELD(checkable, setCheckable)
    PX_TEXT_FIELD(prod_sale_attrib_string, setProd_sale_attrib_string)
    PX_TEXT_FIELD(hasName_prod_sale_attrib_string, setHasName_prod_sale_attrib_string)
    PX_TEXT_FIELD(mobile_exclusive_price, setMobile_exclusive_price)
    PX_TEXT_FIELD(show_price_name, setShow_price_name)
    PX_TEXT_FIELD(item_mobile_exclusive_price, setItem_mobile_exclusive_price)
    PX_TEXT_FIELD(real_price, setReal_price)
    PX_TEXT_FIELD(is_wished, setIs_wished)
    PX_TEXT_FIELD(ad_id, setAd_id)
    PX_TEXT_FIELD(label_recommend, setLabel_recommend)
    PX_TEXT_FIELD(callback_url, setCallback_url)
    PX_TEXT_FIELD(is_phone_price, setIs_phone_price)
    PX_TEXT_FIELD(market_price, setMarket_price)
    PX_TEXT_FIELD(activity_type, setActivity_type)

public:
    // Scalars take their in-class defaults: zero height, type and colour, and is_ads false.
    CommonProduct() = default;
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("CommonProduct"); }

    // The promotion dictionary (copied), the gift list and the sale attributes (arrays).
    const PXJson &promotion() const { return m_promotion; }
    void setPromotion(const PXJson &v) { m_promotion = v; }
    const PXJson &gift_list() const { return m_gift_list; }
    // gift_list and prod_sale_attrib are filled by the registry's array entries. promotion has no
    // registry key and is set only here.
    void setGift_list(const PXJson &v) { m_gift_list = v; }
    const PXJson &prod_sale_attrib() const { return m_prod_sale_attrib; }
    void setProd_sale_attrib(const PXJson &v) { m_prod_sale_attrib = v; }
    // The nested records (shared, not copied).
    const std::shared_ptr<CommonStar> &stars() const { return m_stars; }
    // Taken by value and moved in: passing an lvalue shares the same CommonStar between the caller
    // and this product.
    void setStars(std::shared_ptr<CommonStar> v) { m_stars = std::move(v); }
    const std::shared_ptr<RangePrice> &rangePrice() const { return m_rangePrice; }
    void setRangePrice(std::shared_ptr<RangePrice> v) { m_rangePrice = std::move(v); }
    // List-cell layout hints (set by the cart parser only).
    float cellHeight() const { return m_cellHeight; }
    // The registry fills these from text, but its getters return "", so they do not round-trip
    // through the table.
    void setCellHeight(float v) { m_cellHeight = v; }
    qint64 cellType() const { return m_cellType; }
    void setCellType(qint64 v) { m_cellType = v; }
    qint64 cellColor() const { return m_cellColor; }
    void setCellColor(qint64 v) { m_cellColor = v; }
    bool is_ads() const { return m_is_ads; }
    // Also written by generateFromExtraInfo and reported by extraInfo.
    void setIs_ads(bool v) { m_is_ads = v; }

    // Synonyms: each reads and writes the stored field it stands for.
    const QString &product_id() const { return m_px_id; }
    // The only synonym that goes through the field's setter instead of assigning directly, so
    // whatever setPx_id does applies here too. The != guard treats null and "" as equal, so ""
    // never replaces a null px_id.
    void setProduct_id(const QString &v) { if (v != m_px_id) setPx_id(v); }
    const QString &product_name() const { return m_name; }
    // Writes m_name, the same field as ProductName, productName and the name key, so the last
    // write wins.
    void setProduct_name(const QString &v) { if (v != m_name) m_name = v; }
    const QString &ProductName() const { return m_name; }
    // ProductName and productName share this setter.
    void setProductName(const QString &v) { if (v != m_name) m_name = v; }
    const QString &productName() const { return m_name; }
    const QString &pxprice() const { return m_price; }
    // pxprice and sale_price both alias m_price, the field behind price.
    void setPxprice(const QString &v) { if (v != m_price) m_price = v; }
    const QString &sale_price() const { return m_price; }
    void setSale_price(const QString &v) { if (v != m_price) m_price = v; }
    const QString &image_url() const { return m_img_url; }
    // image_url aliases m_img_url.
    void setImage_url(const QString &v) { if (v != m_img_url) m_img_url = v; }
    const QString &product_points() const { return m_productpoints; }
    // product_points aliases m_productpoints.
    void setProduct_points(const QString &v) { if (v != m_productpoints) m_productpoints = v; }

    // The advertising summary: {"is_ads", "product_id", "ad_id", "callback_url"}, or an empty
    // map when ad_id, callback_url or the product id is missing.
    QVariantMap extraInfo() const;
    // Only product id, ad_id, callback_url and is_ads are taken from `info`; missing keys read as
    // null text or false.
    static std::shared_ptr<CommonProduct> generateFromExtraInfo(const QVariantMap &info);

private:
    PXJson m_promotion;
    PXJson m_gift_list;
    PXJson m_prod_sale_attrib;
    // Null until set; nothing in this class creates a CommonStar or RangePrice.
    std::shared_ptr<CommonStar> m_stars;
    std::shared_ptr<RangePrice> m_rangePrice;
    // Stays 0.0f unless a cellHeight key or setCellHeight supplies a value.
    float m_cellHeight = 0.0f;
    qint64 m_cellType = 0;
    qint64 m_cellColor = 0;
    // false by default, and false too for a product rebuilt from a map that lacks "is_ads".
    bool m_is_ads = false;
};
