/*
 * Builds and sends the outlet channel's three requests (products, categories, brands), each passed
 * through rewritePort with port 8283, and parses each answer into its own model. The products and
 * brands getters record the kind with setType only once a URL exists, so a request refused for a
 * missing id neither sends anything nor changes the kind of a request already in flight. Parsing
 * switches on that kind; products and brands also carry page information, categories do not.
 */
#include "PXEngine/OldService/PXMervaleService/PXMervaleService.h"

#include "PXEngine/Model/PXModelList.h"

namespace {

const QString kMervaleProducts = QStringLiteral("get_outlets_products");
const QString kMervaleCategories = QStringLiteral("get_outlets_categories");
const QString kMervaleBrands = QStringLiteral("get_outlets_brands");
const QString kMervalePort = QStringLiteral("8283");

// A parameter added when its argument is there at all (an empty text is still sent).
void mervaleAddParam(QString &params, const char *key, const QString &value)
{
    // Null and empty differ here: a default QString() drops the parameter, while an empty text
    // still adds the key with no value.
    if (!value.isNull())
        params += PXOldService::param(QString::fromLatin1(key), value);
}

// Items keep their answer dictionary: the grid tiles read their fields from it.
template <class T>
QList<std::shared_ptr<T>> mervaleItems(const PXJson &array)
{
    QList<std::shared_ptr<T>> items;
    for (const PXJson &element : array.elements()) {
        // Every element gives one item, and the list keeps the answer's order.
        auto item = pxFilledModel<T>(element);
        item->setDictOriginalData(element);
        items.append(item);
    }
    return items;
}

std::shared_ptr<CommonPageInfo> mervalePageInfo(const PXJson &dic)
{
    // Used by products and brands only; whatever pxFilledObject gives for an absent "pageinfo" is
    // stored as is.
    return pxFilledObject<CommonPageInfo>(dic, "pageinfo");
}

} // namespace

QString PXMervaleService::channelUrl(const QString &action, const QString &params)
{
    // Every request of this service comes through here, so the port is rewritten only after the
    // envelope is assembled.
    return rewritePort(assembledUrl(action, params), kMervalePort);
}

QString PXMervaleService::urlForWeiproducts(const QString &shopId, const QString &Active, const QString &Brand,
                                            const QString &imgSize, const QString &Page, const QString &PageSize)
{
    // With no shop id the null URL tells getWeiproducts to send nothing. Otherwise shop_id comes
    // first, then the optional ones in this fixed order; for example shop "12" and page "1", with
    // the rest null, gives "&shop_id=12&page=1".
    if (shopId.isEmpty())
        return QString();
    QString params = param(QStringLiteral("shop_id"), shopId);
    mervaleAddParam(params, "active_id", Active);
    mervaleAddParam(params, "brand_id", Brand);
    mervaleAddParam(params, "img_size", imgSize);
    mervaleAddParam(params, "page", Page);
    mervaleAddParam(params, "page_size", PageSize);
    return channelUrl(kMervaleProducts, params);
}

QString PXMervaleService::urlForWeiCategories()
{
    return channelUrl(kMervaleCategories, QString(QLatin1String("")));
}

QString PXMervaleService::urlForWeiBrands(const QString &categoryId, const QString &Page, const QString &PageSize)
{
    // As for products: no category id gives a null URL and no request.
    if (categoryId.isEmpty())
        return QString();
    QString params = param(QStringLiteral("category_id"), categoryId);
    mervaleAddParam(params, "page", Page);
    mervaleAddParam(params, "page_size", PageSize);
    return channelUrl(kMervaleBrands, params);
}

void PXMervaleService::getWeiproducts(const QString &shopId, const QString &Active, const QString &Brand,
                                      const QString &imgSize, const QString &Page, const QString &PageSize)
{
    const QString url = urlForWeiproducts(shopId, Active, Brand, imgSize, Page, PageSize);
    // Checked before setType, so an empty id leaves the service's kind untouched.
    if (url.isNull())
        return;
    setType(ProductsKind);
    asynGet(url);
}

void PXMervaleService::getWeiCategories()
{
    setType(CategoriesKind);
    asynGet(urlForWeiCategories());
}

void PXMervaleService::getWeiBrands(const QString &categoryId, const QString &Page, const QString &PageSize)
{
    const QString url = urlForWeiBrands(categoryId, Page, PageSize);
    if (url.isNull())
        return;
    setType(BrandsKind);
    asynGet(url);
}

PXModelPtr PXMervaleService::assembledModel(const PXJson &dic, int type)
{
    // An unknown kind gives null, matching getModelTypeForKind.
    switch (type) {
    case ProductsKind: return assembledProductList(dic);
    case CategoriesKind: return assembledCategories(dic);
    case BrandsKind: return assembledBrandList(dic);
    default: return nullptr;
    }
}

PXModelClass PXMervaleService::getModelTypeForKind(int type) const
{
    switch (type) {
    case ProductsKind: return &pxModelClass<PXWeiProduct>;
    case CategoriesKind: return &pxModelClass<PXWeiCategories>;
    case BrandsKind: return &pxModelClass<PXWeiBrand>;
    default: return nullptr;
    }
}

std::shared_ptr<PXWeiProduct> PXMervaleService::assembledProductList(const PXJson &dic)
{
    auto model = std::make_shared<PXWeiProduct>();
    // Title and products are set only when their JSON types match, so a missing or mistyped key
    // leaves the model's default.
    if (dic["title"].isString())
        model->setTitle(dic["title"].toString());
    if (dic["products"].isArray())
        model->setProducts(mervaleItems<PXWeiProductInfo>(dic["products"]));
    model->setPageInfo(mervalePageInfo(dic));
    return model;
}

std::shared_ptr<PXWeiBrand> PXMervaleService::assembledBrandList(const PXJson &dic)
{
    auto model = std::make_shared<PXWeiBrand>();
    if (dic["brands"].isArray())
        model->setBrands(mervaleItems<PXWeiBrandInfo>(dic["brands"]));
    model->setPageInfo(mervalePageInfo(dic));
    return model;
}

std::shared_ptr<PXWeiCategories> PXMervaleService::assembledCategories(const PXJson &dic)
{
    auto model = std::make_shared<PXWeiCategories>();
    if (dic["categories"].isArray())
        model->setCategories(mervaleItems<PXWeiCategorieInfo>(dic["categories"]));
    return model;
}
