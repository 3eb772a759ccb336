// The shop category panel and the category product grid, and the web shop page with its panel,
// in the shell against the local mall server.

#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/MyPelora/PXObject.h"
#include "Classes/Shopstore/ShopstoreViewController.h"
#include "Classes/Shopstore/StoreFiterDetailViewCtrler.h"
#include "Classes/Shopstore/StoreFiterView.h"
#include "ShopMallProducts.h"
#include "ShopTilesInSight.h"
#include "Classes/Shopstore/WebShopViewController.h"
#include "MallServer.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "ShopTestSupport.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UINavigationController.h"
#include "shell/PXShellFixture.h"
#include "src/Classes/Main/ToastTestSupport.h"
#include "src/PXEngine/MallEngineTest.h"
#include "support/PXClosedPort.h"
#include "support/PXWheelToTheEnd.h"

#include <functional>

namespace {

std::shared_ptr<PXShopstore> shopWithCategories(int count, int subsEach)
{
    auto shop = std::make_shared<PXShopstore>();
    shop->shop_name = QStringLiteral("测试店");
    QList<std::shared_ptr<Storecategorite>> list;
    for (int i = 0; i < count; ++i) {
        auto category = std::make_shared<Storecategorite>();
        category->setName(QStringLiteral("分类%1").arg(i));
        category->setShopID(QStringLiteral("77"));
        category->setCategory(QString::number(100 + i));
        QList<std::shared_ptr<StoreSubcats>> subs;
        for (int k = 0; k < (i == count - 1 ? 0 : subsEach); ++k) {
            auto sub = std::make_shared<StoreSubcats>();
            sub->setName(QStringLiteral("子类%1-%2").arg(i).arg(k));
            sub->setShopID(QStringLiteral("77"));
            sub->setCategory(QStringLiteral("%1-%2").arg(100 + i).arg(k));
            subs.append(sub);
        }
        category->sub_cats = subs;
        list.append(category);
    }
    shop->categories = list;
    return shop;
}

// Records the panel's requests to close.
class PanelOwner : public UIViewController, public PXStoreNameViewDelegate
{
public:
    int toggles = 0;
    void PushStoreFilterView() override { ++toggles; }
    void updataSearchList(const QString &) override {}
    void updataSortFuntion(const QString &, const QString &) override {}
    void getFilterViewList(const QRectF &) override {}
};

} // namespace

class ShopCategoryScreensTest : public MallEngineTest
{
protected:
    template <class T>
    T *top(PXShellFixture &shell, const std::function<bool(T *)> &ready, int ms = 10000)
    {
        T *screen = nullptr;
        pxui::runUntil([&] {
            screen = qobject_cast<T *>(shell.main->canvasVisibleViewController());
            return screen && ready(screen);
        }, ms);
        return screen;
    }
    QString lastSearch(const char *key) const
    {
        return server->lastRequest(QStringLiteral("shop_search"))->param(QString::fromLatin1(key));
    }
    // The tea shop's grid of "茶器", opened as the shopper does: the shop's link, then its category
    // panel from the header's button and the category's header in the panel.
    StoreFiterDetailViewCtrler *openTeaWareGrid(PXShellFixture &shell)
    {
        PXUIUtils::actionForLinkURL(QStringLiteral("shop://id=9003&show_type_sp=1"));
        ShopstoreViewController *shop =
            top<ShopstoreViewController>(shell, [](ShopstoreViewController *s) { return s->shopstore() != nullptr; });
        if (!shop)
            return nullptr;
        pxui::settle();
        if (!pxui::tap(shop->storenameview()->btnline()) || !shop->storefilterview())
            return nullptr;
        pxui::settle();
        MultiLevelTableView *list = shop->storefilterview()->listtableview();
        if (list->numberOfSections() != 3 || !pxui::tap(list->headerViewForSection(2)))
            return nullptr;
        return top<StoreFiterDetailViewCtrler>(shell, [](StoreFiterDetailViewCtrler *g) { return g->arraylistproduct().size() == 10; });
    }
};

// The panel's table model: sections, rows of the open section, row -1, the grid it pushes, and
// the taps that close it.
TEST_F(ShopCategoryScreensTest, PanelListsCategoriesAndPushesTheGrid)
{
    auto window = pxui::makeWindow();
    auto *owner = new PanelOwner();
    auto *nav = new UINavigationController(owner);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    const int requests = server->requestCount();

    auto *panel = new StoreFiterView(QRectF(0, 0, 950, 748));
    EXPECT_EQ(panel->frame(), QRectF(0, 50, 950, 698));
    panel->setStoredelegate(owner);
    panel->setSuperviewcotrlr(owner);
    panel->setShopStore(shopWithCategories(3, 2));
    owner->view()->addSubview(panel);
    panel->showfilterview(QRectF());
    pxui::settle();
    EXPECT_EQ(server->requestCount(), requests);   // the panel asks nothing
    EXPECT_EQ(panel->listtableview()->frame(), QRectF(950 - 215, 0, 215, 698));
    EXPECT_DOUBLE_EQ(panel->backView()->alpha(), 0.5);

    MultiLevelTableView *list = panel->listtableview();
    EXPECT_EQ(list->numberOfSections(), 3);
    list->headerTapped(1);
    list->layoutIfNeeded();
    EXPECT_EQ(list->numberOfRowsInSection(1), 2);
    ASSERT_EQ(panel->arraySubcats().size(), 2);
    auto *header = qobject_cast<UILabel *>(list->headerViewForSection(1)->viewWithTag(StoreFiterView::kHeaderLabelTag));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->text(), QStringLiteral("分类1"));
    UITableViewCell *cell = list->cellForRowAtIndexPath({1, 1});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), StoreFiterView::kCellIdentifier);
    EXPECT_EQ(qobject_cast<UILabel *>(cell->viewWithTag(StoreFiterView::kCellLabelTag))->text(), QStringLiteral("子类1-1"));

    struct Pick {
        int section, row;
        const char *title, *category;
    } picks[] = {{1, 1, "测试店 > 分类1 > 子类1-1", "101-1"}, {2, -1, "测试店 > 分类2", "102"}};
    for (const Pick &p : picks) {
        if (p.row < 0)
            list->headerTapped(p.section);
        else
            pxui::tap(list->cellForRowAtIndexPath({p.section, p.row}));
        auto *grid = qobject_cast<StoreFiterDetailViewCtrler *>(nav->topViewController());
        ASSERT_TRUE(grid) << p.title;
        pxui::settle();
        EXPECT_EQ(grid->labelName()->text(), QString::fromUtf8(p.title));
        EXPECT_EQ(grid->categoryID(), QLatin1String(p.category));
        EXPECT_EQ(grid->strshopid(), QStringLiteral("77"));
        nav->popViewController(false);
        pxui::settle();
    }

    // Two fingers on the dimmed page do nothing; one finger asks the owner to close the panel.
    const QPointF dimmed(100, 300);
    window->dispatchTouch(1, UITouchPhase::Began, dimmed);
    window->dispatchTouch(2, UITouchPhase::Began, dimmed + QPointF(40, 0));
    window->dispatchTouch(1, UITouchPhase::Ended, dimmed);
    window->dispatchTouch(2, UITouchPhase::Ended, dimmed + QPointF(40, 0));
    EXPECT_EQ(owner->toggles, 0);
    pxui::runFor(500);
    pxui::tapAt(window.get(), dimmed);
    EXPECT_EQ(owner->toggles, 1);
    pxui::tap(list->headerViewForSection(0));   // a tap on the list is no tap outside
    EXPECT_EQ(owner->toggles, 1);

    // A shop without categories keeps what the list shows; closing removes the panel.
    panel->UpdateView(std::make_shared<PXShopstore>());
    EXPECT_EQ(list->numberOfSections(), 3);
    QPointer<StoreFiterView> gone(panel);
    panel->closeView();
    ASSERT_TRUE(pxui::runUntil([&] { return !gone || !gone->superview(); }, 3000));
}

// The native shop page, reached through its show-type entry (which records the shop with its
// rating): "本店分类" opens the panel; a category without sub-categories opens the grid, which
// pages, sorts and retitles itself from the answers.
TEST_F(ShopCategoryScreensTest, NativeShopPanelOpensThePagedGrid)
{
    PXShellFixture shell;
    PXUIUtils::actionForLinkURL(QStringLiteral("shop://id=9003"));
    ShopstoreViewController *shop =
        top<ShopstoreViewController>(shell, [](ShopstoreViewController *s) { return s->shopstore() != nullptr; });
    ASSERT_TRUE(shop);
    pxui::settle();
    ASSERT_TRUE(pxui::runUntil([] { return PXObject::shopBrowseHistory().has_value(); }, 5000));
    EXPECT_EQ(PXObject::shopBrowseHistory()->first().toMap().value(QStringLiteral("averagePoint")).toDouble(), 4.9);

    UIButton *button = shop->storenameview()->btnline();
    ASSERT_TRUE(pxui::tap(button));
    ASSERT_TRUE(shop->storefilterview());
    EXPECT_TRUE(shop->isYes());
    EXPECT_TRUE(button->isSelected());
    pxui::settle();
    StoreFiterView *panel = shop->storefilterview();
    MultiLevelTableView *list = panel->listtableview();
    ASSERT_EQ(list->numberOfSections(), 3);   // 茶叶, 咖啡, 茶器 (no sub-categories)
    ASSERT_TRUE(pxui::tap(list->headerViewForSection(2)));

    StoreFiterDetailViewCtrler *grid = top<StoreFiterDetailViewCtrler>(
        shell, [](StoreFiterDetailViewCtrler *g) { return g->arraylistproduct().size() == 10; });
    ASSERT_TRUE(grid);
    EXPECT_EQ(lastSearch("category_id"), QStringLiteral("9903"));
    EXPECT_EQ(lastSearch("page_size"), QStringLiteral("10"));
    EXPECT_EQ(lastSearch("sort_type"), QStringLiteral("sale"));
    EXPECT_EQ(grid->labelName()->text(), QStringLiteral("山野茶园 > 茶器"));
    EXPECT_EQ(grid->sortTab(4)->frame(), QRectF(645 + 240, 15, 60, 20));
    EXPECT_TRUE(grid->tableviewlist()->loadMoreEnabled());
    pxui::settle();
    pxui::saveSnapshot(shell.window.get(), QStringLiteral("shop_category_grid"));

    // Three pages; page 2 fails once (the sample shop's fault) and is asked again.
    struct Step {
        const char *page;
        qsizetype products;
        bool more;
    } steps[] = {{"1", 10, true}, {"2", 20, true}, {"3", 30, false}};
    for (const Step &s : steps) {
        if (QLatin1String(s.page) == QLatin1String("1"))
            continue;
        grid->tilesViewDidTrigger(PXListTriggerLoadMore);
        grid->tilesViewDidTrigger(PXListTriggerLoadMore);   // one load-more at a time
        ASSERT_TRUE(pxui::runUntil([&] { return !grid->loadMoreInFlight(); }, 8000));
        if (QLatin1String(s.page) == QLatin1String("2")) {
            EXPECT_EQ(grid->currentPage(), QStringLiteral("1"));
            EXPECT_EQ(grid->arraylistproduct().size(), 10);
            grid->tilesViewDidTrigger(PXListTriggerLoadMore);
            ASSERT_TRUE(pxui::runUntil([&] { return !grid->loadMoreInFlight(); }, 8000));
        }
        EXPECT_EQ(lastSearch("page_no"), QLatin1String(s.page));
        EXPECT_EQ(grid->currentPage(), QLatin1String(s.page));
        EXPECT_EQ(grid->arraylistproduct().size(), s.products);
        EXPECT_EQ(grid->tableviewlist()->loadMoreEnabled(), s.more);
    }

    // The selected tab again asks nothing; "价格" asks page 1 by price.
    const int before = server->requestCount(QStringLiteral("shop_search"));
    ASSERT_TRUE(pxui::tap(grid->sortTab(0)));
    pxui::runFor(200);
    EXPECT_EQ(server->requestCount(QStringLiteral("shop_search")), before);
    ASSERT_TRUE(pxui::tap(grid->sortTab(3)));
    ASSERT_TRUE(pxui::runUntil([&] { return grid->arraylistproduct().size() == 10; }, 8000));
    EXPECT_EQ(lastSearch("sort_type"), QStringLiteral("price"));
    EXPECT_EQ(lastSearch("page_no"), QStringLiteral("1"));
    EXPECT_EQ(grid->selectBtag(), 3);

    // A sort change drops the page still in flight: only the newest answer counts.
    server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("shop_search")));
    const int held = server->requestCount(QStringLiteral("shop_search"));
    grid->tilesViewDidTrigger(PXListTriggerLoadMore);
    // The page is held by the mall (not the sort asked after it).
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("shop_search")) == held + 1; }, 8000));
    ASSERT_TRUE(pxui::tap(grid->sortTab(2)));
    server->releaseHeldAnswers();
    ASSERT_TRUE(pxui::runUntil([&] { return lastSearch("sort_type") == QStringLiteral("time") && !grid->loadMoreInFlight(); }, 8000));
    pxui::runFor(300);
    EXPECT_EQ(grid->currentPage(), QStringLiteral("1"));
    EXPECT_EQ(grid->arraylistproduct().size(), 10);

    // An empty later page shows the empty view over the products already shown; its answer
    // names no shop and no path, so the title it gives is empty.
    ASSERT_EQ(grid->labelName()->text(), QStringLiteral("山野茶园 > 茶器"));
    server->armFault(MallFault::answer(QStringLiteral("shop_search"),
                                       R"({"errorCode":0,"errorMsg":"","page":{"pagecount":"5","pageindex":"2"},"products":[]})", 1));
    // The grid asks no next page before the new sort's answer is in: the trigger comes again
    // until the page is asked.
    const int asked = server->requestCount(QStringLiteral("shop_search"));
    ASSERT_TRUE(pxui::runUntil([&] {
        grid->tilesViewDidTrigger(PXListTriggerLoadMore);
        return server->requestCount(QStringLiteral("shop_search")) > asked;
    }, 8000));
    ASSERT_TRUE(pxui::runUntil([&] { return PXEmptyView::emptyViewOf(grid->tableviewlist()) != nullptr; }, 8000));
    EXPECT_TRUE(pxui::findByText(grid->view(), StoreFiterDetailViewCtrler::kEmptyMessage));
    EXPECT_EQ(grid->arraylistproduct().size(), 10);
    EXPECT_EQ(grid->labelName()->text(), QString());
}

// With a mouse alone: the wheel over the category grid reads its three pages, page 2 failing
// the first time and asked again by the next notch at the end.
TEST_F(ShopCategoryScreensTest, TheWheelAloneReadsTheCategoryGridsPages)
{
    PXShellFixture shell;
    StoreFiterDetailViewCtrler *grid = openTeaWareGrid(shell);
    ASSERT_TRUE(grid);
    pxui::settle();
    const int before = server->requestCount(QStringLiteral("shop_search"));
    const QPointF over = pxui::centerOf(grid->tableviewlist());
    ASSERT_TRUE(pxui::wheelDownUntil(shell.window.get(), over, [&] { return grid->arraylistproduct().size() == 30; }));
    pxui::wheelDownUntil(shell.window.get(), over, [] { return false; }, 30);
    EXPECT_EQ(server->requestCount(QStringLiteral("shop_search")), before + 3);   // 2 (failed), 2, 3
    EXPECT_FALSE(grid->tableviewlist()->loadMoreEnabled());
}

// The category grid read to its end, by the wheel and then by drags, and re-sorted there: the
// new sort's first page shows, not the white past the end of the shorter content.
TEST_F(ShopCategoryScreensTest, AReSortAtTheEndShowsTheNewSortsProducts)
{
    PXShellFixture shell;
    StoreFiterDetailViewCtrler *grid = openTeaWareGrid(shell);
    ASSERT_TRUE(grid);
    pxui::settle();
    UIScrollView *content = grid->tableviewlist()->contentView();
    const QPointF over = pxui::centerOf(grid->tableviewlist());
    const auto atTheEnd = [&] {
        return !content->isDecelerating() && content->contentOffset().y() == content->maximumContentOffset().y();
    };
    for (const int tab : {2, 3}) {
        SCOPED_TRACE(tab);
        const bool byWheel = tab == 2;
        // Every page read, then on to the end of the last one.
        for (int i = 0; i < 60 && (grid->arraylistproduct().size() < 30 || !atTheEnd()); ++i) {
            if (byWheel)
                pxui::wheelDownUntil(shell.window.get(), over, [] { return false; }, 5);
            else
                pxui::drag(shell.window.get(), over + QPointF(0, 200), over - QPointF(0, 200), 8, 5);
            pxui::runUntil([&] { return !grid->loadMoreInFlight() && !content->isDecelerating(); }, 8000);
        }
        ASSERT_EQ(grid->arraylistproduct().size(), 30);
        ASSERT_TRUE(atTheEnd());
        const auto shown = grid->arraylistproduct().first();
        ASSERT_TRUE(pxui::tap(grid->sortTab(tab)));
        ASSERT_TRUE(pxui::runUntil([&] { return grid->arraylistproduct().first() != shown; }, 8000));
        pxui::settle();
        EXPECT_EQ(grid->arraylistproduct().size(), 10);
        EXPECT_LE(content->contentOffset().y(), content->maximumContentOffset().y());
        EXPECT_GT(shopTilesInSight(content), 0) << "the new products show";
    }
}

// The web shop: the page with the shop id, its panel link three times, a category from the
// panel, the activity fragment, routed links and a page of another host.
TEST_F(ShopCategoryScreensTest, WebShopPageLinksAndPanel)
{
    defaults()->setObject(server->baseUrl() + QStringLiteral("/h5/shop.php"), WebShopViewController::kPrefixKey);
    PXShellFixture shell;
    PXUIUtils::actionForLinkURL(QStringLiteral("shop://id=9002"));
    WebShopViewController *web = top<WebShopViewController>(shell, [](WebShopViewController *w) {
        return w->shopstore() && w->bgwebview()->pageURL().isValid() && !w->bgwebview()->isLoading();
    }, 20000);
    ASSERT_TRUE(web);
    const QUrl shown = web->bgwebview()->pageURL();
    EXPECT_EQ(shown.path(), QStringLiteral("/h5/shop.php"));
    EXPECT_TRUE(shown.query().contains(QStringLiteral("shop_id=9002")));
    EXPECT_TRUE(shown.query().contains(QStringLiteral("udid=")));
    EXPECT_TRUE(shown.fragment().isEmpty());
    EXPECT_EQ(web->bgwebview()->backgroundColor(), QColor(250, 250, 250));
    ASSERT_TRUE(pxui::runUntil([] { return PXObject::shopBrowseHistory().has_value(); }, 5000));

    auto click = [&](int link) {
        web->bgwebview()->evaluateJavaScript(QStringLiteral("document.getElementById('link%1').click()").arg(link), {});
    };
    auto clickId = [&](const char *id) {
        web->bgwebview()->evaluateJavaScript(QStringLiteral("document.getElementById('%1').click()").arg(QLatin1String(id)), {});
    };
    // Open, close, open again: the third opening builds a new panel.
    clickId("categories");
    ASSERT_TRUE(pxui::runUntil([&] { return web->isYes(); }, 5000));
    QPointer<StoreFiterView> first = web->storefilterview();
    clickId("categories");
    ASSERT_TRUE(pxui::runUntil([&] { return !web->isYes(); }, 5000));
    ASSERT_TRUE(pxui::runUntil([&] { return !first; }, 5000));
    clickId("categories");
    ASSERT_TRUE(pxui::runUntil([&] { return web->isYes() && web->storefilterview(); }, 5000));
    StoreFiterView *panel = web->storefilterview();
    ASSERT_EQ(panel->listtableview()->numberOfSections(), 4);
    panel->listtableview()->headerTapped(0);
    pxui::settle();
    pxui::saveSnapshot(shell.window.get(), QStringLiteral("web_shop_panel"));
    ASSERT_TRUE(pxui::tap(panel->listtableview()->cellForRowAtIndexPath({0, 0})));
    StoreFiterDetailViewCtrler *grid = top<StoreFiterDetailViewCtrler>(
        shell, [](StoreFiterDetailViewCtrler *g) { return !g->arraylistproduct().isEmpty(); });
    ASSERT_TRUE(grid);
    EXPECT_EQ(lastSearch("category_id"), QStringLiteral("5101-hot"));
    EXPECT_EQ(grid->labelName()->text(), QStringLiteral("极客数码专营店 > 耳机 > 热卖"));
    shell.main->currentNav()->popViewController(false);
    pxui::settle();
    // Back on the page, the panel it came from is still open over it.
    EXPECT_TRUE(web->isYes());
    EXPECT_EQ(web->storefilterview(), panel);
    EXPECT_EQ(panel->superview(), web->view());
    EXPECT_EQ(panel->listtableview()->frame().x(), panel->bounds().width() - StoreFiterView::kListWidth);

    // Links of the mall page go to the router with the page's host: they act.
    auto presenter = std::make_shared<ShopRecordingPresenter>();
    auto previous = PXLinkRouter::setPresenter(presenter);
    const QString first0 = QStringLiteral("ProductViewCtrlor ");
    for (int link : {0, 1, 7}) {
        const qsizetype was = presenter->shown.size();
        click(link);
        ASSERT_TRUE(pxui::runUntil([&] { return presenter->shown.size() > was; }, 5000)) << link;
    }
    ASSERT_EQ(presenter->shown.size(), 3);
    EXPECT_TRUE(presenter->shown.at(0).startsWith(first0));
    EXPECT_TRUE(presenter->shown.at(1).startsWith(first0));   // taken out of the production prefix
    EXPECT_EQ(presenter->shown.at(2), QStringLiteral("login"));
    EXPECT_TRUE(presenter->acting.isEmpty());

    // The same shop on another host loads in place; its acting links wait for the shopper.
    click(9);
    ASSERT_TRUE(pxui::runUntil([&] { return web->bgwebview()->pageURL().host() == QStringLiteral("localhost") &&
                                            !web->bgwebview()->isLoading(); }, 15000));
    click(7);
    ASSERT_TRUE(pxui::runUntil([&] { return !presenter->acting.isEmpty(); }, 5000));
    EXPECT_EQ(presenter->acting, QStringList{QStringLiteral("login://")});
    PXLinkRouter::setPresenter(previous);

    // "back://" returns to the stack's root.
    clickId("back");
    ASSERT_TRUE(pxui::runUntil([&] { return shell.main->currentNav()->viewControllers().size() == 1; }, 5000));

    // A shop activity link loads the same address with the page fragment, once.
    PXUIUtils::actionForLinkURL(QStringLiteral("shop_activity://id=9002&page_id=77"));
    WebShopViewController *activity = top<WebShopViewController>(shell, [](WebShopViewController *w) {
        return w->bgwebview()->pageURL().isValid() && !w->bgwebview()->isLoading();
    }, 20000);
    ASSERT_TRUE(activity);
    EXPECT_EQ(activity->bgwebview()->pageURL().fragment(), QStringLiteral("page_id=77"));
    EXPECT_EQ(activity->shopPageAddress().count(QStringLiteral("#page_id=")), 1);
}

// A shop page that cannot be reached only turns the activity indicator off: no face and no
// reload offer over the page.
TEST_F(ShopCategoryScreensTest, WebShopPageThatFailsOnlyStopsTheActivityIndicator)
{
    const PXClosedPort closed;
    ASSERT_NE(closed.port(), 0);
    const QString unreachable = closed.origin() + QStringLiteral("/h5/shop.php");
    defaults()->setObject(unreachable, WebShopViewController::kPrefixKey);
    PXShellFixture shell;
    PXUIUtils::actionForLinkURL(QStringLiteral("shop://id=9002&show_type_sp=0"));
    WebShopViewController *web = top<WebShopViewController>(shell, [](WebShopViewController *w) {
        return w->bgwebview() && !w->bgwebview()->request().URL().isEmpty() && !w->bgwebview()->isLoading() &&
               !UIApplication::sharedApplication()->isNetworkActivityIndicatorVisible();
    }, 20000);
    ASSERT_TRUE(web);
    pxui::settle();
    EXPECT_FALSE(UIApplication::sharedApplication()->isNetworkActivityIndicatorVisible());
    EXPECT_EQ(PXLoadingView::overlayOf(web->view()), nullptr);
}

// Without a web shop address the page stays empty and loads nothing.
TEST_F(ShopCategoryScreensTest, WebShopWithoutAddressLoadsNothing)
{
    defaults()->removeObjectForKey(WebShopViewController::kPrefixKey);
    PXShellFixture shell;
    PXUIUtils::actionForLinkURL(QStringLiteral("shop://id=9005&show_type_sp=0"));
    WebShopViewController *web =
        top<WebShopViewController>(shell, [](WebShopViewController *w) { return w->shopstore() != nullptr; });
    ASSERT_TRUE(web);
    EXPECT_TRUE(web->shopPageAddress().isEmpty());
    EXPECT_FALSE(web->bgwebview()->pageURL().isValid());
    // A shop without categories: the panel opens empty, and its dimmed part still closes it.
    web->PushStoreFilterView();
    pxui::settle();
    EXPECT_EQ(web->storefilterview()->listtableview()->numberOfSections(), 0);
    pxui::tapAt(shell.window.get(), QPointF(300, 400));
    EXPECT_FALSE(web->isYes());
}

// Read down by the wheel to its second page, a shop category grid meets a sort tab whose first
// page the mall holds while the wheel keeps turning at the end, or a sort tab that fails. No page
// is asked while the tab's first page is out; a failed one leaves the sort, the tabs and what the
// next page asks as they were. The grid then reads on to the mall's pages of the sort it shows,
// each product once.
TEST_F(ShopCategoryScreensTest, ASortMetByTheWheelShowsOneSortsPages)
{
    const QString action = QStringLiteral("shop_search");
    const struct {
        const char *name;
        bool held;
        const char *sortShown;
        int pagesShown;
    } cases[] = {{"the price tab held", true, "price", 2}, {"the price tab failing", false, "sale", 3}};
    PXShellFixture shell;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearFaults();
        const UIViewController *earlier = shell.main->canvasVisibleViewController();
        PXUIUtils::actionForLinkURL(QStringLiteral("shop_category://id=9001&cid=9901"));
        StoreFiterDetailViewCtrler *grid = top<StoreFiterDetailViewCtrler>(
            shell, [&](StoreFiterDetailViewCtrler *g) { return g != earlier && g->arraylistproduct().size() == 10; });
        ASSERT_TRUE(grid);
        pxui::settle();
        const QPointF over = pxui::centerOf(grid->tableviewlist());
        ASSERT_TRUE(pxui::wheelDownUntil(shell.window.get(), over, [&] {
            return grid->arraylistproduct().size() == 20 && grid->currentPage() == QStringLiteral("2");
        }));
        if (c.held) {
            server->armFault(MallFault::delay(MallFault::kHeld, action));
        } else {
            server->armFault(MallFault::error(action, 500, QStringLiteral("服务器忙")));
        }
        const int before = server->requestCount(action);
        ASSERT_TRUE(pxui::tap(grid->sortTab(3)));   // 价格
        ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(action) == before + 1; }, 8000));
        if (!c.held) {
            ASSERT_TRUE(pxui::runUntil([&] { return pxToastTextOver(grid->view()) == QStringLiteral("服务器忙"); }, 8000));
            pxui::settle();
        }
        pxWheelOnToTheEnd(shell.window.get(), over, grid->tableviewlist()->contentView(),
                          [&] { return server->requestCount(action) > before + 1; });
        const int askedByTheList = server->requestCount(action);
        const QString sort = QString::fromLatin1(c.sortShown);
        const QStringList expected =
            shopMallProducts(QStringLiteral("9001"), QStringLiteral("9901"), QString(), sort, QStringLiteral("10"), c.pagesShown);
        if (c.held) {
            EXPECT_EQ(askedByTheList, before + 1);
            server->releaseHeldAnswers();
            // The sort's first page replaces the grid (which, standing past its shorter end, may
            // go on to the next page by itself).
            ASSERT_TRUE(pxui::runUntil([&] {
                const QStringList shown = shopShownProducts(grid->arraylistproduct());
                return !shown.isEmpty() && shown.first() == expected.first();
            }, 8000));
            pxui::settle();
        }
        const QString lastPage = QString::number(c.pagesShown);
        ASSERT_TRUE(pxui::wheelDownUntil(shell.window.get(), over, [&] {
            return grid->arraylistproduct().size() >= expected.size() && grid->currentPage() == lastPage;
        }));
        pxui::runFor(300);
        EXPECT_EQ(grid->sorttype(), sort);
        EXPECT_EQ(grid->selectBtag(), c.held ? 3 : 0);
        EXPECT_EQ(shopShownProducts(grid->arraylistproduct()), expected);
        const QColor lit(Qt::white);
        EXPECT_EQ(grid->sortTab(0)->titleColorForState(UIControlStateNormal) == lit, !c.held);
        EXPECT_EQ(grid->sortTab(3)->titleColorForState(UIControlStateNormal) == lit, c.held);
    }
}

// A shop enters the shop browsing history through its show-type entry alone: a shop opened by a
// link that already says how it is shown (its web page, a shop activity page, its native page)
// loads its home data and is not recorded; a shop reached without its show type is, once.
TEST_F(ShopCategoryScreensTest, OnlyTheShowTypeEntryRecordsAShop)
{
    defaults()->setObject(server->baseUrl() + QStringLiteral("/h5/shop.php"), WebShopViewController::kPrefixKey);
    PXShellFixture shell;
    PXObject::clearShopBrowseHistory();
    const auto shopLoaded = [](UIViewController *screen) {
        if (auto *web = qobject_cast<WebShopViewController *>(screen))
            return web->shopstore() != nullptr;
        if (auto *native = qobject_cast<ShopstoreViewController *>(screen))
            return native->shopstore() != nullptr;
        return false;
    };
    for (const char *link : {"shop://id=9002&show_type_sp=0", "shop_activity://id=9002&page_id=77", "shop://id=9001&show_type_sp=1"}) {
        SCOPED_TRACE(link);
        const UIViewController *earlier = shell.main->canvasVisibleViewController();
        const int homes = server->requestCount(QStringLiteral("shop_main"));
        PXUIUtils::actionForLinkURL(QString::fromLatin1(link));
        ASSERT_TRUE(pxui::runUntil([&] {
            UIViewController *screen = shell.main->canvasVisibleViewController();
            return screen != earlier && shopLoaded(screen);
        }, 20000));
        pxui::runFor(300);
        EXPECT_EQ(server->requestCount(QStringLiteral("shop_main")), homes + 1);
        EXPECT_FALSE(PXObject::shopBrowseHistory().has_value());
    }

    const UIViewController *earlier = shell.main->canvasVisibleViewController();
    PXUIUtils::actionForLinkURL(QStringLiteral("shop://id=9003"));
    ASSERT_TRUE(pxui::runUntil([&] {
        UIViewController *screen = shell.main->canvasVisibleViewController();
        return screen != earlier && shopLoaded(screen) && PXObject::shopBrowseHistory().has_value();
    }, 20000));
    pxui::runFor(300);
    const QVariantList history = PXObject::shopBrowseHistory().value_or(QVariantList());
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.first().toMap().value(QStringLiteral("shop_id")).toString(), QStringLiteral("9003"));
}
