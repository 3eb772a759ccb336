/*
 * Builds the "shop_collect" URL from an optional shop id and an operation code, sends it as an
 * asynchronous GET, and reads the answer into a plain PXModel that carries only its error code and
 * message.
 */
#include "Classes/Shopstore/PXFavoriteShopADService.h"

#include "PXEngine/Utilities/Utilities.h"

QString PXFavoriteShopADService::urlForFavoriteShopOperation(const QString &shopId, int withOpType)
{
    QString params(QLatin1String(""));
    // An empty id leaves shop_id out entirely, while the operation code is always sent.
    if (!shopId.isEmpty())
        params += param(QStringLiteral("shop_id"), shopId);
    params += param(QStringLiteral("operation"), QString::number(withOpType));
    return assembledUrl(QStringLiteral("shop_collect"), params);
}

void PXFavoriteShopADService::favoriteShopOperationWithShopId(const QString &shopId, int withOpType)
{
    asynGet(urlForFavoriteShopOperation(shopId, withOpType));
}

PXModelPtr PXFavoriteShopADService::assembledModel(const PXJson &dic, int)
{
    auto model = std::make_shared<PXModel>();
    model->setErrorCode(dic["errorCode"].integerValue());
    model->setErrorMsg(Utilities::stringFromJsonValue(dic["errorMessage"]));
    return model;
}
