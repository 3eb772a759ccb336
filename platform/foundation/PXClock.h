#pragma once

// The one injectable "now" of the app: countdowns, time stamps and log lines read it, so tests
// can fix and advance time. Thread-safe.

#include <QDateTime>

class PXClock
{
public:
    // Milliseconds / seconds since 1970-01-01 UTC.
    static qint64 nowMSecs();
    static qint64 nowSecs();
    static QDateTime now();  // UTC
    // Freeze time at `msecs` since the epoch.
    static void setFixed(qint64 msecs);
    // Move time forward (or back with a negative value); on the system clock this adds an
    // offset.
    static void advance(qint64 ms);
    // Back to the real clock with no offset.
    static void useSystemClock();
    static bool isFixed();
};
