// The category tab's strip and pager, and the category product list, alone and in the shell
// against the local mall server.

#include "Classes/Category/CategoryFilterViewController.h"
#include "Classes/Search/TilesearchViewCell.h"
#include "Classes/Category/CategoryViewController.h"
#include "Classes/Category/CustomTableView.h"
#include "Classes/Category/MenuHrizontal.h"
#include "Classes/Category/PXCategoryService.h"
#include "Classes/Filter/Merchandise.h"
#include "Classes/Filter/bgListCategoryView.h"
#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Main/ToolBarView.h"
#include "Common/UserLog/UserOperateLog.h"
#include "MallServer.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/Extension/Cache/PXCache.h"
#include "platform/foundation/PXReachability.h"
#include "shell/PXShellFixture.h"
#include "src/Classes/Main/ToastTestSupport.h"
#include "src/PXEngine/MallAnswerSupport.h"
#include "src/PXEngine/MallEngineTest.h"
#include "support/PXWheelToTheEnd.h"

#include <QDir>

#include <cmath>

namespace {

PXModelList<PXShow1st> categoryItems(int n)
{
    QList<std::shared_ptr<PXShow1st>> list;
    for (int i = 0; i < n; ++i) {
        auto item = std::make_shared<PXShow1st>();
        item->setTitle(QStringLiteral("类%1").arg(i));
        list.append(item);
    }
    return list;
}

struct MenuRecorder : MenuHrizontalDelegate {
    QList<qint64> told;
    void didMenuHrizontalClickedButtonAtIndex(qint64 index) override { told.append(index); }
};

} // namespace

// ---------------------------------------------------------------- the strip's index rules

TEST(MenuHrizontalIndexTest, IndexesWrapIntoTheMiddleCopy)
{
    struct Case {
        qint64 k, buttons, wrapped;
    } cases[] = {{2, 15, 7}, {7, 15, 7}, {5, 15, 5}, {10, 15, 10}, {11, 15, 6}, {14, 15, 9}, {0, 15, 5},
                 {0, 3, 1}, {2, 3, 2}, {1, 3, 1}, {0, 0, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(MenuHrizontal::wrappedIndex(c.k, c.buttons), c.wrapped) << c.k << " of " << c.buttons;

    // A drag released over a button of the third copy stops on that button.
    struct Drag {
        double x;
        qint64 items, index;
    } drags[] = {{190 * 12, 5, 12}, {190 * 12 + 12, 5, 12}, {190 * 12 + 13, 5, 13}, {190 * 12 + 180, 5, 13}, {0, 5, 0}, {190 * 7, 5, 7}};
    for (const Drag &d : drags) {
        EXPECT_EQ(MenuHrizontal::indexAtOffset(d.x, MenuHrizontal::kItemWidth, d.items), d.index) << d.x;
    }
    EXPECT_EQ(MenuHrizontal::wrappedIndex(MenuHrizontal::indexAtOffset(190 * 12, 190, 5), 15), 7);
}

class MenuHrizontalTest : public PXTestCase
{
};

TEST_F(MenuHrizontalTest, StripTapsTurnsAndSettles)
{
    MenuHrizontal strip(QRectF(0, 0, 950, 50));
    EXPECT_EQ(strip.frame(), QRectF(380, 0, 190, 50));
    EXPECT_TRUE(strip.pointInside(QPointF(-300, 60), nullptr));
    EXPECT_FALSE(strip.pointInside(QPointF(10, 61), nullptr));

    MenuRecorder recorder;
    strip.setTheDelegate(&recorder);
    strip.clickButtonAtIndex(0);   // nothing loaded: no button
    EXPECT_TRUE(recorder.told.isEmpty());

    strip.setUpperDataArray(categoryItems(5));
    ASSERT_EQ(strip.mButtonArray().size(), 15);
    EXPECT_EQ(strip.mButtonArray().at(12)->frame(), QRectF(190 * 12, 5, 190, 50));
    EXPECT_EQ(strip.mButtonArray().at(12)->titleForState(UIControlStateNormal), QStringLiteral("类2"));
    EXPECT_EQ(strip.contentSize(), QSizeF(190 * 15, 50));

    strip.clickButtonAtIndex(2);
    EXPECT_EQ(strip.selectedButtonIndex(), 7);
    EXPECT_EQ(strip.newIndex(), 7);
    EXPECT_EQ(recorder.told, QList<qint64>{7});
    EXPECT_TRUE(UserOperateLog::GetLogData().contains(QStringLiteral("floor=类2")));
    ASSERT_TRUE(pxui::runUntil([&] { return strip.indexItemSelected() == 7 && !strip.settlePending(); }));
    EXPECT_EQ(strip.contentOffset().x(), 190 * 7);

    // A pager turn selects without telling; the settle tells once the strip is still.
    recorder.told.clear();
    strip.changeButtonStateAtIndex(9, 0);
    EXPECT_EQ(strip.selectedButtonIndex(), 9);
    EXPECT_TRUE(recorder.told.isEmpty());
    ASSERT_TRUE(pxui::runUntil([&] { return !recorder.told.isEmpty(); }));
    EXPECT_EQ(recorder.told, QList<qint64>{9});
    EXPECT_EQ(strip.indexItemSelected(), 9);

    // A drag that ends in the third copy lands on the same item in the middle copy.
    strip.setContentOffset(QPointF(190 * 12, 0));
    strip.scrollViewDidEndDecelerating(&strip);
    EXPECT_EQ(strip.selectedButtonIndex(), 7);
    EXPECT_EQ(strip.contentOffset().x(), 190 * 7);
}

// A tap on the neighbouring tab slides the strip to it in 0.2 s; a pager turn moves it over the
// platform's 0.3 s. Frames of the scroll views' clock, stepped by hand.
TEST_F(MenuHrizontalTest, ATapSlidesTheStripInTwoTenthsOfASecond)
{
    auto window = pxui::makeWindow();
    auto *strip = new MenuHrizontal(QRectF(0, 0, 950, 50));
    window->addSubview(strip);
    strip->setUpperDataArray(categoryItems(5));
    struct ManualTicks {
        ManualTicks() { UIScrollView::setManualTicking(true); }
        ~ManualTicks() { UIScrollView::setManualTicking(false); }
    } ticks;
    UIScrollView::advanceAllAnimations();
    const auto framesTo = [&](double x) {
        int frames = 0;
        while (std::abs(strip->contentOffset().x() - x) > 0.5 && frames < 100) {
            strip->stepAnimation(1.0 / 60.0);
            ++frames;
        }
        return frames;
    };
    // The tab right of the pointer, item 1 of the first copy: button 6 of the middle copy.
    pxui::tapAt(window.get(), QPointF(380 + 190 + 95, 30));
    EXPECT_EQ(strip->selectedButtonIndex(), 6);
    EXPECT_EQ(framesTo(190 * 6), 12);
    strip->changeButtonStateAtIndex(8, 0);
    EXPECT_EQ(framesTo(190 * 8), 18);
}

// ---------------------------------------------------------------- the list's rules

TEST(CategoryListRulesTest, PathTextAndPaging)
{
    struct Path {
        QStringList parents;
        QString name, text;
    } paths[] = {{{QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("C"), QStringLiteral("A  >  B  >  C")},
                 {{}, QStringLiteral("C"), QStringLiteral("C")},
                 {{QStringLiteral("母婴玩具")}, QStringLiteral("玩具"), QStringLiteral("母婴玩具  >  玩具")}};
    for (const Path &p : paths)
        EXPECT_EQ(CategoryFilterViewController::pathText(p.parents, p.name), p.text);

    struct More {
        const char *page, *count;
        bool more;
    } mores[] = {{"1", "25", true}, {"24", "25", true}, {"25", "25", false}, {"2", "2", false}, {"1", "", false},
                 {"", "3", true}, {"3", "1", false}};
    for (const More &m : mores)
        EXPECT_EQ(CategoryFilterViewController::hasMorePages(QString::fromLatin1(m.page), QString::fromLatin1(m.count)), m.more)
            << m.page << "/" << m.count;
}

// ---------------------------------------------------------------- in the shell

class CategoryScreensTest : public MallEngineTest
{
protected:

    static CategoryViewController *openTab(PXShellFixture &shell)
    {
        if (!pxui::tap(shell.main->toolbarView()->buttonForAction(ToolBarActionCategory)))
            return nullptr;
        CategoryViewController *tab = nullptr;
        pxui::runUntil([&] {
            tab = qobject_cast<CategoryViewController *>(shell.main->canvasRootViewController());
            return tab && tab->isViewLoaded();
        });
        return tab;
    }
    static CategoryFilterViewController *openList(PXShellFixture &shell, const QString &cid)
    {
        PXUIUtils::actionForLinkURL(QStringLiteral("local_productlist://cate_id=%1").arg(cid));
        CategoryFilterViewController *list = nullptr;
        pxui::runUntil([&] {
            list = qobject_cast<CategoryFilterViewController *>(shell.main->canvasVisibleViewController());
            return list != nullptr;
        });
        return list;
    }
    // The ids of the mall's products of category 8103 in a sort, pages 1 to `pages`, asked of
    // the mall directly.
    static QStringList mallCategoryProducts(const QString &sort, int pages)
    {
        QStringList ids;
        for (int page = 1; page <= pages; ++page) {
            const PXListQuery query{{QStringLiteral("cid"), QStringLiteral("8103")},
                                    {QStringLiteral("pagesize"), QStringLiteral("40")},
                                    {QStringLiteral("page"), QString::number(page)},
                                    {QStringLiteral("img_size"), QStringLiteral("l")},
                                    {QStringLiteral("sort_type"), sort}};
            const auto answer = std::dynamic_pointer_cast<PXCategory>(pxMallAnswer<PXCategoryService>(
                [&](PXCategoryService &s) { s.listCategoryByMerchandise(Merchandise::fromListQuery(query)); }));
            if (!answer || !answer->products)
                break;
            for (const auto &product : *answer->products)
                ids.append(product->product_id());
        }
        return ids;
    }
    static QStringList shownProducts(const CategoryFilterViewController *list)
    {
        QStringList ids;
        for (const auto &product : list->arrayProductList())
            ids.append(product->product_id());
        return ids;
    }
    void failNext(const QString &action, int times = 1)
    {
        server->armFault(MallFault::error(action, 500, QStringLiteral("服务器忙"), times));
    }
};

// The tree is asked once: tabs, pages and the pointer; a tab turns the pager, the pager moves
// the strip; coming back, even to a rebuilt view, asks nothing.
TEST_F(CategoryScreensTest, TabShowsTheTreeOnceAndCouplesStripAndPager)
{
    PXShellFixture shell;
    CategoryViewController *tab = openTab(shell);
    ASSERT_TRUE(tab);
    ASSERT_TRUE(pxui::runUntil([&] { return tab->dataCount() == 8; }, 8000));
    EXPECT_EQ(server->requestCount(QStringLiteral("list_category_1st")), 1);
    MenuHrizontal *strip = tab->upperTableView();
    ASSERT_EQ(strip->mButtonArray().size(), 24);
    EXPECT_EQ(strip->selectedButtonIndex(), 8);
    EXPECT_EQ(strip->mButtonArray().at(8)->titleForState(UIControlStateNormal), QStringLiteral("图书"));
    EXPECT_EQ(tab->lowerTableView()->frame(), QRectF(0, 40, 950, 718));
    ASSERT_TRUE(pxui::runUntil([&] { return pxui::find<CustomTableView>(tab->lowerTableView()) != nullptr; }));
    ASSERT_TRUE(pxui::runUntil([&] { return pxui::findByText(tab->view(), QStringLiteral("中国小说")) != nullptr; }));
    pxui::settle();
    pxui::saveSnapshot(shell.window.get(), QStringLiteral("category_tab"));

    // The right arrow: the next tab, and its page.
    ASSERT_TRUE(pxui::tap(tab->sideButton(CategoryViewController::kRightButtonTag)));
    ASSERT_TRUE(pxui::runUntil([&] { return tab->lowerTableView()->currentPageIndex() == 1; }));
    ASSERT_TRUE(pxui::runUntil([&] { return strip->indexItemSelected() == 9; }));
    // Turning the pager moves the strip to the same item in the middle copy.
    tab->lowerTableView()->scrollToPageIndex(4, false);
    tab->pxPageScrollViewDidChangeToPageIndex(tab->lowerTableView(), 4);
    EXPECT_EQ(strip->selectedButtonIndex(), 12);
    ASSERT_TRUE(pxui::runUntil([&] { return strip->indexItemSelected() == 12; }));
    EXPECT_TRUE(UserOperateLog::GetLogData().contains(QStringLiteral("6000")));

    // Away and back; then a rebuilt view: the kept tree shows at once.
    ASSERT_TRUE(pxui::tap(shell.main->toolbarView()->buttonForAction(ToolBarActionHome)));
    pxui::settle();
    tab->pxViewContentShouldRemoveWhenDismiss();
    EXPECT_FALSE(tab->isViewLoaded());
    ASSERT_EQ(openTab(shell), tab);
    EXPECT_EQ(tab->upperTableView()->mButtonArray().size(), 24);
    EXPECT_EQ(tab->upperTableView()->selectedButtonIndex(), 8);
    pxui::settle();
    EXPECT_EQ(server->requestCount(QStringLiteral("list_category_1st")), 1);
}

// A failed first tree shows the warning and the server-busy face; its retry asks again. A side
// arrow with nothing loaded does nothing.
TEST_F(CategoryScreensTest, FailedTreeOffersRetry)
{
    failNext(QStringLiteral("list_category_1st"));
    PXShellFixture shell;
    CategoryViewController *tab = openTab(shell);
    ASSERT_TRUE(tab);
    PXLoadingView *overlay = nullptr;
    ASSERT_TRUE(pxui::runUntil([&] {
        overlay = PXLoadingView::overlayOf(tab->view());
        return overlay && overlay->loadingType() == 4;
    }, 8000));
    EXPECT_EQ(tab->dataCount(), 0);
    // The overlay takes the touches; the arrow's own action with nothing loaded does nothing.
    ASSERT_TRUE(tab->sideButton(CategoryViewController::kLeftButtonTag));
    tab->sideButton(CategoryViewController::kLeftButtonTag)->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(tab->dataCount(), 0);
    EXPECT_EQ(tab->upperTableView()->selectedButtonIndex(), -1);
    EXPECT_EQ(server->requestCount(QStringLiteral("list_category_1st")), 1);

    overlay->tapActionAtPoint(pxui::centerOf(overlay));
    ASSERT_TRUE(pxui::runUntil([&] { return tab->dataCount() == 8; }, 8000));
    EXPECT_EQ(server->requestCount(QStringLiteral("list_category_1st")), 2);
    ASSERT_TRUE(pxui::runUntil([&] { return PXLoadingView::overlayOf(tab->view()) == nullptr; }));
}

// A tree that cannot be shown leaves the face that asks again over the tab; a warning comes with
// it only when there is something to say: a failed answer's message, never an empty warning for
// a good answer without a single category.
TEST_F(CategoryScreensTest, TreeWithoutCategoriesShowsTheFaceWithoutAnEmptyWarning)
{
    const QString action = QStringLiteral("list_category_1st");
    MallFault failed = MallFault::of(MallFault::Kind::ErrorCode, action);
    failed.errorCode = 500;
    failed.errorMsg = QStringLiteral("服务器忙");
    const struct {
        const char *name;
        MallFault fault;
        QString warning;   // empty: no warning at all
    } cases[] = {
        {"failed answer", failed, QStringLiteral("服务器忙")},
        {"no categories", MallFault::answer(action, R"({"errorCode":0,"show_1st":[]})", 1), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(PXCache::getStoreDataPath()).removeRecursively();
        server->armFault(c.fault);
        PXShellFixture shell;
        CategoryViewController *tab = openTab(shell);
        ASSERT_TRUE(tab);
        ASSERT_TRUE(pxui::runUntil([&] { return PXLoadingView::overlayOf(tab->view()) != nullptr
                                                && PXLoadingView::overlayOf(tab->view())->loadingType() == 4; }, 8000));
        EXPECT_EQ(tab->dataCount(), 0);
        if (c.warning.isEmpty())
            EXPECT_EQ(pxToastOver(tab->view()), nullptr);
        else
            EXPECT_EQ(pxToastTextOver(tab->view()), c.warning);
        server->clearFaults();
    }
}

// A category of 1,000 products: the first request, the path, 40 a page, a failed page asked
// again, one load-more at a time, a superseded sort, and a category without products.
TEST_F(CategoryScreensTest, CategoryListPagesSortsAndEmpties)
{
    PXShellFixture shell;
    CategoryFilterViewController *list = openList(shell, QStringLiteral("8103"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(pxui::runUntil([&] { return list->arrayProductList().size() == 40; }, 8000));
    const auto first = server->lastRequest(QStringLiteral("list_category"));
    ASSERT_TRUE(first);
    const std::pair<const char *, const char *> sent[] = {{"cid", "8103"}, {"pagesize", "40"}, {"page", "1"}, {"sort_type", "defalut_0"}};
    for (const auto &[key, value] : sent)
        EXPECT_EQ(first->param(QString::fromLatin1(key)), QString::fromLatin1(value)) << key;
    EXPECT_EQ(list->sortCatregoryview()->catenamelabel()->text(), QStringLiteral("母婴玩具  >  玩具  >  拼图"));
    EXPECT_TRUE(list->tableviewlist()->loadMoreEnabled());
    // Opened while the home page shows: it stays on the home stack, so back leads home.
    EXPECT_EQ(shell.main->currentNav(), shell.main->homeNav());
    pxui::settle();
    pxui::saveSnapshot(shell.window.get(), QStringLiteral("category_grid"));

    failNext(QStringLiteral("list_category"));
    const int before = server->requestCount(QStringLiteral("list_category"));
    list->tilesViewDidTrigger(PXListTriggerLoadMore);
    list->tilesViewDidTrigger(PXListTriggerLoadMore);   // one load-more at a time
    ASSERT_TRUE(pxui::runUntil([&] { return !list->loadMoreInFlight(); }, 8000));
    EXPECT_EQ(server->requestCount(QStringLiteral("list_category")), before + 1);
    EXPECT_EQ(list->currentPage(), QStringLiteral("1"));
    EXPECT_EQ(list->arrayProductList().size(), 40);
    list->tilesViewDidTrigger(PXListTriggerLoadMore);
    ASSERT_TRUE(pxui::runUntil([&] { return list->arrayProductList().size() == 80; }, 8000));
    EXPECT_EQ(server->lastRequest(QStringLiteral("list_category"))->param(QStringLiteral("page")), QStringLiteral("2"));
    EXPECT_EQ(list->currentPage(), QStringLiteral("2"));
    // Scrolled down the two pages and back, each tile the grid holds shows its own product.
    for (const double y : {1600.0, 3000.0, 300.0}) {
        list->tableviewlist()->contentView()->setContentOffset(QPointF(0, y));
        int held = 0;
        for (PXTView *t : list->tableviewlist()->tiles()) {
            if (auto *cell = qobject_cast<TilesearchViewCell *>(t->tileView())) {
                ++held;
                EXPECT_EQ(cell->comproduct(), list->arrayProductList().at(t->index())) << y;
            }
        }
        EXPECT_GT(held, 0) << y;
    }

    // Price up is held back; price down, asked after it, is what the grid shows.
    server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("list_category")));
    list->updataCategorySortFuntion(QStringLiteral("price_1"));
    ASSERT_TRUE(pxui::runUntil([&] { return server->armedFaultCount() == 0; }, 8000));
    list->updataCategorySortFuntion(QStringLiteral("price_0"));
    ASSERT_TRUE(pxui::runUntil([&] { return list->arrayProductList().size() == 40 && list->currentPage() == QStringLiteral("1"); }, 8000));
    server->releaseHeldAnswers();
    pxui::runFor(500);
    EXPECT_EQ(list->arrayProductList().size(), 40);
    for (qsizetype i = 1; i < list->arrayProductList().size(); ++i)
        EXPECT_LE(list->arrayProductList().at(i - 1)->price().toDouble(), list->arrayProductList().at(i)->price().toDouble());

    CategoryFilterViewController *empty = openList(shell, QStringLiteral("8104"));
    ASSERT_TRUE(empty && empty != list);
    ASSERT_TRUE(pxui::runUntil([&] { return PXEmptyView::emptyViewOf(empty->tableviewlist()) != nullptr; }, 8000));
    EXPECT_TRUE(pxui::findByText(empty->view(), QStringLiteral("没有符合的商品")));
    EXPECT_TRUE(pxui::findByText(empty->view(), QStringLiteral("去逛逛")));
    EXPECT_FALSE(empty->tableviewlist()->loadMoreEnabled());
}

// Read down by the wheel to its second page, the grid meets a re-sort whose first page the mall
// holds while the wheel keeps turning at the end, or a re-sort or filter that fails. No page is
// asked while the re-sort is out; a failed one leaves the sort, the sort bar and what the next
// page asks as they were. The grid then reads on to the mall's pages of the sort it shows, each
// product once.
TEST_F(CategoryScreensTest, ASortOrFilterMetByTheWheelShowsOneSortsPages)
{
    const QString action = QStringLiteral("list_category");
    enum class Kind { SortHeld, SortFails, FilterFails };
    const struct {
        const char *name;
        Kind kind;
        const char *sortShown;
        int pagesShown;
    } cases[] = {{"the price sort held", Kind::SortHeld, "price_0", 2},
                 {"the price sort failing", Kind::SortFails, "defalut_0", 3},
                 {"a filter failing", Kind::FilterFails, "defalut_0", 3}};
    PXShellFixture shell;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearFaults();
        const UIViewController *earlier = shell.main->canvasVisibleViewController();
        PXUIUtils::actionForLinkURL(QStringLiteral("local_productlist://cate_id=8103"));
        CategoryFilterViewController *list = nullptr;
        ASSERT_TRUE(pxui::runUntil([&] {
            list = qobject_cast<CategoryFilterViewController *>(shell.main->canvasVisibleViewController());
            return list && list != earlier && list->arrayProductList().size() == 40;
        }, 8000));
        pxui::settle();
        const QPointF over = pxui::centerOf(list->tableviewlist());
        ASSERT_TRUE(pxui::wheelDownUntil(shell.window.get(), over,
                                         [&] { return list->arrayProductList().size() == 80 && !list->loadMoreInFlight(); }));
        if (c.kind == Kind::SortHeld)
            server->armFault(MallFault::delay(MallFault::kHeld, action));
        else
            failNext(action);
        const int before = server->requestCount(action);
        const std::shared_ptr<PXCategory> shownBefore = list->pxCategory();
        QString box;   // the filter's ticked box
        if (c.kind == Kind::FilterFails) {
            ASSERT_TRUE(pxui::tap(list->sortCatregoryview()->btnline()));
            FilterListCategoryView *panel = list->filterlistView();
            ASSERT_TRUE(panel);
            ASSERT_TRUE(pxui::runUntil([&] { return panel->pxListFilter() != nullptr; }, 8000));
            ASSERT_TRUE(pxui::runUntil([&] { return panel->frame().height() == FilterListCategoryView::kOpenHeight; }));
            pxui::settle();
            bgListCategoryView *body = panel->bglistcategoryView();
            ASSERT_TRUE(body->checkBox(1) && !panel->arrayName().isEmpty());
            box = panel->arrayName().at(0)->Key;
            ASSERT_TRUE(pxui::tap(body->checkBox(1)));
            ASSERT_TRUE(pxui::tap(body->mroeBackView()->viewWithTag(bgListCategoryView::kSureButtonTag)));
        } else {
            ASSERT_TRUE(pxui::tap(list->sortCatregoryview()->sortButton(4)));   // 价格
        }
        ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(action) == before + 1; }, 8000));
        if (c.kind == Kind::FilterFails) {
            EXPECT_EQ(server->lastRequest(action)->param(box), QStringLiteral("1"));
        }
        if (c.kind != Kind::SortHeld) {
            ASSERT_TRUE(pxui::runUntil([&] { return pxToastTextOver(list->view()) == QStringLiteral("服务器忙"); }, 8000));
            pxui::runUntil([&] { return !list->filterlistView(); });
            pxui::settle();
        }
        pxWheelOnToTheEnd(shell.window.get(), over, list->tableviewlist()->contentView(),
                          [&] { return server->requestCount(action) > before + 1; });
        if (c.kind == Kind::SortHeld) {
            EXPECT_EQ(server->requestCount(action), before + 1);
            server->releaseHeldAnswers();
            // The sort's first page replaces the grid (which, standing past its shorter end, may
            // go on to the next page by itself).
            ASSERT_TRUE(pxui::runUntil([&] { return list->pxCategory() != shownBefore; }, 8000));
            pxui::settle();
        }
        const int expected = 40 * c.pagesShown;
        ASSERT_TRUE(pxui::wheelDownUntil(shell.window.get(), over, [&] {
            return list->arrayProductList().size() >= expected && !list->loadMoreInFlight();
        }));
        pxui::runFor(300);
        EXPECT_EQ(list->sort_type(), QString::fromLatin1(c.sortShown));
        EXPECT_EQ(server->lastRequest(action)->param(QStringLiteral("sort_type")), QString::fromLatin1(c.sortShown));
        if (!box.isEmpty()) {
            EXPECT_NE(server->lastRequest(action)->param(box), QStringLiteral("1"));
        }
        EXPECT_EQ(shownProducts(list), mallCategoryProducts(QString::fromLatin1(c.sortShown), c.pagesShown));
        // The sort bar shows the sort of the products: 默认排序 lit, or 价格.
        const QColor lit(Qt::white);
        EXPECT_EQ(list->sortCatregoryview()->sortButton(0)->titleColorForState(UIControlStateNormal) == lit,
                  c.kind != Kind::SortHeld);
        EXPECT_EQ(list->sortCatregoryview()->sortButton(4)->titleColorForState(UIControlStateNormal) == lit,
                  c.kind == Kind::SortHeld);
    }
}
