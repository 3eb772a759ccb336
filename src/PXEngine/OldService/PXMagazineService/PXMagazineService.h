#pragma once

#include "PXEngine/OldService/PXMagazineService/PXMagazineList.h"
#include "PXEngine/OldService/PXService/PXOldService.h"

// Asks the list of issues of the mall's e-magazine ("list_maz", no parameters of its own); the
// answer is a PXMagazineList of Magazine records, an error answer a PXMagazineList with the
// error fields set and no issues. Nothing in the application calls it. Requests on the main
// thread; answers parsed on the engine's pool and delivered on the main thread.
class PXMagazineService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    static inline const QString kMagazineAction = QStringLiteral("list_maz");

    void getMagazineList();
    QString urlForMagazineList();

    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    PXModelClass getModelType() const override { return &pxModelClass<PXMagazineList>; }

    // One issue: each of the four fields whose key the element holds, as text ("" for null and
    // for values that are neither text nor number); no key is renamed, other keys are ignored.
    static std::shared_ptr<Magazine> assembleMagaList(const PXJson &element);
};
