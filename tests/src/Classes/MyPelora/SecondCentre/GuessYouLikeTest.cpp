// The guess-you-like block: which list it shows, how the rows are revealed five at a time, the
// rows' products and what a tap opens.

#include "Classes/MyPelora/MySelfPelo/GuessYouLikeViewController.h"
#include "Classes/MyPelora/MySelfPelo/LikeTableViewCell.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "platform/uikit/UILabel.h"
#include "src/Classes/MyPelora/SecondCentre/SecondCentreTestSupport.h"

namespace {

// Fixture for the guess-you-like block, held through a QPointer so that a block already deleted
// with the window reads as null instead of dangling.
class GuessYouLikeTest : public SecondCentreTest
{
protected:
    void TearDown() override
    {
        closeScreens();
        // Deleting a QPointer whose object is gone passes null, which delete ignores, so this runs
        // whether or not the block is still alive.
        delete guess.data();
        SecondCentreTest::TearDown();
    }
    // Shows a new block and waits for its list or panel.
    void open(int headerType = 0)
    {
        // Each call replaces the earlier block, so the cases of a looped test never leave two
        // blocks in the window.
        delete guess.data();
        guess = new GuessYouLikeViewController();
        // The header type picks the heading. ProductsHeadersAndTaps shows that 1 and 0 give
        // different headings.
        guess->setType_likeview(headerType);
        place(guess.data(), QRectF(0, 0, 770, 548));
        // Waits up to 8 s for either end state the block can reach: a list or panel with products,
        // or the empty picture tagged kEmptyImageTag. The settle afterwards lets layout and
        // animations finish before anything is measured.
        ASSERT_TRUE(pxui::runUntil([&] { return shown() != nullptr || guess->view()->viewWithTag(GuessYouLikeViewController::kEmptyImageTag); }, 8000));
        pxui::settle(2000);
    }
    // Gives the recommendation list when one exists. Otherwise it gives the best-seller panel, but
    // only once that panel's products have arrived, so the wait in open does not end on an empty
    // panel.
    GuessPagedListView *shown() const
    {
        if (guess->listLikeView())
            return guess->listLikeView();
        return guess->promotionView() && guess->promotionView()->productBestsell() ? guess->promotionView() : nullptr;
    }
    // The row's cell, scrolled into view.
    static LikeTableViewCell *row(GuessPagedListView *list, int r)
    {
        const NSIndexPath path = NSIndexPath::indexPathForRow(r, 0);
        // Scrolls the row to the top first so it is on screen when its cell is asked for. The 50
        // ms run lets the table lay out the scrolled rows.
        list->listTableView()->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Top, false);
        pxui::runFor(50);
        auto *cell = qobject_cast<LikeTableViewCell *>(list->listTableView()->cellForRowAtIndexPath(path));
        // EXPECT rather than ASSERT, so a missing cell comes back as null. Callers check it before
        // use, as RevealTable does.
        EXPECT_TRUE(cell) << r;
        return cell;
    }

    QPointer<GuessYouLikeViewController> guess;
};

} // namespace

TEST_F(GuessYouLikeTest, RevealTable)
{
    struct Case {
        const char *name;
        bool signedIn;
        int products;               // -1: an answer without "products"
        bool recommendations;       // else the best sellers
        int pageCount;
        // A worked example from the "a hundred" case: the first showing is always 5 rows, and each
        // press adds 5, capped at pageCount, so 30 goes to 34. With seven products and a pageCount
        // of 3, the first showing is still 5 rows and no press remains.
        QList<int> pages;           // rows shown, then after each press of the button
    };
    const Case cases[] = {
        {"seven", true, 7, true, 3, {5}},
        {"a hundred", true, 100, true, 34, {5, 10, 15, 20, 25, 30, 34}},
        {"no products", true, -1, false, -1, {}},
        {"empty products", true, 0, true, 0, {5}},
        {"signed out", false, 7, false, -1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Faults are cleared before each case so an earlier case's armed answer cannot reach this
        // one.
        server->clearFaults();
        server->armFault(MallFault::answer(QStringLiteral("list_reco"), recoAnswer(c.products)));
        PXUserInfo::sharedUserInfo()->setLoginState(c.signedIn ? QStringLiteral("1") : QStringLiteral("0"));
        const int recoAsked = server->requestCount(QStringLiteral("list_reco"));
        open();
        // Signed out, the block sends no recommendation request at all. Signed in, it sends
        // exactly one.
        EXPECT_EQ(server->requestCount(QStringLiteral("list_reco")), recoAsked + (c.signedIn ? 1 : 0));
        // Exactly one of the two views exists. When the answer has no "products" key, or the
        // shopper is signed out, the best-seller panel is used instead of the list.
        ASSERT_EQ(guess->listLikeView() != nullptr, c.recommendations);
        ASSERT_EQ(guess->promotionView() != nullptr, !c.recommendations);
        if (!c.recommendations) {
            // The best sellers fill their rows.
            GuessPagedListView *panel = guess->promotionView();
            ASSERT_TRUE(pxui::runUntil([&] { return guess->promotionView()->productBestsell() != nullptr; }, 8000));
            // The best-seller panel also starts at 5 rows.
            EXPECT_EQ(panel->page(), 5);
            LikeTableViewCell *first = row(panel, 0);
            ASSERT_TRUE(first);
            // An alpha of 1 marks a product position that is filled; 0 marks an empty one.
            EXPECT_EQ(first->imgCover(1)->alpha(), 1);
            EXPECT_FALSE(qobject_cast<UILabel *>(first->imgCover(1)->viewWithTag(LikeTableViewCell::kTitleTag))->text().isEmpty());
            EXPECT_EQ(panel->listTableView()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).height(), LikeTableViewCell::kRowHeight);
            continue;
        }
        GuesslistLikeView *list = guess->listLikeView();
        EXPECT_EQ(list->pageCount(), c.pageCount);
        for (int i = 0; i < c.pages.size(); ++i) {
            EXPECT_EQ(list->page(), c.pages.at(i)) << i;
            EXPECT_EQ(list->listTableView()->numberOfRowsInSection(0), c.pages.at(i));
            const bool more = i + 1 < c.pages.size();
            // The more button stays visible (alpha 1) while a further page remains and disappears
            // (alpha 0) at the last one. With seven products it is hidden from the start, because
            // 5 already exceeds the 3 pages.
            ASSERT_EQ(list->moreButton()->alpha(), more ? 1 : 0) << i;
            if (more) {
                list->moreButtonPressed();
                // The reveal may finish later than the press, so the test waits up to 3 s for the
                // next row count instead of reading it at once.
                ASSERT_TRUE(pxui::runUntil([&] { return list->page() == c.pages.at(i + 1); }, 3000));
            }
        }
        // Rows past the products show none.
        if (c.products == 7 && row(list, 2) && row(list, 4)) {
            // The 3 pages for seven products fit three per row. So row 2 holds only the seventh
            // product at position 1, its position 2 is empty, and row 4 has nothing.
            EXPECT_EQ(row(list, 2)->imgCover(1)->alpha(), 1);
            EXPECT_EQ(row(list, 2)->imgCover(2)->alpha(), 0);
            EXPECT_EQ(row(list, 4)->imgCover(1)->alpha(), 0);
        }
    }
}

// With a mouse alone: the wheel over the list reveals its rows five at a time to the last, as
// the button would.
TEST_F(GuessYouLikeTest, TheWheelAloneRevealsEveryRow)
{
    // 100 products give 34 rows at three per row.
    server->armFault(MallFault::answer(QStringLiteral("list_reco"), recoAnswer(100)));
    open();
    GuesslistLikeView *list = guess->listLikeView();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->page(), 5);
    const QPointF over = pxui::centerOf(list->listTableView());
    // Only the wheel is turned until the last page is reached. The last step is partial, from 30
    // rows to 34.
    EXPECT_TRUE(pxui::wheelDownUntil(window.get(), over, [&] { return list->page() == 34; }));
    EXPECT_EQ(list->listTableView()->numberOfRowsInSection(0), 34);
    // With every row shown, the button has nothing left to reveal and is hidden.
    EXPECT_EQ(list->moreButton()->alpha(), 0);
}

TEST_F(GuessYouLikeTest, ProductsHeadersAndTaps)
{
    // Two products: one with a numeric px_id and a list price, and one with a non-numeric id and
    // no original_price.
    server->armFault(MallFault::answer(QStringLiteral("list_reco"), R"({"products":[
        {"px_id":"1001","name":"纯棉四件套","pxprice":"359.00","original_price":"599.00","img_url":""},
        {"px_id":"abc","name":"无编号","pxprice":"9.90","img_url":""}]})"));
    open(1);
    GuesslistLikeView *list = guess->listLikeView();
    ASSERT_TRUE(list);
    // Header type 1 shows one heading and not the other. The open(0) at the end checks the other
    // heading.
    EXPECT_TRUE(pxui::findByText(list, QStringLiteral("相关推荐")));
    EXPECT_FALSE(pxui::findByText(list, QStringLiteral("猜您喜欢")));
    LikeTableViewCell *cell = row(list, 0);
    const auto label = [&](int position, int tag) { return qobject_cast<UILabel *>(cell->imgCover(position)->viewWithTag(tag)); };
    // Prices are shown with the sign followed by a space before the figure.
    EXPECT_EQ(label(1, LikeTableViewCell::kPriceTag)->text(), QStringLiteral("¥ 359.00"));
    EXPECT_EQ(label(1, LikeTableViewCell::kOriginalTag)->text(), QStringLiteral("¥ 599.00"));
    EXPECT_FALSE(cell->imgCover(1)->viewWithTag(LikeTableViewCell::kStrikeTag)->isHidden());
    // Without a list price neither it nor its strike line shows.
    EXPECT_TRUE(label(2, LikeTableViewCell::kOriginalTag)->isHidden());
    EXPECT_TRUE(cell->imgCover(2)->viewWithTag(LikeTableViewCell::kStrikeTag)->isHidden());
    // A button's tag is its product's px_id read as a number, so "abc" becomes 0.
    EXPECT_EQ(cell->imgButton(1)->tag(), 1001);
    EXPECT_EQ(cell->imgButton(2)->tag(), 0);

    cell->buttonPressed(cell->imgButton(2));
    cell->buttonPressed(cell->imgButton(1));
    // The tag-0 button is tapped first and then 1001, yet the test expects only a single 4201
    // entry, so the tap on the unnumbered product adds none.
    EXPECT_EQ(logged(int(LikeTableViewCell::kLogPageId), 4201), 1);
    // The tap on 1001 logs its product address.
    EXPECT_TRUE(UserOperateLog::GetLogData().contains(QStringLiteral("product://pid=1001")));

    server->armFault(MallFault::answer(QStringLiteral("list_reco"), recoAnswer(4)));
    open(0);
    EXPECT_TRUE(pxui::findByText(guess->listLikeView(), QStringLiteral("猜您喜欢")));
}

TEST_F(GuessYouLikeTest, FailuresShowThePictureOrARetry)
{
    // A failed recommendation request: the empty-list picture, no list.
    for (const MallFault &fault : {MallFault::answer(QStringLiteral("list_reco"), R"({"errorCode":500,"errorMsg":"忙"})"),
                                   MallFault::of(MallFault::Kind::Drop, QStringLiteral("list_reco"), -1)}) {
        server->clearFaults();
        server->armFault(fault);
        open();
        EXPECT_TRUE(guess->view()->viewWithTag(GuessYouLikeViewController::kEmptyImageTag));
        EXPECT_FALSE(guess->listLikeView());
        EXPECT_FALSE(guess->promotionView());
    }
    // A failed best-seller request: a warning and a retry cover; the retry loads the panel.
    server->clearFaults();
    // Armed with 1 where the other faults pass -1. The retry below expects the best sellers to
    // load, so only the first best-seller request fails.
    server->armFault(MallFault::answer(QStringLiteral("list_product_bestsell"), R"({"errorCode":500,"errorMsg":"稍后再试"})", 1));
    // Signed out, the block goes straight to the best sellers, as in RevealTable's "signed out"
    // case.
    PXUserInfo::sharedUserInfo()->setLoginState(QStringLiteral("0"));
    delete guess.data();
    // Built without open(), because open() waits for products or the empty picture and this panel
    // ends with neither.
    guess = place(new GuessYouLikeViewController(), QRectF(0, 0, 770, 548));
    PXPromguessView *panel = nullptr;
    // The panel pointer is assigned inside the condition, so once the wait passes it holds the
    // panel that showed the warning.
    ASSERT_TRUE(pxui::runUntil([&] { return (panel = guess->promotionView()) && toastText(panel) == QStringLiteral("稍后再试"); }, 8000));
    EXPECT_FALSE(panel->productBestsell());
    // The cover writes its text when it is first drawn, which may come after the warning.
    ASSERT_TRUE(pxui::runUntil([&] { return pxui::findByTag(panel, PXLoadingView::kRetryTextTag) != nullptr; }, 8000));
    const int asked = server->requestCount(QStringLiteral("list_product_bestsell"));
    // Showing the panel is what starts the retry. The test expects exactly one new best-seller
    // request from it.
    panel->show();
    ASSERT_TRUE(pxui::runUntil([&] { return panel->productBestsell() != nullptr; }, 8000));
    EXPECT_EQ(server->requestCount(QStringLiteral("list_product_bestsell")), asked + 1);
}
