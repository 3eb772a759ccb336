/*
 * Keeps a process-wide copy of the reachability status. The first networkStatus() call, under the
 * mutex, subscribes to the shared reachability wrapper with a direct connection and stores its
 * status. The subscription then overwrites the atomic on whatever thread reports a change, and
 * later calls return the stored value.
 */
#include "PXEngine/Utilities/NetworkStateIndictor/NetworkChecker.h"

#include "platform/foundation/PXReachability.h"

#include <QMutexLocker>

NetworkChecker *NetworkChecker::sharedNetworkChecker()
{
    static NetworkChecker *checker = new NetworkChecker;
    return checker;
}

PXReachability *NetworkChecker::internetReach() const
{
    QMutexLocker lock(&mutex_);
    return internetReach_.data();
}

unsigned NetworkChecker::networkStatus()
{
    QMutexLocker lock(&mutex_);
    // A null QPointer, either on the first call or after the wrapper has been destroyed, leads to
    // a fresh subscription.
    if (internetReach_)
        return networkStatus_.load();
    PXReachability *reach = PXReachability::shared();
    connect(reach, &PXReachability::changed, this, [this, reach](int) { reachabilityChanged(reach); },
            Qt::DirectConnection);
    internetReach_ = reach;
    networkStatus_.store(unsigned(reach->status()));
    return networkStatus_.load();
}

void NetworkChecker::reachabilityChanged(PXReachability *reach)
{
    if (reach)
        networkStatus_.store(unsigned(reach->status()));
}
