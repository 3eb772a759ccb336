#pragma once

// Network reachability: 0 none, 1 cellular, 2 Wi-Fi or Ethernet (or unknown).
//
// Backed by QNetworkInformation. When no backend is available the status is 2, or no picture
// would ever load. Tests force a status with setForcedStatus().

#include <QObject>

class PXReachability : public QObject
{
    Q_OBJECT
public:
    enum Status { NotReachable = 0, ReachableViaWWAN = 1, ReachableViaWiFi = 2 };

    // The shared instance; lives on the main thread.
    static PXReachability* shared();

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
};
