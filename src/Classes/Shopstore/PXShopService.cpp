#include "Classes/Shopstore/PXShopService.h"

void PXShopService::getShopShowtype(const QString &shopId, const QString &type)
{
    if (shopId.isEmpty())
        return;
    setType(ShowTypeKind);
    QString url = assembledUrl(QStringLiteral("get_mixshop_show_type"),
                               param(QStringLiteral("shop_id"), shopId) + param(QStringLiteral("type"), type));
    url.replace(QStringLiteral(":82"), QStringLiteral(":9091"));
    asynGet(url);
}
