/*
 * Keeps one lazily made store per cookie profile in a static table and forwards reads and writes
 * to the web-view engine module for that profile. Making a store installs the module's
 * cookiesChanged callback if none is set yet. That callback finds the changed profile's store and
 * re-emits its signal. cookiesForURL filters the engine's list by domain, secure flag and path.
 */
#include "platform/uikit/NSHTTPCookieStorage.h"

#include "platform/uikit/UIWebView.h"

#include <QCoreApplication>

namespace {

constexpr int kCookieProfileCount = kUIWebViewCookieProfileCount;

NSHTTPCookieStorage *&cookieStorageSlot(UIWebViewCookieProfile profile)
{
    // One slot per profile, indexed by the enum's integer value; a slot stays null until
    // storageForProfile fills it.
    static NSHTTPCookieStorage *stores[kCookieProfileCount] = {};
    return stores[int(profile)];
}

bool cookieDomainMatches(const QString &domain, const QString &host)
{
    // An empty domain matches nothing. A leading dot is dropped, then the host must equal the
    // domain or end in '.' plus it, ignoring case. So '.shop.com' matches 'shop.com' and
    // 'm.shop.com' but not 'myshop.com'.
    if (domain.isEmpty())
        return false;
    const QString d = domain.startsWith(QLatin1Char('.')) ? domain.mid(1) : domain;
    return host.compare(d, Qt::CaseInsensitive) == 0 || host.endsWith(QLatin1Char('.') + d, Qt::CaseInsensitive);
}

} // namespace

NSHTTPCookieStorage::NSHTTPCookieStorage(UIWebViewCookieProfile profile)
    : QObject(QCoreApplication::instance()), profile_(profile)
{
}

NSHTTPCookieStorage *NSHTTPCookieStorage::sharedHTTPCookieStorage()
{
    return storageForProfile(UIWebViewCookieProfile::Mall);
}

NSHTTPCookieStorage *NSHTTPCookieStorage::storageForProfile(UIWebViewCookieProfile profile)
{
    NSHTTPCookieStorage *&slot = cookieStorageSlot(profile);
    if (slot)
        return slot;
    // The slot is filled before the engine is touched, so the callback below can already find this
    // store if it fires.
    slot = new NSHTTPCookieStorage(profile);
    if (UIWebViewEngineModule *module = UIWebView::engineModule()) {
        if (!module->cookiesChanged) {
            // Only profiles whose store exists re-emit; changes to other profiles are dropped.
            module->cookiesChanged = [](UIWebViewCookieProfile changed) {
                if (NSHTTPCookieStorage *store = cookieStorageSlot(changed))
                    emit store->cookiesChanged();
            };
        }
        // Opens the store, so the engine starts reporting its cookies.
        module->cookies(profile);
    }
    return slot;
}

QList<NSHTTPCookie> NSHTTPCookieStorage::cookies() const
{
    UIWebViewEngineModule *module = UIWebView::engineModule();
    // Without an engine module the store reports no cookies, and the write calls below do nothing.
    return module ? module->cookies(profile_) : QList<NSHTTPCookie>();
}

QList<NSHTTPCookie> NSHTTPCookieStorage::cookiesForURL(const QUrl &url) const
{
    QList<NSHTTPCookie> out;
    // An empty URL path counts as '/'. The path test is a plain prefix, so a cookie path '/shop'
    // also matches '/shopping'.
    const QString path = url.path().isEmpty() ? QStringLiteral("/") : url.path();
    for (const NSHTTPCookie &c : cookies()) {
        if (!cookieDomainMatches(c.domain, url.host()) || (c.secure && url.scheme() != QLatin1String("https")))
            continue;
        if (!c.path.isEmpty() && !path.startsWith(c.path))
            continue;
        out.append(c);
    }
    return out;
}

void NSHTTPCookieStorage::setCookie(const NSHTTPCookie &cookie, const QUrl &origin)
{
    if (UIWebViewEngineModule *module = UIWebView::engineModule())
        module->setCookie(profile_, cookie, origin);
}

void NSHTTPCookieStorage::deleteCookie(const NSHTTPCookie &cookie)
{
    if (UIWebViewEngineModule *module = UIWebView::engineModule())
        module->deleteCookie(profile_, cookie);
}

void NSHTTPCookieStorage::deleteAllCookies()
{
    if (UIWebViewEngineModule *module = UIWebView::engineModule())
        module->deleteAllCookies(profile_);
}
