// The home page against the local mall server: cold start, channel tabs and their page cache,
// failures, the unread-count ask, and a snapshot of the loaded page.

#include "Classes/Home/PXComponentView/PXComponentView.h"
#include "Classes/Home/PXHomeVC.h"
#include "Classes/Home/PXNavSegmentedView.h"
#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/PXMessageCenter.h"
#include "Common/UserLog/UserOperateLog.h"
#include "MallServer.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageDownloadCenter.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXReachability.h"
#include "platform/uikit/MBProgressHUD.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "support/PXLocalMall.h"

#include <QFileInfo>

namespace {

// The server action the home page uses to ask for a page. Request counts and armed faults in these
// tests name it, so other requests, such as for pictures, are never counted as page loads.
constexpr char kListAction[] = "list_cms_info";

// Each test gets its own local mall server and starts signed out. The window and home screen are
// built only when a test calls showHome() or builds them itself.
class HomePageTest : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        // An ASSERT in SetUp ends the test at once, so no test runs against a server that did not
        // start.
        ASSERT_TRUE(pxStartLocalMall(server));
        // Login state "0" is signed out. The unread-count test depends on starting here.
        PXUserInfo::sharedUserInfo()->setLoginState(QStringLiteral("0"));
    }
    void TearDown() override
    {
        // The window goes first, taking the home screen with it, so nothing is still asking the
        // server when it stops. The settle gives the loop time to run what that teardown queued.
        window.reset();
        pxui::settle(2000);
        // Sets the login state back, so a test that signed in does not leave the next one signed
        // in.
        PXUserInfo::sharedUserInfo()->setLoginState(QStringLiteral("0"));
        pxStopLocalMall(server);
        PXTestCase::TearDown();
    }

    // Shows the home page in a window; it asks for page "0" as its view loads.
    void showHome()
    {
        // Assigning a new window destroys any earlier one. Tests that call showHome() once per
        // case rely on this.
        window = pxui::makeWindow();
        home = new PXHomeVC();
        auto *nav = new UINavigationController(home);
        // The navigation bar is hidden, so the home view's own title area is what sits at the top.
        nav->setNavigationBarHidden(true);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        // Settles so the view has loaded and the first ask for page "0" has gone out.
        pxui::settle();
    }
    bool waitForPage(const QString &pageId)
    {
        // Both conditions are needed. A page that is already cached stays in cmsDataDict while a
        // reload of it is in flight, so checking the cache alone would return too early.
        return pxui::runUntil([&] { return home->cmsDataDict().contains(pageId) && !home->isRequesting(); });
    }
    // Taps the middle of the k-th equal slice of the tab control.
    void tapTab(int k)
    {
        PXNavSegmentedView *tabs = home->navSegmentedView();
        // The slices are equal shares of the bar, e.g. a 300-point bar with 3 tabs gives 100-point
        // slices, and tab 1 is tapped at x = 150. This assumes tabs of equal width; the edge test
        // below uses each item's own frame instead.
        const qreal slice = tabs->bounds().width() / tabs->segmetCount();
        // The point y = 22 is in the control's coordinates. Passing nullptr converts it to window
        // coordinates, which tapAt expects.
        const QRectF r = tabs->convertRectToView(QRectF(slice * k + slice / 2, 22, 0, 0), nullptr);
        pxui::tapAt(window.get(), r.topLeft());
        pxui::settle();
    }
    // Finds every component view under the content view, in the order the finder returns them.
    QList<PXComponentView *> floors() const { return pxui::findAll<PXComponentView>(home->contentView()); }
    int listRequests() const { return server->requestCount(QString::fromLatin1(kListAction)); }

    std::unique_ptr<MallServer> server;
    std::unique_ptr<UIWindow> window;
    // A QPointer clears itself when the screen is destroyed with its window, so a stale home is
    // null rather than dangling.
    QPointer<PXHomeVC> home;
};

} // namespace

TEST_F(HomePageTest, ColdStartLoadsPageZeroBuildsTabsAndFloors)
{
    showHome();
    ASSERT_TRUE(waitForPage(QStringLiteral("0")));
    pxui::settle();
    // A cold start asks for the page exactly once.
    EXPECT_EQ(listRequests(), 1);
    EXPECT_EQ(home->currentPageId(), QStringLiteral("0"));

    PXNavSegmentedView *tabs = home->navSegmentedView();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->segmetCount(), 3);
    EXPECT_EQ(tabs->tag(), PXHomeVC::kNavSegmentedViewTag);
    // The tab control's right edge sits 22 points in from the right of the tools view.
    EXPECT_EQ(tabs->frame().right(), home->navToolsView()->bounds().width() - 22);
    EXPECT_EQ(home->navComponentDict()["component_id"].stringValue(), QStringLiteral("156"));

    // Floors are numbered in page order and fill the content height with their gaps.
    const QList<PXComponentView *> built = floors();
    ASSERT_FALSE(built.isEmpty());
    // bottom holds the previous floor's lower edge. Each floor must start at or below it, so
    // floors never overlap and keep page order.
    qreal bottom = 0;
    for (qsizetype i = 0; i < built.size(); ++i) {
        EXPECT_EQ(built[i]->floorIndex(), i);
        EXPECT_GE(built[i]->frame().y(), bottom);
        bottom = built[i]->frame().bottom();
    }
    // The content may be taller than the last floor, since the page can end with that floor's gap.
    EXPECT_GE(home->contentView()->contentSize().height(), bottom);
    EXPECT_EQ(PXLoadingView::overlayOf(home->view()), nullptr);

    // Give the pictures a moment to arrive for the snapshot (not required).
    pxui::runUntil([&] {
        const PXWebImageDownloadCenter::Snapshot d = PXWebImageDownloadCenter::sharedCenter()->snapshot();
        // More than one request means at least one picture was asked for beyond the page list. The
        // wait's result is ignored, so a slow picture never fails the test.
        return server->requestCount() > 1 && d.waitingUrls.isEmpty() && d.runningUrls.isEmpty();
    }, 5000);
    pxui::runFor(200);
    pxui::settle();
    const QString shot = pxui::saveSnapshot(window.get(), QStringLiteral("home_page"));
    EXPECT_TRUE(QFileInfo::exists(shot)) << shot.toStdString();
}

TEST_F(HomePageTest, CachedChannelTabsSwitchWithoutRequest)
{
    showHome();
    ASSERT_TRUE(waitForPage(QStringLiteral("0")));
    ASSERT_NE(home->navSegmentedView(), nullptr);
    const int zeroFloors = floors().size();

    // An uncached channel is requested; the home floors stay until its answer.
    server->armFault(MallFault::delay(1500, QString::fromLatin1(kListAction)));
    tapTab(1);
    EXPECT_EQ(home->currentPageId(), QStringLiteral("2001"));
    EXPECT_TRUE(home->isRequesting());
    // The old floors stay until the new page's answer arrives.
    EXPECT_EQ(floors().size(), zeroFloors);
    ASSERT_TRUE(waitForPage(QStringLiteral("2001")));
    EXPECT_EQ(listRequests(), 2);
    // Scrolls down first, so the checks below can show that a tab switch returns to the top.
    home->contentView()->setContentOffset(QPointF(0, 120));

    // Back and forth between cached pages: no request, back at the top.
    for (int tab : {0, 1, 0}) {
        tapTab(tab);
        EXPECT_EQ(home->currentPageId(), tab ? QStringLiteral("2001") : QStringLiteral("0"));
        EXPECT_FALSE(home->isRequesting());
        EXPECT_EQ(home->contentView()->contentOffset(), QPointF(0, 0));
    }
    EXPECT_EQ(floors().size(), zeroFloors);
    EXPECT_EQ(listRequests(), 2);
    // One entry per tab tap in this test: tab 1 once, then 0, 1 and 0, four in all.
    EXPECT_EQ(UserOperateLog::GetLogData().count(QStringLiteral("[1002][9001]")), 4);
}

// The floors flicked and still coasting when another channel is tapped: the channel opens at its
// top and stays there; nothing of the flick carries on over the new floors.
TEST_F(HomePageTest, AChannelTappedWhileTheFloorsCoastOpensAtItsTop)
{
    showHome();
    ASSERT_TRUE(waitForPage(QStringLiteral("0")));
    // Loads both channels first, so each switch inside the loop is to a cached page.
    tapTab(1);
    ASSERT_TRUE(waitForPage(QStringLiteral("2001")));
    tapTab(0);
    UIScrollView *page = home->contentView();
    for (int tab : {1, 0}) {
        SCOPED_TRACE(tab);
        const QRectF shown = page->convertRectToView(page->bounds(), nullptr);
        // A 400-point drag in only 4 steps is fast enough to leave the page coasting.
        pxui::drag(window.get(), shown.center() + QPointF(0, 200), shown.center() - QPointF(0, 200), 4);
        ASSERT_TRUE(page->isDecelerating()) << "the floors coast on";
        // The centre of the tab's equal slice, as in tapAt. There is no settle before the tap, so
        // it lands while the page still coasts.
        const QRectF r = home->navSegmentedView()->convertRectToView(
            QRectF(home->navSegmentedView()->bounds().width() / home->navSegmentedView()->segmetCount() * (tab + 0.5), 22, 0, 0),
            nullptr);
        pxui::tapAt(window.get(), r.topLeft());
        EXPECT_EQ(home->currentPageId(), tab ? QStringLiteral("2001") : QStringLiteral("0"));
        EXPECT_EQ(page->contentOffset(), QPointF(0, 0));
        EXPECT_FALSE(page->isDecelerating());
        pxui::runFor(1000);
        EXPECT_EQ(page->contentOffset(), QPointF(0, 0)) << "still at the top a second later";
    }
}

// Captions of two and four characters make tabs of different widths: a click just inside
// either edge of a tab opens that tab, not the neighbour an equal share of the bar would give.
TEST_F(HomePageTest, AClickNearATabsEdgeOpensThatTab)
{
    // This answer is used once. It gives tabs of two, four and two characters and one more
    // component, so the page has content. Later pages come from the server as usual.
    server->armFault(MallFault::answer(QString::fromLatin1(kListAction), R"({"errorCode":0,"ret":[{"component_id":"156",)"
        R"("page_id":"0","page_name":"频道导航","content":{"conf":{},"value":[)"
        R"({"show_word":"首页","link_url":"index://"},)"
        R"({"show_word":"数码家电","link_url":"guan://page_id=2001"},)"
        R"({"show_word":"家居","link_url":"guan://page_id=2002"}]}},)"
        R"({"component_id":"161","page_id":"0","content":{"conf":{},"value":[{"link_word":"新品","link_url":"index://"}]}}]})", 1));
    showHome();
    ASSERT_TRUE(waitForPage(QStringLiteral("0")));
    PXNavSegmentedView *tabs = home->navSegmentedView();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->segmetCount(), 3);
    // Tab 1 must be more than 20 points wider than tab 0. Otherwise, equal slices and real widths
    // would pick the same tab and the test would prove nothing.
    ASSERT_GT(tabs->itemAt(1)->frame().width(), tabs->itemAt(0)->frame().width() + 20);
    const char *pages[] = {"0", "2001", "2002"};
    struct Click {
        int tab;
        bool nearRight;   // else just inside its left edge
    };
    // No two clicks in a row are on the same tab, so every click must change the selection to
    // pass.
    const Click clicks[] = {{1, true}, {0, true}, {1, false}, {2, false}, {1, true}, {2, true}, {0, false}};
    for (const Click &c : clicks) {
        SCOPED_TRACE(QStringLiteral("tab %1 %2").arg(c.tab).arg(c.nearRight ? "right" : "left").toStdString());
        const QRectF item = tabs->itemAt(c.tab)->frame();
        // Three points inside the tab's left or right edge, at the same height tapTab uses.
        const QPointF at(c.nearRight ? item.right() - 3 : item.left() + 3, 22);
        pxui::tapAt(window.get(), tabs->convertRectToView(QRectF(at, QSizeF()), nullptr).topLeft());
        pxui::settle();
        EXPECT_EQ(tabs->selectedSegmentIndex(), quint64(c.tab));
        EXPECT_EQ(home->currentPageId(), QString::fromLatin1(pages[c.tab]));
        // Waits for each page to load, so the next click does not land on a screen that is still
        // asking.
        ASSERT_TRUE(waitForPage(home->currentPageId()));
    }
}

TEST_F(HomePageTest, RouterLinksSelectTabsByPattern)
{
    showHome();
    // Called before any tab exists. The test then just goes on to wait for page "0" as usual.
    home->selectGuanPage(QStringLiteral("guan://page_id=2001"));  // no tabs yet: nothing
    ASSERT_TRUE(waitForPage(QStringLiteral("0")));
    PXNavSegmentedView *tabs = home->navSegmentedView();
    ASSERT_NE(tabs, nullptr);

    struct Case {
        const char *link;
        quint64 index;
        const char *page;
    };
    // Each case starts from the previous case's selection. A link that matches nothing therefore
    // shows as the index and page left unchanged.
    const Case cases[] = {
        {"guan://page_id=2002", 2, "2002"},
        {"GUAN://PAGE_ID=2001", 2, "2002"},   // case-sensitive: no match
        {"guan://page_id=200?", 2, "2002"},   // the last match wins: still tab 2
        {"index://", 0, "0"},
        {"guan://page_id=2001*", 1, "2001"},
        {"guan://page_id=", 1, "2001"},       // matches no whole link
        {"*", 2, "2002"},
    };
    for (const Case &c : cases) {
        home->selectGuanPage(QString::fromLatin1(c.link));
        EXPECT_EQ(tabs->selectedSegmentIndex(), c.index) << c.link;
        EXPECT_EQ(home->currentPageId(), QString::fromLatin1(c.page)) << c.link;
        // Lets each page finish loading before the next link is tried.
        ASSERT_TRUE(waitForPage(home->currentPageId())) << c.link;
    }
}

// A tab whose keys are missing shows no text and matches no router link, not even "*".
TEST_F(HomePageTest, TabsWithMissingKeysShowNothingAndMatchNothing)
{
    // The tabs are built from this list before the first answer can arrive (no loop turn).
    auto screen = std::make_unique<PXHomeVC>();
    // Loads the view, so the tab control has somewhere to be built.
    screen->view();
    // The second tab is an empty object, with neither caption nor link.
    screen->setNavComponentDict(PXJson::parse(R"({"component_id":"156","content":{"conf":{},"value":[)"
                                              R"({"link_url":"guan://page_id=2001","show_word":"数码"},{}]}})"));
    screen->configNavSegmentedView();
    PXNavSegmentedView *tabs = screen->navSegmentedView();
    ASSERT_NE(tabs, nullptr);
    QStringList texts;
    for (UILabel *label : pxui::findAll<UILabel>(tabs))
        texts << label->text();
    // Labels are expected in tab order: the empty tab's label has empty text.
    EXPECT_EQ(texts, QStringList({QStringLiteral("数码"), QString()}));
    screen->selectGuanPage(QStringLiteral("*"));
    // "*" matches only the first tab, because the second has no link, so selection ends at index
    // 0.
    EXPECT_EQ(tabs->selectedSegmentIndex(), 0u);
}

TEST_F(HomePageTest, TabLinksThatNameNoPageLeaveThePage)
{
    showHome();
    ASSERT_TRUE(waitForPage(QStringLiteral("0")));
    ASSERT_NE(home->navSegmentedView(), nullptr);
    // A later answer for page 0 changes the tab list; the control keeps its three tabs and
    // tab changes read the new list by index.
    home->setNavComponentDict(PXJson::parse(R"({"component_id":"156","content":{"conf":{},"value":[)"
                                            R"({"link_url":"guan://"},{"link_url":"product://id=1"}]}})"));
    struct Case {
        quint64 index;
        const char *why;
    };
    const Case cases[] = {
        {1, "a link that is neither guan:// nor index://"},
        {2, "a tab past the newest list"},
        {0, "guan:// without page_id"},
    };
    const int before = listRequests();
    for (const Case &c : cases) {
        // Setting the index in code goes through the same tab-change handling as a tap.
        home->navSegmentedView()->setSelectedSegmentIndex(c.index);
        pxui::settle();
        EXPECT_EQ(home->currentPageId(), QStringLiteral("0")) << c.why;
    }
    EXPECT_EQ(listRequests(), before) << "page 0 is cached: shown again without a request";
    // Each of the three selections is logged even though the page never changes.
    EXPECT_EQ(UserOperateLog::GetLogData().count(QStringLiteral("[1002][9001]")), 3);
}

TEST_F(HomePageTest, FirstFailureOffersRetryLaterFailureOnlyToasts)
{
    // The page list is answered with an HTTP error status. The retry below is not affected and
    // loads page "0".
    server->armFault(MallFault::of(MallFault::Kind::HttpStatus, QString::fromLatin1(kListAction)));
    showHome();
    ASSERT_TRUE(pxui::runUntil([&] { return PXLoadingView::overlayOf(home->view()) != nullptr
                                             && !home->isRequesting(); }));
    // A failed first load caches nothing and builds no tabs.
    EXPECT_TRUE(home->cmsDataDict().isEmpty());
    EXPECT_EQ(home->navSegmentedView(), nullptr);

    home->reloadData();  // what the retry overlay's tap does
    ASSERT_TRUE(waitForPage(QStringLiteral("0")));
    ASSERT_NE(home->navSegmentedView(), nullptr);
    EXPECT_FALSE(home->navSegmentedView()->isHidden());
    const int built = floors().size();

    MallFault refused = MallFault::of(MallFault::Kind::ErrorCode, QString::fromLatin1(kListAction));
    // A refused answer with its own error code and message. Unlike the first failure, it must only
    // show a toast.
    refused.errorCode = 2001;
    refused.errorMsg = QStringLiteral("页面不存在");
    server->armFault(refused);
    home->reloadData();
    ASSERT_TRUE(pxui::runUntil([&] { return !home->isRequesting(); }));
    EXPECT_FALSE(pxui::findAll<MBProgressHUD>(home->view()).isEmpty()) << "failure toast";
    EXPECT_EQ(PXLoadingView::overlayOf(home->view()), nullptr);
    // The floors built by the successful load stay in place after the failure.
    EXPECT_EQ(floors().size(), built);
    EXPECT_TRUE(home->cmsDataDict().contains(QStringLiteral("0")));

    // A later page without floors fails the same way: the toast, the floors and the cache stay.
    const PXJson cached = home->cmsDataDict().value(QStringLiteral("0"));
    // Clears the earlier toast, so the next check can only pass on a new one.
    MBProgressHUD::hideAllHUDsForView(home->view(), false);
    pxui::settle();
    ASSERT_TRUE(pxui::findAll<MBProgressHUD>(home->view()).isEmpty());
    server->armFault(MallFault::answer(QString::fromLatin1(kListAction), R"({"errorCode":0,"ret":[]})", 1));
    home->reloadData();
    ASSERT_TRUE(pxui::runUntil([&] { return !home->isRequesting(); }));
    EXPECT_FALSE(pxui::findAll<MBProgressHUD>(home->view()).isEmpty()) << "failure toast";
    EXPECT_EQ(PXLoadingView::overlayOf(home->view()), nullptr);
    EXPECT_EQ(floors().size(), built);
    // The cached page is compared as a whole, so the empty answer changed nothing in it.
    EXPECT_EQ(home->cmsDataDict().value(QStringLiteral("0")), cached);
}

// The face of a first failure lies under what the page keeps on top: the title bar with its
// search box and the reader advertisement stay the views a tap reaches.
TEST_F(HomePageTest, TheFirstFailureFaceLeavesTheTitleBarAndTheAdvertisementOnTop)
{
    // The held delay keeps the answer back until release. The HTTP error then decides how it ends.
    server->armFault(MallFault::delay(MallFault::kHeld, QString::fromLatin1(kListAction)));
    server->armFault(MallFault::of(MallFault::Kind::HttpStatus, QString::fromLatin1(kListAction)));
    showHome();
    // Turns the switch on, then posts the notification that adds the reader advertisement before
    // the failure face appears. The switch is reset at the end of the test.
    PXUserInfo::sharedUserInfo()->setUmtraceSwitch(QStringLiteral("1"));
    NSNotificationCenter::defaultCenter()->postNotificationName(QStringLiteral("addPXReaderAd"));
    // Releasing only after the advertisement is added means the failure face is laid on a view
    // that already has it.
    ASSERT_TRUE(pxReleaseHeldAnswers(*server));
    ASSERT_TRUE(pxui::runUntil([&] { return PXLoadingView::overlayOf(home->view()) != nullptr && !home->isRequesting(); }));
    pxui::settle();   // the face has faded in
    ASSERT_GT(PXLoadingView::overlayOf(home->view())->alpha(), 0.9);
    const QRectF b = home->view()->bounds();
    // A point 150 points left of the right edge and 73 points above the bottom of the home view.
    const QPointF adCentre(b.width() - 310 + 160, b.height() - 110 + 37);
    UIView *hit = home->view()->hitTest(adCentre, nullptr);
    ASSERT_TRUE(hit);
    // The hit may be the advertisement's button itself or a subview inside it.
    EXPECT_TRUE(qobject_cast<UIButton *>(hit) || qobject_cast<UIButton *>(hit->superview())) << "the advertisement";
    UIView *search = home->view()->hitTest(
        home->searchButton()->convertPointToView(home->searchButton()->bounds().center(), home->view()), nullptr);
    EXPECT_TRUE(search && search->isDescendantOfView(home->searchButton())) << "the search box";
    PXUserInfo::sharedUserInfo()->setUmtraceSwitch(QStringLiteral("0"));
}

TEST_F(HomePageTest, EveryKindOfFirstLoadFailureOffersRetry)
{
    struct Case {
        const char *name;
        MallFault fault;
    } cases[] = {
        {"array answer", MallFault::of(MallFault::Kind::ArrayRoot, QString::fromLatin1(kListAction), 1)},
        {"garbled answer", MallFault::of(MallFault::Kind::NonJson, QString::fromLatin1(kListAction), 1)},
        {"94 storm", MallFault::of(MallFault::Kind::Error94, QString::fromLatin1(kListAction), -1)},
        {"95 storm", MallFault::of(MallFault::Kind::Error95, QString::fromLatin1(kListAction), -1)},
        // Pages none of whose components makes a floor: a blank page with nothing to tap.
        {"no components", MallFault::answer(QString::fromLatin1(kListAction), R"({"errorCode":0,"ret":[]})", 1)},
        {"no component list", MallFault::reshaped(QString::fromLatin1(kListAction), QStringLiteral("ret"), QByteArray(), 1)},
        {"null ids", MallFault::answer(QString::fromLatin1(kListAction),
                                       R"({"errorCode":0,"ret":[{"component_id":null,"content":{"value":[{"img_url":"x"}]}},{"content":{}}]})", 1)},
        {"negative ids", MallFault::answer(QString::fromLatin1(kListAction),
                                           R"({"errorCode":0,"ret":[{"component_id":"-155","content":{"value":[{"img_url":"x"}]}},{"component_id":-98}]})", 1)},
        {"tabs alone", MallFault::answer(QString::fromLatin1(kListAction),
                                         R"({"errorCode":0,"ret":[{"component_id":"156","content":{"value":[{"show_word":"首页","link_url":"index://"}]}}]})", 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an exception count of zero.
        PXMessageCenter::sharedCenter()->setExceptionCount(0);
        // Clearing first means only this case's fault applies. showHome() then builds a fresh
        // window and screen.
        server->clearFaults();
        server->armFault(c.fault);
        showHome();
        ASSERT_TRUE(pxui::runUntil([&] { return PXLoadingView::overlayOf(home->view()) != nullptr
                                                 && !home->isRequesting(); }, 15000));
        // However the answer fails, nothing is filed under page "0".
        EXPECT_TRUE(home->cmsDataDict().isEmpty()) << "nothing that is no page is filed";
        EXPECT_TRUE(floors().isEmpty());

        server->clearFaults();
        // With the faults cleared, this retry must load the page.
        home->reloadData();  // the retry overlay's tap
        ASSERT_TRUE(waitForPage(QStringLiteral("0")));
        EXPECT_FALSE(floors().isEmpty());
        // Destroys this case's screen before the next case builds its own.
        window.reset();
        pxui::settle();
    }
}

// Until the first answer the page shows the loading state; a failed or unreadable one leaves the
// no-network or server-busy face, which stays through the floors' rebuild and a visit to
// another screen, and whose tap asks again.
TEST_F(HomePageTest, FirstAnswerHeldShowsLoadingFailedShowsAFaceThatStays)
{
    const struct {
        const char *name;
        MallFault fault;
        PXReachability::Status network;
        PXLoadingViewType face;
    } cases[] = {
        {"http error", MallFault::of(MallFault::Kind::HttpStatus, QString::fromLatin1(kListAction)), PXReachability::ReachableViaWiFi, 4},
        {"garbled", MallFault::of(MallFault::Kind::NonJson, QString::fromLatin1(kListAction)), PXReachability::ReachableViaWiFi, 4},
        {"array root", MallFault::of(MallFault::Kind::ArrayRoot, QString::fromLatin1(kListAction)), PXReachability::ReachableViaWiFi, 4},
        {"dropped offline", MallFault::of(MallFault::Kind::Drop, QString::fromLatin1(kListAction), -1), PXReachability::NotReachable, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearFaults();
        // Each case holds the first answer, so the loading state can be seen, and then fails it
        // the case's way.
        MallFault held = MallFault::delay(MallFault::kHeld, QString::fromLatin1(kListAction));
        server->armFault(held);
        server->armFault(c.fault);
        // Forces the network status, so the face chosen for the failure can be checked.
        PXReachability::shared()->setForcedStatus(c.network);
        showHome();
        // getDelay() is in seconds. Waiting that long plus 300 ms gives the loading overlay time
        // to appear.
        pxui::runFor(PXLoadingView::getDelay() * 1000 + 300);
        PXLoadingView *loading = PXLoadingView::overlayOf(home->view());
        ASSERT_NE(loading, nullptr) << "the loading state while the answer is held";
        // Type 0 is the loading state while the answer is held.
        EXPECT_EQ(loading->loadingType(), 0);

        ASSERT_TRUE(pxReleaseHeldAnswers(*server));
        ASSERT_TRUE(pxui::runUntil([&] {
            PXLoadingView *face = PXLoadingView::overlayOf(home->view());
            return face && face->loadingType() == c.face && !home->isRequesting();
        }, 15000));
        auto *nav = home->navigationController();
        // A push and pop without animation stand for a visit to another screen. The face must
        // survive the home screen disappearing and reappearing.
        nav->pushViewController(new UIViewController(), false);
        pxui::settle();
        nav->popViewController(false);
        pxui::settle();
        pxui::runFor(50);
        PXLoadingView *face = PXLoadingView::overlayOf(home->view());
        ASSERT_NE(face, nullptr) << "the face stays";
        EXPECT_EQ(face->loadingType(), c.face);

        server->clearFaults();
        // Back on the network and with the faults gone, so the tap on the face can load the page.
        PXReachability::shared()->setForcedStatus(PXReachability::ReachableViaWiFi);
        face->tapActionAtPoint(face->bounds().center());
        ASSERT_TRUE(waitForPage(QStringLiteral("0")));
        EXPECT_FALSE(floors().isEmpty());
        // The face fades out after the page has come.
        EXPECT_TRUE(pxui::runUntil([&] { return PXLoadingView::overlayOf(home->view()) == nullptr; }, 5000));
        // Tears down this case's window before the next case shows home again.
        window.reset();
        pxui::settle();
    }
}

TEST_F(HomePageTest, UnreadCountsAskedAfterPageZeroLoadsOnlyWhenSignedIn)
{
    QList<double> asked;
    // Builds the screen by hand instead of calling showHome(), so the requester is set before the
    // view loads and asks for page "0".
    window = pxui::makeWindow();
    home = new PXHomeVC();
    home->setUnreadCountRequester([&](double seconds) { asked.append(seconds); });
    auto *nav = new UINavigationController(home);
    nav->setNavigationBarHidden(true);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    ASSERT_TRUE(waitForPage(QStringLiteral("0")));
    // A signed-out load of page "0" asks nothing.
    EXPECT_TRUE(asked.isEmpty()) << "signed out";

    PXUserInfo::sharedUserInfo()->setLoginState(QStringLiteral("1"));
    // Signed in now, but a channel page never asks.
    tapTab(1);  // a channel page: no ask
    ASSERT_TRUE(waitForPage(QStringLiteral("2001")));
    EXPECT_TRUE(asked.isEmpty());

    tapTab(0);
    // Reloads page "0" while signed in. By the time the reload finishes there must have been
    // exactly one ask, with 1.0 seconds, across the switch back to tab 0 and the reload.
    home->reloadData();
    ASSERT_TRUE(pxui::runUntil([&] { return !home->isRequesting(); }));
    EXPECT_EQ(asked, QList<double>{1.0});
}
