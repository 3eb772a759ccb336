#include "PXDevLib/PXUILib/PXWebView/PXWebView.h"
#include "WebTestSupport.h"

#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIApplication.h"

namespace {

struct States : QObject, PXWebViewDelegate {
    QList<QPair<bool, bool>> calls;
    void loadStateOfGoBack(bool b, bool f) override { calls.append({b, f}); }
};

class PXWebViewTest : public WebTestCase
{
protected:
    // The pages the server was asked for under /h5/web/.
    QStringList served() const
    {
        QStringList out;
        for (const MallRequest &r : server->requests())
            if (r.path.startsWith(QLatin1String("/h5/web/")))
                out << r.path + (r.query.isEmpty() ? QString() : QLatin1Char('?') + r.query);
        return out;
    }
    // The server's address without "http://".
    QString bare(const QString &path) const { return page(path).mid(int(qstrlen("http://"))); }
};

} // namespace

TEST_F(PXWebViewTest, SchemeSpinnerAndNavigationStates)
{
    PXWebView pxweb(QRectF(0, 0, 400, 300));
    window->addSubview(&pxweb);
    States states;
    pxweb.setDelegate(&states);
    EXPECT_EQ(pxweb.waitSpinner()->frame(), QRectF(187.5, 137.5, 25, 25));

    pxweb.showWebforURL("");
    pxRunLoopFor(100);
    EXPECT_TRUE(served().isEmpty());
    // An address without scheme gets "http://".
    pxweb.showWebforURL(bare("/h5/web/links.html"));
    EXPECT_EQ(pxweb.webShowURL(), page("/h5/web/links.html"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return pxweb.waitSpinner()->isAnimating(); }, 10000));
    EXPECT_TRUE(UIApplication::sharedApplication()->isNetworkActivityIndicatorVisible());
    ASSERT_TRUE(pxRunLoopUntil([&] { return !pxweb.webView()->isLoading() && !pxweb.waitSpinner()->isAnimating(); }, 15000));
    EXPECT_EQ(served(), QStringList{"/h5/web/links.html"});
    EXPECT_FALSE(UIApplication::sharedApplication()->isNetworkActivityIndicatorVisible());
    ASSERT_FALSE(states.calls.isEmpty());
    EXPECT_EQ(states.calls.last(), qMakePair(false, false));

    // Following a link tells "can go back" before the new page starts; start and finish tell
    // the web view's real states.
    states.calls.clear();
    pxweb.webView()->evaluateJavaScript("document.getElementById('link').click()", {});
    ASSERT_TRUE(pxRunLoopUntil([&] { return states.calls.size() >= 3 && !pxweb.webView()->isLoading(); }, 15000));
    EXPECT_EQ(states.calls.first(), qMakePair(true, false));
    EXPECT_EQ(states.calls.last(), qMakePair(true, false));

    // An address containing "https://" anywhere is loaded unchanged.
    const QString unchanged = page("/h5/web/target.html?from=https://a");
    pxweb.showWebforURL(unchanged);
    EXPECT_EQ(pxweb.webShowURL(), unchanged);
    ASSERT_TRUE(pxRunLoopUntil([&] { return served().size() == 3 && !pxweb.webView()->isLoading(); }, 15000));
    EXPECT_EQ(served().last(), "/h5/web/target.html?from=https://a");
    // A local file that mentions http:// is not read.
    pxweb.showWebforURL("file:///etc/hostname?http://x");
    EXPECT_EQ(pxweb.webShowURL(), "file:///etc/hostname?http://x");
    pxRunLoopFor(200);
    EXPECT_EQ(pxweb.webView()->pageTitle(), "target");
}

TEST_F(PXWebViewTest, ALoadDuringALoadStopsTheFirst)
{
    PXWebView pxweb(QRectF(0, 0, 400, 300));
    window->addSubview(&pxweb);
    MallFault slow = MallFault::delay(3000);
    slow.pathPrefix = "/h5/web/target.html";
    server->armFault(slow);
    pxweb.showWebforURL(page("/h5/web/target.html?from=slow"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return pxweb.webView()->isLoading(); }, 5000));
    pxweb.showWebforURL(page("/h5/web/target.html?from=second"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return pxweb.webView()->pageTitle() == "target" && !pxweb.webView()->isLoading(); }, 15000));
    EXPECT_EQ(pxweb.webView()->request().URL(), QUrl(page("/h5/web/target.html?from=second")));
    EXPECT_FALSE(pxweb.waitSpinner()->isAnimating());
}

TEST_F(PXWebViewTest, HtmlAndClose)
{
    PXWebView pxweb(QRectF(0, 0, 400, 300));
    window->addSubview(&pxweb);
    pxweb.showWebforHtmlString("<title>片段</title><p>hello</p>");
    ASSERT_TRUE(pxRunLoopUntil([&] { return pxweb.webView()->pageTitle() == "片段" && !pxweb.webView()->isLoading(); }, 15000));
    pxweb.showWebforHtmlString("");  // keeps the page
    pxRunLoopFor(200);
    EXPECT_EQ(pxweb.webView()->pageTitle(), "片段");
    pxweb.closeWeb();
    ASSERT_TRUE(pxRunLoopUntil([&] { return pxweb.webView()->pageTitle() != "片段" && !pxweb.webView()->isLoading(); }, 15000));
    EXPECT_EQ(pxweb.webView()->stringByEvaluatingJavaScriptFromString("document.body.innerHTML"), "");
    EXPECT_FALSE(pxweb.waitSpinner()->isAnimating());
    EXPECT_FALSE(UIApplication::sharedApplication()->isNetworkActivityIndicatorVisible());
    EXPECT_TRUE(served().isEmpty());

    pxweb.changeFrameByRect(QRectF(10, 10, 200, 100));
    EXPECT_EQ(pxweb.webView()->frame(), QRectF(0, 0, 200, 100));
    EXPECT_EQ(pxweb.waitSpinner()->frame(), QRectF(87.5, 37.5, 25, 25));
    ASSERT_NE(pxweb.webView()->engineWidget(), nullptr);
    EXPECT_EQ(pxweb.webView()->engineWidget()->size(), QSize(200, 100));
}

TEST_F(PXWebViewTest, ControllerShowsUrlBeforeHtml)
{
    PXWebViewController c;
    c.setNavTitle("帮助");
    c.setHtmlURL(bare("/h5/web/target.html?from=controller"));
    c.setHtmlString("<p>x</p>");
    ASSERT_TRUE(c.view());
    EXPECT_EQ(c.navigationItem()->title(), "帮助");
    ASSERT_TRUE(c.webView());
    EXPECT_EQ(c.webView()->frame().size(), c.view()->bounds().size());
    ASSERT_TRUE(pxRunLoopUntil([&] { return !served().isEmpty() && !c.webView()->webView()->isLoading(); }, 15000));
    EXPECT_EQ(served(), QStringList{"/h5/web/target.html?from=controller"});
}
