#pragma once

#include "Classes/ProductPage/SPSeeAndSee.h"
#include "PXEngine/OldService/PXService/PXOldService.h"

// The see-and-see requests of a product ("get_see_and_see_or_sale_ranking_of_shop"): its
// promoted and recommended products, or its shop's best sellers. The kind of each request
// (serviceType) travels with it and picks the reader of its answer. Nothing in the app sends
// them yet. Requests on the main thread; answers are read on the engine's pool.
class PXSeeAndSeeService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    enum ServiceType { SeeAndSeeKind = 1, ShopHotSaleKind = 2 };
    unsigned serviceType() const { return unsigned(type()); }

    // Nothing is sent for an empty id (or page size).
    void requestForSeeAndSeeWithProductID(const QString &productId);
    void requestForAlsoBuyWithProductID(const QString &productId, const QString &pageSize);
    void requestForShopHotSaleWithProductID(const QString &productId);

    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    // Each dictionary element as a product filled by key; other elements are skipped. Absent
    // when the value is no array.
    static PXModelList<CommonProduct> assembleProducts(const PXJson &array);
};
