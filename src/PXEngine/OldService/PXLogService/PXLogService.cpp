/*
 * Starts one log upload and turns its answer into a PXLogModel carrying the file name stored just
 * before the POST.
 */
#include "PXEngine/OldService/PXLogService/PXLogService.h"

void PXLogService::uploadLog(const QString &log, const QString &fileName)
{
    if (log.isEmpty() || fileName.isEmpty())
        return;
    setStr_fileName(fileName);
    // Type 0 is the only kind; assembledModel ignores it.
    setType(0);
    const QString url = assembledUrl(kUploadAction, QString(QLatin1String("")));
    asynPost(url, QVariantMap{{kUploadField, log}}, QVariantList());
}

PXModelPtr PXLogService::assembledModel(const PXJson &, int)
{
    auto model = std::make_shared<PXLogModel>();
    model->setStr_fileName(str_fileName());
    return model;
}

PXModelClass PXLogService::getModelType() const
{
    return &pxModelClass<PXLogModel>;
}
