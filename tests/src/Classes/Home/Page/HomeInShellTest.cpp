// The home page as the root screen's home stack shows it, and pulled down to refresh.

#include "Classes/Home/PXComponentView/PXComponent155View.h"
#include "Classes/Home/PXComponentView/PXComponent158View.h"
#include "Classes/Home/PXComponentView/PXComponentView.h"
#include "Classes/Home/PXHomeVC.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/ToolBarView.h"
#include "Classes/Ruzuzurroveriv/FlashSale/KillListViewController.h"
#include "Common/UserLog/UserOperateLog.h"
#include "MallServer.h"
#include "shell/PXShellFixture.h"
#include "support/PXTestSupport.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXReachability.h"
#include "platform/uikit/UIRefreshControl.h"
#include "platform/uikit/UIViewVisibility.h"
#include "support/PXLocalMall.h"

namespace {

class HomeInShellTest : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        ASSERT_TRUE(pxStartLocalMall(server));
    }
    void TearDown() override
    {
        pxStopLocalMall(server);
        PXTestCase::TearDown();
    }
    std::unique_ptr<MallServer> server;
};

} // namespace

TEST_F(HomeInShellTest, HomeStackShowsTheHomePageOnTheCanvasAndPullRefreshes)
{
    PXShellFixture shell;
    ASSERT_TRUE(shell.main);
    ASSERT_TRUE(shell.main->homeNav());
    auto *home = qobject_cast<PXHomeVC *>(shell.main->homeNav()->viewControllers().value(0));
    ASSERT_NE(home, nullptr) << "the home stack's root is made by class name";
    ASSERT_TRUE(pxui::runUntil([&] { return home->cmsDataDict().contains(QStringLiteral("0")) && !home->isRequesting(); }));
    pxui::settle();

    // The floors fill the canvas right of the tool bar.
    const QList<PXComponentView *> floors = pxui::findAll<PXComponentView>(home->contentView());
    ASSERT_FALSE(floors.isEmpty());
    EXPECT_EQ(home->view()->bounds().width(), 950);
    pxui::saveSnapshot(shell.window.get(), QStringLiteral("home_in_shell"));

    // Pulling the floors down asks for the page again.
    const int before = server->requestCount(QStringLiteral("list_cms_info"));
    const QPointF top = home->contentView()->convertRectToView(QRectF(400, 60, 0, 0), nullptr).topLeft();
    pxui::drag(shell.window.get(), top, top + QPointF(0, 300), 20, 5);
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("list_cms_info")) == before + 1; }));
    ASSERT_TRUE(pxui::runUntil([&] { return !home->isRequesting() && !home->refreshControl()->isRefreshing(); }));
}

// The browsing history slides in over the home page: the banner shows through the panel's
// dimmed backdrop and turns on behind it, its timer running all along.
TEST_F(HomeInShellTest, TheHomeBannerTurnsOnBehindASlideInPanel)
{
    PXShellFixture shell;
    auto *home = qobject_cast<PXHomeVC *>(shell.main->homeNav()->viewControllers().value(0));
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(pxui::runUntil([&] { return home->cmsDataDict().contains(QStringLiteral("0")) && !home->isRequesting(); }));
    pxui::settle();
    const QList<PXComponent155View *> floors = pxui::findAll<PXComponent155View>(home->contentView());
    ASSERT_EQ(floors.size(), 1);
    PXImagePageScrollView *banner = floors.first()->imageScrollView();
    const auto running = [banner] { return banner->timer()->_timer() && banner->timer()->_timer()->isValid(); };
    ASSERT_TRUE(pxui::runUntil(running));

    ASSERT_TRUE(pxui::tap(shell.main->toolbarView()->buttonForAction(ToolBarActionHistory)));
    ASSERT_TRUE(pxui::runUntil([] {
        PXMoveShowView *panel = PXSlideLayer::sharedLayer()->slipPage();
        return panel && panel->isShowing();
    }, 5000));
    pxui::settle();
    EXPECT_FALSE(UIViewVisibility::isOutOfSight(banner)) << "it shows through the backdrop";
    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE(step);
        const qint64 before = banner->currentScrollIndex();
        banner->timer()->fireTimer();
        pxui::settle();
        EXPECT_NE(banner->currentScrollIndex(), before);
        EXPECT_TRUE(running());
    }
    PXSlideLayer::sharedLayer()->slipPage()->close();
    ASSERT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }, 5000));
}

// The flash-sale floor's "更多" opens the flash-kill list of the sample home page.
TEST_F(HomeInShellTest, FlashSaleMoreOpensTheFlashKillList)
{
    PXShellFixture shell;
    auto *home = qobject_cast<PXHomeVC *>(shell.main->homeNav()->viewControllers().value(0));
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(pxui::runUntil([&] { return home->cmsDataDict().contains(QStringLiteral("0")) && !home->isRequesting(); }));
    pxui::settle();
    const QList<PXComponent158View *> floors = pxui::findAll<PXComponent158View>(home->contentView());
    ASSERT_EQ(floors.size(), 1);
    PXComponent158View *floor = floors.first();
    home->contentView()->setContentOffset(QPointF(0, floor->frame().top()));
    ASSERT_TRUE(pxui::runUntil([&] { return floor->moreButton() != nullptr; }));
    pxui::settle();

    ASSERT_TRUE(pxui::tap(floor->moreButton()));
    ASSERT_TRUE(pxui::runUntil([&] { return qobject_cast<KillListViewController *>(shell.main->canvasVisibleViewController()); }, 8000));
}

// With a mouse: the wheel scrolls the page wherever the pointer is, down to its end and back; a
// drag that starts on a flash-sale tile scrolls the page without opening the tile, and a click
// on the tile, once the page rests, still opens it.
TEST_F(HomeInShellTest, WheelAndDragsStartingOnTilesScrollTheHomePage)
{
    PXShellFixture shell;
    UIWindow *window = shell.window.get();
    auto *home = qobject_cast<PXHomeVC *>(shell.main->homeNav()->viewControllers().value(0));
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(pxui::runUntil([&] { return home->cmsDataDict().contains(QStringLiteral("0")) && !home->isRequesting(); }));
    pxui::settle();
    UIScrollView *page = home->contentView();
    const QRectF shown = page->convertRectToView(page->bounds(), nullptr);

    // The wheel, over the floors' pictures and texts at a few places of the page.
    for (const QPointF at : {shown.center(), QPointF(shown.left() + 100, shown.top() + 150),
                             QPointF(shown.right() - 100, shown.bottom() - 60)}) {
        page->setContentOffset(QPointF(0, 0));
        pxui::settle();
        pxui::wheelAt(window, at, -3);
        pxui::settle();
        EXPECT_GT(page->contentOffset().y(), 0) << at.x() << "," << at.y();
    }
    // To the very end and back to the top.
    pxui::wheelAt(window, shown.center(), -400);
    pxui::settle();
    EXPECT_EQ(page->contentOffset().y(), page->maximumContentOffset().y());
    pxui::wheelAt(window, shown.center(), 400);
    pxui::settle();
    EXPECT_EQ(page->contentOffset().y(), 0);

    const QList<PXComponent158View *> flash = pxui::findAll<PXComponent158View>(page);
    ASSERT_EQ(flash.size(), 1);
    page->setContentOffset(QPointF(0, flash.first()->frame().top() - 100));
    ASSERT_TRUE(pxui::runUntil([&] { return flash.first()->viewWithTag(1) != nullptr; }));
    pxui::settle();
    UIView *tile = flash.first()->viewWithTag(1);
    UserOperateLog::ClearData();
    const double before = page->contentOffset().y();
    const QPointF start = pxui::centerOf(tile);
    pxui::drag(window, start, start - QPointF(0, 150), 15, 5);
    pxui::settle();
    EXPECT_GT(page->contentOffset().y(), before + 50) << "the drag scrolled the page";
    EXPECT_EQ(UserOperateLog::GetLogData().count(QStringLiteral("[1002][9002]")), 0) << "and opened nothing";

    // Once the flicked page has come to rest (a click on it while it coasts only stops it), with
    // the tile back in sight.
    ASSERT_TRUE(pxui::runUntil([&] { return !page->isDecelerating(); }));
    page->setContentOffset(QPointF(0, before));
    pxui::settle();
    ASSERT_TRUE(pxui::tap(tile));
    pxui::settle();
    EXPECT_EQ(UserOperateLog::GetLogData().count(QStringLiteral("[1002][9002]")), 1) << "a click opens the tile";
}
