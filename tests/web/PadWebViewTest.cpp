#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXPadWebViewController.h"
#include "Classes/Main/PXUIUtils.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/NSURLRequest.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWebView.h"
#include "platform/uikit/UIWindow.h"
#include "shell/PXShellFixture.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "WebTestSupport.h"

namespace {

// The in-app web page over the local server's web pages.
class PadWebViewTest : public WebTestCase
{
protected:
    void SetUp() override
    {
        WebTestCase::SetUp();
        page = std::make_unique<PXPadWebViewController>();
        page->view()->setFrame(QRectF(0, 0, 1024, 768));
        window->addSubview(page->view());
    }
    void TearDown() override
    {
        page.reset();
        WebTestCase::TearDown();
    }
    QString url(const QString &from) const { return server->baseUrl() + "/h5/web/target.html?from=" + from; }
    bool shows(const QString &address)
    {
        return pxRunLoopUntil([&] { return !page->webView()->isLoading() && page->webView()->request().URL() == QUrl(address)
                                           && page->webView()->pageURL() == QUrl(address); }, 15000);
    }
    int loads(const QString &from) const
    {
        int n = 0;
        for (const MallRequest &r : server->requests())
            if (r.path == "/h5/web/target.html" && r.param("from") == from)
                ++n;
        return n;
    }

    std::unique_ptr<PXPadWebViewController> page;
};

} // namespace

TEST_F(PadWebViewTest, BarButtonsAndWebViewSitWhereTheLayoutPutsThem)
{
    const struct { UIView *view; QRectF frame; const char *title; } cases[] = {
        {page->bar(), QRectF(0, 0, 1024, 44), nullptr},
        {page->closeButton(), QRectF(0, 0, 80, 44), "close"},
        {page->backButton(), QRectF(944, 0, 100, 44), "back"},
        {page->refreshButton(), QRectF(864, 0, 100, 44), "refresh"},
        {page->webView(), QRectF(0, 44, 1024, 724), nullptr},
    };
    for (const auto &c : cases) {
        ASSERT_NE(c.view, nullptr);
        EXPECT_EQ(c.view->frame(), c.frame);
        if (c.title) {
            EXPECT_EQ(static_cast<UIButton *>(c.view)->titleForState(UIControlStateNormal), QString::fromLatin1(c.title));
        }
    }
    EXPECT_EQ(page->webView()->delegate(), page.get());
}

TEST_F(PadWebViewTest, BackRefreshAndANewAddressInTheSameController)
{
    page->refreshUrl(url("one"));
    ASSERT_TRUE(shows(url("one")));
    EXPECT_EQ(page->url(), url("one"));

    // First page of the history: back does nothing.
    EXPECT_TRUE(pxui::tap(page->backButton()));
    pxRunLoopFor(200);
    EXPECT_EQ(page->webView()->pageURL(), QUrl(url("one")));

    page->refreshUrl(url("two"));
    ASSERT_TRUE(shows(url("two")));
    EXPECT_EQ(loads("two"), 1);
    EXPECT_TRUE(pxui::tap(page->refreshButton()));
    ASSERT_TRUE(pxRunLoopUntil([&] { return loads("two") == 2 && !page->webView()->isLoading(); }, 15000));

    EXPECT_TRUE(pxui::tap(page->backButton()));
    EXPECT_TRUE(shows(url("one")));
}

// A page that fails stays as the web view leaves it, with nothing put over it and nothing asking
// for it again by itself; the refresh button is the retry.
TEST_F(PadWebViewTest, AFailedPageStaysUntilRefreshAsksAgain)
{
    MallFault drop = MallFault::of(MallFault::Kind::Drop);
    drop.pathPrefix = "/h5/web/target.html";
    server->armFault(drop);
    const QList<UIView *> before = page->webView()->subviews();
    page->refreshUrl(url("dropped"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return loads("dropped") >= 1 && !page->webView()->isLoading(); }, 15000));
    ASSERT_TRUE(pxui::settle());
    EXPECT_EQ(page->webView()->subviews(), before);
    EXPECT_NE(page->webView()->pageTitle(), "target");
    const int tried = loads("dropped");

    EXPECT_TRUE(pxui::tap(page->refreshButton()));
    EXPECT_TRUE(pxRunLoopUntil([&] { return page->webView()->pageTitle() == "target" && !page->webView()->isLoading(); }, 15000));
    EXPECT_EQ(loads("dropped"), tried + 1);
}

// The fitting rule on given content widths, then on a real page twice the view's width.
TEST_F(PadWebViewTest, FinishedPageFillsTheWidthAndCannotBeZoomed)
{
    UIScrollView *scroll = page->webView()->scrollView();
    const struct { double contentWidth; double zoom; } cases[] = {{2048, 0.5}, {1024, 1.0}, {0, 1.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.contentWidth);
        scroll->setContentSize(QSizeF(c.contentWidth, 3000));
        page->webViewDidFinishLoad(page->webView());
        EXPECT_FLOAT_EQ(scroll->minimumZoomScale(), c.zoom);
        EXPECT_FLOAT_EQ(scroll->maximumZoomScale(), c.zoom);
        EXPECT_FLOAT_EQ(page->webView()->pageZoom(), c.zoom);
    }

    page->webView()->loadHTMLString("<body style='margin:0'><div style='width:2048px;height:100px'>宽</div></body>",
                                    QUrl(server->baseUrl() + "/h5/web/"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return !page->webView()->isLoading() && scroll->contentSize().width() >= 2048; }, 15000));
    page->webViewDidFinishLoad(page->webView());
    EXPECT_FLOAT_EQ(page->webView()->pageZoom(), 0.5);
}

TEST_F(PadWebViewTest, CloseAsksTheRootScreenBroadcast)
{
    int posts = 0;
    QObject owner;
    NSNotificationCenter::defaultCenter()->addObserver(&owner, QStringLiteral("should_close_web"),
                                                       [&](const NSNotification &n) {
                                                           EXPECT_EQ(n.object(), nullptr);
                                                           ++posts;
                                                       });
    EXPECT_TRUE(pxui::tap(page->closeButton()));
    EXPECT_EQ(posts, 1);
}

// The page lies below the status bar: its web view ends where the screen ends, so a page read
// to its end shows its last line and its bottom margin.
TEST_F(PadWebViewTest, TheRoutedPageEndsAtTheScreensBottom)
{
    PXShellFixture shell;
    PXUIUtils::actionForLinkURL(url("end"));
    PXPadWebViewController *web = shell.main->webViewController();
    ASSERT_NE(web, nullptr);
    ASSERT_TRUE(pxRunLoopUntil([&] { return web->view()->frame().x() == 0; }, 3000));
    ASSERT_TRUE(pxui::settle());
    const QRectF screen = UIScreen::mainScreen()->bounds();
    const QRectF shown = pxui::frameInWindow(web->webView());
    EXPECT_EQ(shown.top(), pxui::frameInWindow(web->bar()).bottom());
    EXPECT_EQ(shown.bottom(), screen.bottom());
    EXPECT_EQ(shown.width(), screen.width());
}

// A routed web link slides the page in over the root screen; its close button slides it away
// with the page still loaded behind the canvas, and the next link loads in the same web view,
// whose back button returns to the page shown before.
TEST_F(PadWebViewTest, WebLinksSlideThePageInAndCloseSlidesItAway)
{
    PXShellFixture shell;
    const QString first = server->baseUrl() + "/h5/web/target.html?from=First";
    PXUIUtils::actionForLinkURL(first);
    PXPadWebViewController *web = shell.main->webViewController();
    ASSERT_NE(web, nullptr);
    ASSERT_TRUE(pxui::settle());
    EXPECT_EQ(web->url(), first);   // the path keeps its case
    EXPECT_TRUE(pxRunLoopUntil([&] { return web->view()->frame().x() == 0; }, 3000));
    EXPECT_EQ(shell.main->view()->subviews().last(), web->view());
    EXPECT_TRUE(pxRunLoopUntil([&] { return web->webView()->pageTitle() == "target"; }, 15000));

    ASSERT_TRUE(pxui::tap(web->closeButton()));
    ASSERT_TRUE(pxui::settle());
    UIView *canvas = shell.main->canvasViewController()->view();
    EXPECT_EQ(shell.main->view()->subviews().last(), canvas);
    EXPECT_NE(web->webView()->engineWidget(), nullptr) << "a closed page stays loaded";
    pxRunLoopFor(300);
    EXPECT_EQ(web->webView()->pageURL(), QUrl(first));
    EXPECT_EQ(web->webView()->pageTitle(), "target");

    const QString second = server->baseUrl() + "/h5/web/target.html?from=second";
    PXUIUtils::actionForLinkURL(second);
    ASSERT_TRUE(pxui::settle());
    EXPECT_EQ(shell.main->webViewController(), web);
    EXPECT_EQ(web->url(), second);
    EXPECT_EQ(shell.main->view()->subviews().last(), web->view());
    ASSERT_TRUE(pxRunLoopUntil([&] { return web->webView()->pageURL() == QUrl(second) && !web->webView()->isLoading(); }, 15000));

    EXPECT_TRUE(web->webView()->canGoBack());
    EXPECT_TRUE(pxui::tap(web->backButton()));
    EXPECT_TRUE(pxRunLoopUntil([&] { return web->webView()->pageURL() == QUrl(first) && !web->webView()->isLoading(); }, 15000));
}
