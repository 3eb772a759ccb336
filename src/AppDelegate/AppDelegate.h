#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/OldService/PXService/PXForceUpdateHandler.h"
#include "platform/uikit/UIApplication.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <memory>

class MainViewController;
class UIWindow;
class UIViewController;
class PXReachability;
class PXPushNotification;
class PXUserLogUploader;
class PXTimestampService;
class PXTimestamp;
class PXConfigService;
class PXOutsideServices;

// The application's delegate: runs the launch sequence, keeps the network state, re-checks the
// version and uploads the usage log on every return to the foreground, and forwards push
// registration results to the push helper. Every other part of the application reaches the
// root screen through it.
//
// The launch steps are virtual so that a test can record their order; each default does the
// real work. The outside client libraries come from PXOutsideServices (platform/services),
// which tests replace with their own implementations.
class AppDelegate : public QObject, public UIApplicationDelegate, public PXForceUpdateHandler
{
    Q_OBJECT
public:
    // The launch options' key of the push payload that launched the application.
    static constexpr const char *kLaunchOptionsRemoteNotificationKey = "UIApplicationLaunchOptionsRemoteNotificationKey";

    AppDelegate();
    ~AppDelegate() override;

    // The launch as the program runs it, once, on the main thread after the application object
    // exists: the system font, a delegate installed on the application, the launch sequence,
    // the first activation, and the desktop's application states followed from then on. The
    // caller keeps the delegate until the event loop ends.
    static std::shared_ptr<AppDelegate> launchApplication();

    // The application's delegate when it is an AppDelegate; null otherwise (tests without one).
    static AppDelegate *sharedDelegate();

    // The root screen: set once at launch (or by a test that installs one without the launch).
    MainViewController *mainViewCtrlor() const;
    void setMainViewCtrlor(MainViewController *controller);
    UIWindow *window() const override;
    void setWindow(UIWindow *window);

    // The one push helper of the process; null before the launch made it.
    PXPushNotification *getPushNotification() const;

    // ---- application-delegate callbacks ----
    bool didFinishLaunchingWithOptions(UIApplication *application, const QVariantMap &launchOptions) override;
    void applicationWillResignActive(UIApplication *application) override;
    void applicationDidEnterBackground(UIApplication *application) override;
    void applicationWillEnterForeground(UIApplication *application) override;
    void applicationDidBecomeActive(UIApplication *application) override;
    void applicationWillTerminate(UIApplication *application) override;
    void applicationDidReceiveMemoryWarning(UIApplication *application) override;
    void didReceiveRemoteNotification(UIApplication *application, const QVariantMap &payload) override;
    void didRegisterForRemoteNotificationsWithDeviceToken(UIApplication *application, const QByteArray &token) override;
    void didFailToRegisterForRemoteNotificationsWithError(UIApplication *application, const QString &error) override;
    // All four orientations; the screens themselves allow landscape only.
    unsigned supportedInterfaceOrientationsForWindow(UIApplication *application, UIWindow *window) override;

    // The store page offered when the server forces an update (error 99 on "get_timestamp").
    void forceToUpdate() override;
    void jumpToAppstore();

    // ---- launch steps, in the order the launch runs them ----
    virtual void startObservingReachability();        // change notification, then the monitor
    virtual void initNetworkStatus();
    virtual void registerOutsideServices();           // microblog, then chat
    virtual void initializationForiPad();
    virtual void preparePushNotification(const QVariantMap &launchOptions);
    virtual void resetCartLoginToast();
    virtual void uploadUserActLog();
    virtual void buildWindow();
    virtual void checkAndGotoNotifiaction();
    virtual void checkOldVersionOrRefreshCart();
    virtual void checkIfNoticeUpdate();
    virtual void startStatistics();
    virtual void observePaymentResult();
    virtual void checkRegionUpdate();
    virtual void setLightStatusBar();

    // Launch work the first frame does not need (the usage-log upload, the cart count, the
    // version and region checks) waits until the home page has handled the answer to its first
    // request (shown or failed) and the window has painted the frame after it, so that the home
    // request has the network and the main thread to itself until its floors are on screen; at
    // the latest kLaunchWorkFrameMaxWaitMs after the answer when no frame comes, and
    // kLaunchWorkMaxWaitMs after the launch began when no answer comes. Outside a launch (a
    // return to the foreground, a step called on its own) the work runs at once.
    static constexpr int kLaunchWorkMaxWaitMs = 3000;
    static constexpr int kLaunchWorkFrameMaxWaitMs = 250;
    void afterLaunchFrame(std::function<void()> work);
    bool isLaunchFrameShown() const { return m_launchFrameShown; }

    // ---- steps and answers of their own ----
    void reachabilityChanged(PXReachability *monitor);
    void gotoNotification();
    void userDataUploadFinished(const PXModelPtr &model);
    void timeStampDidLoad(const PXModelPtr &model);
    // "get_config": the server's switches, and "login_status" 0 signs out a device whose session
    // the mall dropped. Nothing in the app sends it: the switches keep their stored or default
    // values, and a dropped session is met where a screen's answer says so.
    void checkUserLoginStatus();
    void checkUserLoginStatusResult(const PXModelPtr &model);
    QString applicationDocumentsDirectory() const;
    // The payment client library's result ("AliPaySDKResultCallback"), observed from launch on.
    void paymentResultReceived(const QVariantMap &result);

    // ---- open-URL and payment-result callbacks (AppDelegate+OpenURL.cpp) ----
    // An address in the application's own URL scheme handed over by another application, sorted
    // by the sender: payment and sign-in results go to their client libraries or sign-in screens;
    // any other sender's link is rebuilt into a push-like payload ("goto_page", "source") and
    // routed like a push, without an alert, marked as coming from another application (the
    // router lets a link that acts for the shopper wait for the shopper's confirmation).
    bool openURL(UIApplication *application, const QUrl &url, const QString &sourceApplication) override;
    // The same for the address as text: a link from another application is percent-encoded
    // after the scheme, which a parsed QUrl cannot hold as its host, so the text is the entry.
    bool openURLString(UIApplication *application, const QString &urlText, const QString &sourceApplication);
    // The older callback without a sender: the instant-messaging client library's answer.
    bool handleOpenURL(UIApplication *application, const QUrl &url);
    // The payment client's result dictionary ("resultStatus" 9000: paid).
    void AliPaySDKResult(const QVariantMap &result);
    void showAliPayResultWithResult(bool paid);
    // Reports a partner's union id ("app_arouse"); an empty id is not reported.
    void sendToServerUnionID(const QString &unionId);
    void overSendUnionID(const PXModelPtr &model);
    // Handles the dictionary under "msg_dic" of the user info like a received push.
    void receivedActionMenuPush(const QVariantMap &userInfo);
    // The payload a link from another application becomes, and its union id (null when none);
    // an empty map when the address is no longer than the own scheme prefix.
    static QVariantMap payloadForOpenedURL(const QString &absoluteURL, const QString &sourceApplication,
                                           QString *unionId = nullptr);

    // The version comparison of the update offer: "a.b.c" as a*10000 + b*100 + c, each part
    // read from its leading digits (none: 0); missing parts count as 0.
    static qint64 versionNumber(const QString &version);

    // The usage-log upload and the version request in flight (tests look at them).
    PXUserLogUploader *postUserService() const { return m_postUserService.get(); }
    PXTimestampService *timestampService() const { return m_timestampService.get(); }
    PXReachability *hostReach() const;

private:
    QPointer<QObject> m_main;      // the MainViewController
    QPointer<UIWindow> m_window;
    std::unique_ptr<UIWindow> m_ownedWindow;
    QPointer<PXReachability> m_hostReach;
    std::shared_ptr<PXPushNotification> m_pushNotification;
    std::unique_ptr<PXUserLogUploader> m_postUserService;
    std::shared_ptr<PXTimestampService> m_timestampService;
    std::shared_ptr<PXConfigService> m_configService;
    std::shared_ptr<PXConfigService> m_checkLoginStatusService;
    bool m_jumpLinkHandled = false;
    bool m_launchFrameShown = true;
    bool m_sessionOfReplacedDevice = false;
    QList<std::function<void()>> m_launchWork;

    void holdLaunchWork();
    // A damaged identifier store gives the device a new identifier: the session the state file
    // holds was issued to the old one. Its token is dropped before any request goes out, and
    // once the window is up the device signs out as a lost session does, with the sign-in card.
    void dropSessionOfReplacedDevice();
    void signInOnReplacedDevice();
    void requestTimestamp();
    void releaseLaunchWork();
    void releaseLaunchWorkAfterFrame();
};
