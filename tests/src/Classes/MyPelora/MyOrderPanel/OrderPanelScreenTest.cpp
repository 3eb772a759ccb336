// The order panel of the second personal centre against the local mall: the counts block, the
// pages of list_order with their footer and failures, the header rows, the receipt
// confirmation and a first-page reload that drops the page it replaced.

#include "Classes/MyPelora/MyOrderList/MyOrderTyperViewController.h"
#include "Classes/MyPelora/MyOrderList/UIButton+OrderButton.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "PXEngine/OldService/PXOrderService/PXOrderService.h"
#include "platform/uikit/UIImageView.h"
#include "src/Classes/MyPelora/MyOrderPanel/OrderPanelTestSupport.h"

namespace {

class OrderPanelScreenTest : public OrderPanelTest
{
protected:
    // Frame the panel is placed in. Expected table heights come from its 698 height, e.g. a table
    // starting at y 170 should be 698 - (170 - 30) = 558 high.
    static inline const QRectF kPanelFrame{0, 0, 770, 698};

    void TearDown() override
    {
        closeScreens();
        // The panel is deleted after the screens close and before the base class tears down. When
        // a test has already deleted it, the QPointer is null and this does nothing.
        delete panel.data();
        OrderPanelTest::TearDown();
    }
    void open()
    {
        panel = place(new MyOrderTyperViewController(), kPanelFrame);
        // Ready means the panel holds order infos and no normal request is still out, within 8000
        // ms. ASSERT_TRUE here only returns from this helper, not from the calling test.
        ASSERT_TRUE(pxui::runUntil([&] { return panel->orderInfos() && !panel->normalRequesting(); }, 8000));
        pxui::settle(3000);
    }
    // Zero before any list answer; otherwise the number of order groups (table sections) loaded so
    // far.
    int groups() const { return panel->orderInfos() ? int(panel->orderInfos()->orderList.size()) : 0; }
    int listRequests() const { return server->requestCount(QStringLiteral("list_order")); }
    // Scrolls back to the top, then to the end of the table, and waits for what that asks.
    void scrollToEnd()
    {
        UITableView *table = panel->tableOrderlistView();
        // Going to the top first makes the jump to the end a fresh scroll, so each call reaches
        // the end again.
        table->setContentOffset(QPointF(0, 0));
        pxui::settle();
        // The offset that puts the last row at the bottom edge, clamped at 0 when the content is
        // shorter than the frame. For example, 1500 of content in a 698 frame gives 802.
        table->setContentOffset(QPointF(0, std::max(0.0, table->contentSize().height() - table->frame().height())));
        pxui::settle(3000);
        // Waits for any page the scroll asked for. There is no assertion, so a scroll that asks
        // nothing just returns.
        pxui::runUntil([&] { return !panel->normalRequesting(); }, 8000);
        pxui::settle(3000);
    }
    // The header cell of the order, scrolled into view.
    UITableViewCell *headerOf(const QString &orderId)
    {
        const auto &list = panel->orderInfos()->orderList;
        for (int s = 0; s < list.size(); ++s) {
            // A group is found by the order id of its first entry; row 0 of its section is the
            // header.
            if (list.at(s).first()->order_id() != orderId)
                continue;
            const NSIndexPath path = NSIndexPath::indexPathForRow(0, s);
            // Scrolls the header to the top, without animation, so the table has a cell for it
            // before it is read.
            panel->tableOrderlistView()->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Top, false);
            pxui::settle();
            return panel->tableOrderlistView()->cellForRowAtIndexPath(path);
        }
        // nullptr when no loaded group has that id.
        return nullptr;
    }
    static UIButton *payButtonOf(UITableViewCell *header)
    {
        // A null header gives an empty list and so nullptr; otherwise the result is the first
        // button titled "立即支付".
        for (UIButton *button : header ? pxui::findAll<UIButton>(header) : QList<UIButton *>()) {
            if (button->titleForState(UIControlStateNormal) == QStringLiteral("立即支付"))
                return button;
        }
        return nullptr;
    }

    QPointer<MyOrderTyperViewController> panel;
};

} // namespace

TEST_F(OrderPanelScreenTest, CountsBlockPutsItsRowsAboveTheTable)
{
    // Each counts answer decides which rows sit above the table and where the table starts. The
    // pay and confirm counts show their rows whether given as numbers or as strings.
    // comment_orders_count adds no row, and an error answer shows neither row. In every case the
    // first page still loads 10 groups.
    const struct {
        const char *counts;
        double tableY;
        bool toPayRow;
        bool toConfirmRow;
    } cases[] = {
        {R"({"counts":{"onlinepay_orders_count":0,"confirm_orders_count":0,"comment_orders_count":4}})", 30, false, false},
        {R"({"counts":{"onlinepay_orders_count":3,"confirm_orders_count":0}})", 130, true, false},
        {R"({"counts":{"onlinepay_orders_count":"0","confirm_orders_count":"2"}})", 130, false, true},
        {R"({"counts":{"onlinepay_orders_count":3,"confirm_orders_count":2,"comment_orders_count":1}})", 170, true, true},
        {R"({"errorCode":5,"errorMsg":"busy"})", 30, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.counts);
        // answerWith keeps answering until cleared, so the previous case's answer is removed
        // first.
        server->clearFaults();
        answerWith(QStringLiteral("get_orders_type_count"), QString::fromUtf8(c.counts));
        open();
        EXPECT_EQ(panel->tableOrderlistView()->frame().y(), c.tableY);
        // The table loses exactly the height it was moved down by from y 30.
        EXPECT_EQ(panel->tableOrderlistView()->frame().height(), kPanelFrame.height() - (c.tableY - 30));
        EXPECT_EQ(pxui::findByTag(panel->view(), MyOrderTyperViewController::kToPayRowTag) != nullptr, c.toPayRow);
        EXPECT_EQ(pxui::findByTag(panel->view(), MyOrderTyperViewController::kToConfirmRowTag) != nullptr, c.toConfirmRow);
        EXPECT_EQ(pxui::findByText(panel->view(), QStringLiteral("待付款订单")) != nullptr, c.toPayRow);
        EXPECT_EQ(groups(), 10);
        // Each case opens its own panel; deleting it nulls the QPointer for the next open and for
        // TearDown.
        delete panel.data();
    }
}

TEST_F(OrderPanelScreenTest, PagesLoadAsTheLastOrderShowsAndAFailedPageIsAskedAgain)
{
    // Five checkout orders on top of the samples give record_count 25, loaded as pages of 10, 10
    // and 5.
    addCheckoutOrders(5);
    open();
    EXPECT_EQ(sentParams(QStringLiteral("list_order")), QStringLiteral("&page=1&pagesize=10"));
    EXPECT_EQ(panel->orderInfos()->record_count(), QStringLiteral("25"));
    EXPECT_EQ(groups(), 10);
    // currentPage holds the next page to ask, so it is "2" once page 1 is in.
    EXPECT_EQ(panel->currentPage(), QStringLiteral("2"));
    // A footer shows while more pages remain.
    EXPECT_NE(panel->tableOrderlistView()->tableFooterView(), nullptr);
    pxui::saveSnapshot(window.get(), QStringLiteral("order_panel"));

    // A one-off error answer for list_order: code 7, with a message the panel is expected to show
    // as a toast.
    MallFault fail = MallFault::of(MallFault::Kind::ErrorCode, QStringLiteral("list_order"));
    fail.errorCode = 7;
    fail.errorMsg = QStringLiteral("服务繁忙");
    server->armFault(fail);
    scrollToEnd();
    // Reaching the end asked for page 2, which failed. No groups were added and the next page
    // stays 2, so the next scroll asks for page 2 again.
    EXPECT_EQ(sentParam(QStringLiteral("list_order"), QStringLiteral("page")), QStringLiteral("2"));
    EXPECT_EQ(toastText(panel->view()), QStringLiteral("服务繁忙"));
    EXPECT_EQ(groups(), 10);
    EXPECT_EQ(panel->currentPage(), QStringLiteral("2"));

    // The retried page 2 brings 20 groups and next page 3. Page 3 brings the last 5, giving 25
    // groups, next page 4 and no footer.
    const struct {
        int groups;
        QString nextPage;
        bool footer;
    } steps[] = {{20, "3", true}, {25, "4", false}};
    for (const auto &s : steps) {
        scrollToEnd();
        EXPECT_EQ(groups(), s.groups);
        EXPECT_EQ(panel->currentPage(), s.nextPage);
        EXPECT_EQ(panel->tableOrderlistView()->tableFooterView() != nullptr, s.footer);
    }
    // With all 25 loaded, reaching the end again must send no list_order request.
    const int before = listRequests();
    scrollToEnd();
    EXPECT_EQ(listRequests(), before);
}

TEST_F(OrderPanelScreenTest, HeadersCarryThePayLinkAndTheUnreadMark)
{
    // Swaps in a recorder as the link presenter; the support TearDown restores the previous one.
    OrderPanelLinkRecorder *links = recordLinks();
    open();
    // Order 61200037 waits for payment, so its header carries a visible pay button tagged with its
    // id and total payable.
    UITableViewCell *toPay = headerOf(QStringLiteral("61200037"));
    UIButton *pay = payButtonOf(toPay);
    ASSERT_NE(pay, nullptr);
    EXPECT_FALSE(pay->isHidden());
    EXPECT_EQ(OrderButton::orderId(pay), QStringLiteral("61200037"));
    EXPECT_EQ(OrderButton::totalPayable(pay), QStringLiteral("476.60"));
    EXPECT_NE(pxui::findByText(toPay, QStringLiteral("¥ 476.60")), nullptr);
    ASSERT_TRUE(pxui::tap(pay));
    // Tapping pay records one entry, mapping the order id to its total payable.
    EXPECT_EQ(links->payOrders, (QVariantMap{{QStringLiteral("61200037"), QStringLiteral("476.60")}}));
    // With an empty order id the pay link is the bare scheme, whatever the amount.
    EXPECT_EQ(MyOrderTyperViewController::payLink(QString(), QStringLiteral("1.00")), QStringLiteral("paycenter://"));

    // A shipped order alone in its parent: the header's unread mark.
    const auto markShown = [](UITableViewCell *header) {
        // A header counts as marked when any of its image views is visible.
        const QList<UIImageView *> marks = pxui::findAll<UIImageView>(header);
        return std::any_of(marks.cbegin(), marks.cend(), [](UIImageView *m) { return !m->isHidden(); });
    };
    EXPECT_TRUE(markShown(headerOf(QStringLiteral("61200296"))));
    // The split order of the own store: a parent id of its own; its first package is not shipped.
    UITableViewCell *split = headerOf(QStringLiteral("91200148"));
    // Order 91200148 is split: its header's pay button is hidden and it shows no mark, although
    // one of its packages is unread.
    ASSERT_NE(split, nullptr);
    EXPECT_TRUE(payButtonOf(split)->isHidden());
    EXPECT_FALSE(markShown(split));
    // Group 3 is that split order: entry 0 is the parent, and entries 1 and 2 are its two
    // packages.
    const auto &group = panel->orderInfos()->orderList.at(3);
    ASSERT_EQ(group.size(), 3);
    EXPECT_EQ(group.at(0)->price(), QStringLiteral("463.30"));   // 359.00 + 104.30 with no freight over 99.00
    EXPECT_EQ(group.at(2)->is_unread(), QStringLiteral("1"));
    // Row 2 of section 3 is the second package's cell, which carries its own confirm button and
    // unread mark.
    auto *package = qobject_cast<UITableMyOrderListCell *>(
        panel->tableOrderlistView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 3)));
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->reuseIdentifier(), QStringLiteral("UITableMyListCell"));
    EXPECT_EQ(package->labelOrderid()->text(), QStringLiteral("包裹2 （61200185）"));
    EXPECT_FALSE(package->confirmButton()->isHidden());
    EXPECT_FALSE(package->unreadMark()->isHidden());
    // The last package of an order of two packages closes it with a full-width line.
    EXPECT_EQ(package->edgeLines().last()->frame().x(), 0);
}

// The panel is placed directly, because open() would wait for order infos that a failed first page
// never brings.
TEST_F(OrderPanelScreenTest, AFailedFirstPageShowsTheEmptyView)
{
    MallFault fail = MallFault::of(MallFault::Kind::ErrorCode, QStringLiteral("list_order"));
    fail.errorCode = 7;
    server->armFault(fail);
    panel = place(new MyOrderTyperViewController(), kPanelFrame);
    ASSERT_TRUE(pxui::runUntil([&] { return PXEmptyView::emptyViewOf(panel->view()) != nullptr; }, 8000));
    EXPECT_NE(pxui::findByText(panel->view(), QStringLiteral("您还没有在朗阅购过物呢")), nullptr);
    EXPECT_NE(pxui::findByText(panel->view(), QStringLiteral("去逛逛")), nullptr);
    // The failed first page leaves the next page at 1.
    EXPECT_EQ(panel->currentPage(), QStringLiteral("1"));
}

TEST_F(OrderPanelScreenTest, AFirstPageReloadDropsThePageItReplaced)
{
    open();
    // Holds list_order answers, so the page 2 request asked by the scroll below stays out.
    server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("list_order")));
    UITableView *table = panel->tableOrderlistView();
    table->setContentOffset(QPointF(0, table->contentSize().height() - table->frame().height()));
    // Request 2 is page 2, asked by reaching the end.
    ASSERT_TRUE(pxui::runUntil([&] { return listRequests() == 2; }));
    table->setContentOffset(QPointF(0, 0));
    pxui::settle();
    panel->reloadFirstPage();
    // Request 3 is the reload; normalRequesting clearing means its answer has arrived.
    ASSERT_TRUE(pxui::runUntil([&] { return listRequests() == 3 && !panel->normalRequesting(); }, 8000));
    server->releaseHeldAnswers();
    // Gives the released page 2 answer time to reach the panel. It must add nothing, leaving 10
    // groups and next page 2.
    pxui::runFor(600);
    EXPECT_EQ(groups(), 10);
    EXPECT_EQ(panel->currentPage(), QStringLiteral("2"));
}

TEST_F(OrderPanelScreenTest, AConfirmedReceiptReloadsTheFirstPage)
{
    open();
    // Two pages are loaded (20 groups), so the reload can be seen to drop the second one.
    scrollToEnd();
    ASSERT_EQ(groups(), 20);
    panel->tableOrderlistView()->setContentOffset(QPointF(0, 0));
    pxui::settle();
    const auto package = panel->orderInfos()->orderList.at(3).at(2);
    ASSERT_EQ(package->order_id(), QStringLiteral("61200185"));
    // actionPress only stores the order to confirm; nothing is sent until reallyConfirm.
    panel->actionPress(package);
    EXPECT_EQ(panel->confirmOrderId(), QStringLiteral("61200185"));
    EXPECT_EQ(server->requestCount(QStringLiteral("express_submit")), 0);
    panel->reallyConfirm();
    // Request 3 is page 1, asked after the receipt is submitted.
    ASSERT_TRUE(pxui::runUntil([&] { return listRequests() == 3 && !panel->normalRequesting(); }, 8000));
    EXPECT_EQ(sentParam(QStringLiteral("express_submit"), QStringLiteral("order_id")), QStringLiteral("61200185"));
    EXPECT_EQ(sentParam(QStringLiteral("list_order"), QStringLiteral("page")), QStringLiteral("1"));
    // The reload replaces both pages with the first one.
    EXPECT_EQ(groups(), 10);
    EXPECT_EQ(panel->orderInfos()->orderList.at(3).at(2)->status(), QStringLiteral("交易成功"));
}
