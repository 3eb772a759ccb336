#pragma once

#include <QMutex>
#include <QObject>
#include <QPointer>

#include <atomic>

class PXReachability;

// The plain reachability status of the device (0 none, 1 cellular, 2 Wi-Fi), kept current
// from the first query on: the first networkStatus() subscribes to the reachability wrapper's
// changes and reads its status; later queries return the last status seen.
//
// One instance for the process. Any thread may ask; the change observer runs on the thread
// that reports the change. The fields are guarded (a lock for the wrapper, an atomic status).
class NetworkChecker : public QObject
{
    Q_OBJECT
public:
    static NetworkChecker *sharedNetworkChecker();

    unsigned networkStatus();
    // The observer of the wrapper's change notification.
    void reachabilityChanged(PXReachability *reach);

    // The wrapper watched (null before the first query).
    PXReachability *internetReach() const;

private:
    NetworkChecker() = default;

    mutable QMutex mutex_;
    QPointer<PXReachability> internetReach_;
    std::atomic<unsigned> networkStatus_{0};
};
