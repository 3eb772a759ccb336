// The merged payment list and the receipt confirmation list against the local mall: the chosen
// set and its total, the pay link, receipt confirmation and the reload after it.

#include "Classes/MyPelora/MyOrderList/UIButton+OrderButton.h"
#include "Classes/MyPelora/MyOrderList/WaitConfirmViewController.h"
#include "Classes/MyPelora/MyOrderList/WaritPayViewController.h"
#include "PXDevLib/PXUILib/PXStyleLabel/PXStyleLabel.h"
#include "src/Classes/MyPelora/MyOrderPanel/OrderPanelTestSupport.h"

namespace {

// Fixture for the payment and confirmation lists. Each screen is opened half-width and deleted in
// TearDown.
class OrderPanelListsTest : public OrderPanelTest
{
protected:
    static inline const QRectF kListFrame{0, 0, 512, 748};

    void TearDown() override
    {
        closeScreens();
        delete screen.data();
        OrderPanelTest::TearDown();
    }
    // open places the screen and waits up to 8000 ms until order data arrives or the toast stops
    // saying it is loading, then settles for up to 3000 ms.
    template <class Screen>
    Screen *open()
    {
        auto *s = place(new Screen(), kListFrame);
        screen = s;
        const int before = server->requestCount(QStringLiteral("get_type_orders"));
        EXPECT_TRUE(pxui::runUntil([&] { return s->orderInfos() || toastText(s->view()) != QStringLiteral("正在加载..."); }, 8000));
        Q_UNUSED(before);
        pxui::settle(3000);
        return s;
    }
    // runsText joins the "text" entry of each styled run and ignores colours and fonts. This lets
    // whole-label wording be compared.
    static QString runsText(PXStyleLabel *label)
    {
        QString text;
        for (const QVariant &run : label->textParams())
            text += run.toMap().value(QStringLiteral("text")).toString();
        return text;
    }
    // The checkbox of an order's header, scrolled into view.
    UIButton *checkboxOf(PXOrderPanelListController *list, const QString &orderId)
    {
        for (int s = 0; s < list->arrayOrderList().size(); ++s) {
            if (list->arrayOrderList().at(s).first()->order_id() != orderId)
                continue;
            const NSIndexPath path = NSIndexPath::indexPathForRow(0, s);
            list->tableviewlist()->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Top, false);
            pxui::settle();
            for (UIButton *b : pxui::findAll<UIButton>(list->tableviewlist()->cellForRowAtIndexPath(path))) {
                if (PayOrderButton::orderId(b) == orderId)
                    return b;
            }
        }
        return nullptr;
    }

    QPointer<PXOrderPanelListController> screen;
};

} // namespace

// What lies below a cent of each payable counts: the total is rounded once, at the end.
TEST_F(OrderPanelListsTest, MergedPaymentTotalRoundsOnceAtTheEnd)
{
    // 10.00 and 20.509 are 1000 and 2050.9 cents. Their sum of 3050.9 rounds to 3051, shown as ¥
    // 30.51.
    answerWith(QStringLiteral("get_type_orders"),
               QStringLiteral(R"({"payment_orders":[%1,%2]})")
                   .arg(orderPanelParentJson(QStringLiteral("501"), QStringLiteral("10.00"), QStringLiteral("10.00")),
                        orderPanelParentJson(QStringLiteral("502"), QStringLiteral("20.509"), QStringLiteral("20.509"))));
    auto *pay = open<WaritPayViewController>();
    EXPECT_EQ(pay->totalCents(), 3051);
    EXPECT_EQ(runsText(pay->totalLabel()), QStringLiteral("金额总计    ¥ 30.51"));
}

TEST_F(OrderPanelListsTest, MergedPaymentTotalsComeFromTheChosenOrders)
{
    OrderPanelLinkRecorder *links = recordLinks();
    answerWith(QStringLiteral("get_type_orders"),
               QStringLiteral(R"({"payment_orders":[%1,%2]})")
                   .arg(orderPanelParentJson(QStringLiteral("501"), QStringLiteral("10.00"), QStringLiteral("10.00")),
                        orderPanelParentJson(QStringLiteral("502"), QStringLiteral("20.50"), QStringLiteral("20.50"))));
    auto *pay = open<WaritPayViewController>();
    // The payment list asks with expand 1; the confirmation list uses 2.
    EXPECT_EQ(sentParam(QStringLiteral("get_type_orders"), QStringLiteral("expand")), QStringLiteral("1"));
    EXPECT_EQ(runsText(pay->selectionLabel()), QStringLiteral("已选择 2 个订单进行支付"));
    // Run 1 is the count, drawn in red.
    EXPECT_EQ(pay->selectionLabel()->textParams().at(1).toMap().value(QStringLiteral("color")).value<QColor>(), QColor(255, 70, 60));
    EXPECT_EQ(runsText(pay->totalLabel()), QStringLiteral("金额总计    ¥ 30.50"));
    EXPECT_EQ(pay->payButton()->titleForState(UIControlStateNormal), QStringLiteral("合并付款"));
    EXPECT_TRUE(checkboxOf(pay, QStringLiteral("501"))->isSelected());
    EXPECT_TRUE(checkboxOf(pay, QStringLiteral("502"))->isSelected());

    // Each row is the state after that tap, starting with both orders chosen, so the rows must run
    // in this order. The title reads 立即付款 exactly when one order is chosen and 合并付款 for zero or
    // two.
    const struct {
        QString order;
        int count;
        QString title;
        QString total;
        QStringList chosen;
    } taps[] = {
        {"501", 1, "立即付款", "¥ 20.50", {"502"}},
        {"502", 0, "合并付款", "¥ 0.00", {}},
        {"502", 1, "立即付款", "¥ 20.50", {"502"}},
        {"501", 2, "合并付款", "¥ 30.50", {"501", "502"}},
        {"502", 1, "立即付款", "¥ 10.00", {"501"}},
    };
    for (const auto &t : taps) {
        SCOPED_TRACE(t.order.toStdString());
        UIButton *checkbox = checkboxOf(pay, t.order);
        ASSERT_TRUE(pxui::tap(checkbox));
        EXPECT_EQ(pay->ileng(), t.count);
        EXPECT_EQ(runsText(pay->selectionLabel()), QStringLiteral("已选择 %1 个订单进行支付").arg(t.count));
        EXPECT_EQ(pay->payButton()->titleForState(UIControlStateNormal), t.title);
        EXPECT_EQ(runsText(pay->totalLabel()), QStringLiteral("金额总计    ") + t.total);
        EXPECT_EQ(pay->sendDictionary().keys(), t.chosen);
        EXPECT_EQ(checkbox->isSelected(), t.chosen.contains(t.order));
    }
    // After the last tap only 501 is chosen, so paying sends just its amount.
    ASSERT_TRUE(pxui::tap(pay->payButton()));
    EXPECT_EQ(links->payOrders, (QVariantMap{{QStringLiteral("501"), QStringLiteral("10.00")}}));
    // Deselecting 501 leaves nothing chosen, and paying then records no link call.
    ASSERT_TRUE(pxui::tap(checkboxOf(pay, QStringLiteral("501"))));
    links->calls.clear();
    ASSERT_TRUE(pxui::tap(pay->payButton()));
    EXPECT_TRUE(links->calls.isEmpty());
}

TEST_F(OrderPanelListsTest, MergedPaymentPaysTheTotalPayableWhereThePriceDiffers)
{
    auto *pay = open<WaritPayViewController>();
    // 61200037 476.60, 61200074 129.00 and 61200851 priced 899.00 with 20.00 of coupon.
    ASSERT_EQ(pay->arrayOrderList().size(), 3);
    EXPECT_EQ(pay->arrayOrderList().at(2).first()->price(), QStringLiteral("899.00"));
    EXPECT_EQ(pay->arrayOrderList().at(2).first()->total_payable(), QStringLiteral("879.00"));
    // The total uses total_payable rather than price: 476.60 + 129.00 + 879.00 = 148460 cents,
    // shown as 1484.60.
    EXPECT_EQ(pay->totalCents(), 47660 + 12900 + 87900);
    EXPECT_EQ(runsText(pay->totalLabel()), QStringLiteral("金额总计    ¥ 1484.60"));
    UIButton *checkbox = checkboxOf(pay, QStringLiteral("61200851"));
    // The row still shows the 899.00 price while the total counts 879.00.
    EXPECT_NE(pxui::findByText(checkbox->superview(), QStringLiteral("¥ 899.00")), nullptr);
    ASSERT_TRUE(pxui::tap(checkbox));
    // Dropping 61200851 gives 148460 - 87900 = 60560 cents, or ¥ 605.60. Choosing it again
    // restores the full sum.
    EXPECT_EQ(runsText(pay->totalLabel()), QStringLiteral("金额总计    ¥ 605.60"));
    ASSERT_TRUE(pxui::tap(checkbox));
    EXPECT_EQ(runsText(pay->totalLabel()), QStringLiteral("金额总计    ¥ 1484.60"));
    // The list is scrolled back to the top so the snapshot starts at the first order.
    pay->tableviewlist()->setContentOffset(QPointF(0, 0));
    pxui::settle();
    pxui::saveSnapshot(window.get(), QStringLiteral("merged_payment"));
}

TEST_F(OrderPanelListsTest, AFailedLoadLeavesNothingToPay)
{
    OrderPanelLinkRecorder *links = recordLinks();
    // Error code 7 for get_type_orders makes the load fail with the server's message.
    MallFault fail = MallFault::of(MallFault::Kind::ErrorCode, QStringLiteral("get_type_orders"));
    fail.errorCode = 7;
    fail.errorMsg = QStringLiteral("服务繁忙");
    server->armFault(fail);
    auto *pay = open<WaritPayViewController>();
    EXPECT_EQ(toastText(pay->view()), QStringLiteral("服务繁忙"));
    EXPECT_EQ(pay->ileng(), 0);
    // A failed load still leaves one section, and paying does nothing.
    EXPECT_EQ(pay->tableviewlist()->numberOfSections(), 1);
    ASSERT_TRUE(pxui::tap(pay->payButton()));
    EXPECT_TRUE(links->calls.isEmpty());
}

TEST_F(OrderPanelListsTest, ReceiptConfirmationConfirmsAPackageAndReloads)
{
    auto *confirm = open<WaitConfirmViewController>();
    EXPECT_EQ(sentParam(QStringLiteral("get_type_orders"), QStringLiteral("expand")), QStringLiteral("2"));
    // Shipped, out of the warehouse, delivered and waiting for pick-up: five orders.
    ASSERT_EQ(confirm->arrayOrderList().size(), 5);
    pxui::saveSnapshot(window.get(), QStringLiteral("receipt_confirmation"));
    QStringList withButton;
    // Row 1 of each section is the package row; row 0 is the header. Each row is scrolled to the
    // middle so its cell exists.
    for (int s = 0; s < confirm->arrayOrderList().size(); ++s) {
        const NSIndexPath path = NSIndexPath::indexPathForRow(1, s);
        confirm->tableviewlist()->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Middle, false);
        pxui::settle();
        auto *row = qobject_cast<UITableMyOrderListCell *>(confirm->tableviewlist()->cellForRowAtIndexPath(path));
        ASSERT_NE(row, nullptr);
        if (!row->confirmButton()->isHidden())
            withButton << row->orderDetailinfo()->status();
    }
    EXPECT_EQ(withButton, (QStringList{"已发货", "已发货", "等待自提"}));

    // Group 4, item 1 is the package waiting for pick-up.
    const auto pickUp = confirm->arrayOrderList().at(4).at(1);
    ASSERT_EQ(pickUp->order_id(), QStringLiteral("61200370"));
    // The first press only asks through an alert, and closing the alert sends no express_submit.
    confirm->actionPress(pickUp);
    ASSERT_NE(PXAlertView::currentAlert(), nullptr);
    PXAlertView::currentAlert()->closeAlert();
    pxui::settle();
    EXPECT_EQ(server->requestCount(QStringLiteral("express_submit")), 0);
    // Pressing again and confirming sends express_submit and reloads the list. The reload is the
    // second get_type_orders request, and it leaves four orders.
    confirm->actionPress(pickUp);
    confirm->reallyConfirmf();
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("get_type_orders")) == 2; }, 8000));
    ASSERT_TRUE(pxui::runUntil([&] { return confirm->arrayOrderList().size() == 4; }, 8000));
    EXPECT_EQ(sentParam(QStringLiteral("express_submit"), QStringLiteral("order_id")), QStringLiteral("61200370"));
}

TEST_F(OrderPanelListsTest, ConfirmingTheOnlyPackageLeavesAnEmptyList)
{
    // Two one-time answers are armed: the first serves the opening load and the second the reload
    // after confirming.
    server->armFault(MallFault::answer(QStringLiteral("get_type_orders"),
                                       QStringLiteral(R"({"confirm_orders":[%1]})")
                                           .arg(orderPanelParentJson(QStringLiteral("61200370"), QStringLiteral("88.00"),
                                                                     QStringLiteral("88.00"), QStringLiteral("等待自提")))
                                           .toUtf8(),
                                       1));
    // The list of the reload: the package is no longer waiting.
    server->armFault(MallFault::answer(QStringLiteral("get_type_orders"), R"({"confirm_orders":[]})", 1));
    auto *confirm = open<WaitConfirmViewController>();
    ASSERT_EQ(confirm->arrayOrderList().size(), 1);
    confirm->actionPress(confirm->arrayOrderList().at(0).at(1));
    confirm->reallyConfirmf();
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("get_type_orders")) == 2; }, 8000));
    pxui::settle(3000);
    EXPECT_TRUE(confirm->arrayOrderList().isEmpty());
    // An empty list still reports one section, with no rows in it.
    EXPECT_EQ(confirm->tableviewlist()->numberOfSections(), 1);
    EXPECT_EQ(confirm->tableviewlist()->numberOfRowsInSection(0), 0);
}

TEST_F(OrderPanelListsTest, AnAnswerAfterTheScreenWentReachesNothing)
{
    // The held answer stays back until the screen has been deleted. The test passes as long as
    // releasing the answer afterwards touches nothing.
    server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("get_type_orders")));
    auto *confirm = place(new WaitConfirmViewController(), kListFrame);
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("get_type_orders")) == 1; }));
    confirm->view()->removeFromSuperview();
    delete confirm;
    server->releaseHeldAnswers();
    pxui::runFor(500);
    SUCCEED();
}
