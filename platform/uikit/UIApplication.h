#pragma once

#include "platform/uikit/UIGeometry.h"
#include "platform/uikit/UIResponder.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <memory>

class UIWindow;
class UIApplication;

// The application's delegate; every operation has a no-op default.
class UIApplicationDelegate
{
public:
    virtual ~UIApplicationDelegate() = default;
    virtual bool didFinishLaunchingWithOptions(UIApplication *, const QVariantMap &) { return true; }
    virtual void applicationWillResignActive(UIApplication *) {}
    virtual void applicationDidEnterBackground(UIApplication *) {}
    virtual void applicationWillEnterForeground(UIApplication *) {}
    virtual void applicationDidBecomeActive(UIApplication *) {}
    virtual void applicationWillTerminate(UIApplication *) {}
    // An URL handed to the app from outside (another app, a payment page).
    virtual bool openURL(UIApplication *, const QUrl &, const QString &sourceApplication) { Q_UNUSED(sourceApplication); return false; }
    virtual void didReceiveRemoteNotification(UIApplication *, const QVariantMap &) {}
    virtual void didRegisterForRemoteNotificationsWithDeviceToken(UIApplication *, const QByteArray &) {}
    virtual void didFailToRegisterForRemoteNotificationsWithError(UIApplication *, const QString &error) { Q_UNUSED(error); }
    virtual void applicationDidReceiveMemoryWarning(UIApplication *) {}
    virtual UIWindow *window() const { return nullptr; }
    virtual unsigned supportedInterfaceOrientationsForWindow(UIApplication *, UIWindow *)
    {
        return UIInterfaceOrientationMaskLandscape;
    }
};

// The application object: its delegate, its windows and the key window, URL opening (handed to
// the desktop for http and https only, every request recorded), the icon badge and the stored
// status bar's style, visibility and network-activity mark (drawn by the key window's UIStatusBar).
class UIApplication : public QObject, public UIResponder
{
    Q_OBJECT
public:
    static UIApplication *sharedApplication();

    UIApplicationDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(std::shared_ptr<UIApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

    UIWindow *keyWindow() const;
    void setKeyWindow(UIWindow *w);
    QList<UIWindow *> windows() const;

    // Returns true when the URL was handed on. Only http(s) goes to the desktop; every URL is
    // recorded and passed to the test hook when one is set.
    bool openURL(const QUrl &url);
    bool canOpenURL(const QUrl &url) const;
    QList<QUrl> openedURLs() const { return opened_; }
    void clearOpenedURLs() { opened_.clear(); }
    // When set, URLs go to the hook instead of the desktop (tests).
    void setOpenURLHook(std::function<bool(const QUrl &)> hook) { hook_ = std::move(hook); }

    int applicationIconBadgeNumber() const { return badge_; }
    void setApplicationIconBadgeNumber(int n) { badge_ = n; emit badgeChanged(n); }
    UIStatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(UIStatusBarStyle s, bool animated = false);
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool h, bool animated = false);
    bool isIdleTimerDisabled() const { return idleTimerDisabled_; }
    void setIdleTimerDisabled(bool d) { idleTimerDisabled_ = d; }
    bool isNetworkActivityIndicatorVisible() const { return networkActivity_; }
    void setNetworkActivityIndicatorVisible(bool v);
    UIInterfaceOrientation statusBarOrientation() const { return UIInterfaceOrientation::LandscapeLeft; }
    bool isIgnoringInteractionEvents() const { return ignoring_ > 0; }
    void beginIgnoringInteractionEvents() { ++ignoring_; }
    void endIgnoringInteractionEvents() { if (ignoring_ > 0) --ignoring_; }
    void registerForRemoteNotifications() { remoteRegistered_ = true; }
    bool isRegisteredForRemoteNotifications() const { return remoteRegistered_; }

    // Used by UIWindow.
    void registerWindow(UIWindow *w);
    void unregisterWindow(UIWindow *w);

signals:
    void badgeChanged(int badge);
    // The status bar's style, visibility or network-activity mark changed (UIStatusBar redraws).
    void statusBarChanged();

private:
    UIApplication();
    std::shared_ptr<UIApplicationDelegate> delegate_;
    QPointer<UIWindow> keyWindow_;
    QList<QPointer<UIWindow>> windows_;
    QList<QUrl> opened_;
    std::function<bool(const QUrl &)> hook_;
    int badge_ = 0;
    UIStatusBarStyle statusBarStyle_ = UIStatusBarStyle::Default;
    bool statusBarHidden_ = false;
    bool idleTimerDisabled_ = false;
    bool networkActivity_ = false;
    bool remoteRegistered_ = false;
    int ignoring_ = 0;
};
