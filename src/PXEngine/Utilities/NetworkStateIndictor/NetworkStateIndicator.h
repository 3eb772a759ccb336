#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <memory>

class CTTelephonyNetworkInfo;
class PXReachability;

// The kind of network connection, finer than reachability: disconnected, 2G cellular (GPRS,
// EDGE), 3G or 4G cellular, Wi-Fi. Once startNotifyNetwork() has run, every change is
// broadcast as "NOTIFICATIONNAME_NETWORKSTATEINDICTOR" on the main queue, its object (the value
// under NSNotification::kValueObjectKey) the description: "Disconnected", "2g", "3/4g", "wifi".
// A cellular connection whose radio technology is not known counts as disconnected.
//
// One instance (sharedInstance). The observers run on whatever thread reports a change; the
// state they compare and store is atomic, the broadcast always goes through the main queue.
class NetworkStateIndicator : public QObject
{
    Q_OBJECT
public:
    enum State : long { Disconnected = 0, Cellular2G = 1, Cellular3G4G = 2, WiFi = 3 };
    static constexpr const char *kStateChangedNotification = "NOTIFICATIONNAME_NETWORKSTATEINDICTOR";

    static NetworkStateIndicator *sharedInstance();
    // Releases the instance; a later sharedInstance() makes a fresh one.
    static void destory();

    ~NetworkStateIndicator() override;

    // The state computed afresh from reachability and the radio technology.
    long state() const;
    long regenerateState() const;
    // The last state recorded (0 at creation).
    long storedState() const { return state_.load(); }
    // Records a change and broadcasts it; the same state again does nothing.
    void setState(long state);
    // The description of the current state (computed afresh; the argument is not used).
    QString getNetworkStateDescriptionWithState(long state) const;
    static QString descriptionForState(long state);

    void startNotifyNetwork();
    void stopNotifyNetwork();
    bool isNotifying() const { return notifying_.load(); }

    // The observers.
    void reachabilityChanged();
    void cellStateDidChange();

private:
    NetworkStateIndicator();

    std::atomic<long> state_{Disconnected};
    std::unique_ptr<CTTelephonyNetworkInfo> networkInfo_;
    QPointer<PXReachability> reach_;
    std::atomic<bool> notifying_{false};
};
