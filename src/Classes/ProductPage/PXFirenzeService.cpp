/*
 * Sends the three firenze requests: each builds its action's URL with assembledUrl and sends it
 * with asynGet, the tips request with no parameters and the other two with one.
 */
#include "Classes/ProductPage/PXFirenzeService.h"

void PXFirenzeService::getFirenzeAppTips()
{
    asynGet(assembledUrl(QStringLiteral("firenze_get_app_tips"), QString()));
}

void PXFirenzeService::firenze_purchase(const QString &productId)
{
    asynGet(assembledUrl(QStringLiteral("firenze_purchase"), param(QStringLiteral("product_id"), productId)));
}

void PXFirenzeService::firenze_submit_product_url(const QString &url)
{
    asynGet(assembledUrl(QStringLiteral("firenze_submit_product_url"), param(QStringLiteral("url"), url)));
}
