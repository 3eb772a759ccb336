// The CMS product list opened from a link in the running shell, against the local mall server.

#include "Classes/Home/CmsListViewController.h"
#include "Classes/Home/PXCmsService.h"
#include "Classes/Home/Compo.h"
#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Search/TilesearchViewCell.h"
#include "PXDevLib/PXUILib/PXTilesView/PXTilesView.h"
#include "MallServer.h"
#include "platform/foundation/PXReachability.h"
#include "shell/PXShellFixture.h"
#include "PXEngine/Common/CommonProduct.h"
#include "src/Classes/Main/ToastTestSupport.h"
#include "src/PXEngine/EngineTestSupport.h"
#include "src/PXEngine/MallAnswerSupport.h"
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

// The first page of the list is held by the mall while the shopper turns the wheel over the
// still empty grid, or it fails and the wheel turns on. No later page is asked while the first
// is out, and after a failed first page the wheel asks it again: the list starts with the mall's
// first page and goes on with its second, each product once.
TEST_F(CmsListRouteTest, TheWheelOverAListWithoutItsFirstPageAsksNoLaterOne)
{
    const QString action = QStringLiteral("list_cms_info");
    QStringList expected;
    for (int page = 1; page <= 2; ++page) {
        const auto info = std::dynamic_pointer_cast<PXCmsInfo>(pxMallAnswer<PXCmsService>([&](PXCmsService &s) {
            s.listCmsInfoPad(QStringLiteral("3001"), QString::number(page), QStringLiteral("10"));
        }));
        ASSERT_TRUE(info);
        for (const auto &list : info->compos<ProductListCompo>()) {
            if (list->component_id() != QLatin1String("22"))
                continue;
            for (const auto &product : list->values())
                expected.append(product->product_id());
        }
    }
    ASSERT_EQ(expected.size(), 20);
    const struct {
        const char *name;
        bool held;
    } cases[] = {{"the first page held", true}, {"the first page failing", false}};
    PXShellFixture shell;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearFaults();
        MallFault busy = MallFault::of(MallFault::Kind::ErrorCode, action);
        busy.errorCode = 3001;
        busy.errorMsg = QStringLiteral("系统繁忙");
        server->armFault(c.held ? MallFault::delay(MallFault::kHeld, action) : busy);
        const int before = server->requestCount(action);
        const UIViewController *earlier = shell.main->canvasVisibleViewController();
        PXUIUtils::actionForLinkURL(QStringLiteral("local_productlist://page_id=3001"));
        CmsListViewController *list = nullptr;
        ASSERT_TRUE(pxui::runUntil([&] {
            list = qobject_cast<CmsListViewController *>(shell.main->canvasVisibleViewController());
            return list && list != earlier && server->requestCount(action) == before + 1;
        }, 8000));
        if (!c.held) {
            ASSERT_TRUE(pxui::runUntil([&] { return pxToastTextOver(list->view()) == QStringLiteral("系统繁忙"); }, 8000));
        }
        pxui::settle();
        const QPointF over = pxui::centerOf(list->tableviewlist());
        pxui::wheelDownUntil(shell.window.get(), over, [&] { return server->requestCount(action) > before + 1; }, 20);
        if (c.held) {
            EXPECT_EQ(server->requestCount(action), before + 1);
            server->releaseHeldAnswers();
            ASSERT_TRUE(pxui::runUntil([&] { return list->arrayProductList().size() == 10; }, 8000));
            pxui::settle();
        } else {
            ASSERT_EQ(server->requestCount(action), before + 2);
            EXPECT_EQ(server->lastRequest(action)->param(QStringLiteral("page_no")), QStringLiteral("1"));
            ASSERT_TRUE(pxui::runUntil([&] { return list->arrayProductList().size() == 10; }, 8000));
            pxui::settle();
        }
        ASSERT_TRUE(pxui::wheelDownUntil(shell.window.get(), over, [&] { return list->arrayProductList().size() >= 20; }));
        pxui::runFor(300);
        QStringList shown;
        for (const auto &product : list->arrayProductList())
            shown.append(product->product_id());
        EXPECT_EQ(shown, expected);
    }
}
