/*
 * Builds and sends the four shop requests and parses their answers by kind. Each urlFor method
 * returns a null QString for an empty shop id; otherwise it records the kind with setType, which
 * getModelType and assembledModel later use to choose the parser. The get methods send a URL only
 * when it is not null. The shop_main and get_mixshop_show_type URLs have their port rewritten.
 * Kinds other than home and search are parsed into a plain PXModel.
 */
#include "Classes/Shopstore/PXShopService.h"

#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/PXLog.h"

namespace {

// shop_main is served on one port of the API host, get_mixshop_show_type on another.
const QString kShopHomePort = QStringLiteral("8286");
const QString kShopShowTypePort = QStringLiteral("9091");

// A shop's categories, read up to the first element that is no object.
QList<std::shared_ptr<Storecategorite>> shopCategories(const PXJson &array)
{
    QList<std::shared_ptr<Storecategorite>> list;
    // The loop stops at the first element that is no object instead of skipping it, so [obj, 5,
    // obj] yields one category.
    for (const PXJson &element : array.elements()) {
        if (!element.isObject())
            break;
        auto category = std::make_shared<Storecategorite>();
        // The "sub_cat" array is read into sub_cats through pxFilledList; setValueForModel then
        // copies the element's fields into the category.
        category->sub_cats = pxFilledList<StoreSubcats>(element, "sub_cat");
        Utilities::setValueForModel(category.get(), element);
        list.append(category);
    }
    return list;
}

std::shared_ptr<StoreCoupon> shopCoupon(const PXJson &object)
{
    auto coupon = std::make_shared<StoreCoupon>();
    // Only "coupon_list" is read from the coupon object.
    coupon->coupon_list = pxFilledList<Couponlist>(object, "coupon_list");
    return coupon;
}

} // namespace

// ---------------------------------------------------------------- requests

QString PXShopService::urlForShopHome(const QString &shopId)
{
    // The check comes before setType, so a rejected call leaves the previously recorded kind as it
    // was.
    if (shopId.isEmpty())
        return QString();
    setType(ShopHomeKind);
    // assembledUrl builds the full URL from the method and params; rewritePort then puts it on the
    // shop-home port.
    return rewritePort(assembledUrl(QStringLiteral("shop_main"),
                                    param(QStringLiteral("shop_id"), shopId) + param(QStringLiteral("img_size"), QStringLiteral("h"))),
                       kShopHomePort);
}

QString PXShopService::urlForSearchInShop(const QString &shopId, const QString &pageNo, const QString &pageSize,
                                          const QString &categoryID, const QString &keyword, const QString &sortType)
{
    if (shopId.isEmpty())
        return QString();
    setType(ShopSearchKind);
    QString params = param(QStringLiteral("shop_id"), shopId);
    // Pointers to the arguments avoid copying them; the array only lives for this call.
    const std::pair<const char *, const QString *> optional[] = {
        {"page_no", &pageNo}, {"page_size", &pageSize}, {"category_id", &categoryID},
        {"keyword", &keyword}, {"sort_type", &sortType}};
    for (const auto &[key, value] : optional) {
        // Only a null argument is left out. An empty but non-null string, such as QString(""), is
        // still sent as an empty value.
        if (!value->isNull())
            params += param(QLatin1String(key), *value);
    }
    QString url = assembledUrl(QStringLiteral("shop_search"), params);
    // The tablet image size is appended after assembledUrl, so it is not among the params handed
    // to it: "e" on a high-resolution pad, "h" on other tablets, and nothing off a tablet.
    if (Utilities::checkIsIPad())
        url += Utilities::checkIsHighScreenPad() ? QStringLiteral("&img_size=e") : QStringLiteral("&img_size=h");
    return url;
}

QString PXShopService::urlForShopScroll(const QString &shopId)
{
    if (shopId.isEmpty())
        return QString();
    setType(ShopScrollKind);
    // shop_scroll keeps the port that assembledUrl gives it.
    return assembledUrl(QStringLiteral("shop_scroll"), param(QStringLiteral("shop_id"), shopId));
}

QString PXShopService::urlForShopShowtype(const QString &shopId, const QString &type)
{
    if (shopId.isEmpty())
        return QString();
    setType(ShowTypeKind);
    // The type is appended as given, even when it is empty.
    return rewritePort(assembledUrl(QStringLiteral("get_mixshop_show_type"),
                                    param(QStringLiteral("shop_id"), shopId) + param(QStringLiteral("type"), type)),
                       kShopShowTypePort);
}

void PXShopService::getShopHome(const QString &shopId)
{
    const QString url = urlForShopHome(shopId);
    // The URL is null only for an empty shop id, and then nothing is sent.
    if (!url.isNull())
        asynGet(url);
}

void PXShopService::searchInShop(const QString &shopId, const QString &pageNo, const QString &pageSize,
                                 const QString &categoryID, const QString &keyword, const QString &sortType)
{
    const QString url = urlForSearchInShop(shopId, pageNo, pageSize, categoryID, keyword, sortType);
    if (!url.isNull())
        asynGet(url);
}

void PXShopService::getShopScroll(const QString &shopId)
{
    const QString url = urlForShopScroll(shopId);
    if (!url.isNull())
        asynGet(url);
}

void PXShopService::getShopShowtype(const QString &shopId, const QString &type)
{
    const QString url = urlForShopShowtype(shopId, type);
    if (!url.isNull())
        asynGet(url);
}

// ---------------------------------------------------------------- parsing

PXModelClass PXShopService::getModelTypeForKind(int type) const
{
    // This only chooses the model class per kind; scroll and show-type kinds fall to the plain
    // PXModel.
    switch (type) {
    case ShopHomeKind:
        return &pxModelClass<PXShopstore>;
    case ShopSearchKind:
        return &pxModelClass<PXSearchstore>;
    default:
        return &pxModelClass<PXModel>;
    }
}

PXModelPtr PXShopService::assembledModel(const PXJson &dic, int type)
{
    // The type is the kind recorded when the URL was built, and it travels with the request.
    // Scroll and show-type answers get an empty PXModel.
    switch (type) {
    case ShopHomeKind:
        return assembledShopstoreUpdateInfoModel(dic);
    case ShopSearchKind:
        return assembledSearchShopstoreModel(dic);
    default:
        return std::make_shared<PXModel>();
    }
}

std::shared_ptr<PXShopstore> PXShopService::assembledShopstoreUpdateInfoModel(const PXJson &dic)
{
    auto model = std::make_shared<PXShopstore>();
    model->compage = pxFilledObject<CommonPageInfo>(dic, "page");
    model->shop_name = pxScalarAsItComes(dic, "shop_name");
    // Each optional part is set only when it has the expected JSON shape; otherwise the field
    // keeps its default.
    if (dic["categories"].isArray())
        model->categories = shopCategories(dic["categories"]);
    if (dic["coupon"].isObject())
        model->coupon = shopCoupon(dic["coupon"]);
    // Products are handed to pxFilledList without a shape check here.
    model->products = pxFilledList<Storeproduct>(dic, "products");
    if (dic["shop_info"].isObject())
        model->shop_info = dic["shop_info"];
    return model;
}

std::shared_ptr<PXSearchstore> PXShopService::assembledSearchShopstoreModel(const PXJson &dic)
{
    auto model = std::make_shared<PXSearchstore>();
    model->compage = pxFilledObject<CommonPageInfo>(dic, "page");
    model->products = pxFilledList<Storeproduct>(dic, "products");
    // current_category is kept as raw JSON as well, and only when it is an object.
    if (dic["current_category"].isObject())
        model->current_category = dic["current_category"];
    return model;
}

QList<std::shared_ptr<Couponlist>> PXShopService::assembleStoreproductModel(const PXJson &dic)
{
    // The whole dictionary becomes the single Couponlist in the list.
    return {pxFilledModel<Couponlist>(dic)};
}

std::shared_ptr<StoreCoupon> PXShopService::assembleStoreCouponSet(const PXJson &dic)
{
    auto coupon = std::make_shared<StoreCoupon>();
    // Each entry's promo_type is logged; the returned coupon's coupon_list is not filled from
    // them.
    for (const PXJson &entry : dic["coupon_list"].elements())
        PXLOG(QStringLiteral("promo_type = %1").arg(entry["promo_type"].description()));
    return coupon;
}

QList<PXJson> PXShopService::assembleListModelV2(const PXJson &array)
{
    // The array's elements are returned as they are, without conversion.
    return array.elements();
}
