/*
 * Tracks the kind of connection for the shared indicator. regenerateState combines the
 * reachability status with the radio access technology. setState stores the result atomically and,
 * only when it differs from the stored value, logs it and posts its description on the main queue.
 * startNotifyNetwork hooks both the radio-technology notification and the reachability signal to
 * observers that recompute the state and call setState. stopNotifyNetwork, which the destructor
 * also runs, removes both. The instance pointer is created and released under its own mutex.
 */
#include "PXEngine/Utilities/NetworkStateIndictor/NetworkStateIndicator.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/PXLog.h"
#include "platform/foundation/PXReachability.h"
#include "platform/services/CTTelephonyNetworkInfo.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

// The mutex and the pointer are function-local statics, so they do not depend on the order of
// static initialisation across files.
QMutex &networkStateInstanceMutex()
{
    static QMutex mutex;
    return mutex;
}

NetworkStateIndicator *&networkStateInstance()
{
    static NetworkStateIndicator *instance = nullptr;
    return instance;
}

bool networkStateIs2G(const QString &technology)
{
    return technology == QLatin1String(CTRadioAccessTechnologyGPRS)
           || technology == QLatin1String(CTRadioAccessTechnologyEdge);
}

} // namespace

NetworkStateIndicator *NetworkStateIndicator::sharedInstance()
{
    QMutexLocker lock(&networkStateInstanceMutex());
    NetworkStateIndicator *&instance = networkStateInstance();
    if (!instance)
        instance = new NetworkStateIndicator;
    return instance;
}

void NetworkStateIndicator::destory()
{
    NetworkStateIndicator *gone = nullptr;
    {
        QMutexLocker lock(&networkStateInstanceMutex());
        // The pointer is cleared under the lock but deleted outside it, so the destructor's
        // unsubscribing runs without holding the instance mutex. A second destory() finds null and
        // deletes nothing.
        gone = std::exchange(networkStateInstance(), nullptr);
    }
    delete gone;
}

NetworkStateIndicator::NetworkStateIndicator()
    : networkInfo_(std::make_unique<CTTelephonyNetworkInfo>()), reach_(PXReachability::shared())
{
}

NetworkStateIndicator::~NetworkStateIndicator()
{
    stopNotifyNetwork();
}

long NetworkStateIndicator::regenerateState() const
{
    const int status = PXReachability::shared()->status();
    // On cellular, an empty radio technology counts as disconnected, GPRS or EDGE maps to
    // Cellular2G, and any other technology maps to Cellular3G4G.
    if (status == PXReachability::ReachableViaWWAN) {
        const QString technology = networkInfo_->currentRadioAccessTechnology();
        if (technology.isEmpty())
            return Disconnected;
        return networkStateIs2G(technology) ? Cellular2G : Cellular3G4G;
    }
    return status == PXReachability::ReachableViaWiFi ? WiFi : Disconnected;
}

long NetworkStateIndicator::state() const
{
    return regenerateState();
}

QString NetworkStateIndicator::descriptionForState(long state)
{
    switch (state) {
    case Cellular2G: return QStringLiteral("2g");
    case Cellular3G4G: return QStringLiteral("3/4g");
    case WiFi: return QStringLiteral("wifi");
    default: return QStringLiteral("Disconnected");
    }
}

QString NetworkStateIndicator::getNetworkStateDescriptionWithState(long) const
{
    return descriptionForState(state());
}

void NetworkStateIndicator::setState(long state)
{
    // exchange stores and compares in one atomic step, so when two threads report the same new
    // state, only one of them sees a different previous value and broadcasts.
    if (state_.exchange(state) == state)
        return;
    // The description is recomputed from the current state rather than taken from the argument, so
    // it can differ from `state` if the connection changed again in between.
    const QString description = getNetworkStateDescriptionWithState(state);
    PXLOG(QStringLiteral("Network changed into %1").arg(description));
    NSNotificationCenter::defaultCenter()->postOnMainQueue(
        QString::fromLatin1(kStateChangedNotification), nullptr,
        QVariantMap{{QString::fromLatin1(NSNotification::kValueObjectKey), description}});
}

void NetworkStateIndicator::startNotifyNetwork()
{
    // exchange turns repeated starts into no-ops, so the observers are never added twice. Only
    // stopNotifyNetwork resets the flag.
    if (notifying_.exchange(true))
        return;
    NSNotificationCenter::defaultCenter()->addObserver(
        this, QString::fromLatin1(CTRadioAccessTechnologyDidChangeNotification),
        [this](const NSNotification &) { cellStateDidChange(); });
    if (reach_)
        connect(reach_.data(), &PXReachability::changed, this, [this](int) { reachabilityChanged(); },
                Qt::DirectConnection);
}

void NetworkStateIndicator::stopNotifyNetwork()
{
    notifying_.store(false);
    NSNotificationCenter::defaultCenter()->removeObserver(this);
    // This removes every connection from the wrapper to this object, not only the one
    // startNotifyNetwork made.
    if (reach_)
        disconnect(reach_.data(), nullptr, this, nullptr);
}

void NetworkStateIndicator::reachabilityChanged()
{
    setState(state());
}

void NetworkStateIndicator::cellStateDidChange()
{
    setState(state());
}
