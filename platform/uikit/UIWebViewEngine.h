#pragma once

// The seam between UIWebView and the browser engine module (libpx_webengine.so, Qt WebEngine).
//
// The module is loaded on the first web view (or the first cookie operation), not at launch:
// Qt WebEngine costs tens of milliseconds and megabytes just by being linked, and most runs of
// the app reach the home page without a web page. Everything here is header-only so that the
// module and the platform library share no symbols other than these virtual tables.
//
// Main thread only, like every view.

#include "platform/uikit/NSURLRequest.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <memory>

class QWidget;

// The cookie stores of web pages. Mall pages share one; the checkout and pay pages keep theirs
// apart, so clearing checkout cookies never signs the shopper out of the other pages. The
// terms and web sign-in pages (Account) and the outside services' authorization pages
// (Authorization) keep theirs apart too.
enum class UIWebViewCookieProfile { Mall = 0, Checkout = 1, Account = 2, Authorization = 3 };
// How many profiles there are (the last one's value + 1).
inline constexpr int kUIWebViewCookieProfileCount = 4;

// How a navigation started, as the engine tells it.
enum class UIWebViewEngineNavigationKind { Link, Typed, Form, BackForward, Reload, Other, Redirect };

// One cookie of a profile's store.
struct UIWebViewCookie
{
    QByteArray name;
    QByteArray value;
    QString domain;
    QString path;
    QDateTime expires;   // invalid for a session cookie
    bool secure = false;
    bool httpOnly = false;
    friend bool operator==(const UIWebViewCookie &a, const UIWebViewCookie &b)
    {
        return a.name == b.name && a.domain == b.domain && a.path == b.path;
    }
};

// What the engine tells its web view.
class UIWebViewEngineClient
{
public:
    // A navigation of the page (any frame) is about to start: false refuses it. Called
    // synchronously from inside the engine.
    virtual bool engineShouldNavigate(const NSURLRequest &request, UIWebViewEngineNavigationKind kind, bool mainFrame) = 0;
    // A window the page opened, already allowed by engineShouldNavigate: load it in place.
    virtual void engineOpenInPlace(const NSURLRequest &request) = 0;
    virtual void engineLoadStarted(const QUrl &url) = 0;
    // ok false: errorCode / errorDomain / errorText say why (errorCode 0 when the load was
    // stopped or replaced rather than failed). url is the address the engine says it ends,
    // which can come after the next load has started.
    virtual void engineLoadFinished(const QUrl &url, bool ok, int errorCode, const QString &errorDomain, const QString &errorText) = 0;
    virtual void engineUrlChanged(const QUrl &url) = 0;
    // The page's alert() and confirm(); confirm answers whether the shopper accepted.
    virtual void engineScriptAlert(const QString &message) = 0;
    virtual bool engineScriptConfirm(const QString &message) = 0;
    virtual void engineContentsSizeChanged(const QSizeF &size) = 0;

protected:
    ~UIWebViewEngineClient() = default;
};

// One page of the engine, shown by one web view.
class UIWebViewEngine
{
public:
    virtual ~UIWebViewEngine() = default;
    // The engine's widget; the web view hosts it in a proxy item of its own.
    virtual QWidget *widget() const = 0;

    virtual void loadRequest(const NSURLRequest &request) = 0;
    // Data the app itself shows, with the base address its relative links resolve against.
    virtual void loadData(const QByteArray &data, const QString &mimeType, const QUrl &baseURL) = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual void reload() = 0;
    virtual void stop() = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual QUrl url() const = 0;
    // The addresses a step back / forward would show (empty when there is none).
    virtual QUrl backURL() const = 0;
    virtual QUrl forwardURL() const = 0;
    virtual QString title() const = 0;
    virtual QSizeF contentsSize() const = 0;
    virtual double zoomFactor() const = 0;
    virtual void setZoomFactor(double factor) = 0;
    // Runs script in the page's own world; `done` gets the result later (never synchronously),
    // and never after the engine is destroyed.
    virtual void runJavaScript(const QString &script, std::function<void(const QVariant &)> done) = 0;
    // Tells the engine where its widget now is on the desktop. The page's popups (select lists,
    // date and colour pickers, autofill) are placed from it, and the scene that hosts the widget
    // never says when it moves it. Cheap when the widget has not moved.
    virtual void placeOnScreen() = 0;
};

// The module's entry: makes pages and reaches the cookie stores.
class UIWebViewEngineModule
{
public:
    virtual ~UIWebViewEngineModule() = default;
    virtual std::unique_ptr<UIWebViewEngine> createEngine(UIWebViewEngineClient *client, UIWebViewCookieProfile profile) = 0;

    // The cookies of a store as last reported by the engine (opening the store on first use).
    virtual QList<UIWebViewCookie> cookies(UIWebViewCookieProfile profile) = 0;
    virtual void setCookie(UIWebViewCookieProfile profile, const UIWebViewCookie &cookie, const QUrl &origin) = 0;
    virtual void deleteCookie(UIWebViewCookieProfile profile, const UIWebViewCookie &cookie) = 0;
    virtual void deleteAllCookies(UIWebViewCookieProfile profile) = 0;
    // Called whenever a store's cookies changed.
    std::function<void(UIWebViewCookieProfile)> cookiesChanged;
};

// Raised with every change of the classes above: a module built against another version is
// refused instead of called through tables that do not match.
constexpr int kUIWebViewEngineInterfaceVersion = 5;

// What the platform hands the module when it loads it.
struct UIWebViewEngineSetup
{
    int interfaceVersion = kUIWebViewEngineInterfaceVersion;
    QString storageRoot;   // profiles keep their cookies and caches below this folder
    QString cacheRoot;
};

// The symbol the module exports.
extern "C" {
using UIWebViewEngineModuleEntry = UIWebViewEngineModule *(*)(const UIWebViewEngineSetup *setup);
}
#define PX_WEBENGINE_MODULE_ENTRY "pxWebEngineModuleCreate"
