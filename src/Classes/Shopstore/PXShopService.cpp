#include "Classes/Shopstore/PXShopService.h"

void PXShopService::getShopShowtype(const QString &shopId, const QString &type)
{
    if (shopId.isEmpty())
        return;
    setType(ShowTypeKind);
    asynGet(rewritePort(assembledUrl(QStringLiteral("get_mixshop_show_type"),
                                     param(QStringLiteral("shop_id"), shopId) + param(QStringLiteral("type"), type)),
                        QStringLiteral("9091")));
}
