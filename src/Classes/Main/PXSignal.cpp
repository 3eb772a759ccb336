/*
 * Maps feature indices 0 and 1 to a preference key and to a notification name. setSignal stores
 * the flag through NSUserDefaults and announces each change through NSNotificationCenter, with the
 * new value in the info map. getSignal and setSignal use the key table, while addObserver and
 * removeObserver use the name table. An unknown index yields a null QString, which makes each of
 * them do nothing.
 */
#include "Classes/Main/PXSignal.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"

QString PXSignal::userDefaultKeyForSignal(unsigned signal)
{
    switch (signal) {
    case 0:
        return QStringLiteral("FeatureMessage");
    case 1:
        return QStringLiteral("FeatureProduct");
    default:
        return {};
    }
}

QString PXSignal::notificationNameForSignal(unsigned signal)
{
    switch (signal) {
    case 0:
        return QStringLiteral("NotificationName_FeatureMessage");
    case 1:
        return QStringLiteral("NotificationName_FeatureProduct");
    default:
        return {};
    }
}

bool PXSignal::getSignal(unsigned signal)
{
    const QString key = userDefaultKeyForSignal(signal);
    return !key.isNull() && NSUserDefaults::standardUserDefaults()->boolForKey(key);
}

void PXSignal::setSignal(unsigned signal, bool value)
{
    const QString key = userDefaultKeyForSignal(signal);
    if (key.isNull())
        return;
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool(value, key);
    // Saved before the announcement, so a handler that calls getSignal already sees the new value.
    defaults->synchronize();
    QVariantMap info;
    info.insert(QString::fromLatin1(NSNotification::kValueObjectKey), value);
    NSNotificationCenter::defaultCenter()->postNotificationName(notificationNameForSignal(signal), nullptr, info);
}

void PXSignal::addObserver(QObject *observer, unsigned signal, std::function<void(bool)> handler)
{
    const QString name = notificationNameForSignal(signal);
    if (name.isNull() || !observer || !handler)
        return;
    // The handler is copied into the lambda and receives the notification's value object converted
    // to bool.
    NSNotificationCenter::defaultCenter()->addObserver(observer, name, [handler](const NSNotification &n) {
        handler(n.objectValue().toBool());
    });
}

void PXSignal::removeObserver(QObject *observer, unsigned signal)
{
    const QString name = notificationNameForSignal(signal);
    if (name.isNull() || !observer)
        return;
    NSNotificationCenter::defaultCenter()->removeObserver(observer, name);
}
