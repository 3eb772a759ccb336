#pragma once

#include "Classes/ProductPage/PXRecommendModel.h"
#include "Classes/ProductPage/PXRecommendWeather.h"
#include "PXEngine/OldService/PXService/PXOldService.h"

// Recommendations beside the product page: from the browsing history and the cart
// ("browsing_history_shopping_cart_recommend"), per product ("mobile_prodoct_recommend"), and a
// weather look-up ("weather"). Every answer is read as a PXRecommendModel; the kind (`type`)
// picks the class of error answers: 0 PXRecommendModel, 1 PXRecommendWeather, others PXModel.
// Only the history request sets the kind (to 0); the others keep the one set last. Nothing in
// the app sends them yet. Requests on the main thread; answers are read on the engine's pool.
class PXRecommendService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    enum Kind { RecommendKind = 0, WeatherKind = 1 };

    void getRecommendMainListWithBrowsing_pids(const QString &browsingPids, const QString &page, const QString &pageSize);
    void getMobileProductRecommendActionWithProductId(const QString &productIds, const QString &pageIndex,
                                                      const QString &pageSize);
    void getWeatherWithAddress(const QString &address);

    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    PXModelClass getModelType() const override { return getModelTypeForKind(type()); }
    PXModelClass getModelTypeForKind(int type) const override;
};
