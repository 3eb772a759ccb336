#pragma once

#include "PXEngine/Common/CommonStar.h"
#include "PXEngine/Model/PXModel.h"
#include "PXEngine/Model/PXModelList.h"

#include <QList>
#include <QStringList>

#include <memory>

// The older product record and its parts, as the CMS promotion-list components carry them.
// Text fields are the wire keys; lists and nested records are set by fromJson. The product
// answer's newer record (ProductV2.h) reuses the same parts.

class PublishInfo : public PXModel
{
    PX_TEXT_FIELD(author_name, setAuthor_name)
    PX_TEXT_FIELD(publisher, setPublisher)
    PX_TEXT_FIELD(publish_date, setPublish_date)
    PX_TEXT_FIELD(binding, setBinding)
    PX_TEXT_FIELD(number_of_pages, setNumber_of_pages)
    PX_TEXT_FIELD(standard_id, setStandard_id)
    PX_TEXT_FIELD(singer, setSinger)
    PX_TEXT_FIELD(director, setDirector)
    PX_TEXT_FIELD(actors, setActors)
    PX_TEXT_FIELD(prod_length, setProd_length)
    PX_TEXT_FIELD(effective_period, setEffective_period)
    PX_TEXT_FIELD(subtitle_language, setSubtitle_language)
    PX_TEXT_FIELD(manufacture_format, setManufacture_format)
    PX_TEXT_FIELD(medium, setMedium)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PublishInfo"); }
    // The record of one answer object (the generic filler plus the nested parts).
    static std::shared_ptr<PublishInfo> fromJson(const PXJson &dic);
    // A copy of "author_arr".
    const PXJson &authorList() const { return m_authorList; }
    void setAuthorList(const PXJson &v) { m_authorList = v; }

private:
    PXJson m_authorList;
};

class FullCategory : public PXModel
{
    PX_TEXT_FIELD(category_id, setCategory_id)
    PX_TEXT_FIELD(path_name, setPath_name)
    PX_TEXT_FIELD(category_path, setCategory_path)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("FullCategory"); }
};

class CategoryInfo : public PXModel
{
    PX_TEXT_FIELD(category_id, setCategory_id)
    PX_TEXT_FIELD(path_name, setPath_name)
    PX_TEXT_FIELD(category_path, setCategory_path)
    PX_TEXT_FIELD(guan_id, setGuan_id)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("CategoryInfo"); }
    // The record of one answer object (the generic filler plus the nested parts).
    static std::shared_ptr<CategoryInfo> fromJson(const PXJson &dic);
    const QList<std::shared_ptr<FullCategory>> &fullCategorys() const { return m_fullCategorys; }
    void setFullCategorys(const QList<std::shared_ptr<FullCategory>> &v) { m_fullCategorys = v; }

private:
    QList<std::shared_ptr<FullCategory>> m_fullCategorys;
};

class StockInfo : public PXModel
{
    PX_TEXT_FIELD(stock_status, setStock_status)
    PX_TEXT_FIELD(provincies_str, setProvincies_str)
    PX_TEXT_FIELD(is_stock, setIs_stock)
    PX_TEXT_FIELD(stock_tipe_value, setStock_tipe_value)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("StockInfo"); }
    // The record of one answer object (the generic filler plus the nested parts).
    static std::shared_ptr<StockInfo> fromJson(const PXJson &dic);
    const PXJson &provincies() const { return m_provincies; }
    void setProvincies(const PXJson &v) { m_provincies = v; }

private:
    PXJson m_provincies;
};

class CommInfo : public PXModel
{
    PX_TEXT_FIELD(total_review_count, setTotal_review_count)
    PX_TEXT_FIELD(abstractStr, setAbstractStr)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("CommInfo"); }
    // The record of one answer object (the generic filler plus the nested parts).
    static std::shared_ptr<CommInfo> fromJson(const PXJson &dic);
};

class PromotionInfo : public PXModel
{
    PX_TEXT_FIELD(limit_time_left, setLimit_time_left)
    PX_TEXT_FIELD(promo_css_class_type, setPromo_css_class_type)
    PX_TEXT_FIELD(promotion_word, setPromotion_word)
    PX_TEXT_FIELD(is_strike, setIs_strike)
    PX_TEXT_FIELD(limit_time_end_stamp, setLimit_time_end_stamp)
    PX_TEXT_FIELD(direct_amt, setDirect_amt)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PromotionInfo"); }
    // The record of one answer object (the generic filler plus the nested parts).
    static std::shared_ptr<PromotionInfo> fromJson(const PXJson &dic);
    // A copy of "red".
    const PXJson &red() const { return m_red; }
    void setRed(const PXJson &v) { m_red = v; }

private:
    PXJson m_red;
};

class ProductInfoNew : public PXModel
{
    PX_TEXT_FIELD(product_id, setProduct_id)
    PX_TEXT_FIELD(product_name, setProduct_name)
    PX_TEXT_FIELD(category_id, setCategory_id)
    PX_TEXT_FIELD(is_vip_discount, setIs_vip_discount)
    PX_TEXT_FIELD(is_pub_product, setIs_pub_product)
    PX_TEXT_FIELD(promotion_expire, setPromotion_expire)
    PX_TEXT_FIELD(shop_id, setShop_id)
    PX_TEXT_FIELD(promotion_type, setPromotion_type)
    PX_TEXT_FIELD(product_points, setProduct_points)
    PX_TEXT_FIELD(is_direct_buy, setIs_direct_buy)
    PX_TEXT_FIELD(original_price, setOriginal_price)
    PX_TEXT_FIELD(discount, setDiscount)
    PX_TEXT_FIELD(sale_price, setSale_price)
    PX_TEXT_FIELD(main_product_id, setMain_product_id)
    PX_TEXT_FIELD(abstract, setAbstract)
    PX_TEXT_FIELD(pre_sale, setPre_sale)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("ProductInfoNew"); }
    // The record of one answer object (the generic filler plus the nested parts).
    static std::shared_ptr<ProductInfoNew> fromJson(const PXJson &dic);

    std::shared_ptr<PublishInfo> publishInfo;
    std::shared_ptr<CategoryInfo> categoryInfo;
    std::shared_ptr<StockInfo> stockInfo;
    std::shared_ptr<CommInfo> comm_info;
    PXJson images;
    PXJson images_big;
    std::shared_ptr<CommonStar> stars;
    std::shared_ptr<PromotionInfo> promotionInfo;
};

// The parts both product records (this older one and the product answer's ProductInfoNewV2)
// read the same way: publication, category, stock and review data, the picture lists, the stars.
template <class Record>
void fillProductRecordParts(Record &record, const PXJson &dic)
{
    if (dic["publish_info"].isObject())
        record.publishInfo = PublishInfo::fromJson(dic["publish_info"]);
    if (dic["category_info"].isObject())
        record.categoryInfo = CategoryInfo::fromJson(dic["category_info"]);
    if (dic["stock_info"].isObject())
        record.stockInfo = StockInfo::fromJson(dic["stock_info"]);
    if (dic["comm_info"].isObject())
        record.comm_info = CommInfo::fromJson(dic["comm_info"]);
    if (dic["images"].isArray())
        record.images = dic["images"];
    if (dic["images_big"].isArray())
        record.images_big = dic["images_big"];
    if (dic["stars"].isObject())
        record.stars = pxFilledModel<CommonStar>(dic["stars"]);
}
