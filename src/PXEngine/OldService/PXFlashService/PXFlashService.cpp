/*
 * Builds and sends the daily flash-price request. The URL is the envelope, then the optional page
 * parameters, then a tablet image size, with the port rewritten last.
 */
#include "PXEngine/OldService/PXFlashService/PXFlashService.h"

#include "PXEngine/OldService/PXService/PXOptionalParams.h"
#include "PXEngine/Utilities/Utilities.h"

QString PXFlashService::urlForFlashPriceList(const QString &pageSize, const QString &pageno)
{
    QString url = assembledUrl(kFlashAction, QString(QLatin1String("")));
    // An empty page size or page number adds nothing. For example, "20" and "" give only the ps
    // parameter.
    url += pxParamIfNotEmpty("ps", pageSize) + pxParamIfNotEmpty("pn", pageno);
    if (Utilities::checkIsIPad())
        url += param(QStringLiteral("img_size"), kFlashPadImageSize);
    return rewritePort(url, kFlashPort);
}

void PXFlashService::getFlashPriceList(const QString &pageSize, const QString &pageno)
{
    asynGet(urlForFlashPriceList(pageSize, pageno));
}
