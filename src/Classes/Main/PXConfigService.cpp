/*
 * Issues the start-up configuration request and the union-id report, and answers every reply with
 * an empty PXModel that callers read for its original data.
 */
#include "Classes/Main/PXConfigService.h"

void PXConfigService::getConfig()
{
    asynGet(assembledUrl(QStringLiteral("get_config"), QString(QLatin1String(""))));
}

QString PXConfigService::unionIdUrl(const QString &unionId)
{
    // The union id goes in as a query parameter, and the port is then changed to 2014.
    return rewritePort(assembledUrl(QStringLiteral("app_arouse"), param(QStringLiteral("arouse_union_id"), unionId)),
                       QStringLiteral("2014"));
}

void PXConfigService::sendUnionId(const QString &unionId)
{
    asynGet(unionIdUrl(unionId));
}

PXModelPtr PXConfigService::assembledModel(const PXJson &, int)
{
    return std::make_shared<PXModel>();
}
