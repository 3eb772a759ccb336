// The category tab and the category product grid against a hostile mall (each failure ends in a
// face that retries, never a blank tab or "no products"), and a tile of the tab opening its
// category's product list.

#include "Classes/Category/CategoryFilterViewController.h"
#include "Classes/Category/CategoryViewController.h"
#include "Classes/Category/SubCategoryBannerView.h"
#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Main/ToolBarView.h"
#include "Common/UserLog/UserOperateLog.h"
#include "MallServer.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXEngine/Extension/Cache/PXCache.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "shell/PXShellFixture.h"
#include "src/Classes/Main/ToastTestSupport.h"
#include "src/Classes/Search/ListHostileForms.h"
#include "src/PXEngine/MallEngineTest.h"
#include "support/PXLocalMall.h"

#include <QDir>

namespace {

class CategoryFaultsTest : public MallEngineTest
{
protected:
    static bool failureFaceShown(UIView *view)
    {
        const PXLoadingView *face = PXLoadingView::overlayOf(view);
        return face && (face->loadingType() == 3 || face->loadingType() == 4);
    }
    static void tapFace(UIView *view)
    {
        if (PXLoadingView *face = PXLoadingView::overlayOf(view))
            face->tapActionAtPoint(pxui::centerOf(face));
    }
};

} // namespace

// The first-level tree: each failing form (the tree's list in a wrong shape among them, and a
// tree without a single category) ends in the face over the tab; its tap asks again and the
// tabs come. The kept answer of an earlier visit is dropped for each form, so none is covered
// by it. A stalled tree shows the loading state.
TEST_F(CategoryFaultsTest, TabFailureShowsAFaceThatAsksAgain)
{
    const QString action = QStringLiteral("list_category_1st");
    QList<MallFault> forms = listFailingForms(action, "show_1st");
    forms.append(MallFault::answer(action, R"({"errorCode":0,"show_1st":[]})"));
    forms.append(MallFault::answer(action, R"({"errorCode":0})"));
    for (const MallFault &fault : forms) {
        QDir(PXCache::getStoreDataPath()).removeRecursively();
        server->clearFaults();
        server->armFault(fault);
        CategoryViewController tab;
        tab.view();
        EXPECT_TRUE(pxui::runUntil([&] { return failureFaceShown(tab.view()); }, 15000)) << hostileFormName(fault);
        EXPECT_EQ(tab.dataCount(), 0) << hostileFormName(fault);
        server->clearFaults();
        tapFace(tab.view());
        EXPECT_TRUE(pxui::runUntil([&] { return tab.dataCount() == 8; }, 8000)) << hostileFormName(fault);
        EXPECT_TRUE(pxui::runUntil([&] { return !PXLoadingView::overlayOf(tab.view()); })) << hostileFormName(fault);
    }

    QDir(PXCache::getStoreDataPath()).removeRecursively();
    server->clearFaults();
    server->armFault(MallFault::delay(MallFault::kHeld, action));
    CategoryViewController tab;
    tab.view();
    pxui::runFor(300);
    EXPECT_TRUE(PXLoadingView::overlayOf(tab.view()));
    ASSERT_TRUE(pxReleaseHeldAnswers(*server));
    EXPECT_TRUE(pxui::runUntil([&] { return tab.dataCount() == 8; }, 8000));
    // The overlay goes with the answer (its walking figure, shown after a second, fades first).
    EXPECT_TRUE(pxui::runUntil([&] { return !PXLoadingView::overlayOf(tab.view()); }));
}

// The product grid of a category: each failing form of the first page ends in the face over the
// grid (not "没有符合的商品"); its tap asks again and the first 40 products come. A stalled
// first page shows the loading state.
TEST_F(CategoryFaultsTest, GridFailureShowsAFaceThatAsksAgain)
{
    const QString action = QStringLiteral("list_category");
    for (const MallFault &fault : listFailingForms(action, "products")) {
        server->clearFaults();
        server->armFault(fault);
        CategoryFilterViewController list;
        list.setStr_cid(QStringLiteral("8103"));
        list.view();
        EXPECT_TRUE(pxui::runUntil([&] { return failureFaceShown(list.tableviewlist()); }, 15000)) << hostileFormName(fault);
        EXPECT_FALSE(PXEmptyView::emptyViewOf(list.tableviewlist())) << hostileFormName(fault);
        // A refusal's message shows beside the face.
        if (fault.errorCode == 500) {
            EXPECT_EQ(pxToastTextOver(list.view()), QStringLiteral("服务器忙"));
        }
        server->clearFaults();
        tapFace(list.tableviewlist());
        EXPECT_TRUE(pxui::runUntil([&] { return list.arrayProductList().size() == 40; }, 8000)) << hostileFormName(fault);
        EXPECT_TRUE(pxui::runUntil([&] { return !PXLoadingView::overlayOf(list.tableviewlist()); })) << hostileFormName(fault);
    }

    server->clearFaults();
    server->armFault(MallFault::delay(MallFault::kHeld, action));
    CategoryFilterViewController list;
    list.setStr_cid(QStringLiteral("8103"));
    list.view();
    pxui::runFor(300);
    EXPECT_TRUE(PXLoadingView::overlayOf(list.tableviewlist()));
    ASSERT_TRUE(pxReleaseHeldAnswers(*server));
    EXPECT_TRUE(pxui::runUntil([&] { return list.arrayProductList().size() == 40; }, 8000));
    EXPECT_TRUE(pxui::runUntil([&] { return !PXLoadingView::overlayOf(list.tableviewlist()); }));
}

// A tap on a tile of the tab's first page tells the root screen to keep the tab's page
// ("isResetView") and opens the tile's category list on the category stack, logged as page
// 1004 with the group, the entry's place in it, its title and the first-level title.
TEST_F(CategoryFaultsTest, TileOpensItsCategoryListLoggedAsPage1004)
{
    PXShellFixture shell;
    ASSERT_TRUE(pxui::tap(shell.main->toolbarView()->buttonForAction(ToolBarActionCategory)));
    CategoryViewController *tab = nullptr;
    ASSERT_TRUE(pxui::runUntil([&] {
        tab = qobject_cast<CategoryViewController *>(shell.main->canvasRootViewController());
        return tab && tab->dataCount() == 8;
    }, 8000));

    struct Case {
        const char *title;
        const char *cid;
        const char *others;
    } cases[] = {{"中国小说", "1101", "floor=文学小说-0#content=中国小说#source=图书"},
                 {"散文随笔", "1103", "floor=文学小说-2#content=散文随笔#source=图书"}};
    for (const Case &c : cases) {
        const QString title = QString::fromUtf8(c.title);
        SubCategoryBannerView *tile = nullptr;
        ASSERT_TRUE(pxui::runUntil([&] {
            for (auto *t : pxui::findAll<SubCategoryBannerView>(tab->lowerTableView())) {
                if (t->categoryInfo() && t->categoryInfo()->title() == title && t->window())
                    tile = t;
            }
            return tile != nullptr;
        })) << c.title;
        pxui::settle();
        int resets = 0;
        QObject observer;
        NSNotificationCenter::defaultCenter()->addObserver(&observer, QStringLiteral("isResetView"),
                                                           [&](const NSNotification &) { ++resets; });
        UserOperateLog::ClearData();
        ASSERT_TRUE(pxui::tap(tile)) << c.title;

        CategoryFilterViewController *list = nullptr;
        ASSERT_TRUE(pxui::runUntil([&] {
            list = qobject_cast<CategoryFilterViewController *>(shell.main->canvasVisibleViewController());
            return list != nullptr;
        })) << c.title;
        EXPECT_EQ(resets, 1) << c.title;
        EXPECT_EQ(list->str_cid(), QString::fromLatin1(c.cid)) << c.title;
        EXPECT_EQ(shell.main->currentNav(), shell.main->categoryNav()) << c.title;
        const QString log = UserOperateLog::GetLogData();
        const QString line = log.split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(0);
        EXPECT_TRUE(line.contains(QStringLiteral("[1004]"))) << line.toStdString();
        EXPECT_TRUE(line.contains(QStringLiteral("[local_productlist://cate_id=%1]").arg(QString::fromLatin1(c.cid)))) << line.toStdString();
        EXPECT_TRUE(line.contains(QLatin1Char('[') + QString::fromUtf8(c.others) + QLatin1Char(']'))) << line.toStdString();
        ASSERT_TRUE(pxui::runUntil([&] { return list->arrayProductList().size() > 0; }, 8000)) << c.title;
        shell.main->categoryNav()->popToRootViewController(false);
        pxui::settle();
    }
}
