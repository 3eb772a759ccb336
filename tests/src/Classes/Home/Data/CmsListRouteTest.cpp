// The CMS product list opened from a link in the running shell, against the local mall server.

#include "Classes/Home/CmsListViewController.h"
#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Search/TilesearchViewCell.h"
#include "PXDevLib/PXUILib/PXTilesView/PXTilesView.h"
#include "MallServer.h"
#include "platform/foundation/PXReachability.h"
#include "shell/PXShellFixture.h"
#include "src/PXEngine/EngineTestSupport.h"
#include "src/PXEngine/MallEngineTest.h"

#include <QFileInfo>

class CmsListRouteTest : public MallEngineTest
{
protected:
    CmsListRouteTest() : MallEngineTest(MallClock::Fixed) {}
    // Opens page 3001's list by its link and waits for it on the shown stack (null when it does
    // not come).
    static CmsListViewController *openList(PXShellFixture &shell)
    {
        PXUIUtils::actionForLinkURL(QStringLiteral("local_productlist://page_id=3001"));
        CmsListViewController *list = nullptr;
        pxui::runUntil([&] {
            list = qobject_cast<CmsListViewController *>(shell.main->canvasVisibleViewController());
            return list != nullptr;
        });
        return list;
    }
};

TEST_F(CmsListRouteTest, LinkOpensTheListOnTheShownStack)
{
    PXShellFixture shell;
    CmsListViewController *list = openList(shell);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->page_id(), QStringLiteral("3001"));
    ASSERT_TRUE(pxui::runUntil([&] { return list->arrayProductList().size() == 10; }, 8000));
    pxui::settle();
    // The grid lies under the 50-point title bar and fills the canvas right of the tool bar.
    EXPECT_EQ(list->tableviewlist()->frame().top(), 50);
    EXPECT_EQ(list->view()->frame().width(), PXUIUtils::canvasUseableWidth());
    // The tiles' pictures come from the server's catalogue.
    auto *tile = pxui::find<TilesearchViewCell>(list->view());
    ASSERT_TRUE(tile);
    EXPECT_TRUE(pxui::runUntil([&] { return !tile->imageview()->image().isNull(); }, 8000));
    pxui::settle();
    const QString shot = pxui::saveSnapshot(shell.window.get(), QStringLiteral("cms_product_list"));
    EXPECT_TRUE(QFileInfo(shot).size() > 0) << shot.toStdString();
}

// The shopper scrolls the list to its end: the grid's own load-more trigger asks for the next
// page. A page that fails is skipped: the next scroll to the end asks for the page after it,
// until the last page ends the paging.
TEST_F(CmsListRouteTest, ScrollingOnAfterAFailedPageAsksForThePageAfterIt)
{
    PXShellFixture shell;
    CmsListViewController *list = openList(shell);
    ASSERT_TRUE(list);
    ASSERT_TRUE(pxui::runUntil([&] { return list->arrayProductList().size() == 10; }, 8000));
    pxui::settle();
    PXTilesView *grid = list->tableviewlist();
    const QPointF over = pxui::centerOf(grid);
    const auto asked = [&] { return server->requestCount(QStringLiteral("list_cms_info")); };
    const auto scrollToTheEnd = [&] {
        pxui::wheelAt(shell.window.get(), over, 2);
        pxui::settle();
        pxui::wheelAt(shell.window.get(), over, -60);
        pxui::settle();
    };

    MallFault busy = MallFault::of(MallFault::Kind::ErrorCode, QStringLiteral("list_cms_info"));
    busy.errorCode = 3001;
    busy.errorMsg = QStringLiteral("系统繁忙");
    server->armFault(busy);
    const int before = asked();
    scrollToTheEnd();
    ASSERT_TRUE(pxui::runUntil([&] { return asked() == before + 1; }, 8000));
    EXPECT_EQ(server->lastRequest(QStringLiteral("list_cms_info"))->param(QStringLiteral("page_no")), QStringLiteral("2"));
    pxui::runFor(300);
    EXPECT_EQ(list->arrayProductList().size(), 10);

    scrollToTheEnd();
    ASSERT_TRUE(pxui::runUntil([&] { return list->arrayProductList().size() == 20; }, 8000));
    EXPECT_EQ(asked(), before + 2);
    EXPECT_EQ(server->lastRequest(QStringLiteral("list_cms_info"))->param(QStringLiteral("page_no")), QStringLiteral("3"));
    EXPECT_FALSE(grid->loadMoreEnabled());
    scrollToTheEnd();
    pxui::runFor(300);
    EXPECT_EQ(asked(), before + 2);
}
