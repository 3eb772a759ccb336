// The home page as the root screen's home stack shows it, and pulled down to refresh.

#include "Classes/Home/PXComponentView/PXComponent158View.h"
#include "Classes/Home/PXComponentView/PXComponentView.h"
#include "Classes/Home/PXHomeVC.h"
#include "Classes/Ruzuzurroveriv/FlashSale/KillListViewController.h"
#include "MallServer.h"
#include "shell/PXShellFixture.h"
#include "support/PXTestSupport.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXReachability.h"
#include "platform/uikit/UIRefreshControl.h"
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
