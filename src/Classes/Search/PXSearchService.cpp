/*
 * Builds the request URLs for product search, suggestions, ISBN look-up and voice search, sends
 * the requests, and turns the JSON answers into models. Each URL builder records its request kind
 * with setType before it builds the URL. assembledModel sends a kind to the matching parser.
 * Search and suggest URLs are moved to port 8286 and voice-search URLs to 8283. The ISBN and
 * filtered product-list URLs keep the port that assembledUrl gives them.
 */
#include "Classes/Search/PXSearchService.h"

#include "Classes/Filter/Merchandise.h"
#include "Classes/Filter/Model/PXListFacets.h"
#include "Classes/Filter/PXProductFilter.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/PXLog.h"

namespace {

const QString kSearchSuggestAction = QStringLiteral("suggest");
const QString kSearchIsbnAction = QStringLiteral("list_isbn_product");
const QString kSearchVoiceAction = QStringLiteral("voice_search");
// all_search and suggest are served on one port of the API host, voice_search on another.
const QString kSearchPort = QStringLiteral("8286");
const QString kSearchVoicePort = QStringLiteral("8283");

// The readers both all_search parsers share, in the answer order they read them.
void searchReadPageAndCategories(PXSearch &model, const PXJson &dic)
{
    // Both all_search parsers call this. The five members it sets are not in PXSearch's field
    // registry, so the generic fill never sets them.
    model.pageInfo = pxFilledObject<CommonPageInfo>(dic, "page");
    model.categories = pxModelListOf<CommonCategory>(dic, "categories", &listFacetSearchCategory);
    model.currentCat = pxFilledObject<CommonCurrentCat>(dic, "current_cat");
    model.parrentCat = pxFilledList<CommonParrentCat>(dic, "parrent_cat");
    model.products = listFacetProducts(dic, "products");
}

void searchKeepScalar(const PXJson &dic, std::string_view key, void (PXSearch::*set)(const QString &), PXSearch &model)
{
    // Only a non-null result overwrites the field. A null result keeps whatever the generic fill
    // stored.
    const QString value = pxScalarAsItComes(dic, key);
    if (!value.isNull())
        (model.*set)(value);
}

} // namespace

// ---------------------------------------------------------------- requests

QString PXSearchService::urlForAllNewSearch(const QString &keyword, const Merchandise &merchandise)
{
    // Marks the request as SearchKind, which assembledModel sends to assembledPXNewSearchModel.
    setType(SearchKind);
    const QString params = merchandise.listParameters(kListActionAllSearch, keyword);
    // Only the redacted form of the parameters reaches the log.
    PXLOG(QStringLiteral("search params = %1").arg(redactedForLog(params)));
    return rewritePort(assembledUrl(kListActionAllSearch, params), kSearchPort);
}

QString PXSearchService::urlForAllNewSearch(const QString &rawParams, const QString &addPage)
{
    setType(SearchKind);
    QString params;
    // A null rawParams adds nothing, but an empty one still adds a lone "&". The same null test
    // decides whether the page is added.
    if (!rawParams.isNull())
        params += QLatin1Char('&') + rawParams;
    if (!addPage.isNull())
        params += param(QStringLiteral("page"), addPage);
    params += param(QStringLiteral("img_size"), Utilities::chooseImageSize());
    PXLOG(QStringLiteral("search params = %1").arg(redactedForLog(params)));
    return rewritePort(assembledUrl(kListActionAllSearch, params), kSearchPort);
}

QString PXSearchService::urlForSearchProductList(PXProductFilter *filter, const QString &atPage,
                                                 const QString &andPageSize, const QString &publisher)
{
    // An empty page or page size gives a null URL. Both getSearchProductListWith overloads then
    // send nothing.
    if (atPage.isEmpty() || andPageSize.isEmpty())
        return QString();
    setType(SearchKind);
    QString params = param(QStringLiteral("page"), atPage);
    // The publisher sits between page and page_size, and a null publisher leaves it out.
    if (!publisher.isNull())
        params += param(QStringLiteral("publisher"), publisher);
    params += param(QStringLiteral("page_size"), andPageSize);
    if (filter) {
        // Adds a key only when its value is non-null. An empty but non-null value is still passed
        // to param.
        const auto add = [&params](const char *key, const QString &value) {
            if (!value.isNull())
                params += param(QLatin1String(key), value);
        };
        add("sort_type", filter->sortTypeStr());
        add("keyword", filter->keyWord);
        // A category id of "-1" is rewritten to "0" inside the filter itself. The change therefore
        // stays for every later request made with the same filter.
        if (!filter->categoryId.isNull() && pxIntValue(filter->categoryId) == -1)
            filter->categoryId = QStringLiteral("0");
        add("cid", filter->categoryId);
        add("lowp", filter->lowestPrice);
        // highp is sent only when the filter reports a highest price, whereas lowp is sent
        // whenever it is non-null.
        if (filter->hasHighestPrice())
            add("highp", filter->highestPrice);
        add("brandid", filter->brandId());
        add("shop_type", filter->shopType);
        // The attribute and flag parameters come from the filter as ready-made strings and are
        // appended unchanged.
        params += filter->attributeParameters();
        params += filter->flagParameters();
    }
    // This URL always ends with img_size=e. Unlike the urlForAllNewSearch URLs, it keeps
    // assembledUrl's port instead of being moved to 8286.
    params += QStringLiteral("&img_size=e");
    return assembledUrl(kListActionAllSearch, params);
}

QString PXSearchService::urlForSuggest(const QString &text)
{
    setType(SuggestKind);
    // A null text sends no key parameter, while an empty but non-null text is still passed to
    // param.
    const QString params = text.isNull() ? QString(QLatin1String("")) : param(QStringLiteral("key"), text);
    return rewritePort(assembledUrl(kSearchSuggestAction, params), kSearchPort);
}

QString PXSearchService::urlForListIsbnProduct(const QString &isbn)
{
    setType(IsbnKind);
    // The ISBN look-up asks for img_size=b and has no port rewrite.
    return assembledUrl(kSearchIsbnAction, param(QStringLiteral("isbn"), isbn) + QStringLiteral("&img_size=b"));
}

QString PXSearchService::urlForVoiceSearch(const QString &pagesize, const QString &pageno, bool paged)
{
    setType(VoiceKind);
    // The base URL carries no parameters, and the paging parameters are appended straight onto it.
    // The search text itself travels in the POST body built by voiceSearchBody.
    QString url = assembledUrl(kSearchVoiceAction, QString(QLatin1String("")));
    // An unpaged request sends no pagesize, page or img_size. A paged request leaves out pagesize
    // or page when that value is empty; unlike the other builders, this one tests for empty rather
    // than null.
    if (paged) {
        if (!pagesize.isEmpty())
            url += param(QStringLiteral("pagesize"), pagesize);
        if (!pageno.isEmpty())
            url += param(QStringLiteral("page"), pageno);
        url += QStringLiteral("&img_size=l");
    }
    return rewritePort(url, kSearchVoicePort);
}

QByteArray PXSearchService::voiceSearchBody(const QString &text)
{
    // The spoken text travels in the body as the voice_content form parameter, encoded as UTF-8.
    return param(QStringLiteral("voice_content"), text).toUtf8();
}

void PXSearchService::allNewSearchByKeyword(const QString &keyword, const Merchandise &merchandise)
{
    asynGet(urlForAllNewSearch(keyword, merchandise));
}

void PXSearchService::allNewSearchByKeyword(const QString &rawParams, const QString &addPage)
{
    asynGet(urlForAllNewSearch(rawParams, addPage));
}

void PXSearchService::getSearchProductListWith(PXProductFilter *filter, const QString &atPage,
                                               const QString &andPageSize)
{
    const QString url = urlForSearchProductList(filter, atPage, andPageSize);
    // A null URL, caused by an empty page or page size, sends nothing.
    if (!url.isNull())
        asynGet(url);
}

void PXSearchService::getSearchProductListWith(PXProductFilter *filter, const QString &atPage,
                                               const QString &andPageSize, const QString &publisher)
{
    // Clears the filter's keyword before the URL is built, so the list is requested by publisher
    // only. The filter keeps the cleared keyword afterwards.
    if (filter)
        filter->keyWord = QString();
    const QString url = urlForSearchProductList(filter, atPage, andPageSize, publisher);
    if (!url.isNull())
        asynGet(url);
}

void PXSearchService::suggest(const QString &text)
{
    asynGet(urlForSuggest(text));
}

void PXSearchService::listIsbnProduct(const QString &isbn)
{
    asynGet(urlForListIsbnProduct(isbn));
}

void PXSearchService::VoiceSearchProuduct(const QString &text)
{
    asynPost(urlForVoiceSearch(), voiceSearchBody(text));
}

void PXSearchService::VoiceSearchProuduct(const QString &text, const QString &pagesize, const QString &pageno)
{
    asynPost(urlForVoiceSearch(pagesize, pageno, true), voiceSearchBody(text));
}

// ---------------------------------------------------------------- parsing

PXModelPtr PXSearchService::assembledModel(const PXJson &dic, int type)
{
    // Picks the parser by request kind, and an unknown kind gives a null model. OldSearchKind
    // reads only the page, categories, products, sort types and screening, while SearchKind reads
    // the full answer.
    switch (type) {
    case OldSearchKind:
        return assembledPXSearchModel(dic);
    case SearchKind:
        return assembledPXNewSearchModel(dic);
    case SuggestKind:
        return assembledPXSuggestModel(dic);
    case IsbnKind:
        return assembledListIsbnModel(dic);
    case VoiceKind:
        return assembledVoiceSearchhModel(dic);
    default:
        return nullptr;
    }
}

std::shared_ptr<PXSearch> PXSearchService::assembledPXSearchModel(const PXJson &dic)
{
    // This parser skips the generic field fill, so the four text flags stay unset.
    auto model = std::make_shared<PXSearch>();
    searchReadPageAndCategories(*model, dic);
    model->sort_types = pxArrayAsItComes(dic, "sort_type");
    model->screening = pxArrayAsItComes(dic, "screening");
    return model;
}

std::shared_ptr<PXSearch> PXSearchService::assembledPXNewSearchModel(const PXJson &dic)
{
    auto model = std::make_shared<PXSearch>();
    // The generic fill sets the registered text fields first. Then showcase and waterfall are set
    // again from their raw scalar values when those are present.
    Utilities::setValueForModel(model.get(), dic);
    searchKeepScalar(dic, "showcase", &PXSearch::setShowcase, *model);
    searchKeepScalar(dic, "waterfall", &PXSearch::setWaterfall, *model);
    searchReadPageAndCategories(*model, dic);
    model->brands = pxFilledList<PXbrands>(dic, "brands");
    const PXJson related = pxArrayAsItComes(dic, "search_relate_keywords");
    // A missing or non-array value becomes an empty array, so readers can always iterate this
    // member.
    model->search_relate_keywords = related.isArray() ? related : PXJson::fromValue(boost::json::array());
    model->search_relate_categories = pxFilledList<CommonParrentCat>(dic, "search_relate_categories");
    model->category_hot_keywords = pxFilledList<PXkey>(dic, "category_hot_keywords");
    model->cms_products = listFacetProducts(dic, "cms_products");
    model->sort_types = pxArrayAsItComes(dic, "sort_type");
    // shopInfo is set only when "shop" is a JSON object; otherwise it keeps its default value.
    if (dic["shop"].isObject())
        model->shopInfo = dic["shop"];
    searchKeepScalar(dic, "show_quickfilter", &PXSearch::setShow_quickfilter, *model);
    model->screening = pxArrayAsItComes(dic, "screening");
    return model;
}

std::shared_ptr<PXSuggest> PXSearchService::assembledPXSuggestModel(const PXJson &dic)
{
    auto model = std::make_shared<PXSuggest>();
    const PXJson words = dic["word"];
    // A non-array "word" leaves the list as constructed. Inside an array, only object elements
    // become words, and other elements are dropped without notice.
    if (words.isArray()) {
        QList<std::shared_ptr<CommonWord>> list;
        for (const PXJson &element : words.elements()) {
            if (element.isObject())
                list.append(pxFilledModel<CommonWord>(element));
        }
        model->word = list;
    }
    // The category hints are kept exactly as they came, to be read by position.
    model->category = pxArrayAsItComes(dic, "category");
    return model;
}

std::shared_ptr<IsbnProduct> PXSearchService::assembledListIsbnModel(const PXJson &dic)
{
    auto model = std::make_shared<IsbnProduct>();
    const PXJson products = dic["product"];
    // Reads products the same way as words: only object elements of an array are used, and
    // everything else is dropped.
    if (products.isArray()) {
        QList<std::shared_ptr<CommonProduct>> list;
        for (const PXJson &element : products.elements()) {
            if (element.isObject())
                list.append(pxFilledModel<CommonProduct>(element));
        }
        model->product = list;
    }
    return model;
}

std::shared_ptr<VoiceSearch> PXSearchService::assembledVoiceSearchhModel(const PXJson &dic)
{
    auto model = std::make_shared<VoiceSearch>();
    model->products = pxFilledList<VoiceProduct>(dic, "products");
    model->pageInfo = pxFilledObject<CommonPageInfo>(dic, "pageinfo");
    // The paging block is logged only when it was actually read.
    if (model->pageInfo)
        PXLOG(QStringLiteral("voice search page = %1").arg(dic["pageinfo"].description()));
    // voice is set only when it is a JSON object; otherwise it keeps its default value.
    if (dic["voice"].isObject())
        model->voice = dic["voice"];
    return model;
}
