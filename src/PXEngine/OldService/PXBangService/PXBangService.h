#pragma once

#include "PXEngine/OldService/PXBangService/ProductBestsell.h"
#include "PXEngine/OldService/PXBangService/Reco.h"
#include "PXEngine/OldService/PXService/PXOldService.h"

// The rank and recommendation lists: the recommendations ("list_reco", a Reco) and the
// best-sellers ("list_product_bestsell", a ProductBestsell). The empty cart asks for the
// recommendations and falls back on the best-sellers. Owners create it with themselves as
// delegate and release it before letting it go; requests are made on the main thread, answers
// are parsed on the engine's pool by the kind recorded with each request.
class PXBangService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    enum Kind { RecoKind = 1, BestsellKind = 2 };

    void listReco(const QString &page, const QString &pagesize);
    void listProductBestsellpage(const QString &page, const QString &pageSize);

    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    static std::shared_ptr<Reco> assembleReco(const PXJson &dic);
    static std::shared_ptr<ProductBestsell> assembleProductBestsell(const PXJson &dic);
};
