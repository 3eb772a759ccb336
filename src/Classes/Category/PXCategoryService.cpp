/*
 * Builds the request URLs for the levels of the category tree and for one category's product list,
 * and turns each JSON answer into its model. Every urlFor method records a Kind with setType
 * before it assembles the URL, and the list methods send that URL with asynGet. When the answer
 * arrives, assembledModel dispatches on the recorded kind to the matching parser. The parsers use
 * small helpers that read object blocks, groups and first-level entries.
 */
#include "Classes/Category/PXCategoryService.h"

#include "Classes/Filter/Merchandise.h"
#include "Classes/Filter/Model/PXListFacets.h"
#include "Classes/Filter/PXProductFilter.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/uikit/UIScreen.h"

namespace {

const QString kCategoryAction1st = QStringLiteral("list_category_1st");
const QString kCategoryAction2st = QStringLiteral("list_category_2st");
const QString kCategoryAction3st = QStringLiteral("list_category_3st");
// The second- and third-level lists are served on their own port of the API host.
const QString kCategorySubListPort = QStringLiteral("8283");

// The "value" items of an object block ("advertisement", "cms_keywords", "hot_brands").
Component132List categoryBlockItems(const PXJson &dic, std::string_view key)
{
    Component132List items;
    const PXJson block = dic[key];
    // A missing block, a block that is not an object, or a block without a "value" array each give
    // an empty list, never a null one.
    if (!block.isObject() || !block["value"].isArray())
        return items;
    for (const PXJson &element : block["value"].elements())
        items.append(pxFilledModel<Component132Item>(element));
    return items;
}

template <class T>
QList<std::shared_ptr<T>> categoryListOrEmpty(PXModelList<T> list)
{
    // Turns a null list into an empty one; this is how the second- and third-level models keep
    // every list present.
    return list ? *list : QList<std::shared_ptr<T>>();
}

std::shared_ptr<PXGroupModel> categoryGroup(const PXJson &element)
{
    auto group = std::make_shared<PXGroupModel>();
    // Group texts are read with pxScalarAsItComes rather than through a field registry, while the
    // sub-categories are filled through PXSubCategory's registry.
    group->setName(pxScalarAsItComes(element, "name"));
    group->setGroup_link_url(pxScalarAsItComes(element, "group_link_url"));
    group->setStyle_type(pxScalarAsItComes(element, "style_type"));
    group->setSubCategory(pxFilledList<PXSubCategory>(element, "sub_category"));
    return group;
}

std::shared_ptr<PXShow1st> categoryShow1st(const PXJson &element)
{
    auto show = pxFilledModel<PXShow1st>(element);
    const PXJson banner = element["banner"];
    // The banner is set only when it is an object with at least one key; otherwise banner() stays
    // null.
    if (banner.isObject() && banner.count() > 0)
        show->setBanner(pxFilledModel<PXBannerModel>(banner));
    show->setGroup(pxModelListOf<PXGroupModel>(element, "group", &categoryGroup));
    return show;
}

// The e-book tab that follows an entry with a non-empty "ebook" object.
std::shared_ptr<PXShow1st> categoryEbookShow(const PXJson &ebook)
{
    // Built by hand from the e-book object rather than through the registry: "name" goes into row,
    // title is not set, and the key is always "98".
    auto show = std::make_shared<PXShow1st>();
    show->setRow(ebook["name"].description());
    show->setDesc(ebook["desc"].description());
    show->setUrl(ebook["url"].description());
    show->setIcon_path(ebook["icon_path"].description());
    show->setKey(QStringLiteral("98"));
    return show;
}

} // namespace

// ---------------------------------------------------------------- requests

QString PXCategoryService::getProperImageSize(const QString &url)
{
    if (!Utilities::checkIsIPad())
        return url;
    // The size marker is appended after the assembled, signed URL: a screen scale above 1 picks
    // "h", otherwise "l".
    return url + (UIScreen::mainScreen()->scale() > 1 ? QStringLiteral("&img_size=h") : QStringLiteral("&img_size=l"));
}

QString PXCategoryService::urlForListCategory1st()
{
    // The kind is recorded before the URL is assembled, so the answer is parsed as a first-level
    // tree.
    setType(Category1stKind);
    // The tree changes seldom: a failed request is answered from the last good one. The image
    // size stands behind the signed part, so it is no part of the cache key.
    setNeedCache(true);
    return getProperImageSize(assembledUrl(kCategoryAction1st, QString(QLatin1String(""))));
}

QString PXCategoryService::urlForListCategory1stWithEbook()
{
    setType(Category1stEbookKind);
    // Unlike the plain first-level request, this one does not turn the answer cache on and adds no
    // image size.
    return assembledUrl(kCategoryAction1st, QString(QLatin1String("")));
}

QString PXCategoryService::urlForListCategory2st(const QString &cid)
{
    setType(Category2stKind);
    // The cid parameter is assembled and signed with the rest of the URL, and then only the port
    // of the result is swapped.
    return rewritePort(assembledUrl(kCategoryAction2st, param(QStringLiteral("cid"), cid)), kCategorySubListPort);
}

QString PXCategoryService::urlForListCategory3st(const QString &cid)
{
    setType(Category3stKind);
    return rewritePort(assembledUrl(kCategoryAction3st, param(QStringLiteral("cid"), cid)), kCategorySubListPort);
}

QString PXCategoryService::urlForListCategoryByMerchandise(const Merchandise &merchandise)
{
    setType(CategoryListKind);
    return assembledUrl(kListActionListCategory, merchandise.listParameters(kListActionListCategory));
}

QString PXCategoryService::urlForProductList(const PXProductFilter *filter, const QString &atPage,
                                             const QString &andPageSize)
{
    // Returning before setType leaves the recorded kind unchanged when nothing will be sent.
    if (atPage.isEmpty() || andPageSize.isEmpty())
        return QString();
    setType(CategoryListKind);
    QString params = param(QStringLiteral("page"), atPage) + param(QStringLiteral("page_size"), andPageSize);
    if (filter) {
        const auto add = [&params](const char *key, const QString &value) {
            // Only null values are skipped; an empty but non-null value is still sent as an empty
            // parameter.
            if (!value.isNull())
                params += param(QLatin1String(key), value);
        };
        add("sort_type", filter->sortTypeStr());
        add("cid", filter->categoryId);
        add("lowp", filter->lowestPrice);
        // The upper price bound is sent only when the filter reports one, while the lower bound
        // follows the null rule alone.
        if (filter->hasHighestPrice())
            add("highp", filter->highestPrice);
        add("keyword", filter->keyWord);
        add("brandid", filter->brandId());
        params += filter->attributeParameters();
        params += filter->flagParameters();
    }
    // Every product-list request asks for image size "e", appended after the filter's attribute
    // and flag parameters.
    params += QStringLiteral("&img_size=e");
    return assembledUrl(kListActionListCategory, params);
}

void PXCategoryService::listCategory1st()
{
    asynGet(urlForListCategory1st());
}

void PXCategoryService::listCategory1stWithEbook()
{
    asynGet(urlForListCategory1stWithEbook());
}

void PXCategoryService::listCategory2st(const QString &cid)
{
    asynGet(urlForListCategory2st(cid));
}

void PXCategoryService::listCategory3st(const QString &cid)
{
    asynGet(urlForListCategory3st(cid));
}

void PXCategoryService::listCategoryByMerchandise(const Merchandise &merchandise)
{
    asynGet(urlForListCategoryByMerchandise(merchandise));
}

void PXCategoryService::getProductListWith(const PXProductFilter *filter, const QString &atPage,
                                           const QString &andPageSize)
{
    const QString url = urlForProductList(filter, atPage, andPageSize);
    // Matches the null return of urlForProductList, so a missing page or page size sends nothing.
    if (!url.isNull())
        asynGet(url);
}

// ---------------------------------------------------------------- parsing

PXModelPtr PXCategoryService::assembledModel(const PXJson &dic, int type)
{
    // type is the kind recorded by setType for the request; any other value yields no model.
    switch (type) {
    case Category1stKind:
        return assembledCategory1stModel(dic);
    case Category1stEbookKind:
        return assembledCategory1stEbookModel(dic);
    case Category2stKind:
        return assembledCategory2stModel(dic);
    case Category3stKind:
        return assembledCategory3stModel(dic);
    case CategoryListKind:
        return assembledPXCategoryModel(dic);
    default:
        return nullptr;
    }
}

std::shared_ptr<PXCategory1st> PXCategoryService::assembledCategory1stModel(const PXJson &dic)
{
    auto model = std::make_shared<PXCategory1st>();
    model->setShow1st(pxModelListOf<PXShow1st>(dic, "show_1st", &categoryShow1st));
    return model;
}

std::shared_ptr<PXCategory1st> PXCategoryService::assembledCategory1stEbookModel(const PXJson &dic)
{
    auto model = std::make_shared<PXCategory1st>();
    const PXJson entries = dic["show_1st"];
    // A missing or non-array "show_1st" gives a tree whose list was never set.
    if (!entries.isArray())
        return model;
    QList<std::shared_ptr<PXShow1st>> list;
    for (const PXJson &element : entries.elements()) {
        // Entries are filled only through PXShow1st's field registry, without the banner and
        // groups that categoryShow1st adds. Each entry with a non-empty "ebook" object is followed
        // directly by its e-book tab.
        list.append(pxFilledModel<PXShow1st>(element));
        const PXJson ebook = element["ebook"];
        if (ebook.count() > 0)
            list.append(categoryEbookShow(ebook));
    }
    model->setShow1st(list);
    return model;
}

std::shared_ptr<PXCat2stList> PXCategoryService::assembledCategory2stModel(const PXJson &dic)
{
    auto model = std::make_shared<PXCat2stList>();
    model->adArray = categoryBlockItems(dic, "advertisement");
    // A key that is absent or holds no array still leaves an empty list here.
    model->catArray = categoryListOrEmpty(pxFilledList<CommonCurrentCat>(dic, "categories"));
    return model;
}

std::shared_ptr<PXCat3stList> PXCategoryService::assembledCategory3stModel(const PXJson &dic)
{
    auto model = std::make_shared<PXCat3stList>();
    model->adArray = categoryBlockItems(dic, "advertisement");
    model->catArray = categoryListOrEmpty(pxFilledList<CommonCurrentCat>(dic, "categories"));
    model->keywordArray = categoryBlockItems(dic, "cms_keywords");
    model->brandArray = categoryBlockItems(dic, "hot_brands");
    model->productArray = categoryListOrEmpty(pxFilledList<CommonProduct>(dic, "products"));
    return model;
}

std::shared_ptr<PXCategory> PXCategoryService::assembledPXCategoryModel(const PXJson &dic)
{
    auto model = std::make_shared<PXCategory>();
    // showcase and waterfall take scalars as they come, sort_type keeps its array elements
    // unchanged, and the two flags go through Utilities::checkString.
    model->showcase = pxScalarAsItComes(dic, "showcase");
    model->waterfall = pxScalarAsItComes(dic, "waterfall");
    model->pageInfo = pxFilledObject<CommonPageInfo>(dic, "page");
    model->categories = pxFilledList<CommonCategory>(dic, "categories");
    model->brands = pxFilledList<PXbrands>(dic, "brands");
    model->category_hot_keywords = pxFilledList<PXkey>(dic, "category_hot_keywords");
    model->currentCat = pxFilledObject<CommonCurrentCat>(dic, "current_cat");
    model->parrentCat = pxFilledList<CommonParrentCat>(dic, "parrent_cat");
    model->products = listFacetProducts(dic, "products");
    model->cms_products = listFacetProducts(dic, "cms_products");
    model->sortType = pxArrayAsItComes(dic, "sort_type");
    model->is_filter = Utilities::checkString(dic, "is_filter");
    model->show_quickfilter = Utilities::checkString(dic, "show_quickfilter");
    return model;
}
