/*
 * Keeps the reported radio technology in one mutex-guarded process-wide state that every
 * CTTelephonyNetworkInfo object shares. Readers get a copy taken under the lock. The change
 * notification is posted only when the stored value actually changes.
 */
#include "platform/services/CTTelephonyNetworkInfo.h"

#include "platform/foundation/NSNotificationCenter.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

struct RadioTechnologyState {
    QMutex mutex;
    QString technology;
};

RadioTechnologyState &radioTechnologyState()
{
    static RadioTechnologyState state;
    return state;
}

} // namespace

QString CTTelephonyNetworkInfo::currentRadioAccessTechnology() const
{
    RadioTechnologyState &s = radioTechnologyState();
    QMutexLocker lock(&s.mutex);
    return s.technology;
}

void CTTelephonyNetworkInfo::setReportedTechnology(const QString &technology)
{
    RadioTechnologyState &s = radioTechnologyState();
    {
        QMutexLocker lock(&s.mutex);
        if (s.technology == technology)
            return;
        s.technology = technology;
    }
    // Posted after the lock is released, so observers can call currentRadioAccessTechnology()
    // without blocking on it.
    NSNotificationCenter::defaultCenter()->postNotificationName(
        QString::fromLatin1(CTRadioAccessTechnologyDidChangeNotification));
}
