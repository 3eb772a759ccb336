// The gift-card screen against the local mall: the amount, the rows with their colours and
// separators, a card's detail panel, no card (100), other failures and an answer without
// cards.

#include "Classes/MyPelora/GiftCard/CouponDetailViewController.h"
#include "Classes/MyPelora/GiftCard/ListCouponCell.h"
#include "Classes/MyPelora/GiftCard/MyPrCardViewController.h"
#include "GiftCardTestSupport.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "platform/uikit/MBProgressHUD.h"
#include "src/PXDevLib/LoadingAnimationSupport.h"

#include <algorithm>

namespace {

class MyPrCardScreenTest : public GiftCardScreenTest
{
protected:
    void open()
    {
        screen = place(new MyPrCardViewController(), MyPeloraViewController::kChildFrame);
        ASSERT_TRUE(waitLoaded());
    }
    bool waitLoaded() { return pxui::runUntil([&] { return !screen->isLoading(); }, 8000) && pxui::settle(3000); }
    void reload()
    {
        screen->loadGiftcateInfo();
        ASSERT_TRUE(waitLoaded());
    }
    ListCouponCell *cell(int row)
    {
        return qobject_cast<ListCouponCell *>(screen->tableview()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    }

    QPointer<MyPrCardViewController> screen;
};

} // namespace

TEST_F(MyPrCardScreenTest, CardsWithAmountColoursAndSeparators)
{
    open();
    EXPECT_EQ(server->requestCount(QStringLiteral("get_cust_pxmoney")), 1);
    EXPECT_FALSE(PXLoadingView::overlayOf(screen->view()));
    EXPECT_EQ(screen->amountLabel()->text(), QStringLiteral("¥ 262.50"));
    EXPECT_EQ(screen->view()->viewWithTag(MyPrCardViewController::kAmountTag), screen->amountLabel());
    ASSERT_EQ(screen->arraycard().size(), 4);
    EXPECT_EQ(screen->tableview()->rectForHeaderInSection(0).height(), GiftCardStyle::kBandHeight);

    const struct {
        int row;
        QStringList texts;
        bool strong;
        double inset;
    } rows[] = {
        {0, {"2024-11-01", "￥100.00", "￥62.50", "可用"}, true, 40},
        {2, {"2024-11-09", "￥200.00", "￥200.00", "未激活"}, false, 40},
        {3, {"2023-01-04", "￥30.00", "¥ 0", "已过期"}, false, 20},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.row);
        ListCouponCell *c = cell(r.row);
        ASSERT_TRUE(c);
        EXPECT_EQ(columns(c->contentView()), r.texts);
        EXPECT_EQ(c->moneyLabel()->textColor(), r.strong ? GiftCardStyle::kRed : GiftCardStyle::kGrey);
        EXPECT_EQ(c->statusLabel()->textColor(), r.strong ? GiftCardStyle::kText : GiftCardStyle::kGrey);
        // The separator along the bottom: inset 40, the last row's 20.
        const auto lines = c->contentView()->subviews();
        const auto line = std::find_if(lines.begin(), lines.end(), [](UIView *v) { return v->frame().height() == 1; });
        ASSERT_NE(line, lines.end());
        EXPECT_EQ((*line)->frame(), QRectF(r.inset, 44, 768 - 2 * r.inset, 1));
        // The password is no column.
        for (const QString &text : columns(c->contentView()))
            EXPECT_NE(text, c->yCardGift()->password());
    }
    pxui::saveSnapshot(window.get(), QStringLiteral("gift_cards"));
}

TEST_F(MyPrCardScreenTest, CardDetailShowsSixRowsWithoutThePassword)
{
    open();
    screen->tableViewDidSelectRowAtIndexPath(screen->tableview(), NSIndexPath::indexPathForRow(1, 0));
    CouponDetailViewController *detail = nullptr;
    ASSERT_TRUE(pxui::runUntil([&] { return (detail = qobject_cast<CouponDetailViewController *>(openPanel())) != nullptr; }));
    ASSERT_TRUE(detail->cardgift());
    EXPECT_EQ(detail->titleText(), QStringLiteral("礼品卡详情"));
    EXPECT_EQ(detail->nameArray(), QStringList({"编号", "面值", "余额", "状态", "有效期", "来源"}));
    // "￥0.00" has nothing left: "￥0".
    EXPECT_EQ(detail->listArray(), QStringList({"PX2023110002", "￥50.00", "￥0", "可用", "2023-06-01至2024-05-31", "赠送"}));
    EXPECT_FALSE(detail->listArray().contains(detail->cardgift()->password()));
    EXPECT_EQ(detail->detailTablew()->numberOfRowsInSection(0), 6);
    ASSERT_TRUE(pxui::settle(3000));
    UITableViewCell *balance = detail->detailTablew()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0));
    ASSERT_TRUE(balance);
    EXPECT_EQ(qobject_cast<UILabel *>(balance->contentView()->viewWithTag(CouponDetailViewController::kValueTag))->textColor(),
              GiftCardStyle::kRed);
    pxui::saveSnapshot(window.get(), QStringLiteral("giftcard_detail"));
}

TEST_F(MyPrCardScreenTest, DetailPanelRowTable)
{
    const auto coupon = std::make_shared<PXYBCouponItem>();
    coupon->setName(QStringLiteral("满100减10"));
    coupon->setFace_value(QStringLiteral("50"));
    const auto card = std::make_shared<PXYBCardGift>();
    card->setRemain_value(QStringLiteral("￥25.50"));
    const struct {
        const char *name;
        std::shared_ptr<PXYBCouponItem> coupon;
        std::shared_ptr<PXYBCardGift> card;
        const char *title;
        int rows;
        QString second;   // row 1's or row 2's value, see below
    } cases[] = {
        {"coupon", coupon, nullptr, "礼券详情", 7, QStringLiteral("¥50")},
        {"card", nullptr, card, "礼品卡详情", 6, QStringLiteral("￥25.50")},
        {"both: the coupon", coupon, card, "礼券详情", 7, QStringLiteral("¥50")},
        {"neither", nullptr, nullptr, "礼品卡详情", 1, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CouponDetailViewController detail;
        detail.setCouponitem(c.coupon);
        detail.setCardgift(c.card);
        detail.view();
        EXPECT_EQ(detail.titleText(), QString::fromUtf8(c.title));
        EXPECT_EQ(detail.detailTablew()->numberOfRowsInSection(0), c.rows);
        EXPECT_EQ(detail.listArray().value(c.coupon ? 1 : 2), c.second);
    }
}

TEST_F(MyPrCardScreenTest, NoCardFailureAndAnswerWithoutCards)
{
    signInAs(QStringLiteral("10002"));
    open();
    EXPECT_EQ(emptyMessage(screen->tableview()), QStringLiteral("您还没有礼品卡记录"));
    EXPECT_TRUE(screen->amountLabel()->text().isEmpty());
    ASSERT_TRUE(pxui::settle(3000));
    pxui::saveSnapshot(window.get(), QStringLiteral("gift_cards_empty"));

    signInAs(kShopper);
    reload();
    EXPECT_FALSE(PXEmptyView::emptyViewOf(screen->tableview()));
    EXPECT_EQ(screen->arraycard().size(), 4);

    // Another error: the spinner toast with its text; amount and rows stay.
    server->armFault(MallFault::answer(QStringLiteral("get_cust_pxmoney"), R"({"errorCode":500,"errorMsg":"服务器忙"})", 1));
    reload();
    EXPECT_EQ(toastText(screen->view()), QStringLiteral("服务器忙"));
    EXPECT_EQ(MBProgressHUD::HUDForView(screen->view())->mode(), MBProgressHUDMode::Indeterminate);
    EXPECT_EQ(screen->amountLabel()->text(), QStringLiteral("¥ 262.50"));
    EXPECT_EQ(screen->arraycard().size(), 4);

    // No "pxmoney_list": the rows stay; no "sum_remain_value": no amount, not a 0 the answer
    // did not send.
    server->armFault(MallFault::answer(QStringLiteral("get_cust_pxmoney"), R"({"errorCode":0,"cust_id":"10001"})", 1));
    reload();
    EXPECT_TRUE(screen->amountLabel()->text().isEmpty());
    EXPECT_EQ(screen->arraycard().size(), 4);
}

// A failed first load: the failure face over the empty list, the answer's message in the
// spinner toast; the band above the list stays in sight and its activation opens the panel; a
// tap on the face asks again.
TEST_F(MyPrCardScreenTest, AFailedFirstLoadShowsTheFailureFaceBesideItsToastAndAsksAgain)
{
    server->armFault(MallFault::answer(QStringLiteral("get_cust_pxmoney"), R"({"errorCode":500,"errorMsg":"服务器忙"})", 1));
    open();
    PXLoadingView *face = PXLoadingView::overlayOf(screen->tableview());
    ASSERT_TRUE(face);
    EXPECT_EQ(face->loadingType(), 4);
    EXPECT_FALSE(PXLoadingView::overlayOf(screen->view()));
    // The answer's message in the spinner toast, above the face.
    EXPECT_EQ(toastText(screen->view()), QStringLiteral("服务器忙"));
    EXPECT_EQ(MBProgressHUD::HUDForView(screen->view())->mode(), MBProgressHUDMode::Indeterminate);
    // Nothing covers the band: its caption and button are what the window shows there.
    EXPECT_FALSE(pxui::frameInWindow(face).intersects(pxui::frameInWindow(screen->topview())));
    pxui::runFor(2600);   // the toast has gone
    ASSERT_TRUE(pxui::tap(screen->activateButton()));
    ASSERT_TRUE(pxui::runUntil([&] { return openPanel() != nullptr; }));
    PXSlideLayer::sharedLayer()->closeSlideLayer();
    ASSERT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }, 3000));

    pxui::tap(face);
    ASSERT_TRUE(pxui::runUntil([&] { return screen->arraycard().size() == 4; }, 8000));
    EXPECT_TRUE(pxui::runUntil([&] { return !PXLoadingView::overlayOf(screen->view()) && !PXLoadingView::overlayOf(screen->tableview()); }));
}

// A retry whose answer is slow shows one loading animation: the tapped face walks over the list,
// and no second one walks over the whole screen beside it.
TEST_F(MyPrCardScreenTest, ASlowRetryShowsOneLoadingAnimation)
{
    server->armFault(MallFault::answer(QStringLiteral("get_cust_pxmoney"), R"({"errorCode":500,"errorMsg":"服务器忙"})", 1));
    open();
    PXLoadingView *face = PXLoadingView::overlayOf(screen->tableview());
    ASSERT_TRUE(face);
    ASSERT_TRUE(pxui::runUntil([&] { return !toastShown(screen->view()); }));
    pxui::settle();
    EXPECT_EQ(pxWalkingAnimationsOfAHeldRetry(*server, QStringLiteral("get_cust_pxmoney"), face, screen->view()), 1);
    server->releaseHeldAnswers();
    ASSERT_TRUE(pxui::runUntil([&] { return screen->arraycard().size() == 4; }, 8000));
    EXPECT_TRUE(pxui::runUntil([&] { return pxWalkingAnimations(screen->view()) == 0; }));
}
