#pragma once

#include "PXEngine/OldService/PXSeckillService/PXNewSeckillInfo.h"
#include "PXEngine/OldService/PXService/PXOldService.h"

// Asks one page of a seckill CMS page's list ("list_cms"); the answer is a PXNewSeckillInfo
// carrying the answer dictionary, an error answer one with the error fields set. Nothing in the
// application calls it. Requests on the main thread; answers delivered there.
class PXSeckillService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    static inline const QString kSeckillAction = QStringLiteral("list_cms");

    // "&pageid=" (only when the page id is not empty), "&page_no=", "&img_size=".
    void getSeckillList(const QString &pageId, qint64 withPageIndex);
    QString urlForSeckillList(const QString &pageId, qint64 withPageIndex);

    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    PXModelClass getModelType() const override { return &pxModelClass<PXNewSeckillInfo>; }
};
