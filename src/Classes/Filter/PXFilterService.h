#pragma once

#include "Classes/Filter/Model/SearchFilter.h"
#include "PXEngine/OldService/PXService/PXOldService.h"

class Merchandise;

// Asks the mall for the facets of a product list: "list_filter" for a category list,
// "list_search_filter" for a keyword list, both from a Merchandise. The filter panel keeps
// one instance per kind. The kind travels with each request: answers (also error answers,
// through getModelTypeForKind) become a SearchFilter for kind 1 and a PXFilter for kind 0.
// Requests on the main thread; parsers on the engine's pool.
class PXFilterService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    enum Kind { ListFilterKind = 0, SearchFilterKind = 1 };

    void listFilterByMerchandise(const Merchandise &merchandise);
    // The keyword goes first; a null keyword is not sent.
    void listSearchFilterByKeyword(const QString &keyword, const Merchandise &merchandise);
    // The older forms: each text only when it is not empty.
    void getCateFilterWithCategoryId(const QString &categoryId, const QString &andKeyword);
    void getSearchFilterWithKeyword(const QString &keyword, const QString &andCategoryId);
    // "get_province"; the kind stays what the previous request set.
    void getProvinceWithActionName();

    QString urlForListFilter(const Merchandise &merchandise);
    QString urlForListSearchFilter(const QString &keyword, const Merchandise &merchandise);
    QString urlForCateFilter(const QString &categoryId, const QString &andKeyword);
    QString urlForSearchFilter(const QString &keyword, const QString &andCategoryId);

    // ---- parsing (engine's pool) ----
    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    PXModelClass getModelType() const override { return getModelTypeForKind(type()); }
    PXModelClass getModelTypeForKind(int type) const override;
    static std::shared_ptr<SearchFilter> assembledSearchFilterModel(const PXJson &dic);
    static std::shared_ptr<PXFilter> assembledListFilterModel(const PXJson &dic);
};
