// The native shop page: its sort tabs, and the page in the shell against the local mall server
// (header, paging with a failed page, sorts, in-shop search, a shop without a logo).

#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Shopstore/ShopstoreViewController.h"
#include "Classes/Shopstore/StoreNameView.h"
#include "Classes/Shopstore/TilesViewCell.h"
#include "ShopMallProducts.h"
#include "ShopTilesInSight.h"
#include "MallServer.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "platform/foundation/PXReachability.h"
#include "platform/uikit/UIImage.h"
#include "shell/PXShellFixture.h"
#include "src/Classes/Main/ToastTestSupport.h"
#include "src/PXEngine/MallEngineTest.h"
#include "support/PXWheelToTheEnd.h"

#include <QLineEdit>
#include <QTest>

TEST(ShopSortTabsTest, TitlesSendTheShopKeys)
{
    struct Case {
        const char *title, *before, *sent;
    } cases[] = {{"销量", "", "sale"},          {"评分", "sale", "discount"}, {"时间", "", "time"},
                 {"折扣", "", "rank"},          {"价格", "", "price_desc"},  {"价格", "price_desc", "price"},
                 {"价格", "price", "price_desc"}, {"价格", "time", "price_desc"}};
    for (const Case &c : cases)
        EXPECT_EQ(StoreNameView::sortTypeFor(QString::fromUtf8(c.title), QString::fromLatin1(c.before)), QString::fromLatin1(c.sent))
            << c.title << " after " << c.before;
}

class ShopstoreScreenTest : public MallEngineTest
{
protected:
    // The shop page the link opens, once its header and first page are in (null if it never
    // comes); a page already on screen does not count, so a link can open the same shop again.
    ShopstoreViewController *open(PXShellFixture &shell, const QString &link)
    {
        const UIViewController *earlier = shell.main->canvasVisibleViewController();
        PXUIUtils::actionForLinkURL(link);
        ShopstoreViewController *shop = nullptr;
        if (!pxui::runUntil([&] {
                shop = qobject_cast<ShopstoreViewController *>(shell.main->canvasVisibleViewController());
                return shop && shop != earlier && !shop->arraylistproduct().isEmpty() && shop->shopstore();
            }, 8000))
            return nullptr;
        pxui::settle();   // the push has ended: the page takes touches
        return shop;
    }
    QString lastSearch(const char *key) const
    {
        return server->lastRequest(QStringLiteral("shop_search"))->param(QString::fromLatin1(key));
    }
};

TEST_F(ShopstoreScreenTest, ShopPagesSortsAndSearches)
{
    PXShellFixture shell;
    ShopstoreViewController *shop = open(shell, QStringLiteral("shop://id=9001&show_type_sp=1"));
    ASSERT_TRUE(shop);
    EXPECT_EQ(lastSearch("page_no"), QStringLiteral("1"));
    EXPECT_EQ(lastSearch("page_size"), QStringLiteral("12"));
    EXPECT_EQ(lastSearch("sort_type"), QStringLiteral("sale"));
    EXPECT_FALSE(server->lastRequest(QStringLiteral("shop_search"))->hasParam(QStringLiteral("category_id")));
    EXPECT_EQ(shop->arraylistproduct().size(), 12);
    StoreNameView *header = shop->storenameview();
    EXPECT_EQ(header->labelname()->text(), QStringLiteral("暖冬针织旗舰店"));
    EXPECT_EQ(header->imageview()->frame(), QRectF(0, 0, 50, 50));
    EXPECT_EQ(header->labelname()->frame().x(), 60);
    pxui::settle();
    pxui::saveSnapshot(shell.window.get(), QStringLiteral("shop_home"));

    // Page 2 fails and is asked again; one load-more at a time.
    MallFault fault = MallFault::of(MallFault::Kind::ErrorCode, QStringLiteral("shop_search"));
    fault.errorCode = 500;
    fault.errorMsg = QStringLiteral("服务器忙");
    server->armFault(fault);
    const int before = server->requestCount(QStringLiteral("shop_search"));
    shop->tilesViewDidTrigger(PXListTriggerLoadMore);
    shop->tilesViewDidTrigger(PXListTriggerLoadMore);
    ASSERT_TRUE(pxui::runUntil([&] { return !shop->loadMoreInFlight(); }, 8000));
    EXPECT_EQ(server->requestCount(QStringLiteral("shop_search")), before + 1);
    EXPECT_EQ(shop->currentPage(), QStringLiteral("1"));
    shop->tilesViewDidTrigger(PXListTriggerLoadMore);
    ASSERT_TRUE(pxui::runUntil([&] { return shop->arraylistproduct().size() == 24; }, 8000));
    EXPECT_EQ(lastSearch("page_no"), QStringLiteral("2"));
    shop->tilesViewDidTrigger(PXListTriggerLoadMore);
    ASSERT_TRUE(pxui::runUntil([&] { return shop->currentPage() == QStringLiteral("3"); }, 8000));
    EXPECT_EQ(shop->arraylistproduct().size(), 34);
    EXPECT_FALSE(shop->tableviewlist()->loadMoreEnabled());

    // Sort tabs: "评分" sends "discount", "价格" twice "price_desc" then "price".
    struct Tap {
        int tab;
        const char *sent;
    } taps[] = {{1, "discount"}, {4, "rank"}, {3, "price_desc"}, {3, "price"}, {2, "time"}, {3, "price_desc"}};
    for (const Tap &t : taps) {
        const auto shown = shop->arraylistproduct().first();
        ASSERT_TRUE(pxui::tap(header->sortTab(t.tab)));
        ASSERT_TRUE(pxui::runUntil([&] { return lastSearch("sort_type") == QLatin1String(t.sent); }, 8000)) << t.sent;
        // Each answer brings new product records: wait for this sort's own page.
        ASSERT_TRUE(pxui::runUntil([&] { return shop->arraylistproduct().size() == 12 && shop->arraylistproduct().first() != shown; }, 8000));
        EXPECT_EQ(shop->currentPage(), QStringLiteral("1"));
    }
    for (qsizetype i = 1; i < shop->arraylistproduct().size(); ++i)
        EXPECT_GE(shop->arraylistproduct().at(i - 1)->price().toDouble(), shop->arraylistproduct().at(i)->price().toDouble());

    // A search after a sort goes back to "sale"; a word without products shows the empty view.
    header->searchField()->setText(QStringLiteral("羊绒"));
    header->textFieldShouldReturn(header->searchField());
    ASSERT_TRUE(pxui::runUntil([&] { return lastSearch("keyword") == QStringLiteral("羊绒"); }, 8000));
    EXPECT_EQ(lastSearch("sort_type"), QStringLiteral("sale"));
    header->searchField()->setText(QStringLiteral("无此商品"));
    header->textFieldShouldReturn(header->searchField());
    ASSERT_TRUE(pxui::runUntil([&] { return PXEmptyView::emptyViewOf(shop->tableviewlist()) != nullptr; }, 8000));
    EXPECT_TRUE(pxui::findByText(shop->view(), QStringLiteral("对不起，没有找到符合条件的商品")));
    EXPECT_TRUE(shop->arraylistproduct().isEmpty());
}

// With a mouse alone on the tea shop, whose page 2 fails the first time each sort asks it. The
// wheel reads the grid down and asks page 2 near the end, once while it is out; its failure
// leaves the grid resting at its end. A re-sort tapped there replaces the products in place,
// and the wheel turned on at that end asks the new sort's page 2, fails, and asks again.
TEST_F(ShopstoreScreenTest, TheWheelReadsPastAFailedPageAfterAReSortAtTheEnd)
{
    PXShellFixture shell;
    ShopstoreViewController *shop = open(shell, QStringLiteral("shop://id=9003&show_type_sp=1"));
    ASSERT_TRUE(shop);
    UIScrollView *grid = shop->tableviewlist()->contentView();
    const QPointF over = pxui::centerOf(shop->tableviewlist());
    const auto asked = [&](const char *sort, const char *page) {
        int n = 0;
        for (const MallRequest &r : server->requests())
            n += r.action == QLatin1String("shop_search") && r.param(QStringLiteral("sort_type")) == QLatin1String(sort)
                 && r.param(QStringLiteral("page_no")) == QLatin1String(page);
        return n;
    };
    const auto atRestAtTheEnd = [&] {
        return !grid->isDecelerating() && grid->contentOffset().y() == grid->maximumContentOffset().y();
    };

    server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("shop_search")));
    ASSERT_TRUE(pxui::wheelDownUntil(shell.window.get(), over, [&] { return asked("sale", "2") == 1; }));
    pxui::wheelDownUntil(shell.window.get(), over, [] { return false; }, 30);
    ASSERT_TRUE(pxui::runUntil(atRestAtTheEnd));
    EXPECT_EQ(asked("sale", "2"), 1) << "nothing more while the page is out";
    server->releaseHeldAnswers();
    ASSERT_TRUE(pxui::runUntil([&] { return !shop->loadMoreInFlight(); }, 8000));
    EXPECT_EQ(shop->arraylistproduct().size(), 12);

    const auto shown = shop->arraylistproduct().first();
    ASSERT_TRUE(pxui::tap(shop->storenameview()->sortTab(2)));
    ASSERT_TRUE(pxui::runUntil([&] { return shop->arraylistproduct().first() != shown; }, 8000));
    pxui::settle();
    ASSERT_TRUE(atRestAtTheEnd());
    ASSERT_TRUE(pxui::wheelDownUntil(shell.window.get(), over, [&] { return shop->arraylistproduct().size() == 24; }));
    EXPECT_EQ(asked("time", "2"), 2);
    EXPECT_EQ(shop->currentPage(), QStringLiteral("2"));
}

// The tea shop read to the end of its three pages, by the wheel and then by drags, and re-sorted
// there: the new sort's first page shows in the grid under the header, not the white past the end
// of the shorter content.
TEST_F(ShopstoreScreenTest, AReSortAtTheEndShowsTheNewSortsProducts)
{
    PXShellFixture shell;
    ShopstoreViewController *shop = open(shell, QStringLiteral("shop://id=9003&show_type_sp=1"));
    ASSERT_TRUE(shop);
    UIScrollView *grid = shop->tableviewlist()->contentView();
    const QPointF over = pxui::centerOf(shop->tableviewlist());
    const auto readToTheEnd = [&](bool byWheel) {
        for (int i = 0; i < 60 && shop->arraylistproduct().size() < 36; ++i) {
            if (byWheel)
                pxui::wheelDownUntil(shell.window.get(), over, [] { return false; }, 5);
            else
                pxui::drag(shell.window.get(), over + QPointF(0, 200), over - QPointF(0, 200), 8, 5);
            pxui::runUntil([&] { return !shop->loadMoreInFlight() && !grid->isDecelerating(); }, 8000);
        }
        ASSERT_EQ(shop->arraylistproduct().size(), 36);
        if (byWheel)
            pxui::wheelDownUntil(shell.window.get(), over, [] { return false; }, 30);
        // A drag carries on past the finger only when it is quick, which a loaded machine can
        // make it not be: one drag, and more until the grid stands at its end.
        for (int i = 0; !byWheel && i < 10 && (i == 0 || grid->contentOffset().y() < grid->maximumContentOffset().y()); ++i) {
            pxui::drag(shell.window.get(), over + QPointF(0, 300), over - QPointF(0, 300), 8, 5);
            pxui::runUntil([&] { return !grid->isDecelerating(); }, 8000);
        }
        ASSERT_TRUE(pxui::runUntil([&] {
            return !grid->isDecelerating() && grid->contentOffset().y() == grid->maximumContentOffset().y();
        }));
    };
    for (const int tab : {2, 3}) {
        SCOPED_TRACE(tab);
        readToTheEnd(tab == 2);
        const auto shown = shop->arraylistproduct().first();
        ASSERT_TRUE(pxui::tap(shop->storenameview()->sortTab(tab)));
        ASSERT_TRUE(pxui::runUntil([&] { return shop->arraylistproduct().first() != shown; }, 8000));
        pxui::settle();
        EXPECT_EQ(shop->arraylistproduct().size(), 12);
        EXPECT_LE(grid->contentOffset().y(), grid->maximumContentOffset().y());
        EXPECT_GT(shopTilesInSight(grid), 0) << "the new products show";
    }
}

TEST_F(ShopstoreScreenTest, ShopWithoutLogoAndSearchLink)
{
    PXShellFixture shell;
    ShopstoreViewController *plain = open(shell, QStringLiteral("shop://id=9004&show_type_sp=1"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->storenameview()->labelname()->text(), QStringLiteral("山城杂货铺"));
    EXPECT_EQ(plain->storenameview()->labelname()->frame().x(), 10);

    ShopstoreViewController *found = open(shell, QStringLiteral("shop_search://id=9002&key=数据线"));
    ASSERT_TRUE(found && found != plain);
    EXPECT_EQ(lastSearch("keyword"), QStringLiteral("数据线"));
    EXPECT_TRUE(found->storenameview()->searchField()->text().isEmpty());
    for (const auto &p : found->arraylistproduct())
        EXPECT_TRUE(p->product_name().contains(QStringLiteral("数据线")));
}

class ShopTileTest : public PXTestCase
{
};

// The three update forms: a shop product, a list product (sold out: the mark), a brand.
TEST_F(ShopTileTest, UpdateFormsLayOutTheirProduct)
{
    TilesViewCell shop(QRectF(0, 0, 212, 280));
    auto product = std::make_shared<Storeproduct>();
    product->setProduct_name(QStringLiteral("羊绒围巾 01号"));
    product->setPrice(QStringLiteral("59.00"));
    shop.UpdateView(product);
    EXPECT_EQ(shop.imageview()->frame(), QRectF(0, 0, 212, 212));
    EXPECT_EQ(shop.labelname()->frame(), QRectF(0, 229, 212, 20));
    EXPECT_EQ(shop.labelprice()->text(), QStringLiteral(" ¥ 59.00 "));
    EXPECT_DOUBLE_EQ(shop.labelprice()->frame().y(), 259);
    shop.UpdateView(nullptr);
    EXPECT_EQ(shop.storeProduct(), product);

    const auto listProduct = [](const char *stock) {
        auto model = std::make_shared<PXModel>();
        model->setDictOriginalData(PXJson::fromVariant(QVariantMap{{QStringLiteral("img_url"), QString()},
                                                                   {QStringLiteral("name"), QStringLiteral("限量版毛衣")},
                                                                   {QStringLiteral("price"), QStringLiteral("199")},
                                                                   {QStringLiteral("stock"), QString::fromLatin1(stock)}}));
        return model;
    };
    for (const char *stock : {"0", "5"}) {
        TilesViewCell outlet(QRectF(0, 0, 215, 290));
        outlet.UpdateProductView(listProduct(stock));
        EXPECT_EQ(outlet.imageview()->frame(), QRectF(0, 0, 215, 215));
        EXPECT_EQ(outlet.labelprice()->text(), QStringLiteral(" ¥199 "));
        qsizetype marks = 0;
        for (UIView *v : outlet.subviews())
            marks += v->frame() == QRectF(0, 0, 64, 64) ? 1 : 0;
        EXPECT_EQ(marks, QLatin1String(stock) == QLatin1String("0") ? 1 : 0) << stock;
    }

    TilesViewCell brand(QRectF(0, 0, 293, 117.5));
    brand.UpdateBrandView(listProduct("5"));
    EXPECT_EQ(brand.imageview()->frame(), QRectF(0, 0, 293, 117.5));
    EXPECT_TRUE(brand.labelname()->text().isEmpty());
}

// Read down by the wheel to its second page, the shop page meets a sort tab whose first page the
// mall holds while the wheel keeps turning at the end, or a sort tab or an in-shop search that
// fails. No page is asked while the tab's first page is out; a failed one leaves the keyword,
// the sort, the tabs and what the next page asks as they were. The grid then reads on to the
// mall's pages of what it shows, each product once.
TEST_F(ShopstoreScreenTest, ASortOrSearchMetByTheWheelShowsOneQuerysPages)
{
    const QString action = QStringLiteral("shop_search");
    enum class Kind { SortHeld, SortFails, SearchFails };
    const struct {
        const char *name;
        Kind kind;
        const char *sortShown;
        int pagesShown;
    } cases[] = {{"the price tab held", Kind::SortHeld, "price_desc", 2},
                 {"the price tab failing", Kind::SortFails, "sale", 3},
                 {"a search failing", Kind::SearchFails, "sale", 3}};
    PXShellFixture shell;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearFaults();
        ShopstoreViewController *shop = open(shell, QStringLiteral("shop://id=9001&show_type_sp=1"));
        ASSERT_TRUE(shop);
        ASSERT_EQ(shop->arraylistproduct().size(), 12);
        const QPointF over = pxui::centerOf(shop->tableviewlist());
        ASSERT_TRUE(pxui::wheelDownUntil(shell.window.get(), over, [&] {
            return shop->arraylistproduct().size() == 24 && shop->currentPage() == QStringLiteral("2");
        }));
        if (c.kind == Kind::SortHeld) {
            server->armFault(MallFault::delay(MallFault::kHeld, action));
        } else {
            server->armFault(MallFault::error(action, 500, QStringLiteral("服务器忙")));
        }
        const int before = server->requestCount(action);
        StoreNameView *header = shop->storenameview();
        if (c.kind == Kind::SearchFails) {
            UITextField *box = header->searchField();
            ASSERT_TRUE(pxui::tap(box));
            ASSERT_TRUE(pxui::runUntil([&] { return box->isFirstResponder(); }));
            QTest::keyClicks(box->lineEdit(), QStringLiteral("wool"));
            QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        } else {
            ASSERT_TRUE(pxui::tap(header->sortTab(3)));   // 价格
        }
        ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(action) == before + 1; }, 8000));
        if (c.kind != Kind::SortHeld) {
            ASSERT_TRUE(pxui::runUntil([&] { return pxToastTextOver(shop->view()) == QStringLiteral("服务器忙"); }, 8000));
            pxui::settle();
        }
        pxWheelOnToTheEnd(shell.window.get(), over, shop->tableviewlist()->contentView(),
                          [&] { return server->requestCount(action) > before + 1; });
        const int askedByTheList = server->requestCount(action);
        const QString sort = QString::fromLatin1(c.sortShown);
        const QStringList expected =
            shopMallProducts(QStringLiteral("9001"), QString(), QString(), sort, QStringLiteral("12"), c.pagesShown);
        if (c.kind == Kind::SortHeld) {
            EXPECT_EQ(askedByTheList, before + 1);
            server->releaseHeldAnswers();
            // The sort's first page replaces the grid (which, standing past its shorter end, may
            // go on to the next page by itself).
            ASSERT_TRUE(pxui::runUntil([&] {
                const QStringList shown = shopShownProducts(shop->arraylistproduct());
                return !shown.isEmpty() && shown.first() == expected.first();
            }, 8000));
            pxui::settle();
        }
        const QString lastPage = QString::number(c.pagesShown);
        ASSERT_TRUE(pxui::wheelDownUntil(shell.window.get(), over, [&] {
            return shop->arraylistproduct().size() >= expected.size() && shop->currentPage() == lastPage;
        }));
        pxui::runFor(300);
        EXPECT_EQ(shop->sorttype(), sort);
        EXPECT_FALSE(server->lastRequest(action)->hasParam(QStringLiteral("keyword")));
        EXPECT_EQ(shopShownProducts(shop->arraylistproduct()), expected);
        // The tabs show the sort of the products: 销量 lit, or 价格.
        const QColor lit(Qt::white);
        EXPECT_EQ(header->sortTab(0)->titleColorForState(UIControlStateNormal) == lit, c.kind != Kind::SortHeld);
        EXPECT_EQ(header->sortTab(3)->titleColorForState(UIControlStateNormal) == lit, c.kind == Kind::SortHeld);
    }
}

// The shopper lights another tab, then searches the shop through the box: the search lists by
// sales ("sale") and the tabs say so, 销量 lit, the others grey and the price tab back on its
// down arrow, so the next 价格 starts from "price_desc". A search that fails leaves the tab of
// the products still shown lit, and their order.
TEST_F(ShopstoreScreenTest, ASearchListsBySalesUnderTheSalesTab)
{
    const QString action = QStringLiteral("shop_search");
    const struct {
        const char *name;
        QList<int> taps;
        const char *sortBefore;
        bool fails;
    } cases[] = {{"after 时间", {2}, "time", false},
                 {"after 价格 twice", {3, 3}, "price", false},
                 {"after 折扣, the search failing", {4}, "rank", true}};
    PXShellFixture shell;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearFaults();
        ShopstoreViewController *shop = open(shell, QStringLiteral("shop://id=9001&show_type_sp=1"));
        ASSERT_TRUE(shop);
        ASSERT_EQ(shop->arraylistproduct().size(), 12);
        StoreNameView *header = shop->storenameview();
        for (int tab : c.taps) {
            const auto shown = shop->arraylistproduct().first();
            ASSERT_TRUE(pxui::tap(header->sortTab(tab)));
            ASSERT_TRUE(pxui::runUntil([&] { return !shop->arraylistproduct().isEmpty() && shop->arraylistproduct().first() != shown; }, 8000));
        }
        EXPECT_EQ(lastSearch("sort_type"), QLatin1String(c.sortBefore));
        const int lit = c.taps.last();

        if (c.fails)
            server->armFault(MallFault::error(action, 500, QStringLiteral("服务器忙")));
        const auto shown = shop->arraylistproduct().first();
        const int before = server->requestCount(action);
        UITextField *box = header->searchField();
        ASSERT_TRUE(pxui::tap(box));
        ASSERT_TRUE(pxui::runUntil([&] { return box->isFirstResponder(); }));
        pxui::commitText(box->lineEdit(), QStringLiteral("羊绒"));
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(action) == before + 1; }, 8000));
        EXPECT_EQ(lastSearch("sort_type"), QStringLiteral("sale"));
        EXPECT_EQ(lastSearch("keyword"), QStringLiteral("羊绒"));
        if (c.fails) {
            ASSERT_TRUE(pxui::runUntil([&] { return pxToastTextOver(shop->view()) == QStringLiteral("服务器忙"); }, 8000));
        } else {
            ASSERT_TRUE(pxui::runUntil([&] { return !shop->arraylistproduct().isEmpty() && shop->arraylistproduct().first() != shown; }, 8000));
        }
        pxui::settle();
        const int litNow = c.fails ? lit : 0;
        for (int tab = 0; tab < StoreNameView::kTabCount; ++tab)
            EXPECT_EQ(header->sortTab(tab)->titleColorForState(UIControlStateNormal), tab == litNow ? QColor(Qt::white) : QColor(150, 150, 150))
                << "tab " << tab;
        EXPECT_EQ(shop->sorttype(), c.fails ? QLatin1String(c.sortBefore) : QLatin1String("sale"));
        if (c.fails)
            continue;
        pxui::saveSnapshot(shell.window.get(), QStringLiteral("shop_search_by_sales"));
        EXPECT_EQ(header->sortTab(StoreNameView::kPriceTab)->imageForState(UIControlStateNormal),
                  UIImage::imageNamed(QStringLiteral("sortdown_oncheck.png")));
        ASSERT_TRUE(pxui::tap(header->sortTab(StoreNameView::kPriceTab)));
        ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(action) == before + 2; }, 8000));
        EXPECT_EQ(lastSearch("sort_type"), QStringLiteral("price_desc"));
        EXPECT_EQ(lastSearch("keyword"), QStringLiteral("羊绒"));
    }
}
