// Template pages opened the way a shopper opens them: a cms:// link, the page asked of the
// local mall server, the screen the CMS link manager chooses, pictures and web pages loaded
// from the server, pull-to-refresh; with snapshots of each page.

#include "Classes/Home/CMSLinkManager.h"
#include "Classes/Home/CMSTemplete/CMSActivityButton.h"
#include "Classes/Home/CMSTemplete/CMSBrandView.h"
#include "Classes/Home/CMSTemplete/CMSButton.h"
#include "Classes/Home/CMSTemplete/CMSCircleImageView.h"
#include "Classes/Home/CMSTemplete/CMSCouponView.h"
#include "Classes/Home/CMSTemplete/CMSHornView.h"
#include "Classes/Home/CMSTemplete/CMSIconsView.h"
#include "Classes/Home/CMSTemplete/CMSTilesView.h"
#include "Classes/Home/CMSTemplete/CMSTimerLabel.h"
#include "PXDevLib/PXUILib/PXStyleLabel/PXStyleLabel.h"
#include "Classes/Home/CMSTemplete/CMSImageView.h"
#include "Classes/Home/CMSTemplete/CMSScrollView.h"
#include "Classes/Home/CMSTemplete/CMSStrikeLabel.h"
#include "Classes/Home/CMSTemplete/CMSStyleLabel.h"
#include "Classes/Home/CMSTemplete/CMSWebView.h"
#include "Classes/Home/CMSTemplete/ComponentCreator.h"
#include "Classes/Home/FreeViewCtrlor.h"
#include "MallServer.h"
#include "TempletePageTestSupport.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/foundation/NSUserDefaults.h"
#include "PXDevLib/PXUILib/RefreshView/RefreshView.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/foundation/PXReachability.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "support/PXLocalMall.h"

#include <QFileInfo>

using templetepages::ScopedPresenter;

namespace {

class TempletePagesServerTest : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        ASSERT_TRUE(pxStartLocalMall(server));
        presenter = std::make_unique<ScopedPresenter>();
    }
    void TearDown() override
    {
        if (nav)
            nav->setViewControllers({});
        window.reset();
        pxui::settle(1000);
        presenter.reset();
        pxStopLocalMall(server);
        PXTestCase::TearDown();
    }

    // Opens the page's cms:// link and shows the screen it leads to.
    FreeViewCtrlor *open(const QString &pageId)
    {
        const int before = int((*presenter)->pushed.size());
        CMSLinkManager::sharedManager()->showPageWithCMSLinkURL(QStringLiteral("cms://page_id=") + pageId, QVariant(), 0);
        if (!pxui::runUntil([&] { return (*presenter)->pushed.size() > before; }, 8000))
            return nullptr;
        auto *screen = qobject_cast<FreeViewCtrlor *>((*presenter)->pushed.last().data());
        if (!screen)
            return nullptr;
        (*presenter)->pushed.removeLast();   // the navigation stack owns it from here
        window = pxui::makeWindow();
        nav = new UINavigationController(screen);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        pxui::settle();
        return screen;
    }
    void snapshot(const QString &name)
    {
        pxui::settle(1500);
        const QString shot = pxui::saveSnapshot(window.get(), name);
        EXPECT_TRUE(QFileInfo::exists(shot)) << shot.toStdString();
    }

    std::unique_ptr<MallServer> server;
    std::unique_ptr<ScopedPresenter> presenter;
    std::unique_ptr<UIWindow> window;
    QPointer<UINavigationController> nav;
};

} // namespace

// The formal page: every component drawn from the page's own template and data, pictures
// and the embedded web page loaded from the server; a pull asks nothing of the server and ends.
TEST_F(TempletePagesServerTest, FormalPageDrawsEveryComponentAndRefreshes)
{
    FreeViewCtrlor *screen = open(QStringLiteral("2801"));
    ASSERT_TRUE(screen);
    CMSBaseView *page = screen->pageView();
    EXPECT_EQ(screen->titleLabel()->text(), QStringLiteral("模板专题"));
    ASSERT_TRUE(page->isBuilt());
    for (int tag = 2000; tag <= 2014; ++tag)
        EXPECT_TRUE(page->viewWithTag(tag)) << tag;
    EXPECT_EQ(page->viewWithTag(2013)->frame().height(), 0);
    EXPECT_EQ(qobject_cast<UILabel *>(page->viewWithTag(2005))->text(), QStringLiteral("¥199.00"));
    EXPECT_EQ(qobject_cast<CMSStrikeLabel *>(page->viewWithTag(2004))->text(), QStringLiteral("¥399.50"));
    // Each block sits below the one it depends on.
    for (int tag : {2002, 2009, 2010, 2011, 2012, 2013, 2014}) {
        UIView *v = page->viewWithTag(tag);
        UIView *above = page->viewWithTag(tag == 2009 ? 2002 : tag == 2002 ? 2001 : tag - 1);
        EXPECT_DOUBLE_EQ(v->frame().y(), above->frame().bottom() + (tag == 2014 ? 0 : 0)) << tag;
    }
    auto *brand = qobject_cast<CMSBrandView *>(page->viewWithTag(3201));
    ASSERT_TRUE(pxui::runUntil([&] { return !brand->brand().isNull(); }, 8000));
    auto pictures = pxui::findAll<CMSImageView>(page->viewWithTag(2010));
    ASSERT_EQ(pictures.size(), 4);
    ASSERT_TRUE(pxui::runUntil([&] {
        return std::all_of(pictures.begin(), pictures.end(), [](CMSImageView *v) { return !v->photo().isNull(); });
    }, 8000));
    // The sample's blocks are whole: every tile shows a picture of its own (none the stand-in
    // for a missing one), and the card's title lies inside the card, below the banner.
    for (CMSImageView *tile : pictures)
        EXPECT_TRUE(tile->url().endsWith(QStringLiteral(".jpg"))) << tile->tag();
    auto *title = qobject_cast<CMSStyleLabel *>(page->viewWithTag(2003));
    ASSERT_TRUE(title && title->textLayer());
    EXPECT_GE(title->textLayer()->frame().top(), 0);
    EXPECT_LE(title->frame().y() + title->textLayer()->frame().bottom(), page->viewWithTag(2002)->frame().height());
    // The banner fills its block at rest, also once the page has scrolled.
    auto *pageCanvas = qobject_cast<CMSScrollView *>(page->viewWithTag(2000));
    ASSERT_TRUE(pageCanvas);
    pageCanvas->scrollViewDidScroll(pageCanvas->scrollView());
    EXPECT_NEAR(brand->frame().top(), 0, 0.01);
    EXPECT_NEAR(brand->frame().bottom(), page->viewWithTag(2001)->frame().height(), 0.01);
    EXPECT_NEAR(brand->contentView()->contentOffset().y(), 0, 0.01);
    auto *web = pxui::find<CMSWebView>(page);
    ASSERT_TRUE(web);
    ASSERT_TRUE(pxui::runUntil([&] { return web->webView()->pageTitle() == QStringLiteral("H5活动"); }, 8000));
    snapshot(QStringLiteral("template_formal_page"));

    auto *canvas = qobject_cast<CMSScrollView *>(page->viewWithTag(2000));
    ASSERT_TRUE(canvas);
    const int asked = server->requestCount(QStringLiteral("list_cms_info"));
    canvas->triggerRefresh();
    pxui::runFor(500);
    // The pull's link reaches the router, which has no screen for it: the page is not asked
    // again, and the refresh, which waits for nothing, has ended.
    EXPECT_EQ(server->requestCount(QStringLiteral("list_cms_info")), asked);
    ASSERT_TRUE(canvas);
    EXPECT_FALSE(canvas->isReloading());
    pxui::settle();
    EXPECT_TRUE(screen->pageView()->viewWithTag(2014));
}

// The page's ⟳ and its pull both send "local_refresh://", which reloads nothing: a click on the
// ⟳ turns it once and it stops; a pull past the header's threshold opens the header, which closes
// again.
TEST_F(TempletePagesServerTest, TheRefreshButtonAndThePullEndWhenTheirLinkStartsNothing)
{
    FreeViewCtrlor *screen = open(QStringLiteral("2801"));
    ASSERT_TRUE(screen);
    CMSBaseView *page = screen->pageView();
    auto *button = qobject_cast<CMSActivityButton *>(page->viewWithTag(2008));
    ASSERT_TRUE(button);
    const int asked = server->requestCount(QStringLiteral("list_cms_info"));
    ASSERT_TRUE(pxui::tap(button));
    EXPECT_TRUE(button->isAnimating()) << "the click turns it";
    ASSERT_TRUE(pxui::runUntil([&] { return !button->isAnimating(); }, 3000)) << "one turn, then it rests";
    pxui::runFor(300);
    EXPECT_FALSE(button->isAnimating());

    auto *canvas = qobject_cast<CMSScrollView *>(page->viewWithTag(2000));
    ASSERT_TRUE(canvas);
    UIScrollView *scroll = canvas->scrollView();
    int pulls = 0;
    canvas->pullRefreshControl()->addTarget(
        canvas, [&pulls](UIControl *, UIEvent *) { ++pulls; }, UIControlEventValueChanged);
    const QPointF from = pxui::centerOf(scroll) - QPointF(0, 100);
    pxui::drag(window.get(), from, from + QPointF(0, 220), 22, 10);
    ASSERT_TRUE(pxui::runUntil([&] { return pulls == 1; }, 3000)) << "the release refreshes";
    ASSERT_TRUE(pxui::runUntil([&] {
        return !canvas->isReloading() && scroll->contentOffset().y() == 0 && scroll->contentInset().top() == 0;
    }, 3000)) << "the header closes";
    EXPECT_FALSE(canvas->pullRefreshControl()->isLoading());
    EXPECT_EQ(server->requestCount(QStringLiteral("list_cms_info")), asked);
}

// A web component with its tool bar: after a move to a second page (the bar shows), a refresh
// whose load fails stops turning with the load; the bar keeps back on.
TEST_F(TempletePagesServerTest, TheWebToolBarsRefreshStopsWhenItsLoadFails)
{
    const QString first = server->baseUrl() + QStringLiteral("/h5/cms_h5_promo.html");
    std::unique_ptr<UIView> made(ComponentCreator::cmsElementCreatedWithCompoDic(
        PXJson::parse(QStringLiteral(R"({"component_type":"cms_webview","rect":"local.{0,0,320,200}",)"
                                     R"("web_url":"local.%1","toolbar_enable":"local.1"})").arg(first).toUtf8()),
        PXJson(), nullptr));
    auto *web = dynamic_cast<CMSWebView *>(made.get());
    ASSERT_TRUE(web);
    window = pxui::makeWindow();
    window->addSubview(made.release());
    ASSERT_TRUE(pxui::runUntil([&] { return web->webView()->pageTitle() == QStringLiteral("H5活动"); }, 8000));
    web->webView()->evaluateJavaScript(QStringLiteral("document.links[0].click()"), [](const QString &) {});
    ASSERT_TRUE(pxui::runUntil([&] { return web->webView()->pageTitle() == QStringLiteral("H5活动 第二页"); }, 8000));
    CMSActivityButton *refresh = web->toolBar()->refreshButton();
    // The second page loaded whole and the bar at rest: a tap while it still slides in goes nowhere.
    ASSERT_TRUE(pxui::runUntil([&] {
        return web->toolBar()->alpha() == 1 && !web->webView()->isLoading() && !refresh->isAnimating();
    }, 8000));
    ASSERT_TRUE(pxui::settle());

    // Every try of the page is dropped (the engine tries a dropped page again by itself); the
    // first is held until the button is seen turning, so a quick failure cannot end it unseen.
    const QString second = QStringLiteral("/h5/cms_h5_second.html");
    MallFault hold = MallFault::delay(MallFault::kHeld);
    hold.pathPrefix = second;
    MallFault drop = MallFault::of(MallFault::Kind::Drop, QString(), -1);
    drop.pathPrefix = second;
    server->armFault(hold);
    server->armFault(drop);
    const int asked = int(server->requests().size());
    ASSERT_TRUE(pxui::tap(refresh));
    ASSERT_TRUE(pxui::runUntil([&] { return server->requests().size() > asked && refresh->isAnimating(); }, 8000));
    server->releaseHeldAnswers();
    ASSERT_TRUE(pxui::runUntil([&] { return !web->webView()->isLoading() && !web->waitSpinner()->isAnimating(); }, 8000));
    EXPECT_TRUE(pxui::runUntil([&] { return !refresh->isAnimating(); }, 3000)) << "the failed load ends the turning";
    server->clearFaults();
    EXPECT_TRUE(web->toolBar()->backButton()->isEnabled());
}

// The list page: banner, ticker, countdowns, grid with stars, strip, icon pager and coupons made
// from the page data; containers that grew push the blocks below them down; countdowns run.
TEST_F(TempletePagesServerTest, ListPageDrawsEveryListComponent)
{
    FreeViewCtrlor *screen = open(QStringLiteral("2807"));
    ASSERT_TRUE(screen);
    CMSBaseView *page = screen->pageView();
    ASSERT_TRUE(page->isBuilt());
    pxui::settle(500);
    auto *banner = pxui::find<CMSCircleImageView>(page);
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->circleDatas().size(), 3);
    auto *horn = pxui::find<CMSHornView>(page);
    ASSERT_TRUE(horn && horn->curButton());
    EXPECT_EQ(horn->hornDatas().size(), 3);
    EXPECT_EQ(pxui::findAll<CMSTimerLabel>(page).size(), 4);
    auto *grid = qobject_cast<CMSTilesView *>(page->viewWithTag(2105));
    ASSERT_TRUE(grid);
    EXPECT_EQ(pxui::findAll<CMSSubView>(grid).size(), 8);
    EXPECT_EQ(pxui::findAll<CMSStarView>(grid).size(), 8);
    // Two rows of four 283-point tiles under the 6-point top margin, then the 10-point tail.
    EXPECT_NEAR(grid->frame().height(), 6 + 118 * kCMSTempleteScale * 2 + 12 + 10, 0.01);
    for (int tag : {2106, 2108, 2110})
        EXPECT_DOUBLE_EQ(page->viewWithTag(tag)->frame().y(), page->viewWithTag(tag - 1)->frame().bottom()) << tag;
    auto *strip = qobject_cast<CMSHorizTilesView *>(page->viewWithTag(2107));
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->scrollView()->subviews().size(), 10);
    EXPECT_GT(strip->scrollView()->contentSize().width(), strip->frame().width());
    auto *icons = qobject_cast<CMSIconsView *>(page->viewWithTag(2109));
    ASSERT_TRUE(icons);
    EXPECT_EQ(icons->calculatePageCount(), 3);
    const auto coupons = pxui::findAll<CMSCouponView>(page);
    ASSERT_EQ(coupons.size(), 5);
    EXPECT_EQ(coupons[4]->tileIndex(), 4);
    // Pictures arrive from the server; the countdowns start with their first tick.
    auto pictures = pxui::findAll<CMSImageView>(grid);
    ASSERT_TRUE(pxui::runUntil([&] {
        return std::all_of(pictures.begin(), pictures.end(), [](CMSImageView *v) { return !v->photo().isNull(); });
    }, 8000));
    auto timers = pxui::findAll<CMSTimerLabel>(page);
    ASSERT_TRUE(pxui::runUntil([&] { return timers.first()->textLabel()->text().startsWith(QStringLiteral("1天2时")); }, 4000))
        << timers.first()->textLabel()->text().toStdString();
    EXPECT_EQ(timers.last()->hourB_Lab()->text(), QStringLiteral("0"));
    snapshot(QStringLiteral("template_lists_page"));
    // A headline opens its page.
    horn->curButton()->touchUpAction();
    EXPECT_TRUE((*presenter)->cmsPages.contains(QStringLiteral("cms://page_id=2803")));
}

// The data-driven page: the canvas and components "803"/"804" come from the device templates,
// "999" has none and is skipped, the canvas's views stand in reverse order.
TEST_F(TempletePagesServerTest, DataDrivenPageUsesDeviceTempletes)
{
    FreeViewCtrlor *screen = open(QStringLiteral("2802"));
    ASSERT_TRUE(screen);
    CMSBaseView *page = screen->pageView();
    auto *canvas = qobject_cast<CMSScrollView *>(page->viewWithTag(2000));
    ASSERT_TRUE(canvas);
    for (int tag = 2001; tag <= 2004; ++tag)
        EXPECT_TRUE(page->viewWithTag(tag)) << tag;
    EXPECT_FALSE(page->viewWithTag(2005));
    QList<int> tags;
    for (UIView *v : canvas->scrollView()->subviews())
        if (v->tag() >= 2001)
            tags << v->tag();
    EXPECT_EQ(tags, (QList<int>{2004, 2003, 2002, 2001}));
    EXPECT_TRUE(pxui::findByText(page->viewWithTag(2002), QStringLiteral("好物推荐")));
    // The banner (801) and the four grid pictures (802+grid) load from the page data.
    auto pictures = pxui::findAll<CMSImageView>(page);
    ASSERT_EQ(pictures.size(), 5);
    ASSERT_TRUE(pxui::runUntil([&] {
        return std::all_of(pictures.begin(), pictures.end(), [](CMSImageView *v) { return !v->photo().isNull(); });
    }, 8000));
    snapshot(QStringLiteral("template_data_driven_page"));
}

// Component 18 with its own HTML and component 190 on the mall's host or another: the bundle
// templates draw them with the page's data; links in the HTML count as the mall's own; the H5
// address carries the client parameters on either host.
TEST_F(TempletePagesServerTest, HtmlAndH5PagesShowTheirWebContent)
{
    FreeViewCtrlor *html = open(QStringLiteral("2803"));
    ASSERT_TRUE(html);
    auto *web = pxui::find<CMSWebView>(html->pageView());
    ASSERT_TRUE(web);
    EXPECT_FALSE(web->htmlString().isEmpty());
    EXPECT_TRUE(web->redirectOriginHost().isNull());
    pxui::runFor(200);
    ASSERT_TRUE(pxui::runUntil([&] { return !web->webView()->isLoading(); }, 8000));
    snapshot(QStringLiteral("template_html_page"));
    // A link of the page's own HTML is the mall's: routed like a tap.
    web->webView()->evaluateJavaScript(QStringLiteral("document.links[1].click()"), [](const QString &) {});
    ASSERT_TRUE(pxui::runUntil([&] { return (*presenter)->cmsPages.contains(QStringLiteral("cms://page_id=2801")); }, 8000))
        << (*presenter)->cmsPages.join(QLatin1Char(' ')).toStdString();
    // Its web link loads inside the component; from then on redirects carry that page's host.
    web->webView()->evaluateJavaScript(QStringLiteral("document.links[2].click()"), [](const QString &) {});
    ASSERT_TRUE(pxui::runUntil([&] { return web->webView()->pageTitle() == QStringLiteral("H5活动"); }, 8000));
    EXPECT_EQ(web->redirectOriginHost(), QStringLiteral("127.0.0.1"));

    FreeViewCtrlor *h5 = open(QStringLiteral("2804"));
    ASSERT_TRUE(h5);
    const QString address = PXFunction::valueOfData(h5->cmsDic(), QStringLiteral("ret.0.content.value.0.h5_url")).toString();
    EXPECT_TRUE(address.contains(QStringLiteral("/h5/cms_h5_promo.html?udid="))) << address.toStdString();
    auto *h5web = pxui::find<CMSWebView>(h5->pageView());
    ASSERT_TRUE(h5web);
    ASSERT_TRUE(pxui::runUntil([&] { return h5web->webView()->pageTitle() == QStringLiteral("H5活动"); }, 8000));
    EXPECT_EQ(h5web->redirectOriginHost(), QStringLiteral("127.0.0.1"));
    snapshot(QStringLiteral("template_h5_page"));
    // An acting link of a mall page acts without asking.
    h5web->webView()->evaluateJavaScript(QStringLiteral("document.links[2].click()"), [](const QString &) {});
    pxui::runFor(800);
    EXPECT_TRUE((*presenter)->confirmations.isEmpty());

    // On another host (the same local server named "localhost") the address gets the client
    // parameters all the same.
    FreeViewCtrlor *foreign = open(QStringLiteral("2805"));
    ASSERT_TRUE(foreign);
    const QString foreignAddress = PXFunction::valueOfData(foreign->cmsDic(), QStringLiteral("ret.0.content.value.0.h5_url")).toString();
    EXPECT_TRUE(foreignAddress.startsWith(QStringLiteral("http://localhost:"))) << foreignAddress.toStdString();
    EXPECT_TRUE(foreignAddress.contains(QStringLiteral("/h5/cms_h5_promo.html?udid="))) << foreignAddress.toStdString();
    // The same acting link on a page of another host waits for the shopper.
    auto *foreignWeb = pxui::find<CMSWebView>(foreign->pageView());
    ASSERT_TRUE(foreignWeb);
    ASSERT_TRUE(pxui::runUntil([&] { return foreignWeb->webView()->pageTitle() == QStringLiteral("H5活动"); }, 8000));
    EXPECT_EQ(foreignWeb->redirectOriginHost(), QStringLiteral("localhost"));
    foreignWeb->webView()->evaluateJavaScript(QStringLiteral("document.links[2].click()"), [](const QString &) {});
    ASSERT_TRUE(pxui::runUntil([&] { return !(*presenter)->confirmations.isEmpty(); }, 8000));
    EXPECT_EQ((*presenter)->confirmations, QStringList{QStringLiteral("pxcart://pid=1001")});
}

// Two links opened in quick succession while the server is slow: only the second page opens.
TEST_F(TempletePagesServerTest, OnlyTheLastOfTwoQuickLinksOpens)
{
    server->armFault(MallFault::delay(600, QStringLiteral("list_cms_info"), 2));
    CMSLinkManager::sharedManager()->showPageWithCMSLinkURL(QStringLiteral("cms://page_id=2801"), QVariant(), 0);
    CMSLinkManager::sharedManager()->showPageWithCMSLinkURL(QStringLiteral("cms://page_id=2802"), QVariant(), 0);
    ASSERT_TRUE(pxui::runUntil([&] { return !(*presenter)->pushed.isEmpty(); }, 8000));
    pxui::runFor(1000);
    ASSERT_EQ((*presenter)->pushed.size(), 1);
    auto *screen = qobject_cast<FreeViewCtrlor *>((*presenter)->pushed.first().data());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->linkURL(), QStringLiteral("cms://page_id=2802"));
    // An unknown page answers 2001 and opens nothing.
    CMSLinkManager::sharedManager()->showPageWithCMSLinkURL(QStringLiteral("cms://page_id=2899"), QVariant(), 0);
    pxui::runFor(800);
    EXPECT_EQ((*presenter)->pushed.size(), 1);
}
