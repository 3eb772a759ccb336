/*
 * Builds the requests for the rank, promotion and recommendation lists and turns their answers
 * into records. Each request method records a kind with setType, then sends one GET through
 * assembledUrl and asynGet. The query is made of "&key=value" pairs; an optional pair is left out
 * when its string is null, its number is -1, or, in some lists, its value is empty. assembledModel
 * later switches on the same kind. The six paged rankings go through bangTop, and tabs,
 * promotions, recommendations and product best-sellers each have their own assembler. The
 * remaining kinds give empty records.
 */
#include "PXEngine/OldService/PXBangService/PXBangService.h"

#include "PXEngine/Model/PXModelList.h"
#include "PXEngine/Utilities/Utilities.h"

namespace {

// "&key=value" when the value is given (not null), else nothing.
QString bangGiven(const char *key, const QString &value)
{
    // Only a null string drops the pair: QString() omits it, while an empty but non-null "" still
    // sends "&page=" with no value.
    return value.isNull() ? QString() : PXOldService::param(QString::fromLatin1(key), value);
}

// "&key=n" unless n is -1.
QString bangNumber(const char *key, int value)
{
    // Zero is sent: bangNumber("page", 0) gives "&page=0"; only -1 gives nothing.
    return value == -1 ? QString() : PXOldService::param(QString::fromLatin1(key), QString::number(value));
}

// The recommendations' picture size: big pictures on the tablet, the largest on a
// high-resolution screen.
QString bangRecoImageSize()
{
    // Example: off the tablet the size is always "b"; on a tablet it is "e" for a high-resolution
    // screen and "h" otherwise.
    if (!Utilities::checkIsIPad())
        return QStringLiteral("b");
    return Utilities::checkIsHighScreenPad() ? QStringLiteral("e") : QStringLiteral("h");
}

template <class Item>
QList<PXModelPtr> bangItems(const PXJson &array, bool withRange)
{
    // Entries are not checked for being objects, so each array element gives one item, in answer
    // order. withRange matters only for ListNewhot, where an object "range_price" also fills
    // rangePrice.
    QList<PXModelPtr> items;
    for (const PXJson &entry : array.elements()) {
        auto item = pxFilledModel<Item>(entry);
        if constexpr (std::is_same_v<Item, ListNewhot>)
            if (withRange && entry["range_price"].isObject())
                item->rangePrice = pxFilledModel<RangePrice>(entry["range_price"]);
        items.append(item);
    }
    return items;
}

template <class Container, class Item>
std::shared_ptr<BangTop> bangTop(const PXJson &dic)
{
    // Container is the ranking's subclass, so className reports e.g. "SearchNewhot" even though
    // the pointer is returned as BangTop. pageInfo and list stay empty when their keys are missing
    // or of the wrong kind. row_num is always set, from whatever checkString returns.
    auto top = std::make_shared<Container>();
    if (Utilities::checkDictionary(dic, "pageinfo"))
        top->pageInfo = PXBangService::assemblePageInfo(dic["pageinfo"]);
    if (Utilities::checkArray(dic, "list"))
        top->list = bangItems<Item>(dic["list"], true);
    top->setRow_num(Utilities::checkString(dic, "row_num"));
    return top;
}

} // namespace

void PXBangService::send(int kind, const char *action, const QString &params)
{
    // The kind is recorded before the request goes out, and each kind passed in here has a case in
    // assembledModel.
    setType(kind);
    asynGet(assembledUrl(QString::fromLatin1(action), params));
}

void PXBangService::listTopsearch(const QString &pageSize, const QString &page)
{
    send(TopSearchKind, "list_topsearch", bangGiven("pagesize", pageSize) + bangGiven("page", page));
}

void PXBangService::listBestsell(const QString &pageSize, const QString &page, const QString &img_size)
{
    send(BestsellKind, "list_bastsell", bangGiven("pagesize", pageSize) + bangGiven("page", page) + bangGiven("img_size", img_size));
}

void PXBangService::listBestsell(const QString &pageSize, const QString &page)
{
    // The two-argument form takes the picture size from Utilities::chooseImageSize, so the pair is
    // always sent.
    listBestsell(pageSize, page, Utilities::chooseImageSize());
}

void PXBangService::getList5s(const QString &pageSize, const QString &page)
{
    send(FiveStarKind, "list_5s", bangGiven("pagesize", pageSize) + bangGiven("page", page));
}

void PXBangService::listNewhot(const QString &pageSize, const QString &page, const QString &img_size)
{
    send(NewhotKind, "list_newhot", bangGiven("pagesize", pageSize) + bangGiven("page", page) + bangGiven("img_size", img_size));
}

void PXBangService::listNewhot(const QString &pageSize, const QString &page)
{
    listNewhot(pageSize, page, Utilities::chooseImageSize());
}

void PXBangService::GetListFiveYuan(const QString &pageSize, const QString &page, const QString &sort_type, const QString &img_size)
{
    send(FiveYuanKind, "list_5rmb",
         bangGiven("pagesize", pageSize) + bangGiven("page", page) + bangGiven("sort_type", sort_type) + bangGiven("img_size", img_size));
}

void PXBangService::listRise(const QString &pageSize, const QString &page, const QString &img_size)
{
    send(RiseKind, "list_rise", bangGiven("pagesize", pageSize) + bangGiven("page", page) + bangGiven("img_size", img_size));
}

void PXBangService::listBangOnest()
{
    send(BangFirstKind, "list_bang_1st", QString());
}

void PXBangService::listBangNew1st()
{
    // No paging here: the query is always the fixed picture size.
    send(BangNewFirstKind, "list_bang_new_1st", QStringLiteral("&img_size=b"));
}

void PXBangService::listBangTwond(const QString &type)
{
    setType(BangSecondKind);
    // The picture size follows the signed envelope; a resend after a time-stamp error is rebuilt
    // from the action and the parameters alone and so goes without it.
    asynGet(assembledUrl(QStringLiteral("list_bang_2nd"), bangGiven("type", type)) + QStringLiteral("&img_size=h"));
}

void PXBangService::listBangNew2ndWithType(const QString &type, quint32 page)
{
    // Example: type "" with page 2 gives "&img_size=b&page=2". An empty type and page 0 are both
    // left out, unlike bangGiven, where only null drops a pair. The answer is assembled by
    // assembleBang2nd, as for list_bang_2nd.
    QString params = QStringLiteral("&img_size=b");
    if (!type.isEmpty())
        params += param(QStringLiteral("type"), type);
    if (page != 0)
        params += param(QStringLiteral("page"), QString::number(page));
    send(BangSecondKind, "list_bang_new", params);
}

void PXBangService::listPromo(const QString &cid, const QString &pm_type, int page, int sortType, int pagesize)
{
    // Example: listPromo(cid, QString(), 1, -1, 20) sends the cid pair, "&page=1" and
    // "&pagesize=20", and nothing for pm_type or sort_type.
    send(PromoKind, "list_promo",
         bangGiven("cid", cid) + bangGiven("pm_type", pm_type) + bangNumber("page", page) + bangNumber("sort_type", sortType) +
             bangNumber("pagesize", pagesize));
}

void PXBangService::listReco(const QString &page, const QString &pagesize)
{
    // The picture-size pair is always added, with the size chosen by bangRecoImageSize.
    send(RecoKind, "list_reco", bangGiven("page", page) + bangGiven("pagesize", pagesize) + param(QStringLiteral("img_size"), bangRecoImageSize()));
}

void PXBangService::listProductBestsell()
{
    // Asks for the first page of 100 items; the paging key is "page_size", where the other lists
    // use "pagesize".
    listProductBestsellpage(QStringLiteral("1"), QStringLiteral("100"));
}

void PXBangService::listProductBestsellpage(const QString &page, const QString &pageSize)
{
    send(ProductBestsellKind, "list_product_bestsell",
         param(QStringLiteral("page"), page) + param(QStringLiteral("page_size"), pageSize) +
             param(QStringLiteral("img_size"), Utilities::chooseImageSize()));
}

void PXBangService::listBangBooksTab()
{
    send(BooksTabKind, "bang_tab", QString());
}

void PXBangService::listBang_Books(const std::optional<QVariantMap> &filter, int page, const QString &pageSize)
{
    // Without a filter nothing is sent and the kind is left unchanged.
    if (!filter)
        return;
    // A missing key reads as an empty string through the default QVariant, so nonEmpty drops its
    // pair.
    const auto field = [&](const char *key) { return filter->value(QString::fromLatin1(key)).toString(); };
    const auto nonEmpty = [&](const char *key, const QString &value) {
        return value.isEmpty() ? QString() : param(QString::fromLatin1(key), value);
    };
    // The page pair is always sent, even for page 0.
    QString params = QStringLiteral("&img_size=b") + param(QStringLiteral("page"), QString::number(page)) +
                     nonEmpty("pagesize", pageSize) + nonEmpty("time_region", field("time_region")) +
                     nonEmpty("cat_path", field("path"));
    // The "tongshu" list adds the price range and never sends bang_name; any other name, or none
    // at all, goes to "bang_tushu".
    if (field("bang_name") == QLatin1String("tongshu")) {
        send(BooksListKind, "bang_tongshu", params + nonEmpty("price_region", field("price")));
        return;
    }
    // A filter without a list name leaves the pair out; an empty name is sent as it is.
    const bool named = filter->contains(QStringLiteral("bang_name"));
    send(BooksListKind, "bang_tushu", params + (named ? param(QStringLiteral("bang_name"), field("bang_name")) : QString()));
}

PXModelPtr PXBangService::assembledModel(const PXJson &dic, int type)
{
    // The first-level kinds give a bare PXModel and the book kinds an empty PXBangBooks, both
    // ignoring the dictionary; an unknown kind gives nullptr.
    switch (type) {
    case TopSearchKind:
    case BestsellKind:
    case FiveStarKind:
    case NewhotKind:
    case FiveYuanKind:
    case RiseKind:
        return assembleBangTop(dic, type);
    case BangFirstKind:
    case BangNewFirstKind:
        return std::make_shared<PXModel>();
    case BangSecondKind:
        return assembleBang2nd(dic);
    case PromoKind:
        return assemblePromo(dic);
    case RecoKind:
        return assembleReco(dic);
    case ProductBestsellKind:
        return assembleProductBestsell(dic);
    case BooksTabKind:
    case BooksKind:
    case BooksListKind:
        return std::make_shared<PXBangBooks>();
    default:
        return nullptr;
    }
}

std::shared_ptr<CommonPageInfo> PXBangService::assemblePageInfo(const PXJson &dic)
{
    // Shared by bangTop, assemblePromo and assembleReco, which read the paging from different
    // keys: "pageinfo", "page_info" and "page".
    return pxFilledModel<CommonPageInfo>(dic);
}

std::shared_ptr<BangTop> PXBangService::assembleBangTop(const PXJson &dic, int type)
{
    // Any kind outside the six rankings gives nullptr; assembledModel calls this only for those
    // six.
    switch (type) {
    case TopSearchKind:
        return bangTop<SearchTop, ListSearch>(dic);
    case BestsellKind:
        return bangTop<SearchListBestsell, ListBestSell>(dic);
    case FiveStarKind:
        return bangTop<Search5s, List5s>(dic);
    case NewhotKind:
        return bangTop<SearchNewhot, ListNewhot>(dic);
    case FiveYuanKind:
        return bangTop<Search5rmb, List5rmb>(dic);
    case RiseKind:
        return bangTop<SearchRise, ListRise>(dic);
    default:
        return nullptr;
    }
}

QList<std::shared_ptr<CommonProduct>> PXBangService::assembleTwoArray(const PXJson &array)
{
    // There is no object check here: every element, whatever its kind, becomes a CommonProduct.
    QList<std::shared_ptr<CommonProduct>> products;
    for (const PXJson &entry : array.elements())
        products.append(pxFilledModel<CommonProduct>(entry));
    return products;
}

QList<PXJson> PXBangService::assembleTabArray(const PXJson &array)
{
    // Only dictionaries are kept, so the list can be shorter than the array.
    QList<PXJson> tabs;
    for (const PXJson &entry : array.elements())
        if (entry.isObject())
            tabs.append(entry);
    return tabs;
}

std::shared_ptr<Bang2nd> PXBangService::assembleBang2nd(const PXJson &dic)
{
    auto bang = std::make_shared<Bang2nd>();
    // These are copied raw, even when absent. list and tabArr stay unset when their keys are not
    // arrays, so a missing list differs from an empty one.
    bang->uptime = dic["uptime"];
    bang->bangTitle = dic["bang_title"];
    if (Utilities::checkArray(dic, "list"))
        bang->list = assembleTwoArray(dic["list"]);
    if (Utilities::checkArray(dic, "tab_data"))
        bang->tabArr = assembleTabArray(dic["tab_data"]);
    return bang;
}

void PXBangService::assembleProductList(QList<std::shared_ptr<ProductListInfo>> &into, const PXJson &array)
{
    // Appends to the caller's list without clearing it. Entries that are not objects are skipped,
    // and word is built only from an object.
    for (const PXJson &entry : array.elements()) {
        if (!entry.isObject())
            continue;
        auto info = pxFilledModel<ProductListInfo>(entry);
        if (entry["word"].isObject())
            info->word = pxFilledModel<Word>(entry["word"]);
        into.append(info);
    }
}

std::shared_ptr<Promo> PXBangService::assemblePromo(const PXJson &dic)
{
    auto promo = std::make_shared<Promo>();
    if (Utilities::checkDictionary(dic, "page_info"))
        promo->pageInfo = assemblePageInfo(dic["page_info"]);
    if (Utilities::checkArray(dic, "all_promo_type"))
        promo->allPromoType = assembleTwoArray(dic["all_promo_type"]);
    // Every category element is built, without the object check used for product entries.
    if (Utilities::checkArray(dic, "categories")) {
        QList<std::shared_ptr<CommonCategory>> categories;
        for (const PXJson &entry : dic["categories"].elements())
            categories.append(pxFilledModel<CommonCategory>(entry));
        promo->categories = categories;
    }
    if (Utilities::checkArray(dic, "product_list_info")) {
        // The list is created before filling, so an array holding no objects still gives an empty
        // list rather than an unset one.
        promo->productListInfo.emplace();
        assembleProductList(*promo->productListInfo, dic["product_list_info"]);
    }
    return promo;
}

std::shared_ptr<CommonProduct> PXBangService::assembledRecoProduct(const PXJson &dic)
{
    // stars is replaced only from an object; otherwise the product keeps what pxFilledModel gave
    // it.
    auto product = pxFilledModel<CommonProduct>(dic);
    if (dic["stars"].isObject())
        product->setStars(pxFilledModel<CommonStar>(dic["stars"]));
    return product;
}

std::shared_ptr<Reco> PXBangService::assembleReco(const PXJson &dic)
{
    auto reco = std::make_shared<Reco>();
    if (dic["page"].isObject())
        reco->pageInfo = assemblePageInfo(dic["page"]);
    // Entries that are no products are left out: a blank tile could only open nothing.
    if (dic["products"].isArray())
        for (const PXJson &entry : dic["products"].elements())
            if (entry.isObject())
                reco->products.append(assembledRecoProduct(entry));
    return reco;
}

std::shared_ptr<ProductBestsell> PXBangService::assembleProductBestsell(const PXJson &dic)
{
    auto list = std::make_shared<ProductBestsell>();
    // A missing or non-array "product_list" leaves the list empty. Entries that are not objects
    // are skipped, and range_price is read only from an object.
    if (dic["product_list"].isArray())
        for (const PXJson &entry : dic["product_list"].elements()) {
            if (!entry.isObject())
                continue;
            auto item = pxFilledModel<ProductBestsellItem>(entry);
            if (entry["range_price"].isObject())
                item->rangePrice = pxFilledModel<RangePrice>(entry["range_price"]);
            list->productList.append(item);
        }
    return list;
}
