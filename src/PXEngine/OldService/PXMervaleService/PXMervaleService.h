#pragma once

#include "PXEngine/OldService/PXMervaleService/PXWeiBrand.h"
#include "PXEngine/OldService/PXMervaleService/PXWeiCategories.h"
#include "PXEngine/OldService/PXMervaleService/PXWeiProduct.h"
#include "PXEngine/OldService/PXService/PXOldService.h"

// The request service of the clearance channel (岚品阁): its categories, the brand sales of a
// category and the products of one brand sale, three signed GET actions served on port 8283
// of the API host when the API prefix names port 82. Each request records its parser kind
// (weiServiceType), so one instance serves one kind of request at a time; the screens keep one
// instance per kind. Requests on the main thread; answers parsed on the engine's pool by the
// kind recorded with their request and delivered on the main thread.
class PXMervaleService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    enum Kind { ProductsKind = 0, CategoriesKind = 1, BrandsKind = 2 };

    // "get_outlets_products". Without a shop id nothing is sent; every other argument that is
    // not null is sent (an empty text too).
    void getWeiproducts(const QString &shopId, const QString &Active, const QString &Brand, const QString &imgSize,
                        const QString &Page, const QString &PageSize);
    // "get_outlets_categories".
    void getWeiCategories();
    // "get_outlets_brands". Without a category id nothing is sent.
    void getWeiBrands(const QString &categoryId, const QString &Page, const QString &PageSize);

    // The finished URLs of the requests (null when nothing would be sent).
    QString urlForWeiproducts(const QString &shopId, const QString &Active, const QString &Brand,
                              const QString &imgSize, const QString &Page, const QString &PageSize);
    QString urlForWeiCategories();
    QString urlForWeiBrands(const QString &categoryId, const QString &Page, const QString &PageSize);

    int weiServiceType() const { return type(); }

    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    PXModelClass getModelType() const override { return getModelTypeForKind(type()); }
    PXModelClass getModelTypeForKind(int type) const override;

    static std::shared_ptr<PXWeiProduct> assembledProductList(const PXJson &dic);
    static std::shared_ptr<PXWeiBrand> assembledBrandList(const PXJson &dic);
    static std::shared_ptr<PXWeiCategories> assembledCategories(const PXJson &dic);

private:
    QString channelUrl(const QString &action, const QString &params);
};

using PXMervaleServicePtr = std::shared_ptr<PXMervaleService>;
