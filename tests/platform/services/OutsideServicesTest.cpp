/*
 * Tests for PXOutsideServices: app keys read from the settings file, registration and install
 * checks for the microblog and chat clients, and the statistics client's start. They also check
 * that the remote-notification token reaches the application delegate later through the run loop,
 * and that payment results are posted through NSNotificationCenter. Each test starts with the
 * services reset and a RecordingDelegate on the shared UIApplication, and TearDown undoes both.
 */
#include "support/PXTestSupport.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/services/PXOutsideServices.h"
#include "platform/uikit/UIApplication.h"

#include <QObject>

namespace {

// Keeps every token and error the application hands to its delegate, in arrival order.
class RecordingDelegate : public UIApplicationDelegate
{
public:
    QList<QByteArray> tokens;
    QStringList errors;
    void didRegisterForRemoteNotificationsWithDeviceToken(UIApplication *, const QByteArray &token) override
    {
        tokens.append(token);
    }
    void didFailToRegisterForRemoteNotificationsWithError(UIApplication *, const QString &error) override
    {
        errors.append(error);
    }
};

class OutsideServicesTest : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        // The reset comes after the base SetUp and before the delegate is installed.
        PXOutsideServices::resetAll();
        delegate = std::make_shared<RecordingDelegate>();
        UIApplication::sharedApplication()->setDelegate(delegate);
    }
    void TearDown() override
    {
        // The reverse order of SetUp: delegate removed, services reset, then the base teardown.
        UIApplication::sharedApplication()->setDelegate(nullptr);
        PXOutsideServices::resetAll();
        PXTestCase::TearDown();
    }
    // Shared with the application through setDelegate.
    std::shared_ptr<RecordingDelegate> delegate;
};

} // namespace

TEST_F(OutsideServicesTest, KeysComeFromTheSettingsFileAndEmptyKeysRegisterNothing)
{
    env().setSetting("weibo_app_key", "1234567890");
    env().setSetting("wechat_app_id", "wx0123456789abcdef");
    env().setSetting("umeng_app_key", "");
    EXPECT_EQ(PXOutsideServices::microblogAppKey(), "1234567890");
    EXPECT_EQ(PXOutsideServices::chatAppId(), "wx0123456789abcdef");

    EXPECT_TRUE(PXOutsideServices::microblog()->registerApp(PXOutsideServices::microblogAppKey()));
    EXPECT_EQ(PXOutsideServices::microblog()->registeredAppKey(), "1234567890");
    EXPECT_FALSE(PXOutsideServices::microblog()->isAppInstalled());
    EXPECT_FALSE(PXOutsideServices::chat()->isAppInstalled());

    PXStatisticsClient *stats = PXOutsideServices::statistics();
    // Starting with statisticsAppKey() fails here and leaves the client stopped. A 24-character
    // key then starts it, with report policy 1 from statisticsReportPolicy().
    EXPECT_FALSE(stats->startWithAppkey(PXOutsideServices::statisticsAppKey(), 1, "537-600"));
    EXPECT_FALSE(stats->isStarted());
    EXPECT_TRUE(stats->startWithAppkey("0123456789abcdef01234567", PXOutsideServices::statisticsReportPolicy(),
                                       PXOutsideServices::statisticsChannel()));
    EXPECT_TRUE(stats->isStarted());
    EXPECT_EQ(stats->reportPolicy(), 1);
}

TEST_F(OutsideServicesTest, PushTokenArrivesLaterOnTheMainQueueAndIsStablePerInstallation)
{
    PXRemoteNotificationRegistrar *push = PXOutsideServices::remoteNotifications();
    push->registerForRemoteNotificationTypes(PXRemoteNotificationRegistrar::Badge | PXRemoteNotificationRegistrar::Sound
                                             | PXRemoteNotificationRegistrar::Alert);
    EXPECT_TRUE(delegate->tokens.isEmpty()) << "the token must not arrive inside the registration call";
    EXPECT_TRUE(UIApplication::sharedApplication()->isRegisteredForRemoteNotifications());
    // The run loop is pumped for up to 3000 ms until a token arrives. It must be 32 bytes and
    // equal desktopDeviceToken().
    ASSERT_TRUE(pxRunLoopUntil([&] { return !delegate->tokens.isEmpty(); }, 3000));
    EXPECT_EQ(delegate->tokens.first().size(), 32);
    EXPECT_EQ(delegate->tokens.first(), PXRemoteNotificationRegistrar::desktopDeviceToken());

    // Registering with no types must report an error and must not deliver a second token.
    push->registerForRemoteNotificationTypes(0);
    ASSERT_TRUE(pxRunLoopUntil([&] { return !delegate->errors.isEmpty(); }, 3000));
    EXPECT_EQ(delegate->tokens.size(), 1);
}

TEST_F(OutsideServicesTest, PaymentResultIsPostedAsTheResultNotification)
{
    QObject owner;
    QVariantMap received;
    // owner is the observer's identity and lives only for this test.
    NSNotificationCenter::defaultCenter()->addObserver(&owner, PXPaymentClient::kResultNotification,
                                                       [&](const NSNotification &n) { received = n.userInfo(); });
    PXOutsideServices::payment()->reportResult({{"resultStatus", "9000"}});
    // The run loop is pumped until the notification arrives. Its userInfo must carry the reported
    // map.
    ASSERT_TRUE(pxRunLoopUntil([&] { return !received.isEmpty(); }, 3000));
    EXPECT_EQ(received.value("resultStatus").toString(), "9000");
}
