/*
 * Declares the classes of the "get_product" tree plus the older whole-answer shape, each deriving
 * from PXModel. Text values are declared with PX_TEXT_FIELD, and their registry entries are in
 * ProductV2.cpp. Nested parts are shared_ptr members that stay null until assigned, lists start
 * empty, and optional members mark a part as absent. ProductInfoNewV2 reuses the older record's
 * parts from ProductInfoNew.h, so both records can be filled by the same template.
 */
#pragma once

#include "Classes/ProductPage/Model/ProductInfoNew.h"
#include "Classes/ProductPage/Model/PromoModelV2.h"
#include "PXEngine/Common/CommonStar.h"
#include "PXEngine/Common/RangePrice.h"
#include "PXEngine/Model/PXModel.h"

#include <QList>

#include <memory>
#include <optional>

// The typed tree of one "get_product" answer, rooted at ProductV2. The product page itself reads
// the raw answer by key path; this tree is what the product service delivers as its model, and
// ProductInfoNewV2 is also the flat product record of the rewards lists. Built on the parsing
// pool, read-only afterwards.

// The seller of the product ("shop_info").
class ShopInfo : public PXModel
{
    PX_TEXT_FIELD(shop_id, setShop_id)
    PX_TEXT_FIELD(shop_name, setShop_name)
    PX_TEXT_FIELD(shop_logo, setShop_logo)
    PX_TEXT_FIELD(shop_is_cod, setShop_is_cod)
    PX_TEXT_FIELD(zip, setZip)
    PX_TEXT_FIELD(location, setLocation)
    PX_TEXT_FIELD(domain, setDomain)
    PX_TEXT_FIELD(contact, setContact)
    PX_TEXT_FIELD(status, setStatus)
    PX_TEXT_FIELD(delivery, setDelivery)
    PX_TEXT_FIELD(promo_msg, setPromo_msg)
    PX_TEXT_FIELD(treasure, setTreasure)
    PX_TEXT_FIELD(area, setArea)
    PX_TEXT_FIELD(fare, setFare)
    PX_TEXT_FIELD(shop_type, setShop_type)
    PX_TEXT_FIELD(is_self_cod, setIs_self_cod)
    PX_TEXT_FIELD(delivery_address, setDelivery_address)
    PX_TEXT_FIELD(delivery_fee_least, setDelivery_fee_least)

public:
    // Returns the one shared registry built in ProductV2.cpp, which lists this class's text
    // fields.
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("ShopInfo"); }
};

// Description texts of a publication ("product_desc").
class ProductDesc : public PXModel
{
    PX_TEXT_FIELD(abstract, setAbstract)
    PX_TEXT_FIELD(authorintro, setAuthorintro)
    PX_TEXT_FIELD(content, setContent)
    PX_TEXT_FIELD(catalog, setCatalog)
    PX_TEXT_FIELD(mediafeeback, setMediafeeback)
    PX_TEXT_FIELD(beautiful_image, setBeautiful_image)
    PX_TEXT_FIELD(extract, setExtract)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("ProductDesc"); }
};

// The rewards-points purchase offer ("yb_buy_info").
class YuanbuyInfo : public PXModel
{
    PX_TEXT_FIELD(coupon_money, setCoupon_money)
    PX_TEXT_FIELD(promo_info, setPromo_info)
    PX_TEXT_FIELD(promo_type, setPromo_type)
    PX_TEXT_FIELD(selected, setSelected)
    PX_TEXT_FIELD(text_show, setText_show)
    PX_TEXT_FIELD(yb_cost, setYb_cost)
    PX_TEXT_FIELD(yb_price, setYb_price)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("YuanbuyInfo"); }
};

// One also-bought product when "also_buys" comes as a list ("id" becomes px_id).
class AlsoBuysV2 : public PXModel
{
    PX_TEXT_FIELD(image_url, setImage_url)
    PX_TEXT_FIELD(price, setPrice)
    PX_TEXT_FIELD(px_id, setPx_id)
    PX_TEXT_FIELD(original_price, setOriginal_price)
    PX_TEXT_FIELD(name, setName)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("AlsoBuysV2"); }
};

// One also-viewed product ("also_views").
class AlsoBuys : public PXModel
{
    PX_TEXT_FIELD(px_id, setPx_id)
    PX_TEXT_FIELD(stock, setStock)
    PX_TEXT_FIELD(total_review_count, setTotal_review_count)
    PX_TEXT_FIELD(score, setScore)
    PX_TEXT_FIELD(name, setName)
    PX_TEXT_FIELD(authorname, setAuthorname)
    PX_TEXT_FIELD(promotype, setPromotype)
    PX_TEXT_FIELD(promotion_filt, setPromotion_filt)
    PX_TEXT_FIELD(shop_id, setShop_id)
    PX_TEXT_FIELD(price, setPrice)
    PX_TEXT_FIELD(readable, setReadable)
    PX_TEXT_FIELD(image_url, setImage_url)
    PX_TEXT_FIELD(product_url, setProduct_url)
    PX_TEXT_FIELD(discount, setDiscount)
    PX_TEXT_FIELD(original_price, setOriginal_price)
    PX_TEXT_FIELD(category_path, setCategory_path)
    PX_TEXT_FIELD(category_id, setCategory_id)
    PX_TEXT_FIELD(publisher, setPublisher)
    PX_TEXT_FIELD(category_name, setCategory_name)
    PX_TEXT_FIELD(fav_cnt, setFav_cnt)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("AlsoBuys"); }
    // Null until assigned; nothing in this class's registry points to it.
    std::shared_ptr<CommonStar> stars;
};

// One variant of the product (an element of "product_attr.product").
class ProductAttrProduct : public PXModel
{
    PX_TEXT_FIELD(itemid, setItemid)
    PX_TEXT_FIELD(prdid, setPrdid)
    PX_TEXT_FIELD(color, setColor)
    PX_TEXT_FIELD(image, setImage)
    PX_TEXT_FIELD(num_image, setNum_image)
    PX_TEXT_FIELD(salePrice, setSalePrice)
    PX_TEXT_FIELD(OriginalPrice, setOriginalPrice)
    PX_TEXT_FIELD(promoPrice, setPromoPrice)
    PX_TEXT_FIELD(vipPrice, setVipPrice)
    PX_TEXT_FIELD(discount, setDiscount)
    PX_TEXT_FIELD(economy, setEconomy)
    PX_TEXT_FIELD(points, setPoints)
    PX_TEXT_FIELD(color_index, setColor_index)
    PX_TEXT_FIELD(size_index, setSize_index)
    PX_TEXT_FIELD(itemSize, setItemSize)
    PX_TEXT_FIELD(show_price_name, setShow_price_name)
    PX_TEXT_FIELD(item_mobile_exclusive_price, setItem_mobile_exclusive_price)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("ProductAttrProduct"); }
    // Stored apart from the text fields, so the registry reaches it only through its hand-written
    // entry.
    const QString &size() const { return m_size; }
    // A size that differs from the current one is kept as itemSize too.
    void setSize(const QString &value)
    {
        // The value is passed on only when it differs from the current size. Example: on a new
        // record with size "", setSize("XL") sets itemSize to "XL"; a second setSize("XL") leaves
        // itemSize alone; and setSize("") on a new record never touches itemSize.
        if (value != m_size)
            setItemSize(value);
        // Assigned after the comparison, since the comparison needs the old value.
        m_size = value;
    }

private:
    QString m_size;
};

// The variants of the product ("product_attr"): attribute values, their pairings and the items.
class ProductAttr : public PXModel
{
    PX_TEXT_FIELD(attr1_name, setAttr1_name)
    PX_TEXT_FIELD(attr2_name, setAttr2_name)
    PX_TEXT_FIELD(attr_count, setAttr_count)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("ProductAttr"); }
    // The variant records of "product_attr.product", kept as typed records. The other members
    // below hold their parts as raw JSON.
    QList<std::shared_ptr<ProductAttrProduct>> product;
    PXJson mainproduct;
    // Raw JSON, left unconverted, so readers must check the JSON type themselves before indexing.
    PXJson attr1;
    PXJson attr2;
    PXJson attr1_array;
    PXJson attr2_array;
};

// The product record ("product_info_new").
class ProductInfoNewV2 : public PXModel
{
    PX_TEXT_FIELD(product_id, setProduct_id)
    PX_TEXT_FIELD(product_name, setProduct_name)
    PX_TEXT_FIELD(category_id, setCategory_id)
    PX_TEXT_FIELD(shop_id, setShop_id)
    PX_TEXT_FIELD(template_id, setTemplate_id)
    PX_TEXT_FIELD(sale_price, setSale_price)
    PX_TEXT_FIELD(original_price, setOriginal_price)
    PX_TEXT_FIELD(bd_promo_price, setBd_promo_price)
    PX_TEXT_FIELD(item_mobile_exclusive_price, setItem_mobile_exclusive_price)
    PX_TEXT_FIELD(show_price_name, setShow_price_name)
    PX_TEXT_FIELD(vip_price_1, setVip_price_1)
    PX_TEXT_FIELD(vip_price_2, setVip_price_2)
    PX_TEXT_FIELD(vip_price_3, setVip_price_3)
    PX_TEXT_FIELD(is_vip_discount, setIs_vip_discount)
    PX_TEXT_FIELD(product_points, setProduct_points)
    PX_TEXT_FIELD(is_support_mobile_buying, setIs_support_mobile_buying)
    PX_TEXT_FIELD(pre_sale, setPre_sale)
    PX_TEXT_FIELD(in_wishlist, setIn_wishlist)
    PX_TEXT_FIELD(share_url, setShare_url)
    PX_TEXT_FIELD(img_path, setImg_path)
    PX_TEXT_FIELD(is_pub_product, setIs_pub_product)
    PX_TEXT_FIELD(is_ebook, setIs_ebook)
    PX_TEXT_FIELD(has_ebook, setHas_ebook)
    PX_TEXT_FIELD(product_type, setProduct_type)
    PX_TEXT_FIELD(is_show_arrive, setIs_show_arrive)
    PX_TEXT_FIELD(promotion_id, setPromotion_id)
    PX_TEXT_FIELD(promotion_type, setPromotion_type)
    PX_TEXT_FIELD(promotion_expire, setPromotion_expire)
    PX_TEXT_FIELD(promo_start_date, setPromo_start_date)
    PX_TEXT_FIELD(promo_end_date, setPromo_end_date)
    PX_TEXT_FIELD(collection_num, setCollection_num)
    PX_TEXT_FIELD(product_points_gold, setProduct_points_gold)
    PX_TEXT_FIELD(product_points_diamond, setProduct_points_diamond)
    PX_TEXT_FIELD(product_medium, setProduct_medium)
    PX_TEXT_FIELD(total_review_count, setTotal_review_count)
    PX_TEXT_FIELD(is_direct_buy, setIs_direct_buy)
    PX_TEXT_FIELD(discount, setDiscount)
    PX_TEXT_FIELD(main_product_id, setMain_product_id)
    PX_TEXT_FIELD(abstract, setAbstract)
    PX_TEXT_FIELD(brand, setBrand)
    PX_TEXT_FIELD(is_catalog_product, setIs_catalog_product)
    PX_TEXT_FIELD(vip_price, setVip_price)
    PX_TEXT_FIELD(display_status, setDisplay_status)
    PX_TEXT_FIELD(medium_scope_id, setMedium_scope_id)
    PX_TEXT_FIELD(is_have_price_row, setIs_have_price_row)
    PX_TEXT_FIELD(sale_price_max, setSale_price_max)
    PX_TEXT_FIELD(is_small_store_bh, setIs_small_store_bh)
    PX_TEXT_FIELD(is_share_product, setIs_share_product)
    PX_TEXT_FIELD(is_move_store_disabled, setIs_move_store_disabled)
    PX_TEXT_FIELD(is_yb_product, setIs_yb_product)
    PX_TEXT_FIELD(support_seven_days, setSupport_seven_days)
    PX_TEXT_FIELD(show_pelorasale, setShow_pelorasale)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("ProductInfoNewV2"); }
    // These seven members (publishInfo through stars) have the names and types that
    // fillProductRecordParts writes. Renaming or retyping any of them stops that template from
    // compiling for this record.
    std::shared_ptr<PublishInfo> publishInfo;
    std::shared_ptr<CategoryInfo> categoryInfo;
    std::shared_ptr<StockInfo> stockInfo;
    std::shared_ptr<CommInfo> comm_info;
    PXJson images;
    PXJson images_big;
    std::shared_ptr<CommonStar> stars;
    // Null until assigned, like the other shared_ptr parts.
    std::shared_ptr<RangePrice> rangePrice;
    // An empty list and an unfilled list look the same here.
    QList<std::shared_ptr<PromoModelV2>> promo_models;
    // An empty optional means no alternative-book data. Test has_value() before reading it.
    std::optional<AltBookInfo> altInfo;
    std::shared_ptr<ShopPromoV2> shopPromo;
    // Never filled from the product answer; the older record's summary shape.
    std::shared_ptr<PromotionInfo> promotionInfo;
    // "is_show_arrive" when the answer gives an object there (a text goes to the text field).
    PXJson is_show_arrive_object;
};

// The whole answer.
class ProductV2 : public PXModel
{
public:
    QString className() const override { return QStringLiteral("ProductV2"); }

    // The root's parts are all null or empty until assigned, so each must be checked before use.
    std::shared_ptr<ProductInfoNewV2> productInfoNew;
    std::shared_ptr<ShopInfo> shopInfo;
    std::shared_ptr<ProductDesc> productDesc;
    std::shared_ptr<ProductAttr> productAttr;
    // Typed list elements, whereas the older Product keeps "also_buys" as raw JSON.
    QList<std::shared_ptr<AlsoBuysV2>> alsoBuys;
    QList<std::shared_ptr<AlsoBuys>> alsoViews;
    std::shared_ptr<YuanbuyInfo> ybuyInfo;
};

// The older whole answer; nothing creates it, its shape is kept beside the newer one.
class Product : public PXModel
{
public:
    QString className() const override { return QStringLiteral("Product"); }

    // Uses the older ProductInfoNew record, which has no range price, promo models or shop
    // promotion.
    std::shared_ptr<ProductInfoNew> productInfoNew;
    std::shared_ptr<ShopInfo> shopInfo;
    std::shared_ptr<ProductDesc> productDesc;
    std::shared_ptr<ProductAttr> productAttr;
    // Raw JSON left as it came, unlike ProductV2's typed alsoBuys list.
    PXJson alsoBuys;
};
