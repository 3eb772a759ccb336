/*
 * Requests the favourite-shop list with no extra parameters and reads the answer into a
 * PXFavoriteShopListModel. assembledModel hands the "data" array to assembledList, which fills one
 * PXFavoriteShopModel per element through assembledCommonProduct.
 */
#include "Classes/Shopstore/PXFavoriteShopListService.h"

#include "Classes/Shopstore/Model/PXFavoriteShopListModel.h"
#include "PXEngine/Model/PXModelList.h"

void PXFavoriteShopListService::getFavoriteShopList()
{
    asynGet(assembledUrl(QStringLiteral("shop_collect_list"), QString(QLatin1String(""))));
}

PXModelPtr PXFavoriteShopListService::assembledModel(const PXJson &dic, int)
{
    auto model = std::make_shared<PXFavoriteShopListModel>();
    // When "data" is missing or is no array, shopList keeps its default and the model is still
    // returned.
    if (dic["data"].isArray())
        model->shopList = assembledList(dic["data"]);
    return model;
}

QList<std::shared_ptr<PXFavoriteShopModel>> PXFavoriteShopListService::assembledList(const PXJson &array)
{
    QList<std::shared_ptr<PXFavoriteShopModel>> list;
    for (const PXJson &element : array.elements())
        list.append(assembledCommonProduct(element));
    return list;
}

std::shared_ptr<PXFavoriteShopModel> PXFavoriteShopListService::assembledCommonProduct(const PXJson &dic)
{
    return pxFilledModel<PXFavoriteShopModel>(dic);
}
