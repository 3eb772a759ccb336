#pragma once

#include "platform/foundation/PXJson.h"

// A view of the MIX engine: it fills itself from its component dictionary and the data once,
// right after the builder has made it.
class MIXFilling
{
public:
    virtual ~MIXFilling() = default;
    virtual void fillingDataForUI(const PXJson &compoDic, const PXJson &data) = 0;
};
