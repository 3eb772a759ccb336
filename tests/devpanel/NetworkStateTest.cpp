// The network-state singletons on a fake reachability source (the forced status) and a
// reported radio technology.

#include "PXEngine/Utilities/NetworkStateIndictor/NetworkChecker.h"
#include "PXEngine/Utilities/NetworkStateIndictor/NetworkStateIndicator.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/PXReachability.h"
#include "platform/services/CTTelephonyNetworkInfo.h"
#include "support/PXTestSupport.h"

#include <QThread>

namespace {

// Every test starts from the same inputs, with no reported technology and reachability forced to
// WiFi; each state-change notification's object is recorded in `posted` for the whole test.
class NetworkStateTest : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        CTTelephonyNetworkInfo::setReportedTechnology(QString());
        reach()->setForcedStatus(PXReachability::ReachableViaWiFi);
        NSNotificationCenter::defaultCenter()->addObserver(
            &owner, NetworkStateIndicator::kStateChangedNotification,
            [this](const NSNotification &n) { posted << n.objectValue().toString(); });
    }
    void TearDown() override
    {
        NetworkStateIndicator::destory();
        CTTelephonyNetworkInfo::setReportedTechnology(QString());
        PXTestCase::TearDown();
    }
    static PXReachability *reach() { return PXReachability::shared(); }
    // Runs the loop for 20 ms so broadcasts queued for the main thread are delivered, then returns
    // the recorded ones and empties the list.
    QStringList takePosted()
    {
        pxRunLoopFor(20);
        return std::exchange(posted, {});
    }

    QObject owner;
    QStringList posted;
};

TEST_F(NetworkStateTest, StatesFollowReachabilityAndTheRadioTechnology)
{
    // States: 0 Disconnected, 1 "2g", 2 "3/4g", 3 "wifi". WiFi gives 3 whatever the technology;
    // cellular gives 1 for GPRS and Edge, 2 for HSDPA, eHRPD and LTE, and 0 while no technology is
    // reported.
    const struct {
        int status;
        const char *technology;
        long state;
        const char *description;
    } cases[] = {
        {PXReachability::NotReachable, "", 0, "Disconnected"},
        {PXReachability::ReachableViaWiFi, CTRadioAccessTechnologyLTE, 3, "wifi"},
        {PXReachability::ReachableViaWWAN, "", 0, "Disconnected"},   // technology not yet known
        {PXReachability::ReachableViaWWAN, CTRadioAccessTechnologyGPRS, 1, "2g"},
        {PXReachability::ReachableViaWWAN, CTRadioAccessTechnologyEdge, 1, "2g"},
        {PXReachability::ReachableViaWWAN, CTRadioAccessTechnologyHSDPA, 2, "3/4g"},
        {PXReachability::ReachableViaWWAN, CTRadioAccessTechnologyeHRPD, 2, "3/4g"},
        {PXReachability::ReachableViaWWAN, CTRadioAccessTechnologyLTE, 2, "3/4g"},
    };
    NetworkStateIndicator *indicator = NetworkStateIndicator::sharedInstance();
    for (const auto &c : cases) {
        // Both inputs are set before state() is read, and the state is worked out from them
        // without any watching started.
        reach()->setForcedStatus(c.status);
        CTTelephonyNetworkInfo::setReportedTechnology(QString::fromLatin1(c.technology));
        EXPECT_EQ(indicator->state(), c.state) << c.status << c.technology;
        // With -1 the description follows the current state, as each case pairs it with the
        // expected state.
        EXPECT_EQ(indicator->getNetworkStateDescriptionWithState(-1), c.description);
    }
    // Without watching nothing is broadcast.
    EXPECT_TRUE(takePosted().isEmpty());
}

TEST_F(NetworkStateTest, WatchingBroadcastsEachChangeOnceOnTheMainQueue)
{
    NetworkStateIndicator *indicator = NetworkStateIndicator::sharedInstance();
    indicator->startNotifyNetwork();
    indicator->startNotifyNetwork();   // twice: still one subscription

    // Cellular without a known technology is still "Disconnected", the state at creation.
    reach()->setForcedStatus(PXReachability::ReachableViaWWAN);
    // The first cellular technology moves the state from Disconnected to 3/4g, and that change is
    // broadcast once despite the two start calls.
    CTTelephonyNetworkInfo::setReportedTechnology(CTRadioAccessTechnologyLTE);
    EXPECT_EQ(takePosted(), QStringList{"3/4g"});
    // Between two 3G technologies: no change.
    CTTelephonyNetworkInfo::setReportedTechnology(CTRadioAccessTechnologyWCDMA);
    CTTelephonyNetworkInfo::setReportedTechnology(CTRadioAccessTechnologyHSUPA);
    EXPECT_TRUE(takePosted().isEmpty());
    reach()->setForcedStatus(PXReachability::ReachableViaWiFi);
    EXPECT_EQ(takePosted(), QStringList{"wifi"});

    // A change reported on another thread is broadcast on the main thread.
    QThread *mainThread = QThread::currentThread();
    QThread *seenOn = nullptr;
    QObject watcher;
    NSNotificationCenter::defaultCenter()->addObserver(&watcher, NetworkStateIndicator::kStateChangedNotification,
                                                       [&](const NSNotification &) { seenOn = QThread::currentThread(); });
    // The worker is created here but started only once cellular 3/4g has been broadcast, so its
    // Edge report is a change, to 2g.
    QThread *worker = QThread::create([] { CTTelephonyNetworkInfo::setReportedTechnology(CTRadioAccessTechnologyEdge); });
    reach()->setForcedStatus(PXReachability::ReachableViaWWAN);
    EXPECT_EQ(takePosted(), QStringList{"3/4g"});
    worker->start();
    worker->wait();
    delete worker;
    EXPECT_EQ(takePosted(), QStringList{"2g"});
    // The worker reported the change, but the broadcast arrived on the main thread.
    EXPECT_EQ(seenOn, mainThread);

    // After stopNotifyNetwork, even a drop to NotReachable posts nothing.
    indicator->stopNotifyNetwork();
    reach()->setForcedStatus(PXReachability::NotReachable);
    EXPECT_TRUE(takePosted().isEmpty());
}

TEST_F(NetworkStateTest, CheckerWatchesFromItsFirstQueryOn)
{
    // networkStatus gives 0 when not reachable, 1 for cellular and 2 for WiFi; each query reads
    // the reachability forced just before it, and internetReach is the shared reachability object.
    NetworkChecker *checker = NetworkChecker::sharedNetworkChecker();
    reach()->setForcedStatus(PXReachability::ReachableViaWWAN);
    EXPECT_EQ(checker->networkStatus(), 1u);
    EXPECT_EQ(checker->networkStatus(), 1u);
    EXPECT_EQ(checker->internetReach(), reach());
    reach()->setForcedStatus(PXReachability::NotReachable);
    EXPECT_EQ(checker->networkStatus(), 0u);
    reach()->setForcedStatus(PXReachability::ReachableViaWiFi);
    EXPECT_EQ(checker->networkStatus(), 2u);
}

} // namespace
