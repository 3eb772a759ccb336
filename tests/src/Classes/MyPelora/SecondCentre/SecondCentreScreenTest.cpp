// The second personal-centre screen: its menu, which screen each row shows and when it is
// built anew, the two slide-in panels, the sign-out, and snapshots of its pages.

#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/PXMessageCenter.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/MyPelora/MyFeedback/MyFeedbackViewController.h"
#include "Classes/MyPelora/MySelfPelo/MyBalanceViewController.h"
#include "Classes/MyPelora/MySelfPelo/MyScoreViewController.h"
#include "Classes/MyPelora/MySelfPelo/MySetupViewController.h"
#include "Classes/MyPelora/MySelfPelo/MyselfPeloViewController.h"
#include "Classes/MyPelora/MySelfPelo/UITableViewPeloTextCell.h"
#include "Classes/MyPelora/PXBadgeView.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "src/Classes/MyPelora/SecondCentre/SecondCentreTestSupport.h"

namespace {

class SecondCentreScreenTest : public SecondCentreTest
{
protected:
    void SetUp() override
    {
        SecondCentreTest::SetUp();
        // Each name is registered for this test only. The base TearDown unregisters them and
        // restores the real makers.
        for (const char *name : {"MyOrderTyperViewController", "MyWishViewController", "FavWebViewController", "GiftCardViewController",
                                 "MyPrCardViewController", "SecurityViewController", "PXAddressListVC"})
            standIn(QString::fromLatin1(name));
    }
    void TearDown() override
    {
        closeScreens();
        // delete on a null QPointer, for example when openCentre never ran, does nothing.
        delete centre.data();
        SecondCentreTest::TearDown();
    }
    // Waits up to 8000 ms for the first content screen, then settles so later checks see a
    // finished layout. Its ASSERT leaves only this helper, as gtest assertions do in a void
    // function.
    void openCentre()
    {
        centre = place(new MyselfPeloViewController());
        ASSERT_TRUE(pxui::runUntil([&] { return centre->contentScreen() != nullptr; }, 8000));
        pxui::settle(2000);
    }
    void choose(int row)
    {
        ASSERT_TRUE(pxui::tap(centre->listView()->tableview()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0))));
        pxui::settle(1500);
    }
    QString shownName() const
    {
        UIViewController *screen = centre->contentScreen();
        if (auto *standIn = dynamic_cast<SecondCentreStandIn *>(screen))
            return standIn->name();
        return screen ? QString::fromLatin1(screen->metaObject()->className()) : QString();
    }
    // qobject_cast yields null when the row's cell is of another type.
    UITableViewPeloTextCell *cell(int row) const
    {
        return qobject_cast<UITableViewPeloTextCell *>(
            centre->listView()->tableview()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    }

    QPointer<MyselfPeloViewController> centre;
};

} // namespace

TEST_F(SecondCentreScreenTest, MenuRowsAndWhatTheyShow)
{
    openCentre();
    EXPECT_EQ(centre->view()->frame(), MyselfPeloViewController::kViewFrame);
    EXPECT_EQ(shownName(), QStringLiteral("PersonalmationViewController"));
    UITableView *menu = centre->listView()->tableview();
    ASSERT_EQ(menu->numberOfRowsInSection(0), 14);
    for (int row = 0; row < 14; ++row) {
        // Rows 4 and 9 are separators: 30 high with a hidden label, against 45 for every other
        // row.
        const bool separator = row == 4 || row == 9;
        EXPECT_EQ(menu->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)).height(), separator ? 30 : 45) << row;
        EXPECT_EQ(cell(row)->labelText()->isHidden(), separator);
        auto *badge = qobject_cast<PXBadgeView *>(cell(row)->contentView()->viewWithTag(MyselfListView::kBadgeTag));
        // Only the badges on rows 1 and 3 carry a link; every other row's badge link is empty.
        EXPECT_EQ(badge->linkURL(), row == 1 ? QStringLiteral("myorder://") : row == 3 ? QStringLiteral("cms://page_id=-2000") : QString());
    }
    // Row 0 starts selected in red, while an unselected row such as 2 is grey.
    EXPECT_EQ(cell(0)->labelText()->textColor(), QColor(255, 70, 60));
    EXPECT_EQ(cell(2)->labelText()->textColor(), QColor(150, 150, 150));

    struct Step {
        int row;
        const char *shown;   // the content afterwards
        bool rebuilt;        // a new screen
        int selected;
    };
    // Order matters here. Tapping the shown row 2 again keeps its screen, and the separators 4 and
    // 9 change nothing. Row 11, however, is rebuilt even when it is already shown. Each step's
    // selected row is also the centre's peloType.
    const Step steps[] = {
        {2, "MyWishViewController", true, 2},         {2, "MyWishViewController", false, 2},
        {4, "MyWishViewController", false, 2},        {9, "MyWishViewController", false, 2},
        {11, "PXAddressListVC", true, 11},            {11, "PXAddressListVC", true, 11},
        {7, "MyScoreViewController", true, 7},        {8, "MyBalanceViewController", true, 8},
        {1, "MyOrderTyperViewController", true, 1},   {10, "SecurityViewController", true, 10},
        {0, "PersonalmationViewController", true, 0},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.row);
        UIViewController *before = centre->contentScreen();
        choose(s.row);
        EXPECT_EQ(shownName(), QString::fromLatin1(s.shown));
        EXPECT_EQ(centre->contentScreen() != before, s.rebuilt);
        EXPECT_EQ(centre->listView()->selectRow(), s.selected);
        EXPECT_EQ(centre->peloType(), s.selected);
        EXPECT_EQ(cell(s.selected)->labelText()->textColor(), QColor(255, 70, 60));
    }
    // Row 2 was tapped twice but built once, and the wish event is logged once. Row 1 was tapped
    // once for the orders event.
    EXPECT_EQ(logged(MyselfPeloViewController::kLogCode, MyselfPeloViewController::kWishEvent), 1);
    EXPECT_EQ(logged(MyselfPeloViewController::kLogCode, MyselfPeloViewController::kOrdersEvent), 1);
    // The header spans the whole screen; other rows the content area; rows 10 and 11 its bounds.
    EXPECT_EQ(centre->myPXNav()->view()->frame(), QRectF(0, 0, 950, 698));
    // After row 0 the header covered the whole 950 by 698. Choosing 11 shrinks it to the content
    // view's bounds.
    choose(11);
    EXPECT_EQ(centre->myPXNav()->view()->frame(), centre->contentView()->bounds());

    // Rows that show nothing leave the area empty and the row as it was.
    for (long row : {4L, 9L, 14L}) {
        // Calls the centre's handler directly, and 14 lies one past the last row. peloType stays
        // at 11 from the last choice.
        centre->didListViewIndex(row);
        EXPECT_TRUE(centre->contentView()->subviews().isEmpty());
        EXPECT_EQ(centre->peloType(), 11);
    }
}

// Rows 12 and 13 open panels in the shared slide layer without changing the content screen or
// peloType. Only the list's highlight moves, and it returns to row 7 on close.
TEST_F(SecondCentreScreenTest, FeedbackAndSettingsSlideIn)
{
    openCentre();
    choose(7);
    UIViewController *points = centre->contentScreen();
    // Two rounds show that the panel opens again after it has been closed.
    for (int round = 0; round < 2; ++round) {
        // Every tap on the feedback row opens the panel; closing it gives the highlight back.
        choose(12);
        ASSERT_TRUE(PXSlideLayer::sharedLayer()->isOpen());
        EXPECT_TRUE(qobject_cast<MyFeedbackViewController *>(PXSlideLayer::sharedLayer()->visibleSlideLayer()));
        EXPECT_EQ(centre->listView()->selectRow(), 12);
        EXPECT_EQ(centre->peloType(), 7);
        EXPECT_EQ(centre->contentScreen(), points);
        closeScreens();
        EXPECT_EQ(centre->listView()->selectRow(), 7);
    }
    choose(13);
    ASSERT_TRUE(PXSlideLayer::sharedLayer()->isOpen());
    auto *setup = qobject_cast<MySetupViewController *>(PXSlideLayer::sharedLayer()->visibleSlideLayer());
    ASSERT_TRUE(setup);
    // The settings panel takes exactly half of the root view's width.
    EXPECT_EQ(setup->view()->frame().width(), root->view()->bounds().width() / 2);
    EXPECT_EQ(logged(MyselfPeloViewController::kLogCode, MyselfPeloViewController::kSetupEvent), 1);
    EXPECT_EQ(centre->listView()->selectRow(), 13);
    closeScreens();
    EXPECT_EQ(centre->listView()->selectRow(), 7);
}

// Signs out from the menu while the feedback panel is open. One round gets the server's normal
// answer and the other a 500 for logout_user.
TEST_F(SecondCentreScreenTest, SignOutLeavesAnOpenPanelOpen)
{
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused);
        // Each round signs in again, because the successful first round leaves the shopper signed
        // out.
        signIn();
        // Saved too: the feedback panel reads the state file again.
        PXUserInfo::sharedUserInfo()->saveUserInfo();
        delete centre.data();
        openCentre();
        int clears = 0;
        QObject observer;
        // Counts clear-all-unread notifications. A successful sign-out posts exactly one and a
        // refused one posts none.
        NSNotificationCenter::defaultCenter()->addObserver(&observer, QString::fromLatin1(kPXClearAllUnreadMessageNotification),
                                                           [&](const NSNotification &) { ++clears; });
        server->clearFaults();
        if (refused)
            server->armFault(MallFault::status(500, QStringLiteral("logout_user")));
        choose(12);
        ASSERT_TRUE(PXSlideLayer::sharedLayer()->isOpen());
        const int before = server->requestCount(QStringLiteral("logout_user"));
        // Calls the list's sign-out action directly. In both rounds exactly one logout_user
        // request is sent.
        centre->listView()->actionLogOut();
        if (refused) {
            // Refused: said over the menu, and the shopper stays signed in.
            ASSERT_TRUE(pxui::runUntil([&] { return toastText(centre->listView()) == MyselfListView::kNetworkFailText; },
                                       8000));
            // A further 200 ms lets any late notification arrive before clears is checked to be 0.
            pxui::runFor(200);
        } else {
            ASSERT_TRUE(pxui::runUntil([&] { return clears == 1; }, 8000));
            EXPECT_EQ(toastText(centre->listView()), QString());
        }
        EXPECT_EQ(clears, refused ? 0 : 1);
        EXPECT_EQ(server->requestCount(QStringLiteral("logout_user")), before + 1);
        // loginState is the text "1" while signed in and "0" once signed out.
        EXPECT_EQ(PXUserInfo::sharedUserInfo()->loginState(), refused ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_TRUE(PXSlideLayer::sharedLayer()->isOpen());
        closeScreens();
    }
}

// Snapshots the points and balance pages as shown inside the centre, after checking the widths of
// their figure labels.
TEST_F(SecondCentreScreenTest, SnapshotsOfThePages)
{
    openCentre();
    for (int row : {7, 8}) {
        choose(row);
        if (row == 7) {
            auto *points = qobject_cast<MyScoreViewController *>(centre->contentScreen());
            ASSERT_TRUE(pxui::runUntil([&] { return !points->labelnumber()->text().isEmpty(); }, 8000));
            // The figure keeps its width in the content area.
            EXPECT_EQ(points->labelnumber()->frame().width(), 150);
        } else {
            auto *balance = qobject_cast<MyBalanceViewController *>(centre->contentScreen());
            ASSERT_TRUE(pxui::runUntil([&] { return !balance->labelnumber()->text().isEmpty(); }, 8000));
            // Inside the centre, the balance figure is 100 wide and the page spans the content
            // view's full width.
            EXPECT_EQ(balance->labelnumber()->frame().width(), 100);
            EXPECT_EQ(balance->view()->frame().width(), centre->contentView()->bounds().width());
        }
        // Three seconds for remaining loads and images before the snapshot is saved.
        pxui::settle(3000);
        pxui::saveSnapshot(window.get(), QStringLiteral("second_centre_row%1").arg(row));
    }
}
