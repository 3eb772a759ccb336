// The rank-list screen against the local mall: tabs, ranked rows, tab changes, an index
// outside the tab list, an empty tab list and a failed tab.

#include "Classes/Ruzuzurroveriv/Bang/BandContentCell.h"
#include "Classes/Ruzuzurroveriv/Bang/BandsellViewController.h"
#include "PXEngine/OldService/PXBangService/PXBangService.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "RankRewardsTestSupport.h"

namespace {

// Drives the rank-list screen against the local mall. The screen first asks list_bang_1st for its
// tabs and shows them in the tab table (tableviewlist). It then asks list_bang_2nd with the chosen
// tab's type and fills the product table (tableview) with ranked rows. open() sets the chosen
// index before the screen is placed, so the first product request follows from it. bandsellTabs()
// wraps a JSON array in a model of the kind dataDidLoad() takes, so tab lists the server never
// sends can be fed in directly.
class BandsellScreenTest : public RankRewardsTest
{
protected:
    BandsellViewController *open(int index)
    {
        auto *screen = new BandsellViewController();
        screen->setSelectIndex(index);
        return place(screen, QRectF(0, 0, 950, 748));
    }
    UILabel *tabLabel(BandsellViewController *screen, int row)
    {
        // Returns null when the row has no cell; otherwise the label is found by kTabLabelTag in
        // the cell's content view.
        UITableViewCell *cell = screen->tableviewlist()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
        return cell ? qobject_cast<UILabel *>(cell->contentView()->viewWithTag(BandsellViewController::kTabLabelTag)) : nullptr;
    }
    BandContentCell *row(BandsellViewController *screen, int r)
    {
        return qobject_cast<BandContentCell *>(screen->tableview()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(r, 0)));
    }
};

PXModelPtr bandsellTabs(const char *json)
{
    auto model = std::make_shared<PXModel>();
    model->setArrayOriginalData(PXJson::parse(QByteArray(json)));
    return model;
}

} // namespace

TEST_F(BandsellScreenTest, ShowsTheChosenTabsRankedProducts)
{
    // Index 1 picks the second of four tabs, which is asked for with type 2.
    BandsellViewController *screen = open(1);
    ASSERT_TRUE(pxui::runUntil([&] { return !screen->arraycontent().isEmpty(); }, 8000));
    EXPECT_EQ(lastParam("list_bang_2nd", "type"), QStringLiteral("2"));
    EXPECT_EQ(screen->tableviewlist()->numberOfRowsInSection(0), 4);
    // The chosen tab's label is red (255, 70, 60); the others are dark grey (50, 50, 50).
    EXPECT_EQ(tabLabel(screen, 1)->textColor(), QColor(255, 70, 60));
    EXPECT_EQ(tabLabel(screen, 0)->textColor(), QColor(50, 50, 50));
    EXPECT_EQ(tabLabel(screen, 1)->text(), QStringLiteral("新品榜"));
    ASSERT_EQ(screen->tableview()->numberOfRowsInSection(0), screen->arraycontent().size());
    for (int r = 0; r < 3; ++r) {
        BandContentCell *cell = row(screen, r);
        ASSERT_TRUE(cell);
        // Rows are numbered from 1, show the price after the yuan sign and a space, and are each
        // kRowHeight high.
        EXPECT_EQ(cell->labelCount()->text(), QString::number(r + 1));
        EXPECT_EQ(cell->labelprice()->text(), QStringLiteral("¥ ") + screen->arraycontent().at(r)->price());
        EXPECT_EQ(cell->frame().height(), BandContentCell::kRowHeight);
    }
    // Waits for the first row's image before the snapshot, but does not fail if it never comes.
    pxui::runUntil([&] { return !row(screen, 0)->imageview()->image().isNull(); }, 8000);
    pxui::saveSnapshot(window->rootViewController()->view(), QStringLiteral("rank_lists"));

    // Another tab: the column goes back to its top at once and asks for that tab.
    screen->tableview()->setContentOffset(QPointF(0, 360));
    // The tap resets the product column's offset at once, before the new answer arrives, and asks
    // for type 1.
    pxui::tap(tabLabel(screen, 0));
    EXPECT_EQ(screen->tableview()->contentOffset(), QPointF(0, 0));
    EXPECT_EQ(screen->selectIndex(), 0);
    // waitForRequests counts all requests sent, so 2 means one more after the first.
    ASSERT_TRUE(waitForRequests("list_bang_2nd", 2));
    EXPECT_EQ(lastParam("list_bang_2nd", "type"), QStringLiteral("1"));
    ASSERT_TRUE(pxui::runUntil([&] { return screen->arraycontent().value(0)->product_id() == QLatin1String("1001"); }, 8000));
    EXPECT_EQ(tabLabel(screen, 0)->textColor(), QColor(255, 70, 60));
}

TEST_F(BandsellScreenTest, AnIndexOutsideTheTabsChoosesNothing)
{
    // -1 and 4 lie just outside the four tabs and 99 far outside; each index opens a new screen.
    for (int index : {-1, 4, 99}) {
        SCOPED_TRACE(index);
        // Tab-list requests are counted before each open, so the wait is for this screen's own
        // request.
        const int lists = requests("list_bang_1st");
        BandsellViewController *screen = open(index);
        ASSERT_TRUE(waitForRequests("list_bang_1st", lists + 1));
        ASSERT_TRUE(pxui::runUntil([&] { return screen->arraylist().size() == 4; }, 8000));
        pxui::runFor(100);
        // Across all three screens, no product request is sent and no tab is highlighted.
        EXPECT_EQ(requests("list_bang_2nd"), 0);
        EXPECT_EQ(screen->tableview()->numberOfRowsInSection(0), 0);
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(tabLabel(screen, r)->textColor(), QColor(50, 50, 50));
    }
}

TEST_F(BandsellScreenTest, EmptyOrOddTabLists)
{
    BandsellViewController *screen = open(0);
    ASSERT_TRUE(waitForRequests("list_bang_2nd", 1));
    pxui::settle();
    // No tabs: two empty columns... of which the product column keeps what it showed, and no request.
    const int before = requests("list_bang_2nd");
    // dataDidLoad is fed the model directly, as if the tab answer had just arrived.
    screen->dataDidLoad(bandsellTabs("[]"));
    EXPECT_EQ(screen->tableviewlist()->numberOfRowsInSection(0), 0);
    pxui::runFor(100);
    EXPECT_EQ(requests("list_bang_2nd"), before);

    // A tab that is no dictionary has an empty title, and asks for its list without a type.
    screen->dataDidLoad(bandsellTabs(R"(["x",{"k":7,"v":"数字榜"}])"));
    EXPECT_EQ(tabLabel(screen, 0)->text(), QString());
    ASSERT_TRUE(waitForRequests("list_bang_2nd", before + 1));
    EXPECT_FALSE(server->lastRequest(QStringLiteral("list_bang_2nd"))->hasParam(QStringLiteral("type")));
    // Selecting row 1 sends its k, 7, as the type.
    screen->tableViewDidSelectRowAtIndexPath(screen->tableviewlist(), NSIndexPath::indexPathForRow(1, 0));
    ASSERT_TRUE(waitForRequests("list_bang_2nd", before + 2));
    EXPECT_EQ(lastParam("list_bang_2nd", "type"), QStringLiteral("7"));
    // A row index outside the tabs selects nothing.
    screen->tableViewDidSelectRowAtIndexPath(screen->tableviewlist(), NSIndexPath::indexPathForRow(5, 0));
    // The selection stays at row 1.
    EXPECT_EQ(screen->selectIndex(), 1);
}

TEST_F(BandsellScreenTest, AFailedTabKeepsTheProductsShown)
{
    BandsellViewController *screen = open(0);
    ASSERT_TRUE(pxui::runUntil([&] { return !screen->arraycontent().isEmpty(); }, 8000));
    const auto shown = screen->arraycontent();
    // The next list_bang_2nd answer fails with status 500.
    server->armFault(MallFault::status(500, QStringLiteral("list_bang_2nd"), 1));
    screen->tableViewDidSelectRowAtIndexPath(screen->tableviewlist(), NSIndexPath::indexPathForRow(2, 0));
    // The failure shows as a toast on the view, while the products stay as they were.
    ASSERT_TRUE(pxui::runUntil([&] { return !toastText(screen->view()).isEmpty(); }, 8000));
    EXPECT_EQ(screen->arraycontent(), shown);
    EXPECT_TRUE(pxui::runUntil([&] { return toastText(screen->tableview()).isEmpty(); }, 3000));   // the spinner goes

    // A quick second choice wins over the first: only its answer fills the column.
    server->armFault(MallFault::delay(600, QStringLiteral("list_bang_2nd"), 1));
    screen->tableViewDidSelectRowAtIndexPath(screen->tableviewlist(), NSIndexPath::indexPathForRow(1, 0));
    screen->tableViewDidSelectRowAtIndexPath(screen->tableviewlist(), NSIndexPath::indexPathForRow(3, 0));
    ASSERT_TRUE(pxui::runUntil([&] { return screen->arraycontent().value(0)->product_id() == QLatin1String("1004"); }, 8000));
    pxui::runFor(900);
    EXPECT_EQ(screen->arraycontent().value(0)->product_id(), QStringLiteral("1004"));
}

TEST_F(BandsellScreenTest, AFailedTabListOffersARetry)
{
    // The tab list fails, leaving no tabs; the failure face is a loading view of type 4 over the
    // product table.
    server->armFault(MallFault::status(500, QStringLiteral("list_bang_1st"), 1));
    BandsellViewController *screen = open(0);
    const auto face = [&] { return PXLoadingView::overlayOf(screen->tableview()); };
    ASSERT_TRUE(pxui::runUntil([&] { return face() && face()->loadingType() == 4; }, 8000));
    EXPECT_TRUE(screen->arraylist().isEmpty());
    // The face lies over the empty product column; the heading stays in sight (a loading
    // overlay over the whole screen goes, its walking figure fading first).
    EXPECT_TRUE(pxui::runUntil([&] { return !PXLoadingView::overlayOf(screen->view()); }));
    EXPECT_TRUE(pxui::findByText(screen->view(), QStringLiteral("朗阅榜")));
    // The heading strip is the top 50 points of the view in window coordinates, and the face must
    // not overlap it.
    const QRectF heading = screen->view()->convertRectToView(QRectF(0, 0, screen->view()->bounds().width(), 50), nullptr);
    EXPECT_FALSE(pxui::frameInWindow(face()).intersects(heading));
    pxui::settle();
    // Tapping the face retries the tab list: a second list_bang_1st is sent, products appear, and
    // the face then goes away.
    pxui::tap(face());
    ASSERT_TRUE(pxui::runUntil([&] { return !screen->arraycontent().isEmpty(); }, 8000));
    EXPECT_EQ(requests("list_bang_1st"), 2);
    EXPECT_TRUE(pxui::runUntil([&] { return !face(); }, 3000));
}
