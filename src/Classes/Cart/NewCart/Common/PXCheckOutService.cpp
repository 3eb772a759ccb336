#include "Classes/Cart/NewCart/Common/PXCheckOutService.h"

void PXCheckOutService::listShopFare(const QString &shopId, const QString &cityId, const QString &templeteId)
{
    setType(ShopFareKind);
    asynGet(assembledUrl(QStringLiteral("list_shop_fare"), param(QStringLiteral("shop_id"), shopId)
                                                               + param(QStringLiteral("city_id"), cityId)
                                                               + param(QStringLiteral("template_id"), templeteId)));
}

std::shared_ptr<ShopFare> PXCheckOutService::assembleShopFare(const PXJson &dic)
{
    auto fare = std::make_shared<ShopFare>();
    const PXJson lines = dic["word_arr"];
    if (lines.isArray()) {
        QStringList words;
        for (const PXJson &line : lines.elements())
            words.append(line.isString() || line.isNumber() ? line.stringValue() : QString());
        fare->word_arr = words;
    }
    return fare;
}

PXModelPtr PXCheckOutService::assembledModel(const PXJson &dic, int type)
{
    switch (type) {
    case ShopFareKind:
        return assembleShopFare(dic);
    default:
        return std::make_shared<PXModel>();
    }
}
