#pragma once

#include "platform/uikit/UIWebViewEngine.h"

#include <QList>
#include <QObject>
#include <QUrl>

// A cookie of web pages: name, value, domain, path, expiry and flags.
using NSHTTPCookie = UIWebViewCookie;

// The cookies of web pages, one store per cookie profile of the web views (see
// UIWebViewCookieProfile): the shared store is the mall pages' one; checkout and pay pages have
// their own, so emptying it signs the shopper out of nothing else.
//
// The stores are the browser engine's own; using one loads the engine (like the first web view
// does). The engine reports its cookies asynchronously: cookies() is the list as last reported,
// and cookiesChanged tells when it changed. Main thread only.
class NSHTTPCookieStorage : public QObject
{
    Q_OBJECT
public:
    // The mall pages' store.
    static NSHTTPCookieStorage *sharedHTTPCookieStorage();
    static NSHTTPCookieStorage *storageForProfile(UIWebViewCookieProfile profile);

    UIWebViewCookieProfile profile() const { return profile_; }
    QList<NSHTTPCookie> cookies() const;
    // The cookies a request to `url` would carry (domain, path and the secure flag).
    QList<NSHTTPCookie> cookiesForURL(const QUrl &url) const;
    // Stores a cookie as if `origin` had set it.
    void setCookie(const NSHTTPCookie &cookie, const QUrl &origin);
    void deleteCookie(const NSHTTPCookie &cookie);
    // Deletes every cookie of the store, also those not reported yet.
    void deleteAllCookies();

signals:
    void cookiesChanged();

private:
    explicit NSHTTPCookieStorage(UIWebViewCookieProfile profile);
    UIWebViewCookieProfile profile_;
};
