#pragma once

#include "Classes/Search/Model/PXSearch.h"
#include "PXEngine/OldService/PXService/PXOldService.h"

class Merchandise;
class PXProductFilter;

// The request service of keyword search: "all_search" (one page of results with the facets of
// the filter panel), "suggest" (type-ahead words), "list_isbn_product" and the "voice_search"
// POSTs. Each operation records its kind with the request and the answer is parsed by that
// kind, so a suggestion answer arriving after an all_search request is still read as a
// suggestion. "all_search" (the record and raw-text forms) and "suggest" are served on port
// 8286, "voice_search" on 8283. Requests on the main thread; parsers on the engine's pool.
class PXSearchService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    enum Kind {
        OldSearchKind = 0,   // PXSearch, older reader; no request sets it
        SearchKind = 1,      // PXSearch
        SuggestKind = 2,     // PXSuggest
        IsbnKind = 3,        // IsbnProduct
        VoiceKind = 5,       // VoiceSearch
    };

    // "all_search" with the list parameters of the record; `keyword` null: search by the
    // record's category alone.
    void allNewSearchByKeyword(const QString &keyword, const Merchandise &merchandise);
    // "all_search" with a raw parameter text (a caller-made "k=v&..." text) and a page.
    void allNewSearchByKeyword(const QString &rawParams, const QString &addPage);
    // "all_search" from a filter record (or none); nothing is sent without a page and a page
    // size. A category id of -1 is first set to "0" in the filter itself.
    void getSearchProductListWith(PXProductFilter *filter, const QString &atPage, const QString &andPageSize);
    // The same with the publisher after the page; clears the filter's keyword first.
    void getSearchProductListWith(PXProductFilter *filter, const QString &atPage, const QString &andPageSize,
                                  const QString &publisher);
    void suggest(const QString &text);
    void listIsbnProduct(const QString &isbn);
    // POSTs of "voice_search" with the body "&voice_content=<text>".
    void VoiceSearchProuduct(const QString &text);
    void VoiceSearchProuduct(const QString &text, const QString &pagesize, const QString &pageno);

    // The URLs the operations send (the kind is recorded).
    QString urlForAllNewSearch(const QString &keyword, const Merchandise &merchandise);
    QString urlForAllNewSearch(const QString &rawParams, const QString &addPage);
    // A null QString when the page or the page size is empty.
    QString urlForSearchProductList(PXProductFilter *filter, const QString &atPage, const QString &andPageSize,
                                    const QString &publisher = QString());
    QString urlForSuggest(const QString &text);
    QString urlForListIsbnProduct(const QString &isbn);
    QString urlForVoiceSearch(const QString &pagesize = QString(), const QString &pageno = QString(),
                              bool paged = false);
    static QByteArray voiceSearchBody(const QString &text);

    // ---- parsing (engine's pool) ----
    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    static std::shared_ptr<PXSearch> assembledPXSearchModel(const PXJson &dic);
    static std::shared_ptr<PXSearch> assembledPXNewSearchModel(const PXJson &dic);
    static std::shared_ptr<PXSuggest> assembledPXSuggestModel(const PXJson &dic);
    static std::shared_ptr<IsbnProduct> assembledListIsbnModel(const PXJson &dic);
    static std::shared_ptr<VoiceSearch> assembledVoiceSearchhModel(const PXJson &dic);
};
