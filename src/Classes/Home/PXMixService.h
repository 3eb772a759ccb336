#pragma once

#include "Classes/Home/PXMixInfo.h"
#include "PXEngine/OldService/PXService/PXOldService.h"

// The request service of the mixed channel ("channel"), answered as PXMixInfo. Nothing in the
// app sends it yet. Created by its screen with itself as delegate; main thread.
class PXMixService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    // "&page_no=", then "&channel_id=", "&page_code=" (the page code), "&sort=", "&tab_index="
    // each when not empty, then "&img_size="; the page size is not sent. Sets the kind to 0.
    void getMixData(const QString &pageCode, const QString &withChannelId, const QString &withTabIndex,
                    const QString &withSort, qint64 withPageIndex, qint64 withPageSize);
    QString urlForMixData(const QString &pageCode, const QString &withChannelId, const QString &withTabIndex,
                          const QString &withSort, qint64 withPageIndex, qint64 withPageSize);

    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    PXModelClass getModelType() const override { return &pxModelClass<PXMixInfo>; }
};
