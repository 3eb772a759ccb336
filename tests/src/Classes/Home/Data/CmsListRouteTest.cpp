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
    // The product ids of page 3001's first `pages` pages, as the mall lists them.
    static QStringList mallProducts(int pages)
    {
        QStringList ids;
        for (int page = 1; page <= pages; ++page) {
            const auto info = std::dynamic_pointer_cast<PXCmsInfo>(pxMallAnswer<PXCmsService>([&](PXCmsService &s) {
                s.listCmsInfoPad(QStringLiteral("3001"), QString::number(page), QStringLiteral("10"));
            }));
            if (!info)
                return {};
            for (const auto &list : info->compos<ProductListCompo>()) {
                if (list->component_id() != QLatin1String("22"))
                    continue;
                for (const auto &product : list->values())
                    ids.append(product->product_id());
            }
        }
        return ids;
    }
    // The pages of page 3001 asked since request number `from`, in order.
    QStringList pagesAsked(qsizetype from) const
    {
        QStringList pages;
        const QList<MallRequest> all = server->requests();
        for (qsizetype i = from; i < all.size(); ++i)
            if (all.at(i).action == QLatin1String("list_cms_info") && all.at(i).param(QStringLiteral("pageid")) == QLatin1String("3001"))
                pages.append(all.at(i).param(QStringLiteral("page_no")));
        return pages;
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
// page. Page 2 fails; the next scroll to the end asks it again, and while that answer is held
// the wheel turning on asks nothing more. The list then goes on to page 3, its last: the grid
// shows the mall's products of pages 1 to 3, each once and in order.
TEST_F(CmsListRouteTest, AFailedLaterPageIsAskedAgainAndTheListShowsEveryPageOnce)
{
    const QStringList expected = mallProducts(3);
    ASSERT_EQ(expected.size(), 30);
    const QString action = QStringLiteral("list_cms_info");
    const qsizetype from = server->requests().size();
    PXShellFixture shell;
    CmsListViewController *list = openList(shell);
    ASSERT_TRUE(list);
    ASSERT_TRUE(pxui::runUntil([&] { return list->arrayProductList().size() == 10; }, 8000));
    pxui::settle();
    PXTilesView *grid = list->tableviewlist();
    const QPointF over = pxui::centerOf(grid);
    const auto asked = [&] { return server->requestCount(action); };
    const auto scrollToTheEnd = [&] {
        pxui::wheelAt(shell.window.get(), over, 2);
        pxui::settle();
        pxui::wheelAt(shell.window.get(), over, -60);
        pxui::settle();
    };

    server->armFault(MallFault::error(action, 3001, QStringLiteral("系统繁忙")));
    const int before = asked();
    scrollToTheEnd();
    ASSERT_TRUE(pxui::runUntil([&] { return asked() == before + 1 && server->armedFaultCount() == 0; }, 8000));
    ASSERT_TRUE(pxui::runUntil([&] { return pxToastTextOver(list->view()) == QStringLiteral("系统繁忙"); }, 8000));
    EXPECT_EQ(list->arrayProductList().size(), 10);

    server->armFault(MallFault::delay(MallFault::kHeld, action));
    scrollToTheEnd();
    ASSERT_TRUE(pxui::runUntil([&] { return asked() == before + 2; }, 8000));
    scrollToTheEnd();
    pxui::runFor(300);
    EXPECT_EQ(asked(), before + 2) << "one page request at a time";
    server->releaseHeldAnswers();
    ASSERT_TRUE(pxui::runUntil([&] { return list->arrayProductList().size() == 20; }, 8000));
    pxui::settle();

    scrollToTheEnd();
    ASSERT_TRUE(pxui::runUntil([&] { return list->arrayProductList().size() == 30; }, 8000));
    EXPECT_FALSE(grid->loadMoreEnabled());
    scrollToTheEnd();
    pxui::runFor(300);
    EXPECT_EQ(pagesAsked(from), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("3")}));

    // Read back from the top by the wheel: the product of each tile the grid shows.
    pxui::wheelAt(shell.window.get(), over, 200);
    pxui::settle();
    UIScrollView *content = grid->contentView();
    QMap<qint64, QString> shown;
    for (int notch = 0; notch < 400; ++notch) {
        for (PXTView *t : grid->tiles())
            if (auto *cell = qobject_cast<TilesearchViewCell *>(t->tileView()); cell && cell->comproduct())
                shown.insert(t->index(), cell->comproduct()->product_id());
        if (content->contentOffset().y() >= content->maximumContentOffset().y() - 1)
            break;
        pxui::wheelAt(shell.window.get(), over, -1);
        pxui::settle();
    }
    EXPECT_EQ(shown.keys().size(), expected.size());
    EXPECT_EQ(shown.values(), expected);
}

// The first page of the list is held by the mall while the shopper turns the wheel over the
// still empty grid, or it fails and the wheel turns on. No later page is asked while the first
// is out, and after a failed first page the wheel asks it again: the list starts with the mall's
// first page and goes on with its second, each product once.
TEST_F(CmsListRouteTest, TheWheelOverAListWithoutItsFirstPageAsksNoLaterOne)
{
    const QString action = QStringLiteral("list_cms_info");
    const QStringList expected = mallProducts(2);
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
