/*
 * Builds the list_cms URL for one page of a CMS page's seckill list, sends it as a GET, and
 * answers with an empty PXNewSeckillInfo.
 */
#include "PXEngine/OldService/PXSeckillService/PXSeckillService.h"

#include "PXEngine/OldService/PXService/PXOptionalParams.h"
#include "PXEngine/Utilities/Utilities.h"

QString PXSeckillService::urlForSeckillList(const QString &pageId, qint64 withPageIndex)
{
    const QString params = pxParamIfNotEmpty("pageid", pageId) +
                           param(QStringLiteral("page_no"), QString::number(withPageIndex)) +
                           param(QStringLiteral("img_size"), Utilities::chooseImageSize());
    return assembledUrl(kSeckillAction, params);
}

void PXSeckillService::getSeckillList(const QString &pageId, qint64 withPageIndex)
{
    asynGet(urlForSeckillList(pageId, withPageIndex));
}

// The answer is not read here; the base answer handling stores the dictionary, error code and URL
// on this model afterwards.
PXModelPtr PXSeckillService::assembledModel(const PXJson &, int)
{
    return std::make_shared<PXNewSeckillInfo>();
}
