#pragma once

// Holds the app's clock still for as long as the object lives, then lets it follow the system
// clock again. Windows show the time (the status bar's minute), so two grabs of a window taken a
// moment apart show the same digits only on a clock that does not move between them.

#include "platform/foundation/PXClock.h"

class PXStillClock
{
public:
    PXStillClock() { PXClock::setFixed(PXClock::nowMSecs()); }
    ~PXStillClock() { PXClock::useSystemClock(); }
    PXStillClock(const PXStillClock &) = delete;
    PXStillClock &operator=(const PXStillClock &) = delete;
};
