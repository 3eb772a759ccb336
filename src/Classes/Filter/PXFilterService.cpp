/*
 * Requests the facet answers and turns them into models. Each URL builder first stores the kind on
 * the service, then assembles the action and its parameters, and an asynGet sends the URL. When
 * the answer arrives, assembledModel picks the parser by that kind. Both parsers share the list
 * readers below and differ only in how they read "categories".
 */
#include "Classes/Filter/PXFilterService.h"

#include "Classes/Filter/Merchandise.h"
#include "Classes/Filter/Model/PXListFacets.h"

namespace {

// An attribute group by the JSON rule with one value record per entry of its "Values" array.
std::shared_ptr<CommonAtt> filterAttribute(const PXJson &element)
{
    // The group's own fields come by the JSON rule. Its values are read separately because the
    // rule fills text fields only, not the nested list.
    auto group = pxFilledModel<CommonAtt>(element);
    group->setValues(pxFilledList<PXFilterValue>(element, "Values"));
    return group;
}

// This works for SearchFilter and PXFilter alike because both expose the same public member names.
// "categories" is left to the caller because the two kinds read it differently.
template <class Model>
void filterReadCommonLists(Model &model, const PXJson &dic)
{
    model.categoryPath = pxFilledList<CommonCategory>(dic, "category_path");
    model.brands = pxFilledList<CommonBrand>(dic, "brands");
    model.att = pxModelListOf<CommonAtt>(dic, "att", &filterAttribute);
    model.priceint = pxFilledList<CommonPriceint>(dic, "priceint");
    // checkbox and shop_type stay raw JSON. The panel reads their entries directly instead of
    // through models.
    model.checkbox = pxArrayAsItComes(dic, "checkbox");
    model.shop_type = pxArrayAsItComes(dic, "shop_type");
}

} // namespace

QString PXFilterService::urlForListFilter(const Merchandise &merchandise)
{
    // The kind must be set before the request goes out, because getModelType and assembledModel
    // read it back when the answer comes in. This "list_filter" URL is parsed as a SearchFilter.
    setType(SearchFilterKind);
    return assembledUrl(kListActionListFilter, merchandise.listParameters(kListActionListFilter));
}

QString PXFilterService::urlForListSearchFilter(const QString &keyword, const Merchandise &merchandise)
{
    setType(SearchFilterKind);
    return assembledUrl(kListActionListSearchFilter, merchandise.listParameters(kListActionListSearchFilter, keyword));
}

QString PXFilterService::urlForCateFilter(const QString &categoryId, const QString &andKeyword)
{
    // This form uses the same "list_filter" action but stores kind 0, so its answer becomes a
    // PXFilter.
    setType(ListFilterKind);
    // Starts from an empty, non-null text and appends one param() piece per non-empty argument.
    // For example, categoryId "12" with an empty keyword sends only cid.
    QString params(QLatin1String(""));
    if (!categoryId.isEmpty())
        params += param(QStringLiteral("cid"), categoryId);
    if (!andKeyword.isEmpty())
        params += param(QStringLiteral("keyword"), andKeyword);
    return assembledUrl(kListActionListFilter, params);
}

QString PXFilterService::urlForSearchFilter(const QString &keyword, const QString &andCategoryId)
{
    setType(SearchFilterKind);
    // Same scheme as above, but with keyword first. Empty keyword and empty category together send
    // the action with no parameters.
    QString params(QLatin1String(""));
    if (!keyword.isEmpty())
        params += param(QStringLiteral("keyword"), keyword);
    if (!andCategoryId.isEmpty())
        params += param(QStringLiteral("cid"), andCategoryId);
    return assembledUrl(kListActionListSearchFilter, params);
}

void PXFilterService::listFilterByMerchandise(const Merchandise &merchandise)
{
    asynGet(urlForListFilter(merchandise));
}

void PXFilterService::listSearchFilterByKeyword(const QString &keyword, const Merchandise &merchandise)
{
    asynGet(urlForListSearchFilter(keyword, merchandise));
}

void PXFilterService::getCateFilterWithCategoryId(const QString &categoryId, const QString &andKeyword)
{
    asynGet(urlForCateFilter(categoryId, andKeyword));
}

void PXFilterService::getSearchFilterWithKeyword(const QString &keyword, const QString &andCategoryId)
{
    asynGet(urlForSearchFilter(keyword, andCategoryId));
}

void PXFilterService::getProvinceWithActionName()
{
    // type() is not changed here, so the answer is parsed as whichever facet model the previous
    // request chose.
    asynGet(assembledUrl(QStringLiteral("get_province"), QString(QLatin1String(""))));
}

PXModelClass PXFilterService::getModelTypeForKind(int type) const
{
    // Any kind other than 1 maps to PXFilter, including values that are neither enum member.
    return type == SearchFilterKind ? &pxModelClass<SearchFilter> : &pxModelClass<PXFilter>;
}

PXModelPtr PXFilterService::assembledModel(const PXJson &dic, int type)
{
    if (type == SearchFilterKind)
        return assembledSearchFilterModel(dic);
    if (type == ListFilterKind)
        return assembledListFilterModel(dic);
    // Unlike getModelTypeForKind, an unknown kind produces no model here.
    return nullptr;
}

std::shared_ptr<SearchFilter> PXFilterService::assembledSearchFilterModel(const PXJson &dic)
{
    auto model = std::make_shared<SearchFilter>();
    filterReadCommonLists(*model, dic);
    // Reads the six raw fields of each entry through listFacetSearchCategory, not the JSON rule.
    model->categories = pxModelListOf<CommonCategory>(dic, "categories", &listFacetSearchCategory);
    return model;
}

std::shared_ptr<PXFilter> PXFilterService::assembledListFilterModel(const PXJson &dic)
{
    auto model = std::make_shared<PXFilter>();
    filterReadCommonLists(*model, dic);
    // The older model fills each category entry by the JSON rule, synonyms included.
    model->categories = pxFilledList<CommonCategory>(dic, "categories");
    return model;
}
