#pragma once

#include "Classes/Category/Model/PXCategory.h"
#include "Classes/Category/Model/PXCategory1st.h"
#include "PXEngine/OldService/PXService/PXOldService.h"

class Merchandise;
class PXProductFilter;

// The request service of the category tree and of one category's filtered product list. The
// category browser sends "list_category_1st" (with the answer cache, so a failed request is
// answered from the last good tree); the category list and the filter panel send
// "list_category". Each operation records its kind with the request, and the answer is parsed
// by that kind (kinds below). Requests on the main thread; parsers on the engine's pool.
class PXCategoryService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    enum Kind {
        Category1stKind = 0,       // PXCategory1st
        Category1stEbookKind = 1,  // PXCategory1st with an e-book tab after each entry that has one
        Category2stKind = 2,       // PXCat2stList
        Category3stKind = 3,       // PXCat3stList
        CategoryListKind = 4,      // PXCategory
    };

    // "list_category_1st" with the answer cache on; the image size follows the signed URL.
    void listCategory1st();
    void listCategory1stWithEbook();
    // "list_category_2st" / "list_category_3st" with "&cid=", served on port 8283.
    void listCategory2st(const QString &cid);
    void listCategory3st(const QString &cid);
    // "list_category" with the list parameters of the record.
    void listCategoryByMerchandise(const Merchandise &merchandise);
    // "list_category" from a filter record (or none); nothing is sent without a page and a
    // page size.
    void getProductListWith(const PXProductFilter *filter, const QString &atPage, const QString &andPageSize);

    // The URLs the operations send (built, signed and rewritten; the kind is recorded).
    QString urlForListCategory1st();
    QString urlForListCategory1stWithEbook();
    QString urlForListCategory2st(const QString &cid);
    QString urlForListCategory3st(const QString &cid);
    QString urlForListCategoryByMerchandise(const Merchandise &merchandise);
    // A null QString when the page or the page size is empty.
    QString urlForProductList(const PXProductFilter *filter, const QString &atPage, const QString &andPageSize);

    // The URL with "&img_size=h" on a high-resolution tablet screen, "&img_size=l" on another
    // tablet screen; unchanged elsewhere.
    static QString getProperImageSize(const QString &url);

    // ---- parsing (engine's pool) ----
    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    static std::shared_ptr<PXCategory1st> assembledCategory1stModel(const PXJson &dic);
    static std::shared_ptr<PXCategory1st> assembledCategory1stEbookModel(const PXJson &dic);
    static std::shared_ptr<PXCat2stList> assembledCategory2stModel(const PXJson &dic);
    static std::shared_ptr<PXCat3stList> assembledCategory3stModel(const PXJson &dic);
    static std::shared_ptr<PXCategory> assembledPXCategoryModel(const PXJson &dic);
};
