/*
 * Sends three requests: recommendations from browsing history and cart, product recommendations
 * for a list of ids, and the weather for an address. Only the browsing request calls setType, with
 * RecommendKind; the other two leave the kind as it was. getModelTypeForKind maps a kind to a
 * model class and falls back to PXModel. assembledModel reads every answer as a PXRecommendModel.
 */
#include "Classes/ProductPage/PXRecommendService.h"

#include "PXEngine/Utilities/Utilities.h"

void PXRecommendService::getRecommendMainListWithBrowsing_pids(const QString &browsingPids, const QString &page,
                                                              const QString &pageSize)
{
    setType(RecommendKind);
    asynGet(assembledUrl(QStringLiteral("browsing_history_shopping_cart_recommend"),
                         param(QStringLiteral("page"), page) + param(QStringLiteral("page_size"), pageSize) +
                             param(QStringLiteral("img_size"), Utilities::chooseImageSize()) +
                             param(QStringLiteral("browsing_pids"), browsingPids)));
}

void PXRecommendService::getMobileProductRecommendActionWithProductId(const QString &productIds,
                                                                     const QString &pageIndex, const QString &pageSize)
{
    asynGet(assembledUrl(QStringLiteral("mobile_prodoct_recommend"),
                         param(QStringLiteral("page_no"), pageIndex) + param(QStringLiteral("page_size"), pageSize) +
                             param(QStringLiteral("pids"), productIds)));
}

void PXRecommendService::getWeatherWithAddress(const QString &address)
{
    asynGet(assembledUrl(QStringLiteral("weather"), param(QStringLiteral("address"), address)));
}

PXModelClass PXRecommendService::getModelTypeForKind(int type) const
{
    switch (type) {
    case RecommendKind:
        // Kinds other than RecommendKind and WeatherKind fall to the plain PXModel class.
        return &pxModelClass<PXRecommendModel>;
    case WeatherKind:
        return &pxModelClass<PXRecommendWeather>;
    default:
        return &pxModelClass<PXModel>;
    }
}

// The type is ignored, so every answer parsed here becomes a PXRecommendModel.
PXModelPtr PXRecommendService::assembledModel(const PXJson &dic, int)
{
    auto model = std::make_shared<PXRecommendModel>();
    // Each answer key is paired with the field it fills. A list is taken from the part's "items"
    // only when the part is an object holding an items array; otherwise the field is left unset.
    for (const auto &[key, into] : {std::pair{"browsing_history", &model->browseArr}, std::pair{"shopping_cart", &model->cartArr}}) {
        const PXJson part = dic[key];
        if (part.isObject() && part["items"].isArray())
            *into = part["items"];
    }
    return model;
}
