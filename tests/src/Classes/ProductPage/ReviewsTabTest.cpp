// The reviews tab against the local mall: paging 10 a page with the good-rate summary, a failed
// later page, no reviews, the buy bar's titles and actions, the row layout and the pull back to
// the product information.

#include "Classes/ProductPage/ProductCommonsView.h"
#include "MallServer.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXStarView/PXStarView.h"
#include "PXDevLib/PXUILib/PXStyleLabel/PXStyleLabel.h"
#include "Classes/ProductPage/ProductPageStyle.h"
#include "ProductPageTestSupport.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/PXReachability.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIWindow.h"
#include "src/PXEngine/EngineTestSupport.h"
#include "src/PXEngine/MallEngineTest.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

// Drives the reviews tab view against the local mall server, which counts and records each
// get_product_reviews request and can be armed with a fault for the next one. The fixture builds a
// fresh window for each test. show() adds a tab, waits until its review service has sent the first
// page, then waits until no page is in flight. loadMore() fires the list's load-more trigger and
// waits the same way for a new request to finish. headerText() joins the text runs of every style
// label in the tab into one string. ReviewsTabActions records each delegate action with its data,
// in order, for the buy bar checks.
struct ReviewsTabActions : ProductCommonsViewDelegate {
    QList<QPair<int, QVariant>> seen;
    void productCommonsDidTriggerAction(int action, const QVariant &data) override { seen.append({action, data}); }
};

// Builds an error-code fault for get_product_reviews with code 1 and a server message; armed
// before a page is asked, it makes that page's answer fail.
MallFault reviewsFailure()
{
    MallFault f = MallFault::of(MallFault::Kind::ErrorCode, QStringLiteral("get_product_reviews"));
    f.errorCode = 1;
    f.errorMsg = QStringLiteral("服务器繁忙");
    return f;
}

class ReviewsTabTest : public MallEngineTest
{
protected:
    ReviewsTabTest() : MallEngineTest(MallClock::Fixed) {}
    void SetUp() override
    {
        MallEngineTest::SetUp();
        // Each test gets a new window; TearDown releases it before the base teardown, the reverse
        // of this order.
        window = pxui::makeWindow();
    }
    void TearDown() override
    {
        window.reset();
        MallEngineTest::TearDown();
    }
    // The tab of a product answer, shown and drawn, its first page waited for.
    ProductCommonsView *show(const PXJson &info, const QString &num = QStringLiteral("1"))
    {
        auto *tab = new ProductCommonsView(QRectF(60, 0, 588, 748));
        tab->setInfoDic(info);
        tab->setDelegate(&actions);
        tab->setBuyNum(num);
        window->addSubview(tab);
        pxui::settle();
        // The first page is asked only after the tab is added, so this waits until the tab has a
        // review service and the server has counted a request. Only after that does a false
        // pageInFlight() mean the page has come back, rather than not yet gone out.
        EXPECT_TRUE(pxui::runUntil([&] { return tab->reviewService() && server->requestCount(QStringLiteral("get_product_reviews")) > 0; }));
        EXPECT_TRUE(pxui::runUntil([&] { return !tab->pageInFlight(); }, 8000));
        pxui::settle();
        return tab;
    }
    void loadMore(ProductCommonsView *tab)
    {
        // Counting before the trigger lets the wait below tell this request from earlier ones.
        // Requiring both a higher count and no page in flight waits out the whole round trip.
        const int before = server->requestCount(QStringLiteral("get_product_reviews"));
        tab->PXTableViewV2DidTrigger(PXListTriggerLoadMore, tab->listTable());
        EXPECT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("get_product_reviews")) > before && !tab->pageInFlight(); }, 8000));
        pxui::settle();
    }
    QString headerText(ProductCommonsView *tab)
    {
        QString text;
        // Every PXStyleLabel in the tab is read and each run's "text" entry appended, so a summary
        // split over several styled runs still compares as one string.
        for (PXStyleLabel *label : pxui::findAll<PXStyleLabel>(tab))
            for (const QVariant &run : label->textParams())
                text += run.toMap().value(QStringLiteral("text")).toString();
        return text;
    }

    std::unique_ptr<UIWindow> window;
    ReviewsTabActions actions;
};

TEST(ReviewsTabRules, GoodRateInWholeNumbers)
{
    // Each case is the rated count, the good count and the expected percent. 147 of 150 is exactly
    // 98. 2 of 7 is 28.57, which truncates to 28. A rated count of 0 gives 0 rather than a
    // division by zero.
    const struct {
        const char *score, *good;
        int percent;
    } cases[] = {
        {"150", "147", 98}, {"0", "5", 0}, {"3", "3", 100}, {"7", "2", 28},
        // Far past 32 bits: computed in 64, no overflow.
        {"40000000000", "30000000000", 75},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProductCommonsView::goodRatePercent(QString::fromLatin1(c.score), QString::fromLatin1(c.good)), c.percent) << c.score;
}

TEST(ReviewsTabRules, RowHeights)
{
    const QFont font = UIFont::systemFontOfSize(14);
    const QString body = QStringLiteral("第一次读的时候很多地方没看懂，配合课程视频再看一遍就清楚多了。这本书对理解内存层次结构、链接和虚拟内存帮助很大。");
    // The body is measured in the same 14-point system font at width 568, so the expected full-row
    // height follows the platform's own text metrics rather than a fixed number.
    const double bodyHeight = PXFunction::getHeightForString(body, font, 568);
    // Heights build up by element. A title alone is 50, with the title at 20. Stars at 20 push the
    // title to 56, giving 86. Stars and a date with no title give 91. Empty strings count as
    // absent, leaving only the 20 top margin.
    const struct {
        const char *json;
        double height;
    } cases[] = {
        {R"({"title": "t"})", 50},                                            // title at 20
        {R"({"stars": {"full_star": "4"}, "title": "t"})", 86},               // stars at 20, title at 56
        {R"({"stars": {"full_star": 5}, "creation_date": "2026-11-01"})", 91}, // a number counts as present
        {R"({"title": "", "creation_date": ""})", 20},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProdCommCell::heightForData(productAnswer(c.json)), c.height) << c.json;
    // full_star here is the string "4.5", checked below as a half-star value on the star view.
    const PXJson full = PXJson::object({{"stars", PXJson::object({{"full_star", PXJson::fromString("4.5")}})},
                                        {"title", PXJson::fromString("t")},
                                        {"body", PXJson::fromString(body)},
                                        {"creation_date", PXJson::fromString("2026-11-01 10:00:00")}});
    // The body starts at 86 in this row, so 50 of the 136 lies below the body.
    EXPECT_DOUBLE_EQ(ProdCommCell::heightForData(full), 136 + bodyHeight);

    // setCellData must lay out the content view and labels to the same height heightForData
    // returns, so the table's row height and the drawn cell agree.
    ProdCommCell cell(UITableViewCellStyle::Default, QStringLiteral("c"));
    cell.setCellData(QVariant::fromValue(full));
    EXPECT_DOUBLE_EQ(cell.contentView()->frame().height(), 136 + bodyHeight);
    EXPECT_EQ(cell.titleLabel()->frame().y(), 56);
    EXPECT_EQ(cell.bodyLabel()->frame().y(), 86);
    ASSERT_TRUE(cell.starView());
    EXPECT_FLOAT_EQ(cell.starView()->starPoint(), 4.5f);
    // A reused cell drops the last row's stars; data that is no dictionary changes nothing.
    cell.setCellData(QVariant::fromValue(productAnswer(R"({"title": "t"})")));
    EXPECT_FALSE(cell.starView());
    EXPECT_EQ(cell.titleLabel()->frame().y(), 20);
    cell.setCellData(QVariant(QStringLiteral("x")));
    // The non-dictionary data left the title-only layout in place, so the height stays at that
    // row's 50.
    EXPECT_EQ(cell.contentView()->frame().height(), 50);
}

TEST_F(ReviewsTabTest, PagesOfTenWithTheSummaryThenTheLastPage)
{
    // Product 2001 has 25 rated reviews, 22 of them good, and a buy number of 3.
    ProductCommonsView *tab = show(productSample(QStringLiteral("2001")), QStringLiteral("3"));
    // A full first page of 10 leaves load-more on.
    EXPECT_EQ(tab->rowCount(), 10);
    EXPECT_EQ(headerText(tab), QStringLiteral("88% 好评率")); // 22 good of 25 rated
    EXPECT_TRUE(tab->loadMoreOn());
    const auto first = server->lastRequest(QStringLiteral("get_product_reviews"));
    EXPECT_EQ(first->param(QStringLiteral("page")), QStringLiteral("1"));
    EXPECT_EQ(first->param(QStringLiteral("pagesize")), QStringLiteral("10"));
    EXPECT_EQ(first->param(QStringLiteral("filtertype")), QStringLiteral("1"));
    pxui::saveSnapshot(window.get(), QStringLiteral("reviews_tab_2001"));

    loadMore(tab);
    EXPECT_EQ(tab->rowCount(), 20);
    EXPECT_EQ(tab->curPage(), 2);
    loadMore(tab);
    EXPECT_EQ(tab->rowCount(), 25);
    EXPECT_FALSE(tab->loadMoreOn()); // a short page is the last
    // With load-more off, a further trigger must send nothing; the count taken here is compared
    // after 200 ms of running the loop.
    const int sent = server->requestCount(QStringLiteral("get_product_reviews"));
    tab->PXTableViewV2DidTrigger(PXListTriggerLoadMore, tab->listTable());
    pxui::runFor(200);
    EXPECT_EQ(server->requestCount(QStringLiteral("get_product_reviews")), sent);
}

// With a mouse alone: the wheel over the reviews reads them page by page to the last, each page
// asked once.
TEST_F(ReviewsTabTest, TheWheelAloneReadsEveryPage)
{
    ProductCommonsView *tab = show(productSample(QStringLiteral("2001")), QStringLiteral("3"));
    const int sent = server->requestCount(QStringLiteral("get_product_reviews"));
    const QPointF over = pxui::centerOf(tab->listTable());
    // Wheeling stops once all 25 rows are in and no page is in flight, so pages 2 and 3 must come
    // from the wheel alone.
    ASSERT_TRUE(pxui::wheelDownUntil(window.get(), over, [&] { return tab->rowCount() == 25 && !tab->pageInFlight(); }));
    // Up to 30 more notches, with a condition that never holds, drive past the end to show the
    // last page triggers no further request.
    pxui::wheelDownUntil(window.get(), over, [] { return false; }, 30);
    // sent + 2 is pages 2 and 3, the last of them page 3.
    EXPECT_EQ(server->requestCount(QStringLiteral("get_product_reviews")), sent + 2);
    EXPECT_EQ(server->lastRequest(QStringLiteral("get_product_reviews"))->param(QStringLiteral("page")), QStringLiteral("3"));
}

// Reviews scrolled up pass under the summary header and the title bar: both are grey 250 at 0.95
// over a list that does not clip, so the text under them shows faintly and no more.
TEST_F(ReviewsTabTest, ScrolledReviewsShowFaintlyUnderTheHeaders)
{
    ProductCommonsView *tab = show(productSample(QStringLiteral("2001")), QStringLiteral("1"));
    ASSERT_EQ(headerText(tab), QStringLiteral("88% 好评率"));
    // The first style label in the list is the summary; its superview is the header checked for
    // the shade.
    PXStyleLabel *summary = pxui::find<PXStyleLabel>(tab->listTable());
    ASSERT_TRUE(summary && summary->superview());
    UIView *header = summary->superview();
    bool shaded = false;
    // The shade is a subview that exactly fills the header's bounds, at alpha 0.95 in grey 250;
    // the alpha is compared fuzzily because it is a float.
    for (UIView *part : header->subviews())
        shaded = shaded || (part->frame() == header->bounds() && qFuzzyCompare(part->alpha(), 0.95)
                            && part->backgroundColor() == productGrey(250));
    EXPECT_TRUE(shaded);
    // Neither the list nor its table clips, so rows scrolled above the list are still drawn under
    // the title bar. The list itself starts at or below the bar.
    EXPECT_FALSE(tab->listTable()->clipsToBounds());
    EXPECT_FALSE(tab->listTable()->tableView()->clipsToBounds());
    EXPECT_GE(tab->listTable()->frame().y(), ProductCommonsView::kTitleBarHeight);

    // As drawn: with the reviews wheeled up under them, the bar below its buttons and the
    // header right of its percentage stay within a twentieth of their grey.
    const QRectF bar = tab->convertRectToView(QRectF(0, tab->cartButton()->frame().bottom() + 2, tab->frame().width(),
                                                     ProductCommonsView::kTitleBarHeight - tab->cartButton()->frame().bottom() - 4),
                                              window.get());
    // The plain area is the header's right half, ending 10 before its right edge, from 1 below its
    // top to 2 above its bottom. The bar area spans from 2 below the cart button to 2 above the
    // title bar's bottom. Neither area holds text of its own.
    const QRectF plain = header->convertRectToView(QRectF(header->bounds().width() / 2, 1, header->bounds().width() / 2 - 10,
                                                          header->bounds().height() - 3),
                                                   window.get());
    const int grey = productGrey(250).red();
    // A pixel may stray from the grey by 5% of it, rounded up, plus 1. For a red channel of 250
    // that is 13 + 1 = 14, matching what text under a 0.95 shade can show through.
    const int faint = int(std::ceil(0.05 * grey)) + 1;
    int shown = 0;
    // Eight single notches at the tab's middle, 400 down, scroll the rows up under both areas.
    // Every frame is checked, not only the last.
    for (int notch = 1; notch <= 8; ++notch) {
        pxui::wheelAt(window.get(), tab->convertPointToView(QPointF(tab->frame().width() / 2, 400), window.get()), -1);
        pxui::settle();
        const QImage shot = window->snapshotImage().convertToFormat(QImage::Format_RGB32);
        int strong = 0;
        for (const QRectF &area : {bar, plain})
            for (int y = int(area.top()); y < int(area.bottom()); ++y)
                for (int x = int(area.left()); x < int(area.right()); ++x) {
                    const QRgb px = shot.pixel(x, y);
                    // The largest channel difference from the grey: anything above faint counts as
                    // strong, anything above 0 counts as shown.
                    const int off = std::max({std::abs(qRed(px) - grey), std::abs(qGreen(px) - grey), std::abs(qBlue(px) - grey)});
                    strong += off > faint;
                    shown += off > 0;
                }
        EXPECT_EQ(strong, 0) << "after notch " << notch;
    }
    // At least one differing pixel proves text really passed under the shades, so the zero-strong
    // check was not made over bare grey.
    EXPECT_GT(shown, 0);
    // The offset must exceed the title bar height, so rows have scrolled fully behind the top.
    EXPECT_GT(tab->listTable()->tableView()->contentOffset().y(), ProductCommonsView::kTitleBarHeight);
}

TEST_F(ReviewsTabTest, AFailedLaterPageKeepsTheRowsAndStops)
{
    ProductCommonsView *tab = show(productSample(QStringLiteral("2001")));
    ASSERT_EQ(tab->rowCount(), 10);
    // Armed after the first page has arrived, the fault fails only page 2.
    server->armFault(reviewsFailure());
    loadMore(tab);
    EXPECT_EQ(tab->rowCount(), 10);
    EXPECT_EQ(tab->curPage(), 1); // the page counter moves on only with a good answer
    EXPECT_FALSE(tab->loadMoreOn());
    // Unlike a failed first page, a failed later page leaves no loading overlay over the list.
    EXPECT_FALSE(PXLoadingView::overlayOf(tab->listTable()));
}

TEST_F(ReviewsTabTest, AFailedFirstPageOffersARetry)
{
    server->armFault(reviewsFailure());
    ProductCommonsView *tab = show(productSample(QStringLiteral("2001")));
    EXPECT_EQ(tab->rowCount(), 0);
    // With no rows, the overlay stays. refreshCommons() asks page 1 again, and the retry gets 10
    // rows because the armed fault has already been spent on the first request.
    EXPECT_TRUE(PXLoadingView::overlayOf(tab->listTable()));
    tab->refreshCommons();
    EXPECT_TRUE(pxui::runUntil([&] { return tab->rowCount() == 10; }, 5000));
}

TEST_F(ReviewsTabTest, NoReviewsAndASmallSummary)
{
    // Product 2013 has no reviews: an empty view with its notice, and load-more stays off.
    ProductCommonsView *none = show(productSample(QStringLiteral("2013")));
    EXPECT_EQ(none->rowCount(), 0);
    EXPECT_TRUE(PXEmptyView::emptyViewOf(none->listTable()));
    EXPECT_TRUE(pxui::findByText(none, QStringLiteral("暂无评论")));
    EXPECT_FALSE(none->loadMoreOn());
    // The first tab is removed and deleted, so the second is the only tab in the window.
    none->removeFromSuperview();
    delete none;

    // Product 2003 has 3 reviews, fewer than a page, so the first page is also the last.
    ProductCommonsView *three = show(productSample(QStringLiteral("2003")));
    EXPECT_EQ(three->rowCount(), 3);
    EXPECT_EQ(headerText(three), QStringLiteral("98% 好评率"));
    EXPECT_FALSE(three->loadMoreOn());
}

TEST_F(ReviewsTabTest, BuyBarTitlesAndActions)
{
    PXJson info = productSample(QStringLiteral("2001"));
    // A buy number of 12345 is over 9999, so both titles cap at 9999+; exactly 9999 is shown as it
    // is.
    ProductCommonsView *tab = show(info, QStringLiteral("12345"));
    UIButton *cart = tab->cartButton();
    UIButton *buy = tab->buyButton();
    EXPECT_EQ(cart->tag(), ProductCommonsView::TagCartButton);
    ASSERT_TRUE(cart && buy);
    EXPECT_EQ(cart->titleForState(UIControlStateNormal), QStringLiteral("加入购物车 (9999+)"));
    EXPECT_EQ(buy->titleForState(UIControlStateNormal), QStringLiteral("立即购买 (9999+)"));
    tab->setBuyNum(QStringLiteral("9999"));
    EXPECT_EQ(buy->titleForState(UIControlStateNormal), QStringLiteral("立即购买 (9999)"));
    // The cart tap sends action 0 with the quantity under SelectedNumber; the buy tap sends action
    // 2 with from set to buy.
    pxui::tap(cart);
    pxui::tap(buy);
    ASSERT_EQ(actions.seen.size(), 2);
    EXPECT_EQ(actions.seen[0].first, 0);
    EXPECT_EQ(actions.seen[0].second.toMap().value(QStringLiteral("SelectedNumber")), QStringLiteral("9999"));
    EXPECT_EQ(actions.seen[1].first, 2);
    EXPECT_EQ(actions.seen[1].second.toMap().value(QStringLiteral("from")), QStringLiteral("buy"));
    tab->setBuyNum(QString());
    pxui::tap(cart);
    EXPECT_FALSE(actions.seen.last().second.isValid()); // no quantity: no data
}

TEST_F(ReviewsTabTest, NotSoldOnTheTabletShowsTheNotice)
{
    // This answer carries only product_info_new with an id. The tab shows the not-sold notice and
    // no cart button, yet still loads the reviews for 2001.
    ProductCommonsView *tab = show(productAnswer(R"({"product_info_new": {"product_id": "2001"}})"));
    EXPECT_TRUE(pxui::findByText(tab, QStringLiteral("抱歉，该商品暂时不支持在iPad购买")));
    EXPECT_FALSE(tab->cartButton());
    tab->setBuyNum(QStringLiteral("3")); // nothing to retitle
    EXPECT_EQ(tab->rowCount(), 10);
}

TEST_F(ReviewsTabTest, PullingDownPastOneHundredPostsOnce)
{
    ProductCommonsView *tab = show(productSample(QStringLiteral("2001")));
    int posted = 0;
    QObject observer;
    // The observer counts prodInfoAction posts; it is removed at the end because the lambda holds
    // locals by reference.
    NSNotificationCenter::defaultCenter()->addObserver(&observer, QStringLiteral("prodInfoAction"), [&](const NSNotification &) { ++posted; });
    UITableView *table = tab->listTable()->tableView();
    // A pull to 80 above the top is short of 100 and posts nothing. A pull to 120 posts once, and
    // a second end of drag at the same offset posts nothing more.
    table->setContentOffset(QPointF(0, -80));
    tab->PXTableViewV2DidEndDragging(tab->listTable(), false);
    EXPECT_EQ(posted, 0);
    table->setContentOffset(QPointF(0, -120));
    tab->PXTableViewV2DidEndDragging(tab->listTable(), false);
    tab->PXTableViewV2DidEndDragging(tab->listTable(), false);
    EXPECT_EQ(posted, 1);
    // After setIsShow(true), the next end of drag past 100 posts again.
    tab->setIsShow(true);
    tab->PXTableViewV2DidEndDragging(tab->listTable(), false);
    EXPECT_EQ(posted, 2);
    NSNotificationCenter::defaultCenter()->removeObserver(&observer);
}

} // namespace
