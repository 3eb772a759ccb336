#pragma once

#include "PXEngine/OldService/PXService/PXOldService.h"

// The feature-switch request ("abtest"): its answer sets the switches of PXSignal ("abtest" ->
// index 0, "product" -> index 1). Answers are plain PXModels.
class PXFeatureService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    // GET of the signed envelope for "abtest"; the index is not sent.
    void getSignalForSignal(unsigned signal);

    // Stores the switches of a good answer (on the parsing pool; the preferences are
    // thread-safe and the announcements go to the main thread).
    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    // The switch values of an answer, applied with PXSignal::setSignal.
    static void applySignals(const PXJson &dic);
};
