/*
 * Implements the single application object. It is created on first request and keeps its windows
 * through guarded pointers, so destroyed windows drop out. It records every URL it is asked to
 * open before passing it to a hook or the desktop. It emits statusBarChanged only when a stored
 * status-bar value actually changes.
 */
#include "platform/uikit/UIApplication.h"

#include "platform/uikit/PXPlatformLanguage.h"
#include "platform/uikit/UIWindow.h"

#include <QCoreApplication>
#include <QDesktopServices>

UIApplication::UIApplication() = default;

UIApplication *UIApplication::sharedApplication()
{
    // A guarded pointer, not a plain static: once the Qt application object deletes its child, the
    // next call builds a fresh instance instead of returning a dangling one.
    static QPointer<UIApplication> app;
    if (!app) {
        app = new UIApplication;
        // Owned by the Qt application object, so it goes away before Qt shuts down.
        if (QCoreApplication::instance())
            app->setParent(QCoreApplication::instance());
        // Before the first window: the texts Qt draws itself come in the system's language.
        PXPlatformLanguage::installQtTranslations(QCoreApplication::instance());
    }
    return app;
}

UIWindow *UIApplication::keyWindow() const { return keyWindow_.data(); }

void UIApplication::setKeyWindow(UIWindow *w) { keyWindow_ = w; }

QList<UIWindow *> UIApplication::windows() const
{
    QList<UIWindow *> out;
    for (const auto &w : windows_)
        if (w)
            out.append(w.data());
    return out;
}

void UIApplication::registerWindow(UIWindow *w)
{
    // Entries for windows already destroyed are pruned here, so the list does not fill with dead
    // pointers; registering a window twice lists it twice.
    windows_.removeIf([](const QPointer<UIWindow> &p) { return !p; });
    windows_.append(w);
}

void UIApplication::unregisterWindow(UIWindow *w)
{
    windows_.removeIf([w](const QPointer<UIWindow> &p) { return !p || p == w; });
    if (keyWindow_ == w)
        keyWindow_ = nullptr;
}

bool UIApplication::canOpenURL(const QUrl &url) const
{
    const QString s = url.scheme().toLower();
    return s == "http" || s == "https";
}

bool UIApplication::openURL(const QUrl &url)
{
    opened_.append(url);
    // The hook sees every scheme, so tests can observe URLs that canOpenURL would reject.
    if (hook_)
        return hook_(url);
    if (!canOpenURL(url))
        return false;
    return QDesktopServices::openUrl(url);
}

void UIApplication::setStatusBarStyle(UIStatusBarStyle s, bool animated)
{
    Q_UNUSED(animated);
    if (statusBarStyle_ == s)
        return;
    statusBarStyle_ = s;
    emit statusBarChanged();
}

void UIApplication::setStatusBarHidden(bool h, bool animated)
{
    Q_UNUSED(animated);
    if (statusBarHidden_ == h)
        return;
    statusBarHidden_ = h;
    emit statusBarChanged();
}

void UIApplication::setNetworkActivityIndicatorVisible(bool v)
{
    if (networkActivity_ == v)
        return;
    networkActivity_ = v;
    emit statusBarChanged();
}
