#pragma once

#include "PXEngine/OldService/PXService/PXOldService.h"

// Requests of the start-up configuration ("get_config") and of the partner report that follows
// a link from another application carrying a union id ("app_arouse"). Every answer is a plain
// PXModel; callers read its dictOriginalData.
class PXConfigService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    // GET of the signed envelope for "get_config", no parameters of its own.
    void getConfig();
    // GET of the signed envelope for "app_arouse" with "&arouse_union_id=<id>", the API port 82
    // turned into 2014 (the partner report is served on that port).
    void sendUnionId(const QString &unionId);
    // The URL sendUnionId sends.
    QString unionIdUrl(const QString &unionId);

    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    PXModelClass getModelType() const override { return &pxModelClass<PXModel>; }
};
