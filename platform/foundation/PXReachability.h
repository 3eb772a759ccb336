#pragma once

// Network reachability: 0 none, 1 cellular, 2 Wi-Fi or Ethernet (or unknown).
//
// Backed by QNetworkInformation. When no backend is available the status is 2, or no picture
// would ever load. Tests force a status with setForcedStatus().
//
// Loading the backend costs tens of milliseconds on the main thread (the network-information
// plugins, the libraries they pull in, a connection attempt to the system bus). The app's launch
// calls deferBackend() before anything asks for the shared instance and startBackend() once its
// first frames are painted; until then the status is 2, as without a backend, and changed() is
// emitted when the loaded backend reports otherwise.

#include <QObject>

class PXReachability : public QObject
{
    Q_OBJECT
public:
    enum Status { NotReachable = 0, ReachableViaWWAN = 1, ReachableViaWiFi = 2 };

    // The shared instance; lives on the main thread.
    static PXReachability* shared();

    // Main thread. deferBackend(): the shared instance, when made, leaves the backend unloaded
    // until startBackend(); startBackend() loads it (once; made at once otherwise).
    static void deferBackend();
    void startBackend();

    int status() const;
    bool isReachable() const { return status() != NotReachable; }

    // Tests: report `status` until clearForcedStatus(); emits changed() when the reported status
    // changes.
    void setForcedStatus(int status);
    void clearForcedStatus();

signals:
    void changed(int status);

private:
    explicit PXReachability(QObject* parent = nullptr);
    int backendStatus() const;
    void emitIfChanged();

    int m_forced = -1;
    int m_lastReported = -1;
    bool m_haveBackend = false;
    bool m_backendStarted = false;
};
