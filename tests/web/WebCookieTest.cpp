/*
 * Checks that the mall and checkout web views keep apart cookie stores: a cookie set by a page in
 * one view is never seen by the other. The fixture adds a checkout-profile view beside the base
 * fixture's mall view. openIn loads a path and waits for it, and cookiesSeenBy loads the show page
 * to read the cookie text that view sends. The stores take in changes asynchronously, so each
 * check on a store polls until it holds or its time runs out.
 */
#include "WebTestSupport.h"

#include "platform/uikit/NSHTTPCookieStorage.h"

namespace {

// A mall web view and a checkout web view side by side.
class WebCookieTest : public WebTestCase
{
protected:
    void SetUp() override
    {
        WebTestCase::SetUp();
        checkout = new UIWebView(QRectF(0, 0, 400, 300));
        checkout->setCookieProfile(UIWebViewCookieProfile::Checkout);
        window->addSubview(checkout);
    }
    bool openIn(UIWebView *view, const QString &path)
    {
        view->loadRequest(NSURLRequest(QUrl(page(path))));
        // Waits both for loading to end and for the address to match, so a page that finished
        // earlier doesn't pass; it gives up after 15000 ms.
        return pxRunLoopUntil([&] { return !view->isLoading() && view->pageURL() == QUrl(page(path)); }, 15000);
    }
    QString cookiesSeenBy(UIWebView *view)
    {
        // A failed load gives "(not loaded)", which matches no expected cookie string, so the
        // check fails instead of reading an old page.
        if (!openIn(view, QStringLiteral("/h5/web/cookie/show")))
            return QStringLiteral("(not loaded)");
        return view->stringByEvaluatingJavaScriptFromString(QStringLiteral("document.getElementById('cookies').innerText"));
    }
    static QStringList names(const QList<NSHTTPCookie> &cookies)
    {
        QStringList out;
        for (const NSHTTPCookie &c : cookies)
            out << QString::fromUtf8(c.name);
        // Sorting makes the comparisons independent of the order the store returns its cookies in.
        out.sort();
        return out;
    }

    UIWebView *checkout = nullptr;
};

} // namespace

TEST_F(WebCookieTest, CheckoutCookiesLiveApartFromTheMallPages)
{
    NSHTTPCookieStorage *mallJar = NSHTTPCookieStorage::sharedHTTPCookieStorage();
    NSHTTPCookieStorage *payJar = NSHTTPCookieStorage::storageForProfile(UIWebViewCookieProfile::Checkout);
    // Every check below assumes two distinct stores.
    ASSERT_NE(mallJar, payJar);
    EXPECT_EQ(web->cookieProfile(), UIWebViewCookieProfile::Mall);

    ASSERT_TRUE(openIn(web, QStringLiteral("/h5/web/cookie/set?name=session&value=mall1")));
    ASSERT_TRUE(openIn(checkout, QStringLiteral("/h5/web/cookie/set?name=paytoken&value=pay2")));
    EXPECT_EQ(cookiesSeenBy(web), QStringLiteral("session=mall1"));
    EXPECT_EQ(cookiesSeenBy(checkout), QStringLiteral("paytoken=pay2"));

    // The stores report what the pages set.
    ASSERT_TRUE(pxRunLoopUntil([&] { return names(mallJar->cookies()) == QStringList{"session"}; }, 10000));
    ASSERT_TRUE(pxRunLoopUntil([&] { return names(payJar->cookies()) == QStringList{"paytoken"}; }, 10000));
    EXPECT_EQ(names(mallJar->cookiesForURL(QUrl(page(QStringLiteral("/h5/"))))), QStringList{"session"});
    // Cookies are kept by host: an address on another host gets none.
    EXPECT_TRUE(mallJar->cookiesForURL(QUrl(QStringLiteral("http://other.test/"))).isEmpty());

    // Emptying the checkout store keeps the shopper's mall cookies.
    payJar->deleteAllCookies();
    ASSERT_TRUE(pxRunLoopUntil([&] { return payJar->cookies().isEmpty(); }, 10000));
    EXPECT_EQ(cookiesSeenBy(checkout), QString());
    EXPECT_EQ(cookiesSeenBy(web), QStringLiteral("session=mall1"));

    // Cookies set and deleted through the store reach the pages.
    NSHTTPCookie added;
    added.name = "city";
    added.value = "beijing";
    // The domain is the test server's host, so the cookie is sent to its pages.
    added.domain = QUrl(page(QString())).host();
    added.path = QStringLiteral("/");
    mallJar->setCookie(added, QUrl(page(QStringLiteral("/"))));
    ASSERT_TRUE(pxRunLoopUntil([&] { return names(mallJar->cookies()).contains("city"); }, 10000));
    EXPECT_TRUE(cookiesSeenBy(web).contains(QStringLiteral("city=beijing")));
    // Deletes a cookie object taken from the store's own list instead of one built here.
    for (const NSHTTPCookie &c : mallJar->cookies())
        if (c.name == "session")
            mallJar->deleteCookie(c);
    ASSERT_TRUE(pxRunLoopUntil([&] { return names(mallJar->cookies()) == QStringList{"city"}; }, 10000));
    EXPECT_EQ(cookiesSeenBy(web), QStringLiteral("city=beijing"));
}
