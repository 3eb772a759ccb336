#pragma once

#include <QObject>
#include <QString>

#include <functional>

// Feature switches by index, kept in the preferences and announced when they change:
//   0: "FeatureMessage" / "NotificationName_FeatureMessage"
//   1: "FeatureProduct" / "NotificationName_FeatureProduct"
// Any other index names nothing. The announcement's value object is the new flag.
class PXSignal
{
public:
    PXSignal() = delete;

    // Null QString for an unknown index.
    static QString userDefaultKeyForSignal(unsigned signal);
    static QString notificationNameForSignal(unsigned signal);

    // The stored flag; false when none is stored or the index is unknown.
    static bool getSignal(unsigned signal);
    // Stores the flag, saves the preferences and announces it; nothing for an unknown index.
    static void setSignal(unsigned signal, bool value);

    // Registers `handler` (with the new flag) for the index's announcement while `observer`
    // lives; nothing for an unknown index.
    static void addObserver(QObject *observer, unsigned signal, std::function<void(bool)> handler);
    static void removeObserver(QObject *observer, unsigned signal);
};
