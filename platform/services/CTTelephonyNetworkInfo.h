#pragma once

// The radio access technology of the cellular modem (CoreTelephony's network info). A desktop
// has no cellular modem, so none is reported: currentRadioAccessTechnology() is empty. Tests
// (or a later modem integration) report one with setReportedTechnology(), which posts
// CTRadioAccessTechnologyDidChangeNotification on the calling thread, as the platform posts it
// on a thread of its own.
//
// Any thread: the reported technology is kept under a lock.

#include <QString>

inline constexpr const char *CTRadioAccessTechnologyDidChangeNotification =
    "CTRadioAccessTechnologyDidChangeNotification";

inline constexpr const char *CTRadioAccessTechnologyGPRS = "CTRadioAccessTechnologyGPRS";
inline constexpr const char *CTRadioAccessTechnologyEdge = "CTRadioAccessTechnologyEdge";
inline constexpr const char *CTRadioAccessTechnologyWCDMA = "CTRadioAccessTechnologyWCDMA";
inline constexpr const char *CTRadioAccessTechnologyHSDPA = "CTRadioAccessTechnologyHSDPA";
inline constexpr const char *CTRadioAccessTechnologyHSUPA = "CTRadioAccessTechnologyHSUPA";
inline constexpr const char *CTRadioAccessTechnologyCDMA1x = "CTRadioAccessTechnologyCDMA1x";
inline constexpr const char *CTRadioAccessTechnologyCDMAEVDORev0 = "CTRadioAccessTechnologyCDMAEVDORev0";
inline constexpr const char *CTRadioAccessTechnologyCDMAEVDORevA = "CTRadioAccessTechnologyCDMAEVDORevA";
inline constexpr const char *CTRadioAccessTechnologyCDMAEVDORevB = "CTRadioAccessTechnologyCDMAEVDORevB";
inline constexpr const char *CTRadioAccessTechnologyeHRPD = "CTRadioAccessTechnologyeHRPD";
inline constexpr const char *CTRadioAccessTechnologyLTE = "CTRadioAccessTechnologyLTE";

class CTTelephonyNetworkInfo
{
public:
    // The technology in use, or an empty text when none is known (always so on this desktop).
    QString currentRadioAccessTechnology() const;

    // Tests: report `technology` from now on (empty: none) and post the change notification
    // when it differs from what was reported.
    static void setReportedTechnology(const QString &technology);
};
