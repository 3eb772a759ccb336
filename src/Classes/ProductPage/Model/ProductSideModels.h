#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QList>

#include <memory>
#include <optional>

// The smaller answers of the product service: the HTML description, the delivery estimate, the
// shop ratings and the list answers (also-bought, recommendations, best sellers, other sellers).
// Built on the parsing pool, read-only afterwards.

// "get_product_contenthtml" / "get_product_html": the HTML description ("" when none).
class ProductContenthtml : public PXModel
{
    PX_TEXT_FIELD(html, setHtml)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("ProductContenthtml"); }
};

// "get_shop_dsr": the outside seller's detailed ratings (from "dsrdata").
class ShopDSR : public PXModel
{
    PX_TEXT_FIELD(shop_id, setShop_id)
    PX_TEXT_FIELD(shopRating, setShopRating)
    PX_TEXT_FIELD(descriptionRating, setDescriptionRating)
    PX_TEXT_FIELD(serviceRating, setServiceRating)
    PX_TEXT_FIELD(deliveryRating, setDeliveryRating)
    PX_TEXT_FIELD(qualityRating, setQualityRating)
    PX_TEXT_FIELD(compDescriptionRating, setCompDescriptionRating)
    PX_TEXT_FIELD(compServiceRating, setCompServiceRating)
    PX_TEXT_FIELD(compDeliveryRating, setCompDeliveryRating)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("ShopDSR"); }
};

// One recommended product ("pop_div" and the recommendation list).
class ProductRecommend : public PXModel
{
    PX_TEXT_FIELD(product_id, setProduct_id)
    PX_TEXT_FIELD(product_name, setProduct_name)
    PX_TEXT_FIELD(pxprice, setPxprice)
    PX_TEXT_FIELD(img_url, setImg_url)
    PX_TEXT_FIELD(original_price, setOriginal_price)
    PX_TEXT_FIELD(bd_promo_price, setBd_promo_price)
    PX_TEXT_FIELD(in_wishlist, setIn_wishlist)
    PX_TEXT_FIELD(is_exclusive, setIs_exclusive)
    PX_TEXT_FIELD(is_collected, setIs_collected)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("ProductRecommend"); }
};

// "list_homepage_recommendation": no list when the answer has no "data" array.
class ProductRecommendList : public PXModel
{
public:
    QString className() const override { return QStringLiteral("ProductRecommendList"); }
    std::optional<QList<std::shared_ptr<ProductRecommend>>> productList;
};

// "list_bastsell": the answer's "list" as it comes.
class CustomBangList : public PXModel
{
public:
    QString className() const override { return QStringLiteral("CustomBangList"); }
    PXJson list;
};

// One offer of another seller of the same product.
class OneProductMoreBusinessList : public PXModel
{
    PX_TEXT_FIELD(pxprice, setPxprice)
    PX_TEXT_FIELD(img_url, setImg_url)
    PX_TEXT_FIELD(name, setName)
    PX_TEXT_FIELD(product_id, setProduct_id)
    PX_TEXT_FIELD(seo_url, setSeo_url)
    PX_TEXT_FIELD(high_common_rate, setHigh_common_rate)
    PX_TEXT_FIELD(shop_id, setShop_id)
    PX_TEXT_FIELD(shop_name, setShop_name)
    PX_TEXT_FIELD(shop_address, setShop_address)
    PX_TEXT_FIELD(shopRating, setShopRating)
    PX_TEXT_FIELD(total_review_count, setTotal_review_count)
    PX_TEXT_FIELD(totalreview, setTotalreview)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("OneProductMoreBusinessList"); }
    PXJson shop_info;
    qint64 full_star = 0;
    qint64 has_half_star = 0;
};

// "list_product" with type spu: the other sellers of the same product.
class ProductMoreBusinessList : public PXModel
{
public:
    QString className() const override { return QStringLiteral("ProductMoreBusinessList"); }
    PXJson moreBusinessDict;
    QString productName;
    QString productid;
    QList<std::shared_ptr<OneProductMoreBusinessList>> dataArray;
};

// One delivery estimate of "get_send_time".
class ArriveInfo : public PXModel
{
    PX_TEXT_FIELD(dateTime, setDateTime)
    PX_TEXT_FIELD(overOrderTime, setOverOrderTime)
    PX_TEXT_FIELD(shipType, setShipType)
    PX_TEXT_FIELD(shipName, setShipName)
    PX_TEXT_FIELD(shipword, setShipword)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("ArriveInfo"); }
    QString description() override;
};

// "get_send_time": the freight, the delivery estimates and the stock text.
class SendProductTime : public PXModel
{
public:
    QString className() const override { return QStringLiteral("SendProductTime"); }
    // The raw "shipping_fee" value (text or number), unconverted.
    PXJson shipping_fee;
    // Absent when "arriver_info" is not an array.
    std::optional<QList<std::shared_ptr<ArriveInfo>>> arriverInfos;
    QString stock_info;
};

// The rating of one also-bought product.
class Stars : public PXModel
{
    PX_TEXT_FIELD(full_star, setFull_star)
    PX_TEXT_FIELD(has_half_star, setHas_half_star)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("Stars"); }
};

// One product bought together with this one.
class buytoProductList : public PXModel
{
    PX_TEXT_FIELD(px_id, setPx_id)
    PX_TEXT_FIELD(name, setName)
    PX_TEXT_FIELD(price, setPrice)
    PX_TEXT_FIELD(original_price, setOriginal_price)
    PX_TEXT_FIELD(stock, setStock)
    PX_TEXT_FIELD(total_review_count, setTotal_review_count)
    PX_TEXT_FIELD(score, setScore)
    PX_TEXT_FIELD(fav_cnt, setFav_cnt)
    PX_TEXT_FIELD(publisher, setPublisher)
    PX_TEXT_FIELD(authorname, setAuthorname)
    PX_TEXT_FIELD(category_id, setCategory_id)
    PX_TEXT_FIELD(category_name, setCategory_name)
    PX_TEXT_FIELD(category_path, setCategory_path)
    PX_TEXT_FIELD(discount, setDiscount)
    PX_TEXT_FIELD(image_url, setImage_url)
    PX_TEXT_FIELD(promotype, setPromotype)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("buytoProductList"); }
    std::shared_ptr<Stars> stars;
};

// "list_buytogether": the products bought together with this one.
class buytogetherProduct : public PXModel
{
public:
    QString className() const override { return QStringLiteral("buytogetherProduct"); }
    QList<std::shared_ptr<buytoProductList>> togetherList;
};
