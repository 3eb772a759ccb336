/*
 * Drives AppDelegate's launch and its later calls against a local mall server. Each overridden
 * launch step and each outside-service call goes into one shared log, so their relative order can
 * be checked in one list. The tests check the window's root, the preferences the launch writes,
 * launch work held back until the home page answers, push alerts, version offers, the foreground
 * and background steps, the sign-out of an old installation, how the start-up configuration's
 * login_status is handled, and a damaged identifier store. SetUp sets the settings, starts the
 * server, installs recording outside clients, forces Wi-Fi reachability, captures opened URLs in
 * `opened` and binds a fresh RecordingDelegate and window; TearDown undoes all of it and ends
 * requests still in flight before the server stops.
 */
#include "AppDelegate/AppDelegate.h"
#include "Classes/Main/Global.h"
#include "Classes/Main/MainViewController.h"
#include "Classes/Home/PXHomeVC.h"
#include "Classes/Main/ToolBarView.h"
#include "Classes/Login/LoginModelView.h"
#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/PXMessageCenter.h"
#include "Common/PXShareCenter/PXShareCenter.h"
#include "Common/PushNotification/PXPushNotification.h"
#include "Common/UserLog/UserOperateLog.h"
#include "MallServer.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXEngine/OldService/PXTimestampService/PXTimestamp.h"
#include "support/PXLocalMall.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXDeviceIdentifierStore.h"
#include "platform/foundation/PXReachability.h"
#include "platform/services/PXOutsideServices.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace {

namespace json = boost::json;

// Every step and every outside call goes into one log, so the order across them shows.
QStringList *g_log = nullptr;
// Does nothing while g_log is null, so calls made after TearDown clears it are dropped instead of
// written through a stale pointer.
void record(const QString &entry)
{
    if (g_log)
        g_log->append(entry);
}

class RecordingMicroblog : public PXMicroblogClient
{
public:
    // Logs the key, then registers through the base client, so the log shows the call while the
    // base behaviour stays in place.
    bool registerApp(const QString &key) override { record("microblog " + key); return PXMicroblogClient::registerApp(key); }
};
class RecordingChat : public PXChatClient
{
public:
    // Logs the id the same way before the base registration.
    bool registerApp(const QString &id) override { record("chat " + id); return PXChatClient::registerApp(id); }
};
class RecordingStatistics : public PXStatisticsClient
{
public:
    // Logs the switch as text, so the expected launch log can show the order of this call before
    // startWithAppkey.
    void setCrashReportEnabled(bool on) override { record(on ? "crash reports on" : "crash reports off"); PXStatisticsClient::setCrashReportEnabled(on); }
    bool startWithAppkey(const QString &key, int policy, const QString &channel) override
    {
        // Produces the line "statistics <key> <policy> <channel>"; the launch gives "… 1 537-600"
        // from the settings made in SetUp.
        record(QStringLiteral("statistics %1 %2 %3").arg(key).arg(policy).arg(channel));
        return PXStatisticsClient::startWithAppkey(key, policy, channel);
    }
};

// Counts the paint events of one widget.
class LaunchTestPaintCounter : public QObject
{
public:
    // The counter installs itself as an event filter on the watched object; the int it writes to
    // must outlive the counter.
    LaunchTestPaintCounter(QObject *watched, int *count) : count_(count) { watched->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++*count_;
        // Returning false lets the paint event go on to the widget, so the count does not change
        // what is drawn.
        return false;
    }

private:
    int *count_;
};

// Each step override logs its name and then calls AppDelegate's own step, so a step's name comes
// before anything that step itself logs, such as the microblog line inside
// registerOutsideServices.
class RecordingDelegate : public AppDelegate
{
public:
#define PX_RECORDED_STEP(name)                                                                                         \
    void name() override                                                                                               \
    {                                                                                                                  \
        record(#name);                                                                                                 \
        AppDelegate::name();                                                                                           \
    }
    PX_RECORDED_STEP(startObservingReachability)
    PX_RECORDED_STEP(initNetworkStatus)
    PX_RECORDED_STEP(registerOutsideServices)
    PX_RECORDED_STEP(initializationForiPad)
    PX_RECORDED_STEP(resetCartLoginToast)
    PX_RECORDED_STEP(uploadUserActLog)
    PX_RECORDED_STEP(buildWindow)
    PX_RECORDED_STEP(checkAndGotoNotifiaction)
    PX_RECORDED_STEP(checkOldVersionOrRefreshCart)
    PX_RECORDED_STEP(checkIfNoticeUpdate)
    PX_RECORDED_STEP(startStatistics)
    PX_RECORDED_STEP(observePaymentResult)
    PX_RECORDED_STEP(checkRegionUpdate)
    PX_RECORDED_STEP(setLightStatusBar)
#undef PX_RECORDED_STEP
    void preparePushNotification(const QVariantMap &options) override
    {
        // This step takes the launch options, so it is written out by hand instead of through the
        // macro.
        record("preparePushNotification");
        AppDelegate::preparePushNotification(options);
    }
};

class LaunchTest : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        // The log is made reachable for record() before anything can log.
        g_log = &log;
        env().setSetting("weibo_app_key", "1234567890");
        env().setSetting("wechat_app_id", "wx0123456789abcdef");
        env().setSetting("umeng_app_key", "0123456789abcdef01234567");
        env().setSetting("app_store_url", "https://store.example.test/app/id1");
        env().setSetting("umeng_channel_id", "537-600");
        // The settings set above are in the file before the server reads it.
        server.setSettingsFile(env().settingsFile());
        ASSERT_TRUE(server.start());
        // Points the app's requests at this server through the preference it reads.
        NSUserDefaults::standardUserDefaults()->setObject(server.apiPrefix(), "API_PREFIX");
        PXOutsideServices::setMicroblog(std::make_shared<RecordingMicroblog>());
        PXOutsideServices::setChat(std::make_shared<RecordingChat>());
        PXOutsideServices::setStatistics(std::make_shared<RecordingStatistics>());
        // Forced Wi-Fi makes the network status written at launch predictable.
        PXReachability::shared()->setForcedStatus(PXReachability::ReachableViaWiFi);
        // Opened URLs are captured in `opened` rather than handed to the system, and each counts
        // as opened.
        UIApplication::sharedApplication()->setOpenURLHook([this](const QUrl &url) {
            opened.append(url);
            return true;
        });
        delegate = std::make_shared<RecordingDelegate>();
        UIApplication::sharedApplication()->setDelegate(delegate);
        window = pxui::makeWindow();
        // The delegate uses this window at launch and builds its root in it.
        delegate->setWindow(window.get());
    }
    void TearDown() override
    {
        // Alerts are closed while the delegate and window still exist.
        closeAlerts();
        UIApplication::sharedApplication()->setDelegate(nullptr);
        delegate.reset();
        window.reset();
        pxui::settle(2000);
        // Requests still in flight are ended before the server stops.
        pxEndRequestsInFlight();
        UIApplication::sharedApplication()->setOpenURLHook({});
        UIApplication::sharedApplication()->setApplicationIconBadgeNumber(0);
        PXReachability::shared()->clearForcedStatus();
        PXOutsideServices::resetAll();
        server.stop();
        // Cleared before the base TearDown, so nothing logs into the fixture's list once the test
        // is over.
        g_log = nullptr;
        PXTestCase::TearDown();
    }
    static void closeAlerts()
    {
        // Closing one alert can bring up another, so up to five rounds each close the current one
        // and settle for 1000 ms.
        for (int i = 0; i < 5 && PXAlertView::currentAlert(); ++i) {
            PXAlertView::currentAlert()->closeAlert();
            pxui::settle(1000);
        }
    }
    static QString alertTitle()
    {
        PXAlertView *alert = PXAlertView::currentAlert();
        // Empty when no alert shows or when its title-tagged view is not a label.
        auto *title = alert ? dynamic_cast<UILabel *>(alert->viewWithTag(PXAlertView::kTitleTag)) : nullptr;
        return title ? title->text() : QString();
    }
    void launch(const QVariantMap &options = {})
    {
        // An ASSERT here stops only this helper; a false return still fails the test.
        ASSERT_TRUE(delegate->didFinishLaunchingWithOptions(UIApplication::sharedApplication(), options));
    }
    bool waitForRequest(const QString &action, int atLeast = 1)
    {
        // Waits up to 5000 ms until the action has been requested at least atLeast times in all.
        return pxRunLoopUntil([&] { return server.requestCount(action) >= atLeast; }, 5000);
    }

    QStringList log;
    QList<QUrl> opened;
    MallServer server;
    std::shared_ptr<RecordingDelegate> delegate;
    std::unique_ptr<UIWindow> window;
};

} // namespace

TEST_F(LaunchTest, LaunchRunsItsStepsInTheFixedOrderAndLeavesTheRootScreenShown)
{
    launch();
    // The microblog and chat lines fall inside registerOutsideServices, and the crash-report and
    // statistics lines fall inside startStatistics, each right after its step's name.
    const QStringList expected = {"startObservingReachability",
                                  "initNetworkStatus",
                                  "registerOutsideServices",
                                  "microblog 1234567890",
                                  "chat wx0123456789abcdef",
                                  "initializationForiPad",
                                  "preparePushNotification",
                                  "resetCartLoginToast",
                                  "uploadUserActLog",
                                  "buildWindow",
                                  "checkAndGotoNotifiaction",
                                  "checkOldVersionOrRefreshCart",
                                  "checkIfNoticeUpdate",
                                  "startStatistics",
                                  "crash reports on",
                                  "statistics 0123456789abcdef01234567 1 537-600",
                                  "observePaymentResult",
                                  "checkRegionUpdate",
                                  "setLightStatusBar"};
    EXPECT_EQ(log, expected);

    // The window's root is a bar-less stack around the root screen, which the delegate hands out.
    auto *nav = qobject_cast<UINavigationController *>(window->rootViewController());
    ASSERT_TRUE(nav);
    EXPECT_TRUE(nav->isNavigationBarHidden());
    ASSERT_TRUE(delegate->mainViewCtrlor());
    EXPECT_EQ(nav->viewControllers().value(0), delegate->mainViewCtrlor());
    EXPECT_EQ(AppDelegate::sharedDelegate(), delegate.get());
    EXPECT_EQ(UIApplication::sharedApplication()->keyWindow(), window.get());

    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    // The forced Wi-Fi status is stored as 1; the lines below show 2 for WWAN and 0 for no
    // network.
    EXPECT_EQ(defaults->integerForKey("current_net_work_status"), 1);  // the desktop's network counts as Wi-Fi
    EXPECT_EQ(defaults->objectForKey("cart login toast has showed"), QVariant(false));
    EXPECT_EQ(defaults->stringForKey("client_version"), "3.4.5");
    EXPECT_EQ(UIApplication::sharedApplication()->statusBarStyle(), UIStatusBarStyle::LightContent);
    EXPECT_GT(NSNotificationCenter::defaultCenter()->observerCount(PXPaymentClient::kResultNotification), 0);

    // The requests the launch starts reach the server: version, region table.
    EXPECT_TRUE(waitForRequest("get_timestamp"));
    EXPECT_TRUE(waitForRequest("get_time"));
    EXPECT_TRUE(server.lastRequest("get_time")->hasParam("address_check"));

    // A reachability change is written as it happens.
    PXReachability::shared()->setForcedStatus(PXReachability::ReachableViaWWAN);
    // The preference is checked right after the change with no wait, so the write happens as the
    // status changes.
    EXPECT_EQ(defaults->integerForKey("current_net_work_status"), 2);
    PXReachability::shared()->setForcedStatus(PXReachability::NotReachable);
    EXPECT_EQ(defaults->integerForKey("current_net_work_status"), 0);
}

// The usage-log upload, the cart count and the version and region checks do not serve the first
// frame: they are sent once the home page has its answer, so the home request does not queue
// behind them; when no answer comes, they are sent after the launch's longest wait.
TEST_F(LaunchTest, WorkTheFirstFrameDoesNotNeedIsSentAfterTheHomePagesAnswer)
{
    // Four requests held back from the first frame: the usage-log upload, the cart count, the
    // version check and the region check.
    const QStringList later = {"parse_client_log", "list_cart", "get_timestamp", "get_time"};
    for (const bool answered : {true, false}) {
        SCOPED_TRACE(answered ? "home page answered" : "no answer");
        // Puts one usage entry in the log, so the upload has something to send.
        UserOperateLog::AddUserOperate(1002, 9002);  // something for the upload to send
        server.clearRequests();
        // Holds the splash's and the home page's pages.
        server.armFault(MallFault::delay(MallFault::kHeld, "list_cms_info", -1));
        QElapsedTimer sinceLaunch;
        sinceLaunch.start();
        launch();
        // Two held requests mean both the splash and the home page have asked for their pages.
        ASSERT_TRUE(waitForRequest("list_cms_info", 2));
        pxui::settle();
        // The absence is checked only while still inside the longest wait; past it the fallback
        // may already have sent the requests.
        if (sinceLaunch.elapsed() < AppDelegate::kLaunchWorkMaxWaitMs) {
            for (const QString &action : later)
                EXPECT_EQ(server.requestCount(action), 0) << qPrintable(action);
        }
        if (answered) {
            server.clearFaults();
            server.releaseHeldAnswers();
        }
        // Answered or not, each request must come within the longest wait plus 5000 ms.
        for (const QString &action : later)
            EXPECT_TRUE(pxRunLoopUntil([&] { return server.requestCount(action) > 0; },
                                       AppDelegate::kLaunchWorkMaxWaitMs + 5000))
                << qPrintable(action);
        EXPECT_TRUE(delegate->isLaunchFrameShown());
        // Held answers are released in both rounds, so nothing from this launch stays pending into
        // the next.
        server.clearFaults();
        server.releaseHeldAnswers();
        // The next launch starts from a fresh delegate and window.
        UIApplication::sharedApplication()->setDelegate(nullptr);
        // The old window is replaced by assigning a new one to the same member.
        delegate = std::make_shared<RecordingDelegate>();
        UIApplication::sharedApplication()->setDelegate(delegate);
        window = pxui::makeWindow();
        delegate->setWindow(window.get());
    }
}

// The launch work waits for the window's frame that shows the home page's answer: run at the
// next turn of the event loop after the answer, it could come before that frame and hold it up.
TEST_F(LaunchTest, LaunchWorkWaitsForTheFramePaintedAfterTheHomePagesAnswer)
{
    QObject owner;
    int paints = 0;
    int paintsAtAnswer = -1;
    int paintsAtWork = -1;
    // Counts the paints of the screen's viewport, where the frames are drawn.
    LaunchTestPaintCounter counter(window->screenView()->viewport(), &paints);
    NSNotificationCenter::defaultCenter()->addObserver(&owner, QString::fromLatin1(kPXHomePageAnsweredNotification),
                                                       [&](const NSNotification &) { paintsAtAnswer = paints; });
    launch();
    // The work queued here records the paint count at the time it runs.
    delegate->afterLaunchFrame([&] { paintsAtWork = paints; });
    ASSERT_TRUE(pxRunLoopUntil([&] { return paintsAtWork >= 0; }, AppDelegate::kLaunchWorkMaxWaitMs + 5000));
    ASSERT_GE(paintsAtAnswer, 0) << "the home page answered";
    // At least one frame was painted between the answer and the work.
    EXPECT_GT(paintsAtWork, paintsAtAnswer);
}

TEST_F(LaunchTest, LaunchByPushShowsTheRightAlertAndRoutesOnlyOnConfirm)
{
    struct Case {
        const char *gotoPage;
        const char *title;
        bool twoButtons;
    };
    QStringList routed;
    // Records each routed link with its page number instead of navigating.
    PXPushNotification::setLinkRouter([&](const QString &link, qint64 page, const QVariant &, const QString &) {
        routed.append(QStringLiteral("%1 %2").arg(link).arg(page));
    });
    // A link with a scheme gets a titled alert with two buttons; text with no scheme gets an alert
    // with no button to follow it.
    for (const Case &c : {Case{"product://product_id=1001", "朗阅网提示您", true}, Case{"no scheme here", nullptr, false}}) {
        SCOPED_TRACE(c.gotoPage);
        QVariantMap payload{{"aps", QVariantMap{{"alert", "到货了"}}}, {"goto_page", c.gotoPage}};
        // Badge 5 before each push; both cases must leave it at 0.
        UIApplication::sharedApplication()->setApplicationIconBadgeNumber(5);
        delegate->didReceiveRemoteNotification(UIApplication::sharedApplication(), payload);
        pxui::settle();
        PXAlertView *alert = PXAlertView::currentAlert();
        ASSERT_TRUE(alert);
        EXPECT_TRUE(pxui::findByText(alert, "到货了"));
        if (c.twoButtons) {
            EXPECT_EQ(alertTitle(), c.title);
            EXPECT_TRUE(pxui::findByText(alert, "去看看"));
            ASSERT_TRUE(pxui::findByText(alert, "取消"));
            // Cancel closes the alert and routes nothing.
            EXPECT_TRUE(pxui::tap(pxui::findByText(alert, "取消")));
            pxui::settle();
            EXPECT_EQ(PXAlertView::currentAlert(), nullptr);
            EXPECT_TRUE(routed.isEmpty()) << "cancel only closes the alert";

            // The same push again, this time confirmed.
            delegate->didReceiveRemoteNotification(UIApplication::sharedApplication(), payload);
            pxui::settle();
            ASSERT_TRUE(PXAlertView::currentAlert());
            EXPECT_TRUE(pxui::tap(pxui::findByText(PXAlertView::currentAlert(), "去看看")));
            pxui::settle();
            // The product link is routed with page number 1076.
            EXPECT_EQ(routed, QStringList{"product://product_id=1001 1076"});
        } else {
            EXPECT_EQ(pxui::findByText(alert, "去看看"), nullptr);
        }
        EXPECT_EQ(UIApplication::sharedApplication()->applicationIconBadgeNumber(), 0);
        closeAlerts();
    }
    PXPushNotification::setLinkRouter({});
}

TEST_F(LaunchTest, VersionAnswerOffersAnUpdateOnlyForANewerVersion)
{
    struct Case {
        const char *local;
        const char *server;
        bool offered;
    };
    // Versions compare part by part as numbers: 3.10.0 is newer than 3.9.9 and "4" is newer than
    // 3.4.6, while 3.4.6b is not newer than 3.4.6.
    const Case cases[] = {{"3.4.6", "3.5.0", true},  {"3.4.6", "3.4.6", false}, {"3.4.6", "3.4.5", false},
                          {"3.9.9", "3.10.0", true}, {"3.4.6", "4", true},       {"3.4.6", "3.4.6b", false}};
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.local << " vs " << c.server);
        defaults->setObject(c.local, "client_version");
        QList<bool> needUpdate;
        QObject owner;
        // Collects the value of each kNeedUpdate notification; an offer posts true once, and no
        // offer posts nothing.
        NSNotificationCenter::defaultCenter()->addObserver(&owner, "kNeedUpdate", [&](const NSNotification &n) {
            needUpdate.append(n.objectValue().toBool());
        });
        auto stamp = std::make_shared<PXTimestamp>();
        stamp->setVersion(c.server);
        stamp->setUpdateMsg("修复若干问题");
        delegate->timeStampDidLoad(stamp);
        pxui::settle();
        // The server's version and message are stored in every case, whether or not an update is
        // offered.
        EXPECT_EQ(defaults->stringForKey("new_client_version"), c.server);
        EXPECT_EQ(defaults->stringForKey("update_message"), "修复若干问题");
        EXPECT_EQ(alertTitle() == "版本更新", c.offered);
        EXPECT_EQ(needUpdate, c.offered ? QList<bool>{true} : QList<bool>{});
        if (c.offered) {
            PXAlertView *alert = PXAlertView::currentAlert();
            EXPECT_TRUE(pxui::findByText(alert, "修复若干问题"));
            EXPECT_TRUE(pxui::findByText(alert, "稍后再说"));
            ASSERT_TRUE(pxui::findByText(alert, "立即升级"));
            // Confirming opens the app_store_url setting made in SetUp.
            EXPECT_TRUE(pxui::tap(pxui::findByText(alert, "立即升级")));
            pxui::settle();
            ASSERT_FALSE(opened.isEmpty());
            EXPECT_EQ(opened.takeLast(), QUrl("https://store.example.test/app/id1"));
        }
        closeAlerts();
    }

    // A failed answer carries no version: both preferences go and nothing is offered.
    auto failed = std::make_shared<PXTimestamp>();
    // A failed stamp removes both stored values and shows no alert.
    failed->setHasError(true);
    delegate->timeStampDidLoad(failed);
    EXPECT_FALSE(defaults->objectForKey("new_client_version").isValid());
    EXPECT_FALSE(defaults->objectForKey("update_message").isValid());
    EXPECT_EQ(PXAlertView::currentAlert(), nullptr);
}

TEST_F(LaunchTest, ServerVersionDecidesTheOfferAtLaunchAndAForcedUpdateShowsItsOwnAlert)
{
    // A canned version answer of 3.5.0, newer than the local 3.4.5, so the launch's version check
    // offers the update.
    server.armFault(MallFault::answer(
        "get_timestamp", R"({"errorCode":0,"errorMsg":"","version":"3.5.0","updateMsg":"新版来了","timestamp":"1"})"));
    launch();
    ASSERT_TRUE(pxRunLoopUntil([] { return alertTitle() == "版本更新"; }, 5000));
    server.clearFaults();
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey("new_client_version"), "3.5.0");
    // Closing without confirming opens nothing, so the first opened URL below comes from the
    // forced update.
    closeAlerts();

    // Same version as ours (the sample answer): nothing on the next return to the foreground.
    const int before = server.requestCount("get_timestamp");
    // Back in the foreground the check runs again; with the fault cleared the server's own answer
    // carries 3.4.5.
    delegate->applicationWillEnterForeground(UIApplication::sharedApplication());
    ASSERT_TRUE(waitForRequest("get_timestamp", before + 1));
    ASSERT_TRUE(pxRunLoopUntil([] {
        return NSUserDefaults::standardUserDefaults()->stringForKey("new_client_version") == "3.4.5";
    }));
    pxui::settle();
    EXPECT_EQ(PXAlertView::currentAlert(), nullptr);

    // This fault makes the version check show the forced-update alert, which has its own title.
    server.armFault(MallFault::of(MallFault::Kind::Error99, "get_timestamp"));
    delegate->checkIfNoticeUpdate();
    ASSERT_TRUE(pxRunLoopUntil([] { return alertTitle() == "升级提示"; }, 5000));
    pxui::settle();
    PXAlertView *alert = PXAlertView::currentAlert();
    EXPECT_EQ(pxui::findByText(alert, "稍后再说"), nullptr) << "the forced update has one button only";
    ASSERT_TRUE(pxui::findByText(alert, "确定"));
    EXPECT_TRUE(pxui::tap(pxui::findByText(alert, "确定")));
    pxui::settle();
    // The forced update's only button also opens the store URL.
    EXPECT_EQ(opened.value(0), QUrl("https://store.example.test/app/id1"));
}

TEST_F(LaunchTest, ForegroundRefreshesVersionCartAndLogAndBackgroundStepsWriteTheAdFlag)
{
    launch();
    ASSERT_TRUE(waitForRequest("get_timestamp"));
    pxui::settle();
    // A usage entry for the foreground upload to send.
    UserOperateLog::AddUserOperate(1002, 9002);
    const int stamps = server.requestCount("get_timestamp");
    const int carts = server.requestCount("list_cart");
    int posted = 0;
    QObject owner;
    NSNotificationCenter::defaultCenter()->addObserver(&owner, "application will enter forgound",
                                                       [&](const NSNotification &) { ++posted; });
    UIApplication::sharedApplication()->setApplicationIconBadgeNumber(3);

    delegate->applicationWillEnterForeground(UIApplication::sharedApplication());
    // The foreground notification is posted synchronously, once.
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(UIApplication::sharedApplication()->applicationIconBadgeNumber(), 0);
    EXPECT_TRUE(waitForRequest("get_timestamp", stamps + 1));
    EXPECT_TRUE(waitForRequest("list_cart", carts + 1));
    EXPECT_TRUE(waitForRequest("parse_client_log"));
    // After a successful upload the stored usage log reads empty.
    EXPECT_TRUE(pxRunLoopUntil([] { return UserOperateLog::getUserLogData().isEmpty(); }))
        << "a good upload empties the log";
    // The start-up configuration is asked neither at launch nor on the return.
    pxui::settle(500);
    EXPECT_EQ(server.requestCount("get_config"), 0);

    using Step = void (AppDelegate::*)(UIApplication *);
    // Every one of these three background steps must overwrite the stored 7 with 0.
    const Step steps[] = {&AppDelegate::applicationWillResignActive, &AppDelegate::applicationDidEnterBackground,
                          &AppDelegate::applicationWillTerminate};
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    for (Step step : steps) {
        defaults->setObject(7, "shouldHideAd");
        (delegate.get()->*step)(UIApplication::sharedApplication());
        EXPECT_TRUE(defaults->objectForKey("shouldHideAd").isValid());
        EXPECT_EQ(defaults->integerForKey("shouldHideAd"), 0);
    }
}

TEST_F(LaunchTest, OldInstallationIsSignedOutAtLaunchInsteadOfCountingTheCart)
{
    QFile mark(Global::oldVersionMarkPath());
    // An empty file is enough as the mark.
    ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
    mark.close();
    launch();
    ASSERT_TRUE(pxRunLoopUntil([] { return !QFile::exists(Global::oldVersionMarkPath()); }, 5000));
    EXPECT_EQ(server.requestCount("logout_user"), 1);
    // With the mark present, the launch signs out instead of counting the cart.
    EXPECT_EQ(server.requestCount("list_cart"), 0);

    // Without the mark the launch's step counts the cart instead.
    delegate->checkOldVersionOrRefreshCart();
    EXPECT_TRUE(waitForRequest("list_cart"));
    EXPECT_EQ(server.requestCount("logout_user"), 1);
}

// The start-up configuration, when asked: its answer's "login_status" 0 signs a signed-in device
// out (customer id "0", token; the linked microblog accounts stay) and brings the tool bar back to
// the home page, keeping the server's switches; "jump_link_url" is routed for the first answer
// only. A later "1" does not sign in a device that holds no token. The launch itself asks nothing,
// so the switches keep their stored values and the session stays until then.
TEST_F(LaunchTest, StartUpConfigurationSignsOutOnStatusZeroAndRoutesItsLinkOnce)
{
    PXUserInfo *user = PXUserInfo::sharedUserInfo();
    // Signed in with a token, before the launch.
    user->setLoginState(QStringLiteral("1"));
    user->setCustId(QStringLiteral("3100"));
    user->setTokenId(QStringLiteral("dropped-token"));
    PXShareCenter::sharedCenter()->update([](PXShareCenter::Accounts &a) {
        a.sinaUid = QStringLiteral("1001");
        a.sinaAccessToken = QStringLiteral("sina-token");
    });
    const QString storeLink = QStringLiteral("https://itunes.apple.com/app/id42");
    // Status "0" signs out; the other fields are switches the answer carries, plus a link to
    // route.
    json::object answer{{"login_status", "0"},     {"umtrace", "1"},          {"voice_search", 0},
                        {"verify_by_paypassword", "1"}, {"h5_login_status", 1}, {"jump_link_url", storeLink.toStdString()}};
    server.registerAction(QStringLiteral("get_config"), true, [&answer](const MallRequest &) -> json::value { return answer; });

    // A stored switch value shows whether anything overwrote it at launch.
    user->setUmtraceSwitch(QStringLiteral("stored"));
    launch();
    ASSERT_TRUE(waitForRequest("get_timestamp"));
    pxui::settle(1000);
    // The launch asked no configuration, so the session and the stored switch stay as they were.
    EXPECT_EQ(server.requestCount("get_config"), 0);
    EXPECT_EQ(user->custId(), QStringLiteral("3100"));
    EXPECT_EQ(user->umtraceSwitch(), QStringLiteral("stored"));
    EXPECT_TRUE(opened.isEmpty());

    // Asks for the configuration explicitly; the sign-out shows as customer id "0".
    delegate->checkUserLoginStatus();
    ASSERT_TRUE(pxRunLoopUntil([&] { return user->custId() == QLatin1String("0"); }, 8000));
    EXPECT_EQ(server.requestCount("get_config"), 1);
    EXPECT_EQ(user->loginState(), QStringLiteral("0"));
    EXPECT_TRUE(user->tokenId().isEmpty());
    // The linked microblog account stays after the sign-out.
    EXPECT_EQ(PXShareCenter::sharedCenter()->sinaUid(), QStringLiteral("1001"));
    EXPECT_EQ(PXShareCenter::sharedCenter()->sinaAccessToken(), QStringLiteral("sina-token"));
    EXPECT_EQ(user->umtraceSwitch(), QStringLiteral("1"));
    EXPECT_EQ(user->voiceSearchSwitch(), QStringLiteral("0"));
    EXPECT_EQ(user->verifyPayPasswordSwitch(), QStringLiteral("1"));
    EXPECT_EQ(user->h5LoginStatus(), 1u);
    // The tool bar is back on the home page.
    EXPECT_EQ(delegate->mainViewCtrlor()->toolbarView()->lastAction(), ToolBarActionHome);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(storeLink)});

    // A later answer (signed in, another link, a new switch): the switch follows; the device
    // stays signed out and the link is not routed.
    answer["login_status"] = 1;
    answer["umtrace"] = "0";
    answer["jump_link_url"] = "https://itunes.apple.com/app/id43";
    delegate->checkUserLoginStatus();
    // The new switch shows the answer was handled; the state stays signed out and the first link
    // is the only one opened.
    ASSERT_TRUE(pxRunLoopUntil([&] { return user->umtraceSwitch() == QLatin1String("0"); }, 5000));
    pxui::settle();
    EXPECT_EQ(user->loginState(), QStringLiteral("0"));
    EXPECT_EQ(user->custId(), QStringLiteral("0"));
    EXPECT_EQ(opened, QList<QUrl>{QUrl(storeLink)});
}

// Only an explicit 0 (number or text) signs the device out and only an explicit 1 keeps the state;
// a text such as "abc", a huge, negative or fractional value is no verdict and changes nothing.
TEST_F(LaunchTest, StartUpConfigurationActsOnExplicitLoginStatusOnly)
{
    struct Case {
        const char *name;
        json::value status;
        bool signedOut;
    };
    // "huge" is the largest unsigned 64-bit value and "big" is 2^32, one past the 32-bit unsigned
    // range; neither counts as 0 or 1.
    const Case cases[] = {
        {"number 0", 0, true},
        {"text 0", "0", true},
        {"number 1", 1, false},
        {"text 1", "1", false},
        {"text abc", "abc", false},
        {"text 0abc", "0abc", false},
        {"empty text", "", false},
        {"huge", json::value(std::uint64_t(18446744073709551615ull)), false},
        {"big", json::value(std::int64_t(4294967296)), false},
        {"negative", -1, false},
        {"fraction", 0.5, false},
        {"bool false", false, false},
    };
    PXUserInfo *user = PXUserInfo::sharedUserInfo();
    // The answer object is captured by reference, so each round's edits change what the server
    // returns next.
    json::object answer{{"login_status", 0}, {"umtrace", "launch"}};
    server.registerAction(QStringLiteral("get_config"), true, [&answer](const MallRequest &) -> json::value { return answer; });
    launch();
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts signed in with a token, so only that round's status decides the
        // outcome.
        user->setLoginState(QStringLiteral("1"));
        user->setCustId(QStringLiteral("3100"));
        user->setTokenId(QStringLiteral("kept-token"));
        // Each answer carries a new switch value, so its arrival shows.
        const QString marker = QString::number(++round);
        answer["login_status"] = c.status;
        answer["umtrace"] = marker.toStdString();
        delegate->checkUserLoginStatus();
        // The waiting condition is the round's switch value, which tells this answer apart from
        // the earlier ones.
        ASSERT_TRUE(pxRunLoopUntil([&] { return user->umtraceSwitch() == marker; }, 5000));
        pxui::settle();
        EXPECT_EQ(user->loginState(), c.signedOut ? QStringLiteral("0") : QStringLiteral("1"));
        EXPECT_EQ(user->tokenId().isEmpty(), c.signedOut);
        EXPECT_EQ(user->custId(), c.signedOut ? QStringLiteral("0") : QStringLiteral("3100"));
    }
}

// The session a device holds was issued to its identifier. When the identifier store is damaged
// and the device gets a new identifier, the old token never goes out under the new one: the
// device signs out and the sign-in card asks the shopper in again.
TEST_F(LaunchTest, NewDeviceIdentifierFromADamagedStoreSignsTheOldSessionOut)
{
    // The earlier run: an identifier in the store and a signed-in shopper in the state file.
    PXDeviceIdentifierStore::clearCache();
    // Reading the identifier through the store puts one in it, as an earlier run would have.
    ASSERT_FALSE(PXDeviceIdentifierStore::identifierForDomain("com.mall.launch", "udid").isEmpty());
    PXUserInfo *user = PXUserInfo::sharedUserInfo();
    user->setLoginState(QStringLiteral("1"));
    user->setCustId(QStringLiteral("10001"));
    user->setTokenId(QStringLiteral("token-of-the-old-id"));
    // Saves the signed-in state, which the launch later reads back from the state file.
    user->saveUserInfo();
    // This run: the store is damaged and the identifier is read from it again.
    {
        QFile file(PXDeviceIdentifierStore::filePath());
        // The store file is truncated and overwritten with bytes that do not form a whole store.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("\x13<plist><dict><key>com.vantrel");
    }
    PXDeviceIdentifierStore::clearCache();
    // The cache, the stored UDID preference and the message center's copy are all cleared, so no
    // copy of the old identifier survives.
    NSUserDefaults::standardUserDefaults()->removeObjectForKey(QStringLiteral("UDID_KEY"));
    PXMessageCenter::sharedCenter()->setVariableUDID(QString());

    launch();
    // The token is already empty right after launch, before any request could carry it.
    EXPECT_TRUE(user->tokenId().isEmpty());
    ASSERT_TRUE(pxRunLoopUntil([&] { return user->loginState() == QLatin1String("0"); }, 8000));
    // The sign-in card shows, found in the window by its tag.
    ASSERT_TRUE(pxRunLoopUntil([&] { return window->viewWithTag(LoginModelView::kTag) != nullptr; }, 8000));
    EXPECT_EQ(user->custId(), QStringLiteral("0"));
    // Reloading the state file shows the token was cleared on disk, not only in memory.
    user->loadUserInfo();
    EXPECT_TRUE(user->tokenId().isEmpty());
    pxui::settle();
    // No request query holds the old token.
    for (const MallRequest &r : server.requests())
        EXPECT_FALSE(r.query.contains(QStringLiteral("token-of-the-old-id"))) << r.query.toStdString();
}
