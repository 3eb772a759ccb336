// The reward-coupon exchange page against the local mall: the coupon strip, the product pages,
// the balance, the exchange and its checks.

#include "Classes/ProductPage/Model/ProductV2.h"
#include "Classes/Ruzuzurroveriv/MyRuzuzur/CardListProductCell.h"
#include "Classes/Ruzuzurroveriv/MyRuzuzur/CardListViewController.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "PXEngine/OldService/PXRuzuzurService/PXRuzuzurService.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "RankRewardsTestSupport.h"
#include "support/PXStruckPrices.h"

namespace {

// Opens the coupon page in the test window. It arms canned get_coupon_products answers and reads
// the balance and the current alert for the exchange checks.
class CardListScreenTest : public RankRewardsTest
{
protected:
    // The page is given its apply id ("A101" unless told otherwise) before being placed, because
    // the tests expect the first product request to carry that id as soon as the page is open.
    CardListViewController *open(const char *applyId = "A101")
    {
        auto *page = new CardListViewController();
        page->setPrdlistId(QString::fromLatin1(applyId));
        return place(page, QRectF(74, 20, 950, 748));
    }
    // Opens the page on a first answer of five products, page 1 of `pages`.
    CardListViewController *openOnFiveProducts(int pages)
    {
        // %1 becomes page_count, so openOnFiveProducts(2) leaves one page still to fetch and (3)
        // leaves two. The coupon costs 100 in consume_yb.
        const QString page1 =
            QStringLiteral(R"({"pagedata":{"page":"1","page_count":"%1"},"coupon_info":{"coupon_name":"满50减5","consume_yb":"100"},)"
                           R"("product_list":[{"product_id":"1001","product_name":"茶具"},{"product_id":"1002","product_name":"围巾"},)"
                           R"({"product_id":"1003","product_name":"耳机"},{"product_id":"1004","product_name":"杯"},)"
                           R"({"product_id":"1005","product_name":"米"}]})")
                .arg(pages);
        // The trailing 1 limits the canned answer to one request; later requests reach the mall
        // again or take the next armed answer.
        server->armFault(MallFault::answer(QStringLiteral("get_coupon_products"), page1.toUtf8(), 1));
        return open();
    }
    // The next answer: page 2 of 2, one product.
    void armLastPageOfOneProduct()
    {
        server->armFault(MallFault::answer(QStringLiteral("get_coupon_products"),
                                           R"({"pagedata":{"page":"2","page_count":"2"},"coupon_info":{"coupon_name":"满50减5","consume_yb":"100"},)"
                                           R"("product_list":[{"product_id":"1006","product_name":"灯"}]})", 1));
    }
    // A loaded page is one with at least one product; the wait gives up after 8 s and returns
    // false.
    static bool loaded(CardListViewController *page)
    {
        return pxui::runUntil([&] { return !page->arrayProductList().isEmpty(); }, 8000);
    }
    // Builds a sign-on status with only yb_total set, so the balance check can be driven directly
    // without asking the mall.
    static std::shared_ptr<PXYBSignonStatus> balance(const char *total)
    {
        auto state = std::make_shared<PXYBSignonStatus>();
        state->setYb_total(QString::fromUtf8(total));
        return state;
    }
    // Title and message are joined with '|' so one comparison checks both. The result is empty
    // when no alert is up or either label is missing.
    static QString alertText()
    {
        PXAlertView *alert = PXAlertView::currentAlert();
        auto *title = alert ? qobject_cast<UILabel *>(alert->viewWithTag(PXAlertView::kTitleTag)) : nullptr;
        auto *message = alert ? qobject_cast<UILabel *>(alert->viewWithTag(PXAlertView::kMessageTag)) : nullptr;
        return title && message ? title->text() + QLatin1Char('|') + message->text() : QString();
    }
};

} // namespace

// expiryText keeps only the part before the first space, turns dashes into dots and adds the
// suffix. A non-date word such as "明日" passes through unchanged, and empty input gives empty text.
TEST(CardListExpiryTest, EndDateTable)
{
    struct Case {
        const char *endDate, *text;
    };
    for (const Case &c : {Case{"2015-06-30 23:59:59", "2015.06.30到期"}, Case{"2027-01-31", "2027.01.31到期"},
                          Case{"", ""}, Case{"明日 12:00", "明日到期"}})
        EXPECT_EQ(CardListViewController::expiryText(QString::fromUtf8(c.endDate)), QString::fromUtf8(c.text)) << c.endDate;
}

// With no canned answer, the mall's own A101 list gives six products on its only page, plus the
// balance the page asks for by itself.
TEST_F(CardListScreenTest, StripProductsAndBalance)
{
    CardListViewController *page = open();
    ASSERT_TRUE(loaded(page));
    EXPECT_EQ(lastParam("get_coupon_products", "apply_id"), QStringLiteral("A101"));
    EXPECT_EQ(lastParam("get_coupon_products", "page"), QStringLiteral("1"));
    EXPECT_EQ(page->arrayProductList().size(), 6);
    EXPECT_EQ(page->currentPage(), 1);
    EXPECT_FALSE(page->requesting());
    // With the coupon strip visible, the table starts at y 110; without the strip it starts at 50,
    // as the nameless case checks.
    EXPECT_FALSE(page->titileView()->isHidden());
    EXPECT_EQ(page->tableViewProductList()->frame().y(), 110);
    for (const char *text : {"￥5", "2027.01.31到期", "朗阅自营", "满50减5", "礼券商品"})
        EXPECT_TRUE(pxui::findByText(page->view(), QString::fromUtf8(text))) << text;
    ASSERT_TRUE(page->exchangeButton());
    // The button title is consume_yb followed by a newline and the call to exchange.
    EXPECT_EQ(page->exchangeButton()->titleForState(UIControlStateNormal), QStringLiteral("100元宝\n立即兑换"));
    auto *row = qobject_cast<CardListProductCell *>(
        page->tableViewProductList()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->salePriceLabel()->text().isEmpty());
    // A row with a real market price draws its strike line with a width above zero.
    EXPECT_GT(row->strikeLine()->frame().width(), 0);
    ASSERT_TRUE(pxui::runUntil([&] { return page->latestState() != nullptr; }, 8000));
    EXPECT_EQ(page->latestState()->yb_total(), QStringLiteral("1280"));
    // The snapshot is taken only after animations settle and half a second passes, so it shows the
    // finished page.
    pxui::settle();
    pxui::runFor(500);
    pxui::saveSnapshot(window.get(), QStringLiteral("coupon_exchange"));

    // The last page reached: scrolling past the end asks nothing.
    UITableView *table = page->tableViewProductList();
    // Scrolling 10 points past the bottom counts as reaching the end, but page 1 of 1 is the last
    // page, so the count stays at one request.
    table->setContentOffset(QPointF(0, table->contentSize().height() - table->frame().height() + 10));
    page->scrollViewWillBeginDecelerating(table);
    pxui::runFor(100);
    EXPECT_EQ(requests("get_coupon_products"), 1);
}

TEST_F(CardListScreenTest, ExchangeChecksTheBalanceAndRunsAlone)
{
    CardListViewController *page = open();
    ASSERT_TRUE(loaded(page));
    ASSERT_TRUE(pxui::runUntil([&] { return page->latestState() != nullptr; }, 8000));
    struct Case {
        const char *have;
        bool sends;
        const char *alert;
    };
    // The shortfall is 100 minus the balance: 99 leaves 1 short and 0 leaves 100 short. "100元宝"
    // passes like "100", so text after the number does not stop the check.
    const Case cases[] = {
        {"99", false, "帐户元宝不足|您帐户内仅有99元宝，还差1元宝方可兑换"},
        {"0", false, "帐户元宝不足|您帐户内仅有0元宝，还差100元宝方可兑换"},
        {"100元宝", true, nullptr},
        {"100", true, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.have);
        const int sent = requests("yb_exchange");
        // mySignonStatusDidLoad sets the balance the check reads, replacing the one the page
        // loaded itself.
        page->mySignonStatusDidLoad(balance(c.have));
        page->confirmYbBuy();
        if (!c.sends) {
            EXPECT_EQ(alertText(), QString::fromUtf8(c.alert));
            // The alert is closed and its removal awaited so the next case's alertText does not
            // read a stale alert.
            PXAlertView::currentAlert()->closeAlert();
            ASSERT_TRUE(pxui::runUntil([] { return !PXAlertView::currentAlert(); }, 3000));
            pxui::runFor(100);
            EXPECT_EQ(requests("yb_exchange"), sent);
            continue;
        }
        // The exchanging flag blocks a second send while the first request is in flight.
        page->confirmYbBuy();   // a second confirmation while the first runs sends nothing
        EXPECT_TRUE(page->exchanging());
        ASSERT_TRUE(pxui::runUntil([&] { return !page->exchanging(); }, 8000));
        EXPECT_EQ(requests("yb_exchange"), sent + 1);
        EXPECT_EQ(lastParam("yb_exchange", "apply_id"), QStringLiteral("A101"));
        EXPECT_EQ(toastText(page->view()), CardListViewController::kExchangedText);
    }
    // Each good exchange asks the balance again: the mall's own, lowered twice.
    ASSERT_TRUE(pxui::runUntil([&] { return page->latestState()->yb_total() == QLatin1String("1080"); }, 8000));

    // The strip's button asks first.
    pxui::tap(page->exchangeButton());
    EXPECT_EQ(alertText(), QStringLiteral("元宝购|本次兑换需使用100元宝"));
}

TEST_F(CardListScreenTest, FailedPagesAskAgainAndAnEmptyPageEndsTheList)
{
    // The first product request fails with status 500, so currentPage stays 0 and the table shows
    // the load-failure overlay (loadingType 4).
    server->armFault(MallFault::status(500, QStringLiteral("get_coupon_products"), 1));
    CardListViewController *page = open();
    ASSERT_TRUE(waitForRequests("get_coupon_products", 1));
    ASSERT_TRUE(pxui::runUntil([&] { return !page->requesting(); }, 8000));
    EXPECT_EQ(page->currentPage(), 0);
    PXLoadingView *retry = PXLoadingView::overlayOf(page->tableViewProductList());
    ASSERT_TRUE(retry);
    EXPECT_EQ(retry->loadingType(), 4);
    // The failure toast over the page takes touches while it shows.
    ASSERT_TRUE(pxui::runUntil([&] {
        for (MBProgressHUD *hud : MBProgressHUD::allHUDsForView(page->view()))
            if (hud->isShowing())
                return false;
        return true;
    }, 4000));
    // The retry asks for page 1 again, and the mall's own answer is the one that loads.
    ASSERT_TRUE(pxui::tap(retry));
    ASSERT_TRUE(loaded(page));
    EXPECT_EQ(lastParam("get_coupon_products", "page"), QStringLiteral("1"));
    EXPECT_EQ(page->currentPage(), 1);

    // Products that come as an object: a failed load with the face, not "no products".
    server->armFault(MallFault::answer(QStringLiteral("get_coupon_products"),
                                       R"({"pagedata":{"page":"1","page_count":"1"},"product_list":{"a":{"product_id":"1"}}})", 1));
    CardListViewController *bent = open("A103");
    ASSERT_TRUE(pxui::runUntil([&] { return PXLoadingView::overlayOf(bent->tableViewProductList()) != nullptr
                                            && PXLoadingView::overlayOf(bent->tableViewProductList())->loadingType() == 4; }, 8000));
    EXPECT_TRUE(bent->attributedLabel1()->isHidden());

    // An empty page: the note, no strip, and the list ends there: nothing more is asked.
    server->armFault(MallFault::answer(QStringLiteral("get_coupon_products"),
                                       R"({"pagedata":{"page":"1","page_count":"2"},"product_list":[]})", 1));
    CardListViewController *empty = open("A102");
    ASSERT_TRUE(pxui::runUntil([&] { return empty->listData() != nullptr; }, 8000));
    EXPECT_FALSE(empty->attributedLabel1()->isHidden());
    EXPECT_TRUE(empty->titileView()->isHidden());
    EXPECT_TRUE(empty->requesting());
    EXPECT_EQ(empty->currentPage(), 0);
    const int asked = requests("get_coupon_products");
    empty->getProducts();
    pxui::runFor(200);
    EXPECT_EQ(requests("get_coupon_products"), asked);

    // Products without the coupon's name or price: no strip, the list right under the title bar.
    server->armFault(MallFault::answer(QStringLiteral("get_coupon_products"),
                                       R"({"pagedata":{"page":"1","page_count":"1"},"coupon_info":{"coupon_money":"5"},)"
                                       R"("product_list":[{"product_id":"1001","product_name":"茶具"}]})", 1));
    CardListViewController *nameless = open("A104");
    ASSERT_TRUE(pxui::runUntil([&] { return nameless->arrayProductList().size() == 1; }, 8000));
    EXPECT_TRUE(nameless->titileView()->isHidden());
    EXPECT_TRUE(nameless->attributedLabel1()->isHidden());
    EXPECT_EQ(nameless->tableViewProductList()->frame().y(), 50);
}

// While signed out, the page never asks for the balance and treats it as 0, so the check reports
// 100 short and no exchange is sent.
TEST_F(CardListScreenTest, SignedOutAsksSignInAndKnowsNoBalance)
{
    signOut();
    CardListViewController *page = open();
    ASSERT_TRUE(loaded(page));
    pxui::runFor(200);
    EXPECT_EQ(requests("get_signon_status"), 0);
    page->confirmYbBuy();
    EXPECT_EQ(alertText(), QStringLiteral("帐户元宝不足|您帐户内仅有0元宝，还差100元宝方可兑换"));
    EXPECT_EQ(requests("yb_exchange"), 0);
}

// This talks to the mall directly through PXRuzuzurService, without the page. The answers are
// compared only by errorCode.
TEST_F(CardListScreenTest, TheMallChecksAndLowersTheBalance)
{
    QObject owner;
    PXModelPtr answer;
    auto service = std::make_shared<PXRuzuzurService>(&owner, [&answer](const PXModelPtr &m) { answer = m; });
    struct Case {
        const char *applyId;
        int code;
    };
    // 1280 points: a 1000-point coupon once, then too few; an unknown coupon.
    for (const Case &c : {Case{"A105", 0}, Case{"A105", 3}, Case{"NONE", 1}}) {
        answer.reset();
        service->exchangeForApplyID(QString::fromLatin1(c.applyId));
        ASSERT_TRUE(pxui::runUntil([&] { return answer != nullptr; }, 8000));
        EXPECT_EQ(answer->errorCode(), c.code) << c.applyId;
    }
    answer.reset();
    // The account afterwards shows 1280 − 1000 = 280, with the latest trade at -1000.
    service->getMyRuzuzurAccountInfo();
    ASSERT_TRUE(pxui::runUntil([&] { return answer != nullptr; }, 8000));
    const auto account = std::dynamic_pointer_cast<PXYBAccountInfo>(answer);
    ASSERT_TRUE(account && account->trade_info);
    EXPECT_EQ(account->yb_total(), QStringLiteral("280"));
    EXPECT_EQ(account->trade_info->first()->yb_count(), QStringLiteral("-1000"));
    service->releaseService();
}

TEST_F(CardListScreenTest, ScrollingPastTheEndAppendsTheNextPage)
{
    CardListViewController *page = openOnFiveProducts(2);
    ASSERT_TRUE(loaded(page));
    UITableView *table = page->tableViewProductList();
    // The five rows must overflow the table; otherwise the list would already sit at its end and a
    // scroll would fetch at once.
    ASSERT_GT(table->contentSize().height(), table->frame().height());
    armLastPageOfOneProduct();
    // Not yet at the end: nothing.
    page->scrollViewWillBeginDecelerating(table);
    pxui::runFor(100);
    EXPECT_EQ(requests("get_coupon_products"), 1);
    table->setContentOffset(QPointF(0, table->contentSize().height() - table->frame().height() + 10));
    page->scrollViewWillBeginDecelerating(table);
    // The second call comes while page 2 is still being fetched, and the request count below shows
    // it adds nothing.
    page->scrollViewWillBeginDecelerating(table);   // in flight: asked once
    ASSERT_TRUE(pxui::runUntil([&] { return page->arrayProductList().size() == 6; }, 8000));
    EXPECT_EQ(requests("get_coupon_products"), 2);
    EXPECT_EQ(lastParam("get_coupon_products", "page"), QStringLiteral("2"));
    // 5 products plus the one from page 2 make 6, and currentPage advances to 2.
    EXPECT_EQ(page->currentPage(), 2);
}

// With a mouse alone: the wheel over the products reads the exchange's two pages, the second
// asked once, and the end of the last asks nothing more.
TEST_F(CardListScreenTest, TheWheelAloneReadsEveryPage)
{
    CardListViewController *page = openOnFiveProducts(2);
    ASSERT_TRUE(loaded(page));
    armLastPageOfOneProduct();
    const QPointF over = pxui::centerOf(page->tableViewProductList());
    // The wheel keeps scrolling until page 2 is appended and the request has finished.
    ASSERT_TRUE(pxui::wheelDownUntil(window.get(), over, [&] { return page->arrayProductList().size() == 6 && !page->requesting(); }));
    // 30 more wheel steps with a predicate that never holds check that the end of the last page
    // sends nothing.
    pxui::wheelDownUntil(window.get(), over, [] { return false; }, 30);
    EXPECT_EQ(requests("get_coupon_products"), 2);
    EXPECT_EQ(lastParam("get_coupon_products", "page"), QStringLiteral("2"));
}

// The shopper drags the list past its end: page 2 comes back without products, and from then on
// a drag past the end asks for nothing, though the coupon names three pages.
TEST_F(CardListScreenTest, AfterAnEmptyPageDraggingPastTheEndAsksNothing)
{
    CardListViewController *page = openOnFiveProducts(3);
    ASSERT_TRUE(loaded(page));
    UITableView *table = page->tableViewProductList();
    ASSERT_GT(table->contentSize().height(), table->frame().height());
    // Puts the list at its bottom, then drags upward by 150 points so the drag goes past the end.
    const auto dragPastTheEnd = [&] {
        table->setContentOffset(QPointF(0, table->contentSize().height() - table->frame().height()));
        const QPointF from = pxui::centerOf(table);
        pxui::drag(window.get(), from, from - QPointF(0, 150), 10, 10);
        pxui::settle();
    };
    // Page 2 of 3 comes back empty.
    server->armFault(MallFault::answer(QStringLiteral("get_coupon_products"),
                                       R"({"pagedata":{"page":"2","page_count":"3"},"product_list":[]})", 1));
    dragPastTheEnd();
    ASSERT_TRUE(waitForRequests("get_coupon_products", 2));
    EXPECT_EQ(lastParam("get_coupon_products", "page"), QStringLiteral("2"));
    // current_page "2" shows the empty page was taken in; the product count stays 5.
    ASSERT_TRUE(pxui::runUntil([&] { return page->listData() && page->listData()->current_page() == QLatin1String("2"); }, 8000));
    EXPECT_EQ(page->arrayProductList().size(), 5);

    // Even though page_count is 3, the empty page ended the list, so a second drag sends nothing.
    dragPastTheEnd();
    pxui::runFor(200);
    EXPECT_EQ(requests("get_coupon_products"), 2);
    EXPECT_EQ(page->arrayProductList().size(), 5);
}

namespace {
// Tests the row alone, without the mall or a page.
class CardListRowPrices : public PXTestCase
{
};

// Only the two prices are set; the row reads original_price as the market price and sale_price as
// the sale price.
std::shared_ptr<ProductInfoNewV2> cardListRowProduct(const QString &market, const QString &sale)
{
    auto product = std::make_shared<ProductInfoNewV2>();
    product->setOriginal_price(market);
    product->setSale_price(sale);
    return product;
}
} // namespace

// A row shows the mall's digits of a price and the unavailable wording for what is no price,
// never struck through.
TEST_F(CardListRowPrices, PricesReadAsPricesAndOnlyAPriceIsCrossedOut)
{
    // Each hostile amount is put in both prices. Neither label may show it as an amount, and both
    // must show the unavailable wording instead.
    CardListProductCell row(CardListProductCell::kIdentifier, 950);
    for (const char *form : kPXHostileAmounts) {
        SCOPED_TRACE(form);
        row.updateData(cardListRowProduct(QString::fromUtf8(form), QString::fromUtf8(form)));
        EXPECT_TRUE(pxShowsNoAmount(row.marketPriceLabel()->text(), form)) << row.marketPriceLabel()->text().toStdString();
        EXPECT_TRUE(pxShowsNoAmount(row.salePriceLabel()->text(), form)) << row.salePriceLabel()->text().toStdString();
    }
    // Real prices are shown as given: "99.5" stays "99.5", not rounded or padded.
    row.updateData(cardListRowProduct(QStringLiteral("99.5"), QStringLiteral("59")));
    EXPECT_EQ(row.marketPriceLabel()->text(), QStringLiteral("99.5"));
    EXPECT_EQ(row.salePriceLabel()->text(), QStringLiteral("59"));
    // The helper changes only the market price and reads whether the strike line has width, so
    // only a real price may be crossed out.
    pxExpectStrikesOnlyPrices({"coupon product row",
                               [&](const QString &price) { row.updateData(cardListRowProduct(price, QStringLiteral("59"))); },
                               [&] { return row.strikeLine()->frame().width() > 0; }});
}
