#pragma once

// The platform's advertising-identifier manager. This desktop has no advertising identifier
// and no advertising tracking: the identifier is always the null UUID (its text empty), tracking
// is never enabled, and availability() says why, so a caller can tell "none here" from a
// transient failure.
//
// Any thread (nothing changes after start).

#include <QString>
#include <QUuid>

class ASIdentifierManager
{
public:
    static ASIdentifierManager *sharedManager();

    // The null UUID: no identifier exists here.
    QUuid advertisingIdentifier() const { return QUuid(); }
    // The identifier as the upper-case UUID text; "" here.
    QString advertisingIdentifierText() const;
    bool isAdvertisingTrackingEnabled() const { return false; }
    // "not available here".
    static QString availability() { return QStringLiteral("not available here"); }

private:
    ASIdentifierManager() = default;
};
