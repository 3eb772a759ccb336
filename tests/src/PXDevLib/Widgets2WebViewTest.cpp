#include "PXDevLib/PXUILib/PXWebView/PXWebView.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIApplication.h"

#include <QTimer>

namespace {

// Serves two small pages from memory, each after a short delay.
struct FakeLoader : UIWebViewLoader {
    QList<QUrl> *requested;
    // next yields increasing load ids from 1. cancel does nothing, so every started load
    // completes.
    quint64 next = 1;
    explicit FakeLoader(QList<QUrl> *r) : requested(r) {}
    quint64 load(const NSURLRequest &request, Completion done) override
    {
        requested->append(request.URL());
        UIWebViewResponse resp;
        resp.url = request.URL();
        resp.statusCode = 200;
        resp.mimeType = "text/html";
        resp.textEncodingName = "utf-8";
        resp.data = "<html><body><a href=\"http://m.example.com/two\">next</a></body></html>";
        // done and the response are captured by value so the reply outlives this call.
        QTimer::singleShot(20, [done, resp] { done(resp); });
        return next++;
    }
    void cancel(quint64) override {}
};

struct States : QObject, PXWebViewDelegate {
    QList<QPair<bool, bool>> calls;
    // Records every (back, forward) pair the delegate is told, in order.
    void loadStateOfGoBack(bool b, bool f) override { calls.append({b, f}); }
};

} // namespace

TEST(Widgets2WebView, SchemeSpinnerAndNavigationStates)
{
    QList<QUrl> requested;
    PXWebView web(QRectF(0, 0, 400, 300));
    web.webView()->setLoader(std::make_unique<FakeLoader>(&requested));
    States states;
    web.setDelegate(&states);
    // A 25-point spinner centred in 400x300: (400 − 25) / 2 = 187.5 and (300 − 25) / 2 = 137.5.
    EXPECT_EQ(web.waitSpinner()->frame(), QRectF(187.5, 137.5, 25, 25));

    // An empty URL requests nothing.
    web.showWebforURL("");
    EXPECT_TRUE(requested.isEmpty());
    web.showWebforURL("m.example.com/one");
    EXPECT_EQ(web.webShowURL(), "http://m.example.com/one");
    ASSERT_EQ(requested.size(), 1);
    EXPECT_EQ(requested[0], QUrl("http://m.example.com/one"));
    EXPECT_TRUE(web.waitSpinner()->isAnimating());
    EXPECT_TRUE(UIApplication::sharedApplication()->isNetworkActivityIndicatorVisible());
    ASSERT_TRUE(pxRunLoopUntil([&] { return !web.webView()->isLoading(); }));
    EXPECT_FALSE(web.waitSpinner()->isAnimating());
    EXPECT_FALSE(UIApplication::sharedApplication()->isNetworkActivityIndicatorVisible());
    ASSERT_FALSE(states.calls.isEmpty());
    // After the first page there is no history, so back and forward are both off.
    EXPECT_EQ(states.calls.last(), qMakePair(false, false));

    states.calls.clear();
    // After the link, back is possible and forward is not, both when the load begins and when it
    // ends.
    web.webView()->followLink({"http://m.example.com/two", QRectF(), -1});
    ASSERT_FALSE(states.calls.isEmpty());
    EXPECT_EQ(states.calls.first(), qMakePair(true, false));  // told before the load starts
    ASSERT_TRUE(pxRunLoopUntil([&] { return !web.webView()->isLoading(); }));
    EXPECT_EQ(states.calls.last(), qMakePair(true, false));

    const int loads = int(requested.size());
    web.showWebforURL("https://m.example.com/x?from=http://a");  // unchanged
    EXPECT_EQ(requested.last(), QUrl("https://m.example.com/x?from=http://a"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return !web.webView()->isLoading(); }));
    // a local file that mentions http:// is not read
    web.showWebforURL("file:///etc/passwd?http://x");
    EXPECT_EQ(web.webShowURL(), "file:///etc/passwd?http://x");
    EXPECT_EQ(int(requested.size()), loads + 1);
}

TEST(Widgets2WebView, HtmlAndClose)
{
    QList<QUrl> requested;
    PXWebView web(QRectF(0, 0, 400, 300));
    web.webView()->setLoader(std::make_unique<FakeLoader>(&requested));
    // HTML strings load without any loader request; requested is still empty at the end.
    web.showWebforHtmlString("<p>hello</p>");
    ASSERT_TRUE(pxRunLoopUntil([&] { return !web.webView()->isLoading(); }));
    const int before = web.drawCount();
    web.showWebforHtmlString("");  // keeps the page
    Q_UNUSED(before);
    web.closeWeb();
    ASSERT_TRUE(pxRunLoopUntil([&] { return !web.webView()->isLoading(); }));
    EXPECT_FALSE(web.waitSpinner()->isAnimating());
    EXPECT_FALSE(UIApplication::sharedApplication()->isNetworkActivityIndicatorVisible());
    EXPECT_TRUE(requested.isEmpty());

    // The inner web view takes the new size at origin 0,0, and the spinner is re-centred: (200 −
    // 25) / 2 = 87.5 and (100 − 25) / 2 = 37.5.
    web.changeFrameByRect(QRectF(10, 10, 200, 100));
    EXPECT_EQ(web.webView()->frame(), QRectF(0, 0, 200, 100));
    EXPECT_EQ(web.waitSpinner()->frame(), QRectF(87.5, 37.5, 25, 25));
}

TEST(Widgets2WebView, ControllerShowsUrlBeforeHtml)
{
    QList<QUrl> requested;
    // The factory makes the controller's own web view use FakeLoader; it is cleared again before
    // the test ends.
    UIWebView::setLoaderFactory([&requested] { return std::make_unique<FakeLoader>(&requested); });
    PXWebViewController c;
    c.setNavTitle("帮助");
    c.setHtmlURL("m.example.com/help");
    c.setHtmlString("<p>x</p>");
    ASSERT_TRUE(c.view());
    EXPECT_EQ(c.navigationItem()->title(), "帮助");
    ASSERT_TRUE(c.webView());
    EXPECT_EQ(c.webView()->frame().size(), c.view()->bounds().size());
    EXPECT_EQ(requested, QList<QUrl>({QUrl("http://m.example.com/help")}));
    UIWebView::setLoaderFactory({});
    pxRunLoopUntil([&] { return !c.webView()->webView()->isLoading(); });
}
