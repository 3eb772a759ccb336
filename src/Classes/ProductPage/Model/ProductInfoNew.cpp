/*
 * Builds product-page models from server JSON dictionaries. Each model type registers its text
 * fields once, in a function-local static registry layered on PXModel's own. Each fromJson makes a
 * fresh model, stores a nested array or object only when the key holds that kind of value, and
 * then passes the whole dictionary to Utilities::setValueForModel. ProductInfoNew::fromJson
 * combines these steps: the shared record parts, a PromotionInfo for promotion_info, then the
 * plain fields.
 */
#include "Classes/ProductPage/Model/ProductInfoNew.h"

#include "PXEngine/Model/PXModelList.h"
#include "PXEngine/Utilities/Utilities.h"

const PXModelFieldRegistry &PublishInfo::fieldRegistry() const
{
    // The lambda runs once, on the first call, and C++ makes that initialisation thread-safe;
    // every later call returns the same registry. A field added to the class must be registered
    // here for the registry to list it.
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PublishInfo, author_name);
        PX_REG_TEXT(r, PublishInfo, publisher);
        PX_REG_TEXT(r, PublishInfo, publish_date);
        PX_REG_TEXT(r, PublishInfo, binding);
        PX_REG_TEXT(r, PublishInfo, number_of_pages);
        PX_REG_TEXT(r, PublishInfo, standard_id);
        PX_REG_TEXT(r, PublishInfo, singer);
        PX_REG_TEXT(r, PublishInfo, director);
        PX_REG_TEXT(r, PublishInfo, actors);
        PX_REG_TEXT(r, PublishInfo, prod_length);
        PX_REG_TEXT(r, PublishInfo, effective_period);
        PX_REG_TEXT(r, PublishInfo, subtitle_language);
        PX_REG_TEXT(r, PublishInfo, manufacture_format);
        PX_REG_TEXT(r, PublishInfo, medium);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &FullCategory::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, FullCategory, category_id);
        PX_REG_TEXT(r, FullCategory, path_name);
        PX_REG_TEXT(r, FullCategory, category_path);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &CategoryInfo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        // The same three fields as FullCategory, plus guan_id.
        PX_REG_TEXT(r, CategoryInfo, category_id);
        PX_REG_TEXT(r, CategoryInfo, path_name);
        PX_REG_TEXT(r, CategoryInfo, category_path);
        PX_REG_TEXT(r, CategoryInfo, guan_id);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &StockInfo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, StockInfo, stock_status);
        // provincies_str is a text field kept apart from the provincies object that fromJson
        // stores.
        PX_REG_TEXT(r, StockInfo, provincies_str);
        PX_REG_TEXT(r, StockInfo, is_stock);
        PX_REG_TEXT(r, StockInfo, stock_tipe_value);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &CommInfo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, CommInfo, total_review_count);
        PX_REG_TEXT(r, CommInfo, abstractStr);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &PromotionInfo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PromotionInfo, limit_time_left);
        PX_REG_TEXT(r, PromotionInfo, promo_css_class_type);
        PX_REG_TEXT(r, PromotionInfo, promotion_word);
        PX_REG_TEXT(r, PromotionInfo, is_strike);
        PX_REG_TEXT(r, PromotionInfo, limit_time_end_stamp);
        PX_REG_TEXT(r, PromotionInfo, direct_amt);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &ProductInfoNew::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, ProductInfoNew, product_id);
        PX_REG_TEXT(r, ProductInfoNew, product_name);
        PX_REG_TEXT(r, ProductInfoNew, category_id);
        PX_REG_TEXT(r, ProductInfoNew, is_vip_discount);
        PX_REG_TEXT(r, ProductInfoNew, is_pub_product);
        PX_REG_TEXT(r, ProductInfoNew, promotion_expire);
        PX_REG_TEXT(r, ProductInfoNew, shop_id);
        PX_REG_TEXT(r, ProductInfoNew, promotion_type);
        PX_REG_TEXT(r, ProductInfoNew, product_points);
        PX_REG_TEXT(r, ProductInfoNew, is_direct_buy);
        PX_REG_TEXT(r, ProductInfoNew, original_price);
        PX_REG_TEXT(r, ProductInfoNew, discount);
        PX_REG_TEXT(r, ProductInfoNew, sale_price);
        PX_REG_TEXT(r, ProductInfoNew, main_product_id);
        PX_REG_TEXT(r, ProductInfoNew, abstract);
        PX_REG_TEXT(r, ProductInfoNew, pre_sale);
        return r;
    }();
    return registry;
}

std::shared_ptr<PublishInfo> PublishInfo::fromJson(const PXJson &dic)
{
    auto info = std::make_shared<PublishInfo>();
    // author_arr is stored only when it is an array; a missing key or any other kind of value
    // leaves the author list unset.
    if (dic["author_arr"].isArray())
        info->setAuthorList(dic["author_arr"]);
    Utilities::setValueForModel(info.get(), dic);
    return info;
}

std::shared_ptr<CategoryInfo> CategoryInfo::fromJson(const PXJson &dic)
{
    auto info = std::make_shared<CategoryInfo>();
    // The category list is always set, empty when full_categorys is missing or not an array; each
    // entry becomes its own filled FullCategory, in the array's order.
    QList<std::shared_ptr<FullCategory>> full;
    if (dic["full_categorys"].isArray())
        for (const PXJson &entry : dic["full_categorys"].elements())
            full.append(pxFilledModel<FullCategory>(entry));
    info->setFullCategorys(full);
    Utilities::setValueForModel(info.get(), dic);
    return info;
}

std::shared_ptr<StockInfo> StockInfo::fromJson(const PXJson &dic)
{
    auto info = std::make_shared<StockInfo>();
    // provincies is stored only when it is an object.
    if (dic["provincies"].isObject())
        info->setProvincies(dic["provincies"]);
    Utilities::setValueForModel(info.get(), dic);
    return info;
}

std::shared_ptr<CommInfo> CommInfo::fromJson(const PXJson &dic)
{
    auto info = std::make_shared<CommInfo>();
    // Only total_review_count is read, through Utilities::checkString; setValueForModel is not
    // called, so abstractStr is not filled from this dictionary.
    info->setTotal_review_count(Utilities::checkString(dic, "total_review_count"));
    return info;
}

std::shared_ptr<PromotionInfo> PromotionInfo::fromJson(const PXJson &dic)
{
    auto info = std::make_shared<PromotionInfo>();
    // red is stored only when it is an array.
    if (dic["red"].isArray())
        info->setRed(dic["red"]);
    Utilities::setValueForModel(info.get(), dic);
    return info;
}

std::shared_ptr<ProductInfoNew> ProductInfoNew::fromJson(const PXJson &dic)
{
    auto product = std::make_shared<ProductInfoNew>();
    // The shared record parts are filled first, then promotion_info, and the plain fields last.
    fillProductRecordParts(*product, dic);
    if (dic["promotion_info"].isObject())
        product->promotionInfo = PromotionInfo::fromJson(dic["promotion_info"]);
    Utilities::setValueForModel(product.get(), dic);
    return product;
}
