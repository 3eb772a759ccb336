// The wish-list screen against the local mall server: the first page and its grid, paging with
// a failed page and a double deceleration, a fresh start on each appearance, removal after a
// confirmation (also refused), the empty list, and row reuse.

#include "Classes/Main/MainViewController.h"
#include "Classes/Main/ToolBarView.h"
#include "Classes/MyPelora/MyWishlist/MyWishProductCell.h"
#include "Classes/MyPelora/MyWishlist/MyWishViewController.h"
#include "Classes/MyPelora/MyWishlist/PXWishlist.h"
#include "Classes/MyPelora/MyWishlist/PXWishlistService.h"
#include "Classes/MyPelora/MyWishlist/UITableViewCellWish.h"
#include "Classes/MyPelora/MySelfPelo/MyPeloraViewController.h"
#include "MallProductActions.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UINavigationController.h"
#include "shell/PXShellFixture.h"
#include "src/Classes/MyPelora/OrderScreenTestSupport.h"
#include "src/PXEngine/MallAnswerSupport.h"
#include "support/PXLinkPresenterStub.h"

#include <QSet>

namespace {

// Counts the screens the link router is asked to show (a product page, wherever it goes).
class WishOpenedScreens : public PXLinkPresenterStub
{
public:
    void pushOnCanvas(UIViewController *vc, bool) override { opened(vc); }
    void pushWithAction(UIViewController *vc, int, bool) override { opened(vc); }
    void pushOnPanel(UIViewController *vc, bool) override { opened(vc); }
    void openPanel(UIViewController *vc, bool) override { opened(vc); }
    int count = 0;

private:
    void opened(UIViewController *vc)
    {
        ++count;
        delete vc;
    }
};

class MyWishScreenTest : public OrderScreenTest
{
protected:
    void openList()
    {
        wish = place(new MyWishViewController(), MyPeloraViewController::kChildFrame);
        ASSERT_TRUE(waitLoaded());
    }
    bool waitLoaded() { return pxui::runUntil([&] { return !wish->isLoading(); }, 8000) && pxui::settle(3000); }
    int listRequests() const { return server->requestCount(QStringLiteral("list_wishlist")); }
    // The grid starts to decelerate at its end.
    void decelerateAtEnd()
    {
        UITableView *grid = wish->tilesView();
        grid->setContentOffset(QPointF(0, grid->contentSize().height() - grid->frame().height()));
        wish->scrollViewWillBeginDecelerating(grid);
    }
    MyWishProductCell *tile(int row, int column)
    {
        const NSIndexPath path = NSIndexPath::indexPathForRow(row, 0);
        wish->tilesView()->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Top, false);
        pxui::settle();
        UITableViewCell *cell = wish->tilesView()->cellForRowAtIndexPath(path);
        return cell ? qobject_cast<MyWishProductCell *>(cell->viewWithTag(MyWishViewController::kTileTagBase + column)) : nullptr;
    }
    // Taps a button of the confirmation "删除商品" by its title.
    bool answerAlert(const QString &button)
    {
        if (!pxui::runUntil([] { return PXAlertView::currentAlert() != nullptr; }))
            return false;
        pxui::settle();
        PXAlertView *alert = PXAlertView::currentAlert();
        EXPECT_TRUE(pxui::findByText(alert, QStringLiteral("删除商品")));
        UIView *target = pxui::findByText(alert, button);
        return target && pxui::tap(target) && pxui::runUntil([] { return PXAlertView::currentAlert() == nullptr; });
    }
    QPointer<MyWishViewController> wish;
};

} // namespace

TEST_F(MyWishScreenTest, FirstPageFillsFourRowsOfThreeTiles)
{
    openList();
    EXPECT_EQ(listRequests(), 1);
    EXPECT_EQ(sentParams(QStringLiteral("list_wishlist")), QStringLiteral("&page=1&pagesize=12&img_size=e"));
    EXPECT_EQ(wish->arrayprdlist().size(), 12);
    EXPECT_EQ(wish->count(), 30);
    EXPECT_EQ(wish->page_count(), 3);
    EXPECT_EQ(wish->tilesView()->numberOfRowsInSection(0), 4);
    const struct {
        int products;
        int rows;
    } rowCases[] = {{0, 0}, {3, 1}, {4, 2}, {12, 4}};
    for (const auto &c : rowCases)
        EXPECT_EQ(MyWishViewController::rowsForCount(c.products), c.rows);
    for (int c = 0; c < 3; ++c) {
        MyWishProductCell *t = tile(0, c);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->frame(), QRectF(30 + 250 * c, 20, 220, 300));
        EXPECT_EQ(t->superview()->superview()->viewWithTag(MyWishViewController::kDeleteTagBase + c)->frame(),
                  QRectF(217 + 250 * c, 20, 33, 33));
        EXPECT_EQ(t->product(), wish->arrayprdlist().at(c));
        EXPECT_EQ(t->labelprice()->text(), QStringLiteral("¥ ") + wish->arrayprdlist().at(c)->price());
        EXPECT_TRUE(t->labelorganleprice()->isHidden());
    }
    pxui::saveSnapshot(window.get(), QStringLiteral("wishlist_grid"));
}

TEST_F(MyWishScreenTest, PagingAsksOnceAtATimeAndRetriesAFailedPage)
{
    openList();
    server->armFault(MallFault::answer(QStringLiteral("list_wishlist"), R"({"errorCode":500,"errorMsg":"服务器忙"})", 1));
    decelerateAtEnd();
    decelerateAtEnd();   // a second deceleration while page 2 is out sends nothing
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(listRequests(), 2);
    EXPECT_EQ(toastText(wish->view()), QStringLiteral("服务器忙"));
    EXPECT_EQ(wish->page(), 1);
    EXPECT_EQ(wish->arrayprdlist().size(), 12);

    decelerateAtEnd();   // the failed page is asked for again
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(sentParam(QStringLiteral("list_wishlist"), QStringLiteral("page")), QStringLiteral("2"));
    EXPECT_EQ(wish->page(), 2);
    EXPECT_EQ(wish->arrayprdlist().size(), 24);
    decelerateAtEnd();
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(wish->arrayprdlist().size(), 30);
    decelerateAtEnd();   // the last page: nothing more
    EXPECT_EQ(listRequests(), 4);
}

// With a mouse alone: the wheel over the grid reads it down page by page, a failed page asked
// again by the next notch at the end, and the end of the last page asks nothing more.
TEST_F(MyWishScreenTest, TheWheelAloneReadsEveryPage)
{
    openList();
    server->armFault(MallFault::answer(QStringLiteral("list_wishlist"), R"({"errorCode":500,"errorMsg":"服务器忙"})", 1));
    const QPointF over = pxui::centerOf(wish->tilesView());
    ASSERT_TRUE(pxui::wheelDownUntil(window.get(), over, [&] { return listRequests() == 2 && !wish->isLoading(); }));
    EXPECT_EQ(wish->arrayprdlist().size(), 12);
    ASSERT_TRUE(pxui::wheelDownUntil(window.get(), over, [&] { return wish->arrayprdlist().size() == 30 && !wish->isLoading(); }));
    EXPECT_EQ(listRequests(), 4);
    pxui::wheelDownUntil(window.get(), over, [] { return false; }, 40);
    EXPECT_EQ(listRequests(), 4);
}

// A click landing on the grid while it coasts after a flick only stops it: the product under the
// pointer does not open. The next click on the still grid opens its product.
TEST_F(MyWishScreenTest, AClickThatStopsTheCoastingGridOpensNothing)
{
    const auto screens = std::make_shared<WishOpenedScreens>();
    const auto previous = PXLinkRouter::setPresenter(screens);
    openList();
    UITableView *grid = wish->tilesView();
    const QRectF sight = pxui::frameInWindow(grid);
    // The middle of a tile wholly in sight, where it stands now.
    const auto tileInSight = [&]() -> std::optional<QPointF> {
        for (UITableViewCell *cell : grid->visibleCells())
            for (int c = 0; c < 3; ++c)
                if (UIView *t = cell->viewWithTag(MyWishViewController::kTileTagBase + c);
                    t && sight.contains(pxui::frameInWindow(t)))
                    return pxui::frameInWindow(t).center();
        return std::nullopt;
    };
    const QPointF middle = sight.center();
    pxui::drag(window.get(), middle + QPointF(0, 150), middle - QPointF(0, 150), 6, 5);
    ASSERT_TRUE(grid->isDecelerating());
    const std::optional<QPointF> coasting = tileInSight();
    ASSERT_TRUE(coasting);
    pxui::tapAt(window.get(), *coasting);
    EXPECT_FALSE(grid->isDecelerating());
    pxui::runFor(400);
    EXPECT_EQ(screens->count, 0);

    const std::optional<QPointF> still = tileInSight();
    ASSERT_TRUE(still);
    pxui::tapAt(window.get(), *still);
    EXPECT_TRUE(pxui::runUntil([&] { return screens->count == 1; }, 3000));
    PXLinkRouter::setPresenter(previous);
}

TEST_F(MyWishScreenTest, EachAppearanceStartsOverAndDropsTheReplacedAnswer)
{
    openList();
    decelerateAtEnd();
    ASSERT_TRUE(waitLoaded());
    ASSERT_EQ(wish->arrayprdlist().size(), 24);
    server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("list_wishlist"), 1));
    decelerateAtEnd();   // page 3, held by the server
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("list_wishlist")) == 3; }));
    wish->viewWillAppear(false);   // page 1 replaces it
    ASSERT_TRUE(waitLoaded());
    server->releaseHeldAnswers();
    pxui::runFor(300);
    EXPECT_EQ(wish->page(), 1);
    EXPECT_EQ(wish->arrayprdlist().size(), 12);
}

TEST_F(MyWishScreenTest, RemovalNeedsTheConfirmationAndKeepsTheProductWhenRefused)
{
    openList();
    const QString second = wish->arrayprdlist().at(1)->product_id();
    const QString fifth = wish->arrayprdlist().at(5)->product_id();
    wish->nextbtnPress(1);
    ASSERT_TRUE(answerAlert(QStringLiteral("返回")));
    pxui::runFor(200);
    EXPECT_EQ(server->requestCount(QStringLiteral("delete_wishlist")), 0);
    EXPECT_EQ(wish->deIndex(), 1);

    server->armFault(MallFault::answer(QStringLiteral("delete_wishlist"), R"({"errorCode":3002,"errorMsg":"删除失败"})", 1));
    wish->nextbtnPress(1);
    ASSERT_TRUE(answerAlert(QStringLiteral("确定")));   // refused
    ASSERT_TRUE(pxui::runUntil([&] { return toastText(wish->view()) == QStringLiteral("删除失败"); }));
    EXPECT_EQ(wish->arrayprdlist().at(1)->product_id(), second);

    wish->nextbtnPress(1);
    ASSERT_TRUE(answerAlert(QStringLiteral("确定")));
    ASSERT_TRUE(pxui::runUntil([&] { return wish->arrayprdlist().size() == 11; }));
    EXPECT_EQ(sentParam(QStringLiteral("delete_wishlist"), QStringLiteral("product_id")), second);
    EXPECT_EQ(wish->count(), 29);
    // Later products move up one place: the sixth is now in the second row's middle column.
    EXPECT_EQ(tile(1, 1)->product()->product_id(), fifth);
    EXPECT_FALSE(MallWishlistStore::of(server.get())->contains(kShopper, second));
}

TEST_F(MyWishScreenTest, AnEmptyListShowsTheEmptyView)
{
    MallWishlistStore::of(server.get())->clear();
    openList();
    PXEmptyView *empty = PXEmptyView::emptyViewOf(wish->view());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(pxui::findByText(empty, QStringLiteral("您还没有收藏记录")));
    EXPECT_TRUE(pxui::findByText(empty, QStringLiteral("去逛逛")));
    pxui::saveSnapshot(window.get(), QStringLiteral("wishlist_empty"));
}

TEST_F(MyWishScreenTest, RowsAreReusedWhenTheGridScrolls)
{
    openList();
    for (int i = 0; i < 2; ++i) {
        decelerateAtEnd();
        ASSERT_TRUE(waitLoaded());
    }
    const int before = int(pxui::findAll<MyWishProductCell>(wish->tilesView()).size());
    for (int row = 0; row < 10; ++row)
        tile(row, 0);
    for (int row = 9; row >= 0; --row)
        tile(row, 2);
    const int after = int(pxui::findAll<MyWishProductCell>(wish->tilesView()).size());
    EXPECT_LE(after, before + 3 * 2);
    EXPECT_LT(after, 30);
}

TEST_F(MyWishScreenTest, ARemovalAnswerRemovesTheProductItWasAskedFor)
{
    // A removal still out while the grid changes: a second removal answered first, or a reload
    // of the first page (the mall has already dropped the product). Either way the late answer
    // takes away its own product, when it is still listed, and no other.
    const struct {
        const char *name;
        bool secondRemoval;
    } cases[] = {{"second removal answered first", true}, {"reload meanwhile", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        openList();
        const QString first = wish->arrayprdlist().at(1)->product_id();
        server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("delete_wishlist"), 1));
        wish->nextbtnPress(1);
        ASSERT_TRUE(answerAlert(QStringLiteral("确定")));
        ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("delete_wishlist")) >= 1; }));
        if (c.secondRemoval) {
            wish->nextbtnPress(3);
            ASSERT_TRUE(answerAlert(QStringLiteral("确定")));
            ASSERT_TRUE(pxui::runUntil([&] { return wish->arrayprdlist().size() == 11; }));
        } else {
            wish->viewWillAppear(false);
            ASSERT_TRUE(waitLoaded());
        }
        QStringList expected;
        for (const auto &product : wish->arrayprdlist())
            if (product->product_id() != first)
                expected.append(product->product_id());
        const int countBefore = wish->count() - (int(expected.size()) < wish->arrayprdlist().size() ? 1 : 0);
        server->releaseHeldAnswers();
        ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("delete_wishlist")) >= 1; }));
        pxui::runFor(500);
        QStringList shown;
        for (const auto &product : wish->arrayprdlist())
            shown.append(product->product_id());
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(wish->count(), countBefore);
        server->clearFaults();
        server->clearRequests();
        delete wish;
    }
}

TEST_F(MyWishScreenTest, TheOldRowFillsFromAProductOrABestSeller)
{
    auto product = std::make_shared<CommonProduct>();
    product->setName(QStringLiteral("青花瓷茶具"));
    product->setPrice(QStringLiteral("268.00"));
    product->setOriginal_price(QStringLiteral("328.00"));
    product->setStock(QStringLiteral("1"));
    auto best = std::make_shared<ProductBestsellItem>();
    best->setProduct_name(QStringLiteral("畅销小说"));
    best->setPxprice(QStringLiteral("19.80"));
    best->setStock(QStringLiteral("2"));
    UITableViewCellWish row;
    row.setPxProduct(product);
    row.shouldGetProductImage();
    EXPECT_EQ(row.nameLabel()->text(), QStringLiteral("青花瓷茶具"));
    EXPECT_EQ(row.priceLabel()->text(), QStringLiteral("￥268.00"));
    EXPECT_EQ(row.formerPriceLabel()->text(), QStringLiteral("￥328.00"));
    EXPECT_EQ(row.stockLabel()->text(), QStringLiteral("现在有货"));
    // The same row refilled from a best seller keeps nothing of the product.
    row.setProductbestsellitem(best);
    row.shouldGetProductBestsell();
    EXPECT_EQ(row.productbestsellitem(), best);
    EXPECT_EQ(row.nameLabel()->text(), QStringLiteral("畅销小说"));
    EXPECT_EQ(row.priceLabel()->text(), QStringLiteral("￥19.80"));
    EXPECT_EQ(row.formerPriceLabel()->text(), QString());
    EXPECT_TRUE(row.formerPriceLine()->isHidden());
    EXPECT_EQ(row.stockLabel()->text(), QStringLiteral("区域购买"));
    // Without a best seller nothing changes.
    UITableViewCellWish empty;
    empty.shouldGetProductBestsell();
    EXPECT_EQ(empty.nameLabel()->text(), QString());
}

// Read to its second page in the personal centre, the wish list is left for the home page and
// come back to while the mall fails both the centre's header and the list's restart at page 1:
// the list stays on show with its products, and the wheel at its end asks the page after them,
// not page 2 again. It ends with the mall's 30 products, each once.
TEST_F(MyWishScreenTest, AFailedRestartOnAReturnLeavesTheNextPageAsItWas)
{
    // The centre's notice has been seen for this version.
    defaults()->setObject(QStringLiteral("3.4.5"), MyPeloraViewController::kWarningShownKey);
    PXShellFixture shell;
    ToolBarView *bar = shell.main->toolbarView();
    MyPeloraViewController *centre = nullptr;
    ASSERT_TRUE(pxui::tap(bar->buttonForAction(ToolBarActionMyPelora)));
    ASSERT_TRUE(pxui::runUntil([&] {
        UINavigationController *nav = shell.main->mypxNav();
        centre = nav ? qobject_cast<MyPeloraViewController *>(nav->viewControllers().value(0)) : nullptr;
        return centre && centre->childScreen();
    }, 8000));
    pxui::settle(3000);
    ASSERT_TRUE(pxui::tap(centre->menuTable()->cellForRowAtIndexPath(
        NSIndexPath::indexPathForRow(MyPeloraViewController::WishRow, 0))));
    ASSERT_TRUE(pxui::runUntil([&] {
        wish = qobject_cast<MyWishViewController *>(centre->childScreen());
        return wish && wish->arrayprdlist().size() == 12 && !wish->isLoading();
    }, 8000));
    pxui::settle();
    const QPointF over = pxui::centerOf(wish->tilesView());
    ASSERT_TRUE(pxui::wheelDownUntil(shell.window.get(), over, [&] { return wish->arrayprdlist().size() == 24 && !wish->isLoading(); }));

    const QString header = QStringLiteral("get_mypelora_info");
    server->armFault(MallFault::answer(header, R"({"errorCode":500,"errorMsg":"忙"})", -1));
    server->armFault(MallFault::answer(QStringLiteral("list_wishlist"), R"({"errorCode":500,"errorMsg":"忙"})", 1));
    const int asked = listRequests();
    const int headers = server->requestCount(header);
    ASSERT_TRUE(pxui::tap(bar->buttonForAction(ToolBarActionHome)));
    ASSERT_TRUE(pxui::runUntil([&] { return shell.main->currentNav() == shell.main->homeNav(); }));
    ASSERT_TRUE(pxui::tap(bar->buttonForAction(ToolBarActionMyPelora)));
    ASSERT_TRUE(pxui::runUntil([&] {
        return listRequests() == asked + 1 && !wish->isLoading() && server->requestCount(header) > headers
               && !centre->figuresSpinner()->isAnimating();
    }, 8000));
    pxui::settle(3000);
    ASSERT_EQ(centre->childScreen(), wish.data());
    EXPECT_EQ(wish->arrayprdlist().size(), 24);
    server->clearFaults();

    ASSERT_TRUE(pxui::wheelDownUntil(shell.window.get(), over, [&] { return listRequests() == asked + 2 && !wish->isLoading(); }));
    pxui::runFor(300);
    EXPECT_EQ(sentParam(QStringLiteral("list_wishlist"), QStringLiteral("page")), QStringLiteral("3"));
    QStringList expected;
    for (int page = 1; page <= 3; ++page) {
        const auto answer = std::dynamic_pointer_cast<PXWishlist>(pxMallAnswer<PXWishlistService>(
            [&](PXWishlistService &s) { s.listWishlist(QString::number(page), QStringLiteral("12")); }));
        ASSERT_TRUE(answer && answer->list());
        for (const auto &product : *answer->list())
            expected.append(product->product_id());
    }
    QStringList shown;
    for (const auto &product : wish->arrayprdlist())
        shown.append(product->product_id());
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(QSet<QString>(shown.cbegin(), shown.cend()).size(), 30);
}
