#include "PXEngine/OldService/PXBangService/PXBangService.h"

#include "PXEngine/Model/PXModelList.h"
#include "PXEngine/Utilities/Utilities.h"

void PXBangService::listReco(const QString &page, const QString &pagesize)
{
    setType(RecoKind);
    QString params;
    if (!page.isEmpty())
        params += param(QStringLiteral("page"), page);
    if (!pagesize.isEmpty())
        params += param(QStringLiteral("pagesize"), pagesize);
    // The tablet asks for big pictures, the largest on a high-resolution screen.
    const QString size = Utilities::checkIsIPad() ? (Utilities::checkIsHighScreenPad() ? QStringLiteral("e") : QStringLiteral("h"))
                                                  : QStringLiteral("b");
    params += param(QStringLiteral("img_size"), size);
    asynGet(assembledUrl(QStringLiteral("list_reco"), params));
}

void PXBangService::listProductBestsellpage(const QString &page, const QString &pageSize)
{
    setType(BestsellKind);
    asynGet(assembledUrl(QStringLiteral("list_product_bestsell"),
                         param(QStringLiteral("page"), page) + param(QStringLiteral("page_size"), pageSize) +
                             param(QStringLiteral("img_size"), Utilities::chooseImageSize())));
}

PXModelPtr PXBangService::assembledModel(const PXJson &dic, int type)
{
    switch (type) {
    case RecoKind:
        return assembleReco(dic);
    case BestsellKind:
        return assembleProductBestsell(dic);
    default:
        return nullptr;
    }
}

std::shared_ptr<Reco> PXBangService::assembleReco(const PXJson &dic)
{
    auto reco = std::make_shared<Reco>();
    if (dic["page"].isObject())
        reco->pageInfo = pxFilledModel<CommonPageInfo>(dic["page"]);
    if (dic["products"].isArray())
        for (const PXJson &entry : dic["products"].elements()) {
            if (!entry.isObject())
                continue;
            auto product = pxFilledModel<CommonProduct>(entry);
            if (entry["stars"].isObject())
                product->setStars(pxFilledModel<CommonStar>(entry["stars"]));
            reco->products.append(product);
        }
    return reco;
}

std::shared_ptr<ProductBestsell> PXBangService::assembleProductBestsell(const PXJson &dic)
{
    auto list = std::make_shared<ProductBestsell>();
    if (dic["product_list"].isArray())
        for (const PXJson &entry : dic["product_list"].elements())
            if (entry.isObject())
                list->productList.append(pxFilledModel<ProductBestsellItem>(entry));
    return list;
}
