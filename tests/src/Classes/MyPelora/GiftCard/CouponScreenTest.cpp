// The coupon screen against the local mall: both tabs in their order with counts and colours,
// the tab switch, a row's detail panel, the empty and failed answers, and the screen made by
// name for the personal centre.

#include "Classes/Main/PXScreenFactory.h"
#include "Classes/MyPelora/GiftCard/CouponDetailViewController.h"
#include "Classes/MyPelora/GiftCard/CouponListCell.h"
#include "Classes/MyPelora/GiftCard/GiftCardViewController.h"
#include "GiftCardTestSupport.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"

namespace {

class CouponScreenTest : public GiftCardScreenTest
{
protected:
    void open()
    {
        screen = place(new GiftCardViewController(), MyPeloraViewController::kChildFrame);
        ASSERT_TRUE(waitLoaded());
    }
    bool waitLoaded() { return pxui::runUntil([&] { return !screen->isLoading(); }, 8000) && pxui::settle(3000); }
    void reload()
    {
        screen->getGiftCertificateInfo();
        ASSERT_TRUE(waitLoaded());
    }
    static QStringList ids(const GiftCardViewController::CouponRows &rows)
    {
        QStringList out;
        for (const auto &c : rows)
            out << c->apply_id();
        return out;
    }
    // Asks the table for the cell at section 0 of the given row. qobject_cast yields null when no
    // CouponListCell is there, so callers assert on the result before they read its labels.
    CouponListCell *cell(int row)
    {
        return qobject_cast<CouponListCell *>(screen->tableViewList()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    }

    // A QPointer is used so the pointer becomes null rather than dangling once closeScreens or
    // TearDown destroys the screen.
    QPointer<GiftCardViewController> screen;
};

// Short aliases for the style colours. The date and face columns of a usable row are compared
// against these, and every other row is compared against kGrey.
const QColor kStrongDate = GiftCardStyle::kDark;
const QColor kRed = GiftCardStyle::kRed;
const QColor kGrey = GiftCardStyle::kGrey;

} // namespace

// Uses the mall's default answer for shopper 10001: four platform coupons and two shop coupons.
// Usable rows sort first by end date, so 7002 (2023-11-30) precedes 7001 (2023-12-31). labelnumber
// shows the usable count, while the two tab labels show each tab's row count in brackets.
TEST_F(CouponScreenTest, TabsListUsableCouponsFirstBySoonestEnd)
{
    open();
    EXPECT_EQ(server->requestCount(QStringLiteral("get_cust_coupon")), 1);
    EXPECT_EQ(screen->view()->frame(), MyPeloraViewController::kChildFrame);
    EXPECT_EQ(ids(screen->pxProductListArray()), QStringList({"7002", "7001", "7003", "7004"}));
    EXPECT_EQ(ids(screen->stroeProductListArray()), QStringList({"7005", "7006"}));
    EXPECT_EQ(screen->labelnumber()->text(), QStringLiteral("3"));
    EXPECT_EQ(screen->leftcountLabel()->text(), QStringLiteral("(4)"));
    EXPECT_EQ(screen->rightcountLabel()->text(), QStringLiteral("(2)"));
    EXPECT_EQ(screen->tableViewList()->numberOfRowsInSection(0), 4);
    EXPECT_EQ(screen->tableViewList()->rectForHeaderInSection(0).height(), GiftCardStyle::kBandHeight);
    // The list is inset 30 from the left and 708 wide, and its height is the 748 frame minus 99,
    // which is 649.
    EXPECT_EQ(screen->tableViewList()->frame(), QRectF(30, 0, 708, 748 - 99));
    // 354 / 2 is integer arithmetic, so the left count label sits at x 177 + 40 = 217.
    EXPECT_EQ(screen->leftcountLabel()->frame(), QRectF(354 / 2 + 40, 7, 60, 25));

    // "即将到期" sorts among the usable but is drawn grey; only "可用" gets the strong colours.
    const struct {
        int row;
        QStringList texts;
        QColor date, face;
    } rows[] = {
        {0, {"2023-11-30", "30.00", "30.00", "即将到期"}, kGrey, kGrey},
        {1, {"2023-12-31", "10.00", "10.00", "可用"}, kStrongDate, kRed},
        {2, {"2023-10-31", "50.00", "¥ 0", "已使用"}, kGrey, kGrey},
    };
    // SCOPED_TRACE tags every failure inside the loop with the row it was checking, since all
    // three rows share the same assertions.
    for (const auto &r : rows) {
        SCOPED_TRACE(r.row);
        CouponListCell *c = cell(r.row);
        ASSERT_TRUE(c);
        EXPECT_EQ(columns(c->contentView()), r.texts);
        EXPECT_EQ(c->dateLabel()->textColor(), r.date);
        EXPECT_EQ(c->facevalueLabel()->textColor(), r.face);
        EXPECT_EQ(c->moneyLabel()->textColor(), r.face);
    }
    pxui::saveSnapshot(window.get(), QStringLiteral("coupons"));

    // Each appearance loads again; the selected tab stays.
    screen->rightPress();
    screen->viewWillAppear(false);
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(server->requestCount(QStringLiteral("get_cust_coupon")), 2);
    EXPECT_EQ(screen->itemStyle(), 1);
    EXPECT_EQ(screen->tableViewList()->numberOfRowsInSection(0), 2);
}

// Tapping the right tab moves the underline from x 30 to 30 + 354 = 384. The row chosen afterwards
// belongs to that tab, and its detail panel is checked field by field.
TEST_F(CouponScreenTest, SecondTabMovesTheUnderlineAndOpensItsOwnCoupon)
{
    open();
    ASSERT_TRUE(pxui::tap(screen->rightButton()));
    EXPECT_EQ(screen->itemStyle(), 1);
    ASSERT_TRUE(pxui::runUntil([&] { return screen->lineview()->frame() == QRectF(30 + 354, 95, 354, 4); }, 3000));
    EXPECT_EQ(columns(cell(1)->contentView()), QStringList({"2023-12-10", "20.00", "20.00", "已冻结"}));

    // Calls the table delegate directly instead of tapping, which selects row 1 of the current
    // (shop) tab.
    screen->tableViewDidSelectRowAtIndexPath(screen->tableViewList(), NSIndexPath::indexPathForRow(1, 0));
    CouponDetailViewController *detail = nullptr;
    // Polls until the slide layer shows a CouponDetailViewController. The assignment inside the
    // lambda keeps that pointer for the checks that follow.
    ASSERT_TRUE(pxui::runUntil([&] { return (detail = qobject_cast<CouponDetailViewController *>(openPanel())) != nullptr; }));
    // Compares pointers, so the panel must hold the very item of the shop tab's row 1, not a copy
    // of its fields.
    EXPECT_EQ(detail->couponitem(), screen->stroeProductListArray().at(1));
    EXPECT_EQ(detail->view()->frame().size(), QSizeF(512, 748));
    EXPECT_EQ(detail->titleText(), QStringLiteral("礼券详情"));
    EXPECT_EQ(detail->nameArray(), QStringList({"编号", "面值", "余额", "状态", "有效期", "说明", "来源"}));
    // Indexes follow nameArray: 1 is the face value with its "¥" prefix, and 4 is the validity
    // range.
    EXPECT_EQ(detail->listArray().at(1), QStringLiteral("¥20.00"));
    EXPECT_EQ(detail->listArray().at(4), QStringLiteral("2023-11-10至2023-12-10"));
    EXPECT_EQ(detail->detailTablew()->numberOfRowsInSection(0), 7);
    ASSERT_TRUE(pxui::settle(3000));
    pxui::saveSnapshot(window.get(), QStringLiteral("coupon_detail"));

    // Closes the detail panel before tapping the left tab, which brings the underline back to x
    // 30.
    closeScreens();
    ASSERT_TRUE(pxui::tap(screen->leftButton()));
    ASSERT_TRUE(pxui::runUntil([&] { return screen->lineview()->frame() == QRectF(30, 95, 354, 4); }, 3000));
}

// The answer arrives as A, B, C. C (ends 2015-12-31) and B (ends 2016-01-31) are usable and sort
// by soonest end, while expired A goes last, giving C, B, A. Row 0 (C, "即将到期") is grey and row 1
// (B, "可用") is red.
TEST_F(CouponScreenTest, CouponsAnsweredInOrderAbcShowCba)
{
    server->armFault(MallFault::answer(QStringLiteral("get_cust_coupon"), R"({"errorCode":0,"coupon_list":[
        {"apply_id":"A","name":"A券","flag":"已过期","valid_date":"2015-01-01至2015-06-30","end_date":"2015-06-30"},
        {"apply_id":"B","name":"B券","flag":"可用","valid_date":"2015-06-01至2016-01-31","end_date":"2016-01-31","face_value":"20"},
        {"apply_id":"C","name":"C券","flag":"即将到期","valid_date":"2015-06-01至2015-12-31","end_date":"2015-12-31","face_value":"5"}]})"));
    open();
    EXPECT_EQ(ids(screen->pxProductListArray()), QStringList({"C", "B", "A"}));
    EXPECT_TRUE(screen->stroeProductListArray().isEmpty());
    EXPECT_EQ(screen->labelnumber()->text(), QStringLiteral("2"));
    EXPECT_EQ(screen->leftcountLabel()->text(), QStringLiteral("(3)"));
    EXPECT_EQ(screen->rightcountLabel()->text(), QStringLiteral("(0)"));
    EXPECT_EQ(cell(0)->facevalueLabel()->textColor(), kGrey);
    EXPECT_EQ(cell(1)->facevalueLabel()->textColor(), kRed);
}

// A coupon worth a negative or unreadable amount shows it as unavailable, is drawn grey and is
// not counted or sorted as usable, whatever its flag; an amount followed by more text keeps it.
TEST_F(CouponScreenTest, CouponsWorthNoAmountAreNeitherShownNorCountedAsUsable)
{
    // N is flagged "可用" but is worth -10.00, U has an unreadable face value, and G reads "20元"
    // with a balance of the bare sign. Only G counts as usable, so it is the single usable row and
    // labelnumber shows 1. N then comes before U even though U ends earlier.
    server->armFault(MallFault::answer(QStringLiteral("get_cust_coupon"), R"({"errorCode":0,"coupon_list":[
        {"apply_id":"N","name":"N券","flag":"可用","valid_date":"2015-06-01至2015-12-31","end_date":"2015-12-31","face_value":"-10.00","money":"-10.00"},
        {"apply_id":"U","name":"U券","flag":"即将到期","valid_date":"2015-06-01至2015-11-30","end_date":"2015-11-30","face_value":"abc","money":"12元"},
        {"apply_id":"G","name":"G券","flag":"可用","valid_date":"2015-06-01至2016-03-31","end_date":"2016-03-31","face_value":"20元","money":"￥"}]})"));
    open();
    EXPECT_EQ(ids(screen->pxProductListArray()), QStringList({"G", "N", "U"}));
    EXPECT_EQ(screen->labelnumber()->text(), QStringLiteral("1"));
    const struct {
        int row;
        QStringList texts;
        QColor face;
    } rows[] = {
        {0, {"2016-03-31", "20元", "¥ 0", "可用"}, kRed},
        {1, {"2015-12-31", "暂无报价", "暂无报价", "可用"}, kGrey},
        {2, {"2015-11-30", "暂无报价", "12元", "即将到期"}, kGrey},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.row);
        CouponListCell *c = cell(r.row);
        ASSERT_TRUE(c);
        EXPECT_EQ(columns(c->contentView()), r.texts);
        EXPECT_EQ(c->facevalueLabel()->textColor(), r.face);
        EXPECT_EQ(c->moneyLabel()->textColor(), r.face);
    }
}

TEST_F(CouponScreenTest, FailuresAndEmptyAnswers)
{
    // A first load that fails is no empty list: the server-busy face over the list area.
    server->armFault(MallFault::answer(QStringLiteral("get_cust_coupon"), R"({"errorCode":500,"errorMsg":"服务器忙"})", 1));
    open();
    EXPECT_FALSE(PXEmptyView::emptyViewOf(screen->nextView()));
    PXLoadingView *face = PXLoadingView::overlayOf(screen->nextView());
    ASSERT_TRUE(face);
    EXPECT_EQ(face->loadingType(), 4);
    // A failed load leaves no header band, just as an empty answer does further down.
    EXPECT_EQ(screen->tableViewList()->rectForHeaderInSection(0).height(), 0);
    EXPECT_TRUE(screen->labelnumber()->text().isEmpty()) << "a failed load counts no coupons";
    ASSERT_TRUE(pxui::settle(3000));
    pxui::saveSnapshot(window.get(), QStringLiteral("coupons_failed"));

    // A tap on the face asks again, and the good answer takes the face away.
    pxui::tap(face);
    // Four platform rows are the sign that the retry's good answer has landed. Only after that is
    // the failure face expected to go.
    ASSERT_TRUE(pxui::runUntil([&] { return screen->pxProductListArray().size() == 4; }, 8000));
    EXPECT_TRUE(pxui::runUntil([&] { return !PXLoadingView::overlayOf(screen->nextView()); }));

    // With mall coupons shown a failure is a toast; both tabs keep their rows.
    server->armFault(MallFault::answer(QStringLiteral("get_cust_coupon"), R"({"errorCode":500,"errorMsg":"服务器忙"})", 1));
    // This failure arrives while rows are shown, so it must leave both tabs' arrays untouched and
    // only raise the toast.
    reload();
    EXPECT_EQ(toastText(screen->view()), QStringLiteral("服务器忙"));
    EXPECT_FALSE(PXEmptyView::emptyViewOf(screen->nextView()));
    EXPECT_EQ(screen->pxProductListArray().size(), 4);
    EXPECT_EQ(screen->stroeProductListArray().size(), 2);

    // A shopper without coupons: no empty view, no band, zero counts.
    signInAs(QStringLiteral("10002"));
    reload();
    EXPECT_FALSE(PXEmptyView::emptyViewOf(screen->nextView()));
    EXPECT_TRUE(screen->pxProductListArray().isEmpty());
    EXPECT_EQ(screen->tableViewList()->rectForHeaderInSection(0).height(), 0);
    EXPECT_EQ(screen->labelnumber()->text(), QStringLiteral("0"));
    // Concatenating the two labels checks both tab counts in a single comparison.
    EXPECT_EQ(screen->leftcountLabel()->text() + screen->rightcountLabel()->text(), QStringLiteral("(0)(0)"));
}

// For each personal-centre row, the class name the centre reports is checked, and the factory must
// build a screen of that kind from the name alone.
TEST_F(CouponScreenTest, PersonalCentreMakesBothRewardsScreensByName)
{
    const struct {
        int row;
        const char *className;
    } rows[] = {{MyPeloraViewController::CouponRow, "GiftCardViewController"},
                {MyPeloraViewController::GiftCardRow, "MyPrCardViewController"}};
    for (const auto &r : rows) {
        EXPECT_EQ(MyPeloraViewController::childClassName(r.row), QString::fromLatin1(r.className));
        // The unique_ptr owns the built child and deletes it at the end of each iteration. A
        // failed make leaves it null, and the ASSERT then names the class.
        std::unique_ptr<UIViewController> child(PXScreenFactory::make(MyPeloraViewController::childClassName(r.row)));
        ASSERT_TRUE(child) << r.className;
        EXPECT_TRUE(PXScreenFactory::isKindOf(child.get(), QString::fromLatin1(r.className)));
    }
}

TEST_F(CouponScreenTest, AFailedReloadKeepsShopCouponsShown)
{
    // Shop coupons only (a name of 40 characters or more), no platform coupons: a failed
    // reload must not cover the shop tab's still valid rows with the failure face.
    server->armFault(MallFault::answer(QStringLiteral("get_cust_coupon"), R"({"errorCode":0,"coupon_list":[
        {"apply_id":"S1","name":"店铺专享满减礼券店铺专享满减礼券店铺专享满减礼券店铺专享满减礼券店铺专享满减礼券","flag":"可用","valid_date":"2015-06-01至2016-01-31","end_date":"2016-01-31","face_value":"10"}]})", 1));
    open();
    // A precondition: the long name must have routed S1 to the shop tab, otherwise the rest of the
    // test checks nothing.
    ASSERT_EQ(ids(screen->stroeProductListArray()), QStringList({"S1"}));
    // The shop tab is selected so that its rows are the ones in view when the reload fails.
    screen->rightPress();
    server->armFault(MallFault::answer(QStringLiteral("get_cust_coupon"), R"({"errorCode":500,"errorMsg":"服务器忙"})", 1));
    reload();
    // No failure face over the list: with rows to show, the failed reload only raises the toast,
    // and the single shop row stays in the table.
    EXPECT_FALSE(PXLoadingView::overlayOf(screen->nextView()));
    EXPECT_EQ(toastText(screen->view()), QStringLiteral("服务器忙"));
    EXPECT_EQ(ids(screen->stroeProductListArray()), QStringList({"S1"}));
    EXPECT_EQ(screen->tableViewList()->numberOfRowsInSection(0), 1);
}
