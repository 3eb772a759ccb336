/*
 * Tests the pad web page controller with a fake loader in place of the network. PageLoader answers
 * every request on a later run-loop turn with a tiny HTML page and appends each requested URL to a
 * list, so tests can count reloads. The fixture puts the controller's view at 1024x768 in a fresh
 * window and installs that loader before each test. Tests wait with shows(), which pumps the run
 * loop until loading has stopped on the wanted URL. The final test goes through the shell fixture
 * and the link router, with the same loader made by a factory.
 */
#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXPadWebViewController.h"
#include "Classes/Main/PXUIUtils.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/NSURLRequest.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWebView.h"
#include "platform/uikit/UIWindow.h"
#include "shell/PXShellFixture.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include <QTimer>

namespace {

// Serves a small page for every address and counts the loads.
class PageLoader : public UIWebViewLoader
{
public:
    // The list is not owned. In the fixture, page is declared after loads, so the controller and
    // its loader are destroyed before the list they write to.
    explicit PageLoader(QStringList *loads) : loads_(loads) {}
    quint64 load(const NSURLRequest &request, Completion done) override
    {
        loads_->append(request.URL().toString());
        UIWebViewResponse response;
        response.url = request.URL();
        response.statusCode = 200;
        response.mimeType = QStringLiteral("text/html");
        response.textEncodingName = QStringLiteral("utf-8");
        response.data = "<html><body><p>" + request.URL().path().toUtf8() + "</p></body></html>";
        // The completion is queued with a zero delay, so it never runs inside load(). The caller
        // sees the load finish only after the run loop spins.
        QTimer::singleShot(0, [done, response] { done(response); });
        // Ids start at 1 because of the pre-increment; cancel() ignores them.
        return ++next_;
    }
    void cancel(quint64) override {}

private:
    QStringList *loads_;
    quint64 next_ = 0;
};

class PadWebViewTest : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        window = pxui::makeWindow();
        page = std::make_unique<PXPadWebViewController>();
        // With this frame, a 44-high bar leaves 768 - 44 = 724 for the web view, as the first test
        // expects.
        page->view()->setFrame(QRectF(0, 0, 1024, 768));
        window->addSubview(page->view());
        page->webView()->setLoader(std::make_unique<PageLoader>(&loads));
    }
    bool shows(const QString &url)
    {
        // The wait gives up after 3000 ms. The URL comparison is QUrl equality, not string
        // equality.
        return pxRunLoopUntil([&] { return !page->webView()->isLoading() && page->webView()->request().URL() == QUrl(url); }, 3000);
    }

    QStringList loads;
    std::unique_ptr<UIWindow> window;
    std::unique_ptr<PXPadWebViewController> page;
};

} // namespace

TEST_F(PadWebViewTest, BarButtonsAndWebViewSitWhereTheLayoutPutsThem)
{
    // Back's frame starts at 944 and refresh's at 864, 80 to its left. Only entries with a title
    // are buttons, so only those get a title check.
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
            // The static_cast holds only because every titled row in the table is a button.
            EXPECT_EQ(static_cast<UIButton *>(c.view)->titleForState(UIControlStateNormal), QString::fromLatin1(c.title));
        }
    }
    // The controller must be its own web view's delegate, or the finish-load callbacks would not
    // reach it.
    EXPECT_EQ(page->webView()->delegate(), page.get());
}

TEST_F(PadWebViewTest, BackRefreshAndANewAddressInTheSameController)
{
    page->refreshUrl(QStringLiteral("http://pages.test/one"));
    ASSERT_TRUE(shows(QStringLiteral("http://pages.test/one")));
    EXPECT_EQ(page->url(), QStringLiteral("http://pages.test/one"));

    // First page of the history: back does nothing.
    EXPECT_TRUE(pxui::tap(page->backButton()));
    // Spins the loop for 50 ms so that a load wrongly started by back would have time to land
    // before the URL is checked.
    pxRunLoopFor(50);
    EXPECT_EQ(page->webView()->request().URL(), QUrl(QStringLiteral("http://pages.test/one")));

    page->refreshUrl(QStringLiteral("http://pages.test/two"));
    ASSERT_TRUE(shows(QStringLiteral("http://pages.test/two")));
    // Counting loads first makes the wait below detect a new request rather than the loads of one
    // and two.
    const qsizetype before = loads.size();
    EXPECT_TRUE(pxui::tap(page->refreshButton()));
    ASSERT_TRUE(pxRunLoopUntil([&] { return loads.size() > before && !page->webView()->isLoading(); }, 3000));
    EXPECT_EQ(loads.last(), QStringLiteral("http://pages.test/two"));

    // History is now one then two, so back must return to one.
    EXPECT_TRUE(pxui::tap(page->backButton()));
    EXPECT_TRUE(shows(QStringLiteral("http://pages.test/one")));
}

// The platform's web view lays every page out to its own width and has no zoomable content,
// so only the limits that pin the zoom are observable here.
TEST_F(PadWebViewTest, FinishedPageFillsTheWidthAndCannotBeZoomed)
{
    UIScrollView *scroll = page->webView()->scrollView();
    // The expected zoom is view width over content width, so 1024/2048 gives 0.5. Equal width
    // gives 1.0, and a zero content width also expects 1.0.
    const struct { double contentWidth; double zoom; } cases[] = {{2048, 0.5}, {1024, 1.0}, {0, 1.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.contentWidth);
        scroll->setContentSize(QSizeF(c.contentWidth, 3000));
        // The delegate method is called directly, so it reads the content size set just above
        // rather than one from a real load.
        page->webViewDidFinishLoad(page->webView());
        EXPECT_FLOAT_EQ(scroll->minimumZoomScale(), c.zoom);
        EXPECT_FLOAT_EQ(scroll->maximumZoomScale(), c.zoom);
    }
}

TEST_F(PadWebViewTest, CloseAsksTheRootScreenBroadcast)
{
    // Exactly one post is expected for one tap, and it carries no sender object.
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

// A routed web link slides the page in over the root screen; its close button slides it away
// and the next link reuses the same page.
TEST_F(PadWebViewTest, WebLinksSlideThePageInAndCloseSlidesItAway)
{
    QStringList shellLoads;
    // The factory must be set before the shell fixture creates its web view. The inner block
    // destroys the shell before the factory is cleared below.
    UIWebView::setLoaderFactory([&shellLoads] { return std::make_unique<PageLoader>(&shellLoads); });
    {
        PXShellFixture shell;
        PXUIUtils::actionForLinkURL(QStringLiteral("https://pages.test/First"));
        PXPadWebViewController *web = shell.main->webViewController();
        ASSERT_NE(web, nullptr);
        ASSERT_TRUE(pxui::settle());
        EXPECT_EQ(web->url(), QStringLiteral("https://pages.test/First"));   // the path keeps its case
        // Waits up to 3000 ms for the slide-in to finish with the view's x at 0.
        EXPECT_TRUE(pxRunLoopUntil([&] { return web->view()->frame().x() == 0; }, 3000));
        // The last subview is the topmost, so the page sits above the root screen.
        EXPECT_EQ(shell.main->view()->subviews().last(), web->view());

        ASSERT_TRUE(pxui::tap(web->closeButton()));
        ASSERT_TRUE(pxui::settle());
        UIView *canvas = shell.main->canvasViewController()->view();
        // After close, the canvas view is topmost again.
        EXPECT_EQ(shell.main->view()->subviews().last(), canvas);

        PXUIUtils::actionForLinkURL(QStringLiteral("http://pages.test/second"));
        ASSERT_TRUE(pxui::settle());
        // The same controller pointer comes back, so the second link reuses the page instead of
        // building a new one.
        EXPECT_EQ(shell.main->webViewController(), web);
        EXPECT_EQ(web->url(), QStringLiteral("http://pages.test/second"));
        EXPECT_EQ(shell.main->view()->subviews().last(), web->view());
    }
    UIWebView::setLoaderFactory({});
}
