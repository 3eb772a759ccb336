#pragma once

#include "Classes/Home/PXFashionInfo.h"
#include "PXEngine/OldService/PXService/PXOldService.h"

// The request service of the fashion channel ("list_cms"), answered as PXFashionInfo. Nothing in
// the app sends it yet. Created by its screen with itself as delegate; main thread.
class PXFashionSevice : public PXOldService
{
public:
    using PXOldService::PXOldService;

    // "&pageid=" when the page id is not empty, then "&img_size="; the page index is not sent.
    void getFashionData(const QString &pageId, qint64 withPageIndex);
    // The caller's parameter text followed by "&img_size="; nothing is sent for an empty text.
    void getFashionData(const QString &params);
    QString urlForFashionData(const QString &pageId, qint64 withPageIndex);
    QString urlForFashionData(const QString &params);

    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    PXModelClass getModelType() const override { return &pxModelClass<PXFashionInfo>; }
};
