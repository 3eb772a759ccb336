/*
 * Runs the application's launch and life cycle. launchApplication starts background loading,
 * creates the delegate, calls didFinishLaunchingWithOptions and didBecomeActive once by hand, then
 * maps Qt's application-state changes onto the delegate's callbacks. The launch runs its steps in
 * a fixed order and passes the ones that can wait (usage upload, network backend, cart count,
 * region and version checks, the sign-in prompt) to afterLaunchFrame. That queue is held until the
 * home page has answered and its frame is painted, or a timeout expires. Service answers land in
 * timeStampDidLoad and checkUserLoginStatusResult, which write NSUserDefaults and the shared
 * PXUserInfo that the rest of the app reads.
 */
#include "AppDelegate/AppDelegate.h"

#include "Classes/Home/CMSLinkManager.h"
#include "Classes/Home/PXComponentView/PXComponentViewManager.h"
#include "Classes/Home/PXHomeVC.h"
#include "Classes/Main/Global.h"
#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXConfigService.h"
#include "Classes/Main/PXPadSplashView.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Main/ToolBarView.h"
#include "Classes/MyPelora/Address/PXAddressManager.h"
#include "Classes/Login/PXUserInfo.h"
#include "Common/PushNotification/PXPushNotification.h"
#include "Common/UserLog/PXUserLogUploader.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXEngine/OldService/PXTimestampService/PXTimestampService.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXLog.h"
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXReachability.h"
#include "platform/services/PXOutsideServices.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

namespace {
// Holds the code written by reachabilityChanged: 0 for none, 1 for Wi-Fi, 2 for cellular.
const QString kNetworkStatusKey = QStringLiteral("current_net_work_status");
const QString kCartLoginToastKey = QStringLiteral("cart login toast has showed");
const QString kShouldHideAdKey = QStringLiteral("shouldHideAd");
const QString kNewClientVersionKey = QStringLiteral("new_client_version");
const QString kUpdateMessageKey = QStringLiteral("update_message");

// Resets the hide-ad flag to 0 each time the application resigns, goes to the background or
// terminates.
void writeHideAd()
{
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    defaults->setInteger(0, kShouldHideAdKey);
    defaults->synchronize();
}

// The desktop's application states mapped onto the delegate's life-cycle callbacks.
void appDelegateFollowApplicationState(AppDelegate *delegate)
{
    // The previous state is kept on the heap so that the connected lambda can update it across
    // calls; it is freed when qApp is destroyed.
    auto *state = new Qt::ApplicationState(QGuiApplication::applicationState());
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, delegate, [delegate, state](Qt::ApplicationState now) {
        UIApplication *app = UIApplication::sharedApplication();
        const Qt::ApplicationState before = *state;
        *state = now;
        // A report of the state already held is ignored, which also covers a first report matching
        // the state read at connection time.
        if (before == now)
            return;
        // Hidden → Active calls willEnterForeground and then didBecomeActive, while Inactive →
        // Active calls only didBecomeActive. Active → Suspended calls willResignActive and then
        // didEnterBackground, while Active → Inactive calls only willResignActive.
        if (now == Qt::ApplicationActive) {
            if (before == Qt::ApplicationSuspended || before == Qt::ApplicationHidden)
                delegate->applicationWillEnterForeground(app);
            delegate->applicationDidBecomeActive(app);
        } else if (before == Qt::ApplicationActive) {
            delegate->applicationWillResignActive(app);
            if (now == Qt::ApplicationSuspended || now == Qt::ApplicationHidden)
                delegate->applicationDidEnterBackground(app);
        }
    });
    QObject::connect(qApp, &QObject::destroyed, [state] { delete state; });
}
} // namespace

AppDelegate::AppDelegate() = default;

// Removes every observer registration of this delegate and releases each service it still holds.
AppDelegate::~AppDelegate()
{
    NSNotificationCenter::defaultCenter()->removeObserver(this);
    if (m_timestampService)
        m_timestampService->releaseService();
    if (m_configService)
        m_configService->releaseService();
    if (m_checkLoginStatusService)
        m_checkLoginStatusService->releaseService();
}

std::shared_ptr<AppDelegate> AppDelegate::launchApplication()
{
    // The splash's picture is decoded on the pool while the launch builds the window. The first
    // frame shows the splash alone, so nothing else is decoded ahead: more pool threads would
    // only take cores from the launch.
    // The network client loads its TLS backend with its first request, even a plain HTTP one,
    // and that request is made on the main thread during the launch: loaded on the pool
    // instead, after the splash's picture (loaded at once, the two take longer each: both open
    // libraries), still long before the request.
    PXPadSplashView::startLoadingPicture([] { QSslConfiguration::defaultConfiguration(); });
    // The tool bar's pictures, which the first frame does not show but the floors' frame does,
    // decode in one more pool job meanwhile; the bar reads those not ready yet itself.
    UIImage::preloadNamedInOneJob(ToolBarView::pictureNames());
    // The network monitor's backend waits for the first frames (startObservingReachability).
    PXReachability::deferBackend();
    // Fonts are loaded before systemFontOfSize is asked for the application-wide 14-point font.
    UIFont::ensureLoaded();
    QApplication::setFont(UIFont::systemFontOfSize(14));
    auto delegate = std::make_shared<AppDelegate>();
    UIApplication *application = UIApplication::sharedApplication();
    application->setDelegate(delegate);
    // These two launch callbacks are called directly; state following is connected only
    // afterwards, and it starts from the state current at that moment.
    delegate->didFinishLaunchingWithOptions(application, {});
    delegate->applicationDidBecomeActive(application);
    appDelegateFollowApplicationState(delegate.get());
    return delegate;
}

AppDelegate *AppDelegate::sharedDelegate()
{
    // Returns null when the application has no delegate or its delegate is not an AppDelegate.
    return dynamic_cast<AppDelegate *>(UIApplication::sharedApplication()->delegate());
}

MainViewController *AppDelegate::mainViewCtrlor() const
{
    // Returns null once the root screen has been destroyed, because the guarded pointer clears.
    return qobject_cast<MainViewController *>(m_main.data());
}

void AppDelegate::setMainViewCtrlor(MainViewController *controller)
{
    m_main = controller;
    installPXTransferManager();
    // "cms://" and "kill://" links reach screens only through the root screen, so the CMS link
    // manager is in place from the moment there is one.
    CMSLinkManager::installAsCmsLinkHandler();
    // Alerts live in the root screen's view.
    QPointer<QObject> main = m_main;
    // The provider holds only a guarded pointer, so once the root screen is gone it returns null
    // instead of a dangling view.
    PXAlertView::setAlertHomeProvider([main]() -> UIView * {
        auto *root = qobject_cast<MainViewController *>(main.data());
        return root ? root->view() : nullptr;
    });
}

UIWindow *AppDelegate::window() const
{
    return m_window.data();
}

void AppDelegate::setWindow(UIWindow *window)
{
    m_window = window;
}

PXPushNotification *AppDelegate::getPushNotification() const
{
    return m_pushNotification.get();
}

PXReachability *AppDelegate::hostReach() const
{
    return m_hostReach.data();
}

// ---- the launch --------------------------------------------------------------------------------

bool AppDelegate::didFinishLaunchingWithOptions(UIApplication *, const QVariantMap &launchOptions)
{
    // holdLaunchWork must come first so that the later steps' afterLaunchFrame calls queue their
    // work instead of running it. buildWindow precedes the steps that show prompts or alerts, and
    // dropSessionOfReplacedDevice sets the flag that signInOnReplacedDevice reads.
    holdLaunchWork();
    dropSessionOfReplacedDevice();
    startObservingReachability();
    registerOutsideServices();
    initializationForiPad();
    preparePushNotification(launchOptions);
    resetCartLoginToast();
    uploadUserActLog();
    buildWindow();
    signInOnReplacedDevice();
    checkAndGotoNotifiaction();
    checkOldVersionOrRefreshCart();
    checkIfNoticeUpdate();
    startStatistics();
    observePaymentResult();
    checkRegionUpdate();
    setLightStatusBar();
    return true;
}

// Only when the identifier reports a replaced device and a token is present is the token cleared
// and saved; the flag then makes signInOnReplacedDevice ask for a sign-in after the first frame.
void AppDelegate::dropSessionOfReplacedDevice()
{
    bool replaced = false;
    Utilities::pxUniqueIdentifier(&replaced);
    PXUserInfo *user = PXUserInfo::sharedUserInfo();
    if (!replaced || user->tokenId().isEmpty())
        return;
    user->setTokenId(QString());
    user->saveUserInfo();
    m_sessionOfReplacedDevice = true;
}

void AppDelegate::signInOnReplacedDevice()
{
    // The flag is cleared so that a later call does not ask again.
    if (!m_sessionOfReplacedDevice)
        return;
    m_sessionOfReplacedDevice = false;
    afterLaunchFrame([] { PXUIUtils::signInAgain(ToolBarActionHome); });
}

void AppDelegate::holdLaunchWork()
{
    // Holds only while work is released, so calling it twice does not register a second observer
    // or timer. Whichever comes first releases the queue: the home page's answer (after its frame)
    // or the kLaunchWorkMaxWaitMs timeout.
    if (!m_launchFrameShown)
        return;
    m_launchFrameShown = false;
    const QString answered = QString::fromLatin1(kPXHomePageAnsweredNotification);
    NSNotificationCenter::defaultCenter()->addObserver(this, answered,
                                                       [this](const NSNotification &) { releaseLaunchWorkAfterFrame(); });
    QTimer::singleShot(kLaunchWorkMaxWaitMs, this, [this] { releaseLaunchWork(); });
}

void AppDelegate::releaseLaunchWorkAfterFrame()
{
    // The answer's floors are painted in the window's next frame; the work waits until that
    // frame is done, not just for the next turn of the event loop, which may come before it.
    // A window that paints nothing (hidden, minimised) lets the work go a little later.
    PXScreenView *screen = m_window && m_window->hasScreenView() ? m_window->screenView() : nullptr;
    // When there is no screen view, or it is not visible, no frame will come, so the work is
    // released on the next turn of the event loop.
    if (!screen || !screen->isVisible()) {
        QTimer::singleShot(0, this, [this] { releaseLaunchWork(); });
        return;
    }
    // Whichever comes first, the painted frame or the kLaunchWorkFrameMaxWaitMs timeout, releases
    // the work; the later call finds the flag set and returns.
    screen->afterNextFrame(this, [this] { releaseLaunchWork(); });
    QTimer::singleShot(kLaunchWorkFrameMaxWaitMs, this, [this] { releaseLaunchWork(); });
}

void AppDelegate::releaseLaunchWork()
{
    // Makes release idempotent across the notification path and both timeouts.
    if (m_launchFrameShown)
        return;
    m_launchFrameShown = true;
    NSNotificationCenter::defaultCenter()->removeObserver(this, QString::fromLatin1(kPXHomePageAnsweredNotification));
    // The queue is swapped out before it runs and the flag is already set, so a step that calls
    // afterLaunchFrame runs its work at once and no entry runs twice.
    const QList<std::function<void()>> work = std::exchange(m_launchWork, {});
    for (const std::function<void()> &step : work)
        step();
}

void AppDelegate::afterLaunchFrame(std::function<void()> work)
{
    if (m_launchFrameShown)
        work();
    else
        m_launchWork.append(std::move(work));
}

void AppDelegate::startObservingReachability()
{
    PXReachability *monitor = PXReachability::shared();
    // Connects only when the monitor changes, so repeated calls do not stack connections.
    if (m_hostReach != monitor) {
        connect(monitor, &PXReachability::changed, this, [this, monitor](int) { reachabilityChanged(monitor); });
        m_hostReach = monitor;
    }
    initNetworkStatus();
    // Until its backend is loaded the monitor reports "reachable"; what it reports then is
    // written through reachabilityChanged.
    QPointer<PXReachability> deferred(monitor);
    // The guarded pointer skips starting the backend if the monitor is deleted before the frame.
    afterLaunchFrame([deferred] {
        if (deferred)
            deferred->startBackend();
    });
}

void AppDelegate::initNetworkStatus()
{
    reachabilityChanged(m_hostReach ? m_hostReach.data() : PXReachability::shared());
}

void AppDelegate::reachabilityChanged(PXReachability *monitor)
{
    if (!monitor)
        return;
    // The stored codes are the mall client's own (0 none, 1 Wi-Fi, 2 cellular), not the
    // monitor's enum order.
    int code = 0;
    // The switch has no default, so a status outside these three stores 0.
    switch (monitor->status()) {
    case PXReachability::ReachableViaWiFi: code = 1; break;
    case PXReachability::ReachableViaWWAN: code = 2; break;
    case PXReachability::NotReachable: code = 0; break;
    }
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    defaults->setInteger(code, kNetworkStatusKey);
    defaults->synchronize();
}

void AppDelegate::registerOutsideServices()
{
    PXOutsideServices::microblog()->registerApp(PXOutsideServices::microblogAppKey());
    PXOutsideServices::chat()->registerApp(PXOutsideServices::chatAppId());
}

void AppDelegate::initializationForiPad()
{
    Utilities::initializationForiPad();
}

void AppDelegate::preparePushNotification(const QVariantMap &launchOptions)
{
    // The push object is created once and reused; a launch without a remote-notification option
    // sets an empty payload.
    if (!m_pushNotification)
        m_pushNotification = std::make_shared<PXPushNotification>();
    m_pushNotification->setRemoteNotificationDict(
        launchOptions.value(QString::fromLatin1(kLaunchOptionsRemoteNotificationKey)).toMap());
    m_pushNotification->registerForRemoteNotification();
}

void AppDelegate::resetCartLoginToast()
{
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool(false, kCartLoginToastKey);
    defaults->synchronize();
}

void AppDelegate::uploadUserActLog()
{
    // The uploader is created once, but each call (at launch and on every return to the
    // foreground) queues another upload.
    if (!m_postUserService) {
        m_postUserService = std::make_unique<PXUserLogUploader>();
        m_postUserService->setFinished([](bool ok) {
            PXLOG(ok ? QStringLiteral("usage log uploaded") : QStringLiteral("usage log upload failed; kept for the next one"));
        });
    }
    afterLaunchFrame([this] { m_postUserService->uploadUserLog(); });
}

void AppDelegate::buildWindow()
{
    // A window is created and owned here only when none has been set.
    if (!m_window) {
        m_ownedWindow = std::make_unique<UIWindow>(UIScreen::mainScreen()->bounds());
        m_window = m_ownedWindow.get();
    }
    // setMainViewCtrlor runs before the window gets its root, so the CMS link handler and the
    // alerts' home view exist by the time anything is shown.
    auto *main = new MainViewController;
    setMainViewCtrlor(main);
    auto *nav = new UINavigationController(main);
    nav->view()->setBackgroundColor(Qt::transparent);
    nav->setNavigationBarHidden(true);
    m_window->setRootViewController(nav);
    m_window->makeKeyAndVisible();
}

void AppDelegate::checkAndGotoNotifiaction()
{
    PXPushNotification *push = m_pushNotification.get();
    if (!push)
        return;
    // Without a routable notification it calls showRemoteNotificaiton. Otherwise it asks the
    // shopper, using the alert text from the payload's "aps" map, or from the top level when there
    // is no "aps".
    if (!push->checkNotification()) {
        push->showRemoteNotificaiton();
        return;
    }
    const QVariantMap payload = push->remoteNotificationDict();
    const QVariantMap aps = payload.contains(QStringLiteral("aps")) ? payload.value(QStringLiteral("aps")).toMap() : payload;
    const QString alert = aps.value(QStringLiteral("alert")).toString();
    // Through the guarded pointer, tapping the button after the delegate is gone does nothing.
    QPointer<AppDelegate> self(this);
    PXAlertView::callAlert(QStringLiteral("朗阅网提示您"), alert, this, QStringLiteral("去看看"),
                           [self] {
                               if (self)
                                   self->gotoNotification();
                           },
                           QStringLiteral("取消"), nullptr);
    UIApplication::sharedApplication()->setApplicationIconBadgeNumber(0);
}

void AppDelegate::gotoNotification()
{
    if (m_pushNotification)
        m_pushNotification->gotoViewController();
}

void AppDelegate::checkOldVersionOrRefreshCart()
{
    Global *global = Global::sharedGlobal();
    // A client upgraded from the old version is signed out and synchronised instead of refreshing
    // the cart count.
    if (global->checkIfUpdatedFromOldVersion())
        global->logOutUserAndSyncTheOldVersion();
    else
        afterLaunchFrame([] { Global::sharedGlobal()->refreshToolbarCartListCount(); });
}

void AppDelegate::startStatistics()
{
    PXStatisticsClient *stats = PXOutsideServices::statistics();
    stats->setCrashReportEnabled(true);
    stats->startWithAppkey(PXOutsideServices::statisticsAppKey(), PXOutsideServices::statisticsReportPolicy(),
                           PXOutsideServices::statisticsChannel());
}

void AppDelegate::observePaymentResult()
{
    // The payment result is handled by the open-URL half of the delegate; registering here keeps
    // it observed from launch on.
    NSNotificationCenter *center = NSNotificationCenter::defaultCenter();
    center->removeObserver(this, QString::fromLatin1(PXPaymentClient::kResultNotification));
    center->addObserver(this, QString::fromLatin1(PXPaymentClient::kResultNotification),
                        [this](const NSNotification &note) { paymentResultReceived(note.userInfo()); });
}

void AppDelegate::checkRegionUpdate()
{
    afterLaunchFrame([] { PXAddressManager::sharedManger()->checkUpdate(); });
}

void AppDelegate::setLightStatusBar()
{
    UIApplication::sharedApplication()->setStatusBarStyle(UIStatusBarStyle::LightContent);
}

// ---- life cycle --------------------------------------------------------------------------------

void AppDelegate::applicationWillResignActive(UIApplication *) { writeHideAd(); }
void AppDelegate::applicationDidEnterBackground(UIApplication *) { writeHideAd(); }
void AppDelegate::applicationWillTerminate(UIApplication *) { writeHideAd(); }

void AppDelegate::applicationWillEnterForeground(UIApplication *application)
{
    checkIfNoticeUpdate();
    Global::sharedGlobal()->refreshToolbarCartListCount();
    uploadUserActLog();
    (application ? application : UIApplication::sharedApplication())->setApplicationIconBadgeNumber(0);
    NSNotificationCenter::defaultCenter()->postNotificationName(QStringLiteral("application will enter forgound"));
}

void AppDelegate::applicationDidBecomeActive(UIApplication *application)
{
    (application ? application : UIApplication::sharedApplication())->setApplicationIconBadgeNumber(0);
    NSNotificationCenter::defaultCenter()->postNotificationName(QStringLiteral("refreshThirdLoginView"));
}

// On a memory warning, PXComponentViewManager::defaultManager()->drain() is called.
void AppDelegate::applicationDidReceiveMemoryWarning(UIApplication *)
{
    PXComponentViewManager::defaultManager()->drain();
}

void AppDelegate::didReceiveRemoteNotification(UIApplication *, const QVariantMap &payload)
{
    // A push arriving before the launch prepared the push object creates one here.
    if (!m_pushNotification)
        m_pushNotification = std::make_shared<PXPushNotification>();
    m_pushNotification->setRemoteNotificationDict(payload);
    checkAndGotoNotifiaction();
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(UIApplication *, const QByteArray &token)
{
    if (m_pushNotification)
        m_pushNotification->registerForRemoteNotificationsWithDeviceToken(token);
}

void AppDelegate::didFailToRegisterForRemoteNotificationsWithError(UIApplication *, const QString &error)
{
    if (m_pushNotification)
        m_pushNotification->failToRegisterForRemoteNotificationsWithError(error);
}

unsigned AppDelegate::supportedInterfaceOrientationsForWindow(UIApplication *, UIWindow *)
{
    return 30u;  // portrait, upside down and both landscapes
}

// ---- usage log ---------------------------------------------------------------------------------

void AppDelegate::userDataUploadFinished(const PXModelPtr &model)
{
    // The uploader removes exactly the sent events on a good answer; this only reports.
    if (model)
        PXLOG(QStringLiteral("usage log answer: %1").arg(model->hasError() ? model->errorMsg() : QStringLiteral("ok")));
}

// ---- version check ----------------------------------------------------------------------------

qint64 AppDelegate::versionNumber(const QString &version)
{
    // Takes the leading digits of the first three dot-separated parts, at most 9 digits each so
    // toLongLong fits, and combines them in base 100. For example, "3.2.10" gives (3·100 + 2)·100
    // + 10 = 30210, and "3.10b" gives 31000. Parts that are missing or have no leading digits
    // count as 0.
    const QStringList parts = version.split(QLatin1Char('.'));
    static const QRegularExpression leadingDigits(QStringLiteral("^\\d+"));
    qint64 number = 0;
    for (int i = 0; i < 3; ++i) {
        qint64 part = 0;
        if (i < parts.size()) {
            const QRegularExpressionMatch m = leadingDigits.match(parts.at(i));
            if (m.hasMatch())
                part = m.captured(0).left(9).toLongLong();
        }
        number = number * 100 + part;
    }
    return number;
}

void AppDelegate::checkIfNoticeUpdate()
{
    afterLaunchFrame([this] { requestTimestamp(); });
}

void AppDelegate::requestTimestamp()
{
    // Any earlier request's service is released before a new one replaces it.
    if (m_timestampService) {
        m_timestampService->releaseService();
        m_timestampService.reset();
    }
    m_timestampService = std::make_shared<PXTimestampService>(this, &AppDelegate::timeStampDidLoad);
    m_timestampService->getTimestampForLauch();
}

void AppDelegate::timeStampDidLoad(const PXModelPtr &model)
{
    auto stamp = std::dynamic_pointer_cast<PXTimestamp>(model);
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    const QString version = stamp ? stamp->version() : QString();
    const QString updateMsg = stamp ? stamp->updateMsg() : QString();
    // A null value (no timestamp, or the field absent) removes the stored key; an empty value is
    // stored as it is.
    if (version.isNull())
        defaults->removeObjectForKey(kNewClientVersionKey);
    else
        defaults->setObject(version, kNewClientVersionKey);
    if (updateMsg.isNull())
        defaults->removeObjectForKey(kUpdateMessageKey);
    else
        defaults->setObject(updateMsg, kUpdateMessageKey);
    defaults->synchronize();

    // Without a server version there is nothing to compare and no alert.
    if (version.isEmpty())
        return;
    // A missing local "client_version" scores 0, so any numbered server version counts as newer.
    const QString local = defaults->stringForKey(QStringLiteral("client_version"));
    if (versionNumber(version) <= versionNumber(local))
        return;
    QPointer<AppDelegate> self(this);
    PXAlertView::callAlert(QStringLiteral("版本更新"), updateMsg, 0, this, QStringLiteral("立即升级"),
                           [self] {
                               if (self)
                                   self->jumpToAppstore();
                           },
                           QStringLiteral("稍后再说"), nullptr);
    PXUIUtils::setNeedUpdate(true);
}

void AppDelegate::forceToUpdate()
{
    QPointer<AppDelegate> self(this);
    PXAlertView::callAlert(QStringLiteral("升级提示"),
                           QStringLiteral("请点击确定按钮，成功更新程序后，即可享受更全面更低价的实惠哦~"), this,
                           QStringLiteral("确定"), [self] {
                               if (self)
                                   self->jumpToAppstore();
                           });
}

void AppDelegate::jumpToAppstore()
{
    const QUrl url(PXOutsideServices::appStoreURL());
    UIApplication *app = UIApplication::sharedApplication();
    if (url.isValid() && app->canOpenURL(url))
        app->openURL(url);
}

// ---- start-up configuration -------------------------------------------------------------------

void AppDelegate::checkUserLoginStatus()
{
    if (!m_checkLoginStatusService)
        m_checkLoginStatusService = std::make_shared<PXConfigService>(this, &AppDelegate::checkUserLoginStatusResult);
    // The service is created once, and every call sends a new config request with it.
    m_checkLoginStatusService->getConfig();
}

namespace {
// The mall's verdict on the device's session: 0 (signed out) or 1 (signed in), as a number or
// its text; anything else (other numbers, other texts, fractions) is no verdict and gives -1, so
// a damaged answer neither signs the shopper out nor stores a state the app does not know.
int appDelegateExplicitLoginStatus(const PXJson &value)
{
    if (value.isInteger()) {
        const qint64 n = value.toInt64();
        // Both the signed and the unsigned reading must be 0 or 1; any other integer gives -1.
        return (value.toUInt64() <= 1 && (n == 0 || n == 1)) ? int(n) : -1;
    }
    if (value.isString()) {
        const QString text = value.stringValue();
        if (text == QLatin1String("0"))
            return 0;
        if (text == QLatin1String("1"))
            return 1;
    }
    return -1;
}
} // namespace

void AppDelegate::checkUserLoginStatusResult(const PXModelPtr &model)
{
    if (!model || model->hasError())
        return;
    const PXJson &dict = model->dictOriginalData();
    PXUserInfo *user = PXUserInfo::sharedUserInfo();
    const PXJson loginStatus = dict[QStringLiteral("login_status")];
    // When login_status is absent or null, neither the session nor the switches are touched, and
    // only the jump link below is handled.
    if (!loginStatus.isAbsent() && !loginStatus.isNull()) {
        const int status = appDelegateExplicitLoginStatus(loginStatus);
        // A status of -1 changes neither the login state nor the customer id, but still updates
        // the switches below.
        if (status == 0) {
            // The mall no longer knows the session the device holds: the device's whole sign-out
            // (token, badge; the home page shows), once. The linked microblog accounts stay.
            PXUIUtils::signOutLostSession();
            user->setLoginState(QStringLiteral("0"));
            user->setCustId(QStringLiteral("0"));
        } else if (status == 1 && !user->tokenId().isEmpty()) {
            // Only a sign-in gives the device an identity: a device without a token stays out.
            user->setLoginState(QStringLiteral("1"));
        }
        user->setUmtraceSwitch(dict[QStringLiteral("umtrace")].stringValue());
        user->setVoiceSearchSwitch(dict[QStringLiteral("voice_search")].stringValue());
        user->setVerifyPayPasswordSwitch(dict[QStringLiteral("verify_by_paypassword")].stringValue());
        user->setH5LoginStatus(quint64(dict[QStringLiteral("h5_login_status")].integerValue()));
        user->saveUserInfo();
        NSNotificationCenter::defaultCenter()->postNotificationName(QStringLiteral("addPXReaderAd"));
    }
    // The jump link is taken from the first answer without an error only, even when that answer's
    // link is empty.
    if (!m_jumpLinkHandled) {
        m_jumpLinkHandled = true;
        const QString link = dict[QStringLiteral("jump_link_url")].stringValue();
        if (!link.isEmpty())
            PXUIUtils::actionForLinkURL(link);
    }
}

void AppDelegate::paymentResultReceived(const QVariantMap &result)
{
    AliPaySDKResult(result);
}

QString AppDelegate::applicationDocumentsDirectory() const
{
    // The documents directory is returned as a file URL string, not a plain path.
    return QUrl::fromLocalFile(PXPaths::documentsDirectory()).toString();
}
