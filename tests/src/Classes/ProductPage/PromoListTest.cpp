// The promotion product list against the local mall: opened by its link, it shows the
// promotion's name, period and products; rows open product pages; a flick past the end asks
// for the next page only while there is one; a failed page keeps the rows.

#include "Classes/Cart/NewCart/Common/PXCartService.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/ProductPage/ProductViewCtrlor.h"
#include "Classes/ProductPage/PromoListViewController.h"
#include "MallServer.h"
#include "PXDevLib/PXUILib/PXStyleLabel/PXStyleLabel.h"
#include "PXEngine/OldService/PXCartService/PromoProductList.h"
#include "platform/foundation/PXClock.h"
#include "platform/foundation/PXReachability.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "shell/PXShellFixture.h"
#include "src/PXEngine/EngineTestSupport.h"
#include "ProductShellTest.h"

namespace {

class PromoListTest : public ProductShellTest
{
protected:
    PromoListTest() : ProductShellTest(MallClock::Real) {}
    static UIViewController *panelTop()
    {
        UINavigationController *nav = PXSlideLayer::sharedLayer()->slipNav();
        return PXSlideLayer::sharedLayer()->isOpen() && nav ? nav->topViewController() : nullptr;
    }
    // Opens the list as the link does and waits for its first page.
    PromoListViewController *open(const QString &promoId)
    {
        PXUIUtils::actionForLinkURL(QStringLiteral("local_productlist://promo_id=%1").arg(promoId));
        PromoListViewController *list = nullptr;
        if (!pxRunLoopUntil([&] { return (list = qobject_cast<PromoListViewController *>(panelTop())) != nullptr; }))
            return nullptr;
        pxRunLoopUntil([&] { return !list->arrayProductList().isEmpty(); }, 8000);
        return list;
    }

};

QString periodText(PXStyleLabel *label)
{
    QString text;
    for (const QVariant &run : label->textParams())
        text += run.toMap().value(QStringLiteral("text")).toString();
    return text;
}

std::shared_ptr<PromoProductList> promoPage(const char *pagesNum, int products)
{
    auto list = std::make_shared<PromoProductList>();
    list->pageInfo = std::make_shared<CommonPageInfo>();
    list->pageInfo->setPages_num(QString::fromLatin1(pagesNum));
    QList<std::shared_ptr<PromoProduct>> rows;
    for (int i = 0; i < products; ++i) {
        auto p = std::make_shared<PromoProduct>();
        p->setProduct_id(QString::number(5000 + i));
        rows << p;
    }
    list->productsArray = rows;
    return list;
}

// Flicks the list past its end.
void promoFlickPastEnd(PromoListViewController *list)
{
    UITableView *table = list->tableviewlist();
    table->setContentOffset(QPointF(0, table->contentSize().height() - table->frame().height() + 40));
    list->scrollViewWillBeginDecelerating(table);
}

} // namespace

TEST(PromoListPeriod, DatesOfTheExpectedFormOnly)
{
    const struct {
        const char *date;
        const char *shown;
    } cases[] = {
        {"2016-05-01 10:00:00", "2016年05月01日10:00:00"},
        {"2026-12-01 00:00:00", "2026年12月01日00:00:00"},
        {"2016-05-01", ""},          // no time of day
        {"2016/05/01 10:00", ""},    // not split by "-"
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PromoListViewController::promoPeriodDate(QString::fromUtf8(c.date)), QString::fromUtf8(c.shown)) << c.date;
}

TEST_F(PromoListTest, LinkOpensThePromotionWithItsPeriodAndRowsOpenProducts)
{
    PromoListViewController *list = open(QStringLiteral("8812"));
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->backIsBack());   // no panel was open: a close cross
    EXPECT_EQ(list->arrayProductList().size(), 10);
    EXPECT_EQ(server->lastRequest(QStringLiteral("get_promo_by_id"))->param(QStringLiteral("pm_id")), QStringLiteral("8812"));
    EXPECT_EQ(list->titleLabel()->text(), QStringLiteral("茶器文具组合套装"));
    EXPECT_EQ(periodText(list->periodLabel()), QStringLiteral("促销时间 2026年12月01日00:00:00-2027年01月31日23:59:59"));
    auto *cell = qobject_cast<PromoListCell *>(
        list->tableviewlist()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->priceLabel()->text().startsWith(QStringLiteral("¥ ")));
    // The strike line is exactly as wide as the market price text.
    EXPECT_FALSE(cell->strikeLine()->isHidden());
    EXPECT_DOUBLE_EQ(cell->strikeLine()->frame().width(), cell->marketPriceLabel()->frame().width());
    // The whole period fits its label (no run is measured short).
    EXPECT_LE(list->periodLabel()->textLayer()->frame().right(), list->periodLabel()->frame().width());
    pxRunLoopFor(1500);
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("promo_list"));

    // A row opens its product's page on the panel's stack. The page is waited for until its
    // answer is in: a request still on its way would be cut off by the teardown as the program
    // ends.
    const QString pid = list->arrayProductList().first()->product_id();
    list->tableViewDidSelectRowAtIndexPath(list->tableviewlist(), NSIndexPath::indexPathForRow(0, 0));
    ASSERT_TRUE(pxRunLoopUntil([&] {
        auto *page = qobject_cast<ProductViewCtrlor *>(panelTop());
        return page && page->productID() == pid && page->detailView();
    }, 8000));
}

TEST_F(PromoListTest, CloseCrossClosesThePanel)
{
    PromoListViewController *list = open(QStringLiteral("8812"));
    ASSERT_TRUE(list);
    list->closeButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    ASSERT_TRUE(pxRunLoopUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }));
}

TEST_F(PromoListTest, FlickPastTheEndAsksForTheNextPageWhileThereIsOne)
{
    PromoListViewController *list = open(QStringLiteral("8812"));
    ASSERT_TRUE(list);
    // The local mall's promotion: 23 goods, the first 10 shown.
    ASSERT_TRUE(pxRunLoopUntil([&] { return list->arrayProductList().size() == 10; }));
    // The test answers the later pages itself: the local mall holds its own answers, so none of
    // them can reach the list between a request and the test's answer.
    server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("get_promo_by_id"), -1));
    // One page only: a flick past the end asks for nothing.
    list->getListDidLoad(promoPage("1", 10));
    const int asked = server->requestCount(QStringLiteral("get_promo_by_id"));
    promoFlickPastEnd(list);
    EXPECT_EQ(list->currentPage(), QStringLiteral("1"));
    EXPECT_EQ(list->tableviewlist()->tableFooterView(), nullptr);

    // Three pages: the next page is asked with the load-more footer showing; its rows are added.
    list->getListDidLoad(promoPage("3", 10));
    EXPECT_EQ(list->arrayProductList().size(), 10);   // page 1 replaces the list
    promoFlickPastEnd(list);
    EXPECT_EQ(list->currentPage(), QStringLiteral("2"));
    EXPECT_NE(list->tableviewlist()->tableFooterView(), nullptr);
    ASSERT_TRUE(pxRunLoopUntil([&] { return server->requestCount(QStringLiteral("get_promo_by_id")) > asked; }));
    EXPECT_EQ(server->lastRequest(QStringLiteral("get_promo_by_id"))->param(QStringLiteral("page")), QStringLiteral("2"));
    list->cartService()->cancelService();
    list->getListDidLoad(promoPage("3", 4));
    EXPECT_EQ(list->arrayProductList().size(), 14);
    EXPECT_EQ(list->tableviewlist()->tableFooterView(), nullptr);

    // A failed page keeps the rows and is asked again on the next flick; while a page is on
    // its way a flick asks for nothing.
    promoFlickPastEnd(list);
    EXPECT_EQ(list->currentPage(), QStringLiteral("3"));
    promoFlickPastEnd(list);
    EXPECT_EQ(list->currentPage(), QStringLiteral("3"));
    list->cartService()->cancelService();
    auto failed = std::make_shared<PXModel>();
    failed->setHasError(true);
    failed->setErrorMsg(QStringLiteral("网络不给力"));
    list->getListDidLoad(failed);
    EXPECT_EQ(list->arrayProductList().size(), 14);
    EXPECT_EQ(list->currentPage(), QStringLiteral("2"));
    const int before = server->requestCount(QStringLiteral("get_promo_by_id"));
    promoFlickPastEnd(list);
    EXPECT_EQ(list->currentPage(), QStringLiteral("3"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return server->requestCount(QStringLiteral("get_promo_by_id")) > before; }));
    EXPECT_EQ(server->lastRequest(QStringLiteral("get_promo_by_id"))->param(QStringLiteral("page")), QStringLiteral("3"));
    list->cartService()->cancelService();
    list->getListDidLoad(promoPage("3", 2));
    EXPECT_EQ(list->arrayProductList().size(), 16);
    promoFlickPastEnd(list);
    EXPECT_EQ(list->currentPage(), QStringLiteral("3"));   // the last page: nothing more
}

// Read to its end by the wheel, the list asks its next page with the load-more footer under its
// rows; the page arriving while the shopper stands there takes the footer away and adds its rows
// in one go, so the rows on show stay where they stand.
TEST_F(PromoListTest, ALaterPageLeavesTheRowsOnShowWhereTheyStand)
{
    PromoListViewController *list = open(QStringLiteral("8812"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(pxRunLoopUntil([&] { return list->arrayProductList().size() == 10; }));
    pxui::settle();
    UITableView *table = list->tableviewlist();
    const QString action = QStringLiteral("get_promo_by_id");
    server->armFault(MallFault::delay(MallFault::kHeld, action, 1));
    const int asked = server->requestCount(action);
    ASSERT_TRUE(pxui::wheelDownUntil(shell->window.get(), pxui::centerOf(table),
                                     [&] { return server->requestCount(action) > asked; }));
    ASSERT_TRUE(pxRunLoopUntil([&] { return !table->isDecelerating(); }));
    pxui::settle();
    ASSERT_NE(table->tableFooterView(), nullptr);
    const NSIndexPath lastOfPage1 = NSIndexPath::indexPathForRow(9, 0);
    ASSERT_TRUE(table->cellForRowAtIndexPath(lastOfPage1));
    const double offset = table->contentOffset().y();
    const QRectF standing = pxui::frameInWindow(table->cellForRowAtIndexPath(lastOfPage1));

    server->releaseHeldAnswers();
    ASSERT_TRUE(pxRunLoopUntil([&] { return list->arrayProductList().size() == 20; }, 8000));
    pxui::settle();
    EXPECT_EQ(table->tableFooterView(), nullptr);
    EXPECT_DOUBLE_EQ(table->contentOffset().y(), offset);
    ASSERT_TRUE(table->cellForRowAtIndexPath(lastOfPage1));
    EXPECT_EQ(pxui::frameInWindow(table->cellForRowAtIndexPath(lastOfPage1)), standing);
}

TEST(PromoListAlsoBuy, MergesByProductId)
{
    const QList<PXJson> mine = PXJson::parse(R"([{"product_id": "1005"}, {"product_id": "1001"}])").elements();
    const PXJson answer = PXJson::parse(R"([{"product_id": "1001"}, {"product_id": "1008"}, {"name": "无编号"}, {"product_id": "1008"}])");
    const QList<PXJson> merged = PromoListViewController::mergedAlsoBuys(mine, answer);
    QStringList ids;
    for (const PXJson &p : merged)
        ids.append(p["product_id"].isString() ? p["product_id"].toString() : QStringLiteral("-"));
    // The page's own products keep their places; repeats are dropped; one without an id is kept.
    EXPECT_EQ(ids, (QStringList{"1005", "1001", "1008", "-"}));
}

TEST_F(PromoListTest, AlsoBoughtListShowsThePagesProductsThenTheAnswers)
{
    const PXJson own = PXJson::parse(R"([{"product_id": "1005", "name": "纯棉四件套", "price": "359.00", "image_url": ""},
                                         {"product_id": "1001", "name": "青花瓷茶具六件套", "price": "268.00", "image_url": ""}])");
    auto *list = new PromoListViewController(own);
    list->setPromo_id(QStringLiteral("2003"));
    EXPECT_TRUE(list->backIsBack());
    PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(list, 3);
    ASSERT_TRUE(pxRunLoopUntil([&] { return list->alsoBuyTableView() && list->paidangList().size() > 2; }, 8000));
    EXPECT_EQ(server->lastRequest(QStringLiteral("list_buytogether"))->param(QStringLiteral("pid")), QStringLiteral("2003"));
    EXPECT_EQ(list->titleLabel()->text(), QStringLiteral("更多相关推荐"));
    // 1005 to 1010 answered: 1005 is listed already.
    EXPECT_EQ(list->paidangList().size(), 7);
    EXPECT_EQ(list->paidangList().first()["product_id"].toString(), QStringLiteral("1005"));
    EXPECT_EQ(list->alsoBuyTableView()->numberOfRowsInSection(0), 7);
    auto *cell = qobject_cast<ProductMoreAlsoBuyCell *>(list->alsoBuyTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->priceLabel()->text(), QStringLiteral("￥ 359.00"));
    EXPECT_EQ(list->tableViewHeightForRowAtIndexPath(list->alsoBuyTableView(), NSIndexPath::indexPathForRow(0, 0)), 120);
    pxRunLoopFor(1000);
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("also_bought_list"));
}

// A row whose product has no id opens nothing (no page without a product, and the list stays);
// the rows below it open their products.
TEST_F(PromoListTest, AlsoBoughtRowWithoutAProductIdOpensNothing)
{
    auto *list = new PromoListViewController(PXJson::parse(R"([{"name": "无编号", "price": "9.90", "image_url": ""}])"));
    list->setPromo_id(QStringLiteral("2003"));
    PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(list, 3);
    ASSERT_TRUE(pxRunLoopUntil([&] { return list->alsoBuyTableView() && list->paidangList().size() > 1; }, 8000));
    pxui::settle();
    const auto cellAt = [&](int row) { return list->alsoBuyTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)); };
    ASSERT_TRUE(cellAt(0) && cellAt(1));
    ASSERT_TRUE(pxui::tap(cellAt(0)));
    pxRunLoopFor(500);
    EXPECT_EQ(panelTop(), list);
    const QString pid = list->paidangList().at(1)["product_id"].toString();
    ASSERT_TRUE(pxui::tap(cellAt(1)));
    EXPECT_TRUE(pxRunLoopUntil([&] {
        auto *page = qobject_cast<ProductViewCtrlor *>(panelTop());
        return page && page->productID() == pid && page->detailView();
    }, 8000));
}

TEST_F(PromoListTest, OpenedOnAPanelStackShowsABackArrowThatPops)
{
    PromoListViewController *list = open(QStringLiteral("8812"));
    ASSERT_TRUE(list);
    PXUIUtils::actionForLinkURL(QStringLiteral("local_productlist://promo_id=5503"));
    PromoListViewController *second = nullptr;
    ASSERT_TRUE(pxRunLoopUntil([&] {
        second = qobject_cast<PromoListViewController *>(panelTop());
        return second && second != list;
    }));
    EXPECT_TRUE(second->backIsBack());
    second->closeButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    ASSERT_TRUE(pxRunLoopUntil([&] { return panelTop() == list; }));
    EXPECT_TRUE(PXSlideLayer::sharedLayer()->isOpen());
}
