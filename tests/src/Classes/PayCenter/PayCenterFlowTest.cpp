// A whole payment on the local mall, as a shopper makes it: the web checkout submits the order,
// the pay centre shows the mall's pay page, the cashier page takes the payment, the result comes
// back through the application's open-URL path, and the pay page of the mall's own record says
// "支付成功". Also a "次日达" checkout followed to the order list and the order detail, a
// cancelled payment with its retry, and a forged success for an unpaid trade.

#include "PayCenterTestSupport.h"
#include "Classes/Cart/PXWebCheckoutView.h"
#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/MyPelora/MyOrderDetail/MyOrderDetailViewController.h"
#include "Classes/MyPelora/MyOrderList/OrderActionCell.h"
#include "Classes/MyPelora/MyOrderList/OrderListViewController.h"
#include "Classes/MyPelora/MySelfPelo/MyPeloraViewController.h"
#include "Classes/PayCenter/PXAliPay.h"
#include "Classes/PayCenter/PayCenterViewController.h"
#include "MallCheckoutActions.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/services/PXCashierPanel.h"
#include "platform/services/PXOutsideServices.h"
#include "platform/uikit/UINavigationController.h"
#include "PXEngine/OldService/PXOrderService/BigOrder.h"
#include "PXEngine/OldService/PXOrderService/OrderDetailInfo.h"
#include "PXDevLib/PXUILib/PXSheetView/PXSheetView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "shell/PXShellFixture.h"
#include "support/PXPageScript.h"

namespace {

// The web view is fetched again on every poll, because the pay centre's or cashier's view can
// appear or change while the test waits. The default wait is 20 seconds.
bool flowShows(const std::function<UIWebView *()> &web, const QString &id, int timeoutMs = 20000)
{
    return pxRunLoopUntil([&] {
        UIWebView *w = web();
        return w && pxPageScript(w, QStringLiteral("document.getElementById('%1') ? 'yes' : 'no'").arg(id)) == QLatin1String("yes");
    }, timeoutMs);
}

// The script reaches its final 'ok' only when the element exists. A missing id makes .click()
// throw on null, and the function returns false.
bool flowClick(UIWebView *web, const QString &id)
{
    return pxPageScript(web, QStringLiteral("document.getElementById('%1').click();'ok'").arg(id)) == QLatin1String("ok");
}

} // namespace

class PayCenterFlowTest : public PayTest
{
protected:
    // The URL scheme and the payment app identifiers are set before sign-in and before the shell
    // exists. The checkout page stored under CHECKOUT_PAGE points at the local server. The result
    // observer is attached once the shell is up.
    void SetUp() override
    {
        PayTest::SetUp();
        env().setSetting(QStringLiteral("app_url_scheme"), QStringLiteral("mallapp"));
        env().setSetting(QStringLiteral("payment_app_identifiers"), QVariantList{QStringLiteral("pay.secure")});
        defaults()->setObject(server->baseUrl() + QStringLiteral("/h5_checkout.php"), QStringLiteral("CHECKOUT_PAGE"));
        PXOutsideServices::setPayment(nullptr);
        signIn();
        shell = std::make_unique<PXShellFixture>();
        AppDelegate::sharedDelegate()->observePaymentResult();
    }
    void TearDown() override
    {
        // The shell goes first, then the payment service is cleared, and the base teardown runs
        // last.
        shell.reset();
        PXOutsideServices::setPayment(nullptr);
        PayTest::TearDown();
    }
    PayCenterViewController *payCentre() const
    {
        // Returns null when the slip navigation is missing or its top screen is not the pay
        // centre.
        UINavigationController *nav = PXSlideLayer::sharedLayer()->slipNav();
        return nav ? qobject_cast<PayCenterViewController *>(nav->topViewController()) : nullptr;
    }
    UIWebView *payWeb() const { return payCentre() ? payCentre()->mainWebView() : nullptr; }
    UIWebView *cashierWeb() const
    {
        auto *panel = qobject_cast<PXCashierPanel *>(PXOutsideServices::payment()->cashierPanel());
        return panel ? panel->webView() : nullptr;
    }
    // From the web checkout to the mall's pay page; the order placed. A `shipment` is picked on
    // the checkout page first, as the shopper's pick in its list does it (the list's change);
    // `checkoutTotal` keeps the page's total when the order is submitted.
    MallOrder checkOutToThePayPage(const QString &shipment = QString())
    {
        // The checkout view is found as a subview of the first screen's view, not as a screen of
        // its own, hence the search over subviews.
        PXWebCheckoutView::present(QStringLiteral("0"));
        UIWebView *checkout = nullptr;
        pxRunLoopUntil([&] {
            UINavigationController *nav = PXSlideLayer::sharedLayer()->slipNav();
            if (!nav || nav->viewControllers().isEmpty())
                return false;
            for (UIView *v : nav->viewControllers().first()->view()->subviews()) {
                if (auto *panel = qobject_cast<PXWebCheckoutView *>(v))
                    checkout = panel->webView();
            }
            return checkout != nullptr;
        });
        EXPECT_TRUE(checkout);
        if (!checkout)
            return MallOrder();
        // The submit button must exist and be enabled before the shipment is changed or the order
        // submitted. The wait allows 20 seconds for this.
        pxRunLoopUntil([&] { return pxPageScript(checkout, QStringLiteral("document.getElementById('submit') && !document.getElementById('submit').disabled ? 'yes' : 'no'")) == QLatin1String("yes"); }, 20000);
        if (!shipment.isEmpty()) {
            // Setting the value alone fires no event, so "change" is dispatched to make the page
            // react as it would to the shopper's pick.
            pxPageScript(checkout, QStringLiteral("var s=document.getElementById('shipment');s.value='%1';"
                                                  "s.dispatchEvent(new Event('change'));'ok'").arg(shipment));
        }
        // The total is read after the shipment change and before submit, so it holds the amount
        // the shopper saw.
        checkoutTotal = pxPageScript(checkout, QStringLiteral("document.getElementById('total').textContent"));
        flowClick(checkout, QStringLiteral("submit"));
        EXPECT_TRUE(flowShows([&] { return checkout; }, QStringLiteral("pay")));
        flowClick(checkout, QStringLiteral("pay"));
        EXPECT_TRUE(pxRunLoopUntil([&] { return payCentre() != nullptr; }, 10000));
        EXPECT_TRUE(flowShows([&] { return payWeb(); }, QStringLiteral("alipay")));
        // The order store is asked for customer 100001's orders, and the first one is taken as the
        // order just placed. With none, the empty MallOrder makes the caller's orderId check fail.
        const auto orders = MallOrderStore::of(server.get())->orders(QStringLiteral("100001"));
        return orders.isEmpty() ? MallOrder() : orders.first();
    }
    QString orderStatus(const QString &id) const
    {
        // Returns a null string for an unknown order id.
        const auto o = MallOrderStore::of(server.get())->order(id);
        return o ? o->status : QString();
    }

    std::unique_ptr<PXShellFixture> shell;
    QString checkoutTotal;
};

TEST_F(PayCenterFlowTest, CheckoutPayCashierAndTheMallsVerifiedResult)
{
    const MallOrder order = checkOutToThePayPage();
    ASSERT_FALSE(order.orderId.isEmpty());
    // The pay page must show the same ¥754.00 as the order. With "次日达" at 10.00, the next test
    // expects ¥764.00 instead.
    EXPECT_EQ(pxPageScript(payWeb(), QStringLiteral("document.getElementById('total').textContent")), QStringLiteral("¥754.00"));
    pxRunLoopFor(800);
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("paycenter_page"));
    flowClick(payWeb(), QStringLiteral("alipay"));
    ASSERT_TRUE(flowShows([&] { return cashierWeb(); }, QStringLiteral("confirm")));
    EXPECT_EQ(pxPageScript(cashierWeb(), QStringLiteral("document.getElementById('amount').textContent")), QStringLiteral("¥754.00"));
    pxRunLoopFor(500);
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("paycenter_cashier"));
    // By the time the cashier shows, exactly one trade body is stored.
    EXPECT_EQ(PayCenterViewController::storedTradeBodies().size(), 1);
    flowClick(cashierWeb(), QStringLiteral("confirm"));
    // The cashier's result link comes back through the open-URL path; the pay centre reports
    // and shows the mall's own verdict.
    ASSERT_TRUE(pxRunLoopUntil([&] { return PXOutsideServices::payment()->cashierPanel() == nullptr; }, 20000));
    ASSERT_TRUE(flowShows([&] { return payWeb(); }, QStringLiteral("result")));
    EXPECT_EQ(pxPageScript(payWeb(), QStringLiteral("document.getElementById('result').textContent")), QStringLiteral("支付成功"));
    EXPECT_EQ(orderStatus(order.orderId), QStringLiteral("paid"));
    const QList<QUrl> returned = PXOutsideServices::payment()->handledURLs();
    ASSERT_FALSE(returned.isEmpty());
    // The first URL handled on return must have the host safepay, which shows that the result came
    // back through the open-URL path.
    EXPECT_EQ(returned.first().host(), QStringLiteral("safepay"));
    pxRunLoopFor(500);
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("paycenter_result"));
    // Coming back to the shown pay centre asks nothing again.
    server->clearRequests();
    payCentre()->viewWillAppear(false);
    pxRunLoopFor(300);
    EXPECT_EQ(server->requestCount(), 0);
}

// A checkout with "次日达" (10.00): its page, the pay page, the cashier, the order list and the
// order detail name one amount, and the detail names the shipment chosen.
TEST_F(PayCenterFlowTest, ANextDayCheckoutShowsOneAmountFromThePageToTheOrderDetail)
{
    // Records "3.4.5" under the warning-shown key, and matches the signed-in customer to the
    // store's "100001", before the personal centre opens later.
    defaults()->setObject(QStringLiteral("3.4.5"), MyPeloraViewController::kWarningShownKey);
    PXUserInfo::sharedUserInfo()->setCustId(QStringLiteral("100001"));
    PXUserInfo::sharedUserInfo()->setLoginState(QStringLiteral("1"));
    const MallOrder order = checkOutToThePayPage(QStringLiteral("s2"));
    ASSERT_FALSE(order.orderId.isEmpty());
    // 754.00 plus the 10.00 for "次日达" gives ¥764.00, and every later page must name that amount.
    EXPECT_EQ(checkoutTotal, QStringLiteral("¥764.00"));
    EXPECT_EQ(order.shipment, QStringLiteral("次日达"));
    EXPECT_EQ(pxPageScript(payWeb(), QStringLiteral("document.getElementById('total').textContent")), QStringLiteral("¥764.00"));
    flowClick(payWeb(), QStringLiteral("alipay"));
    ASSERT_TRUE(flowShows([&] { return cashierWeb(); }, QStringLiteral("confirm")));
    EXPECT_EQ(pxPageScript(cashierWeb(), QStringLiteral("document.getElementById('amount').textContent")), QStringLiteral("¥764.00"));
    flowClick(cashierWeb(), QStringLiteral("confirm"));
    ASSERT_TRUE(flowShows([&] { return payWeb(); }, QStringLiteral("result")));
    EXPECT_EQ(orderStatus(order.orderId), QStringLiteral("paid"));

    // "查看我的订单": the personal centre with the order list, the new order first.
    ASSERT_TRUE(flowClick(payWeb(), QStringLiteral("myorder")));
    MainViewController *main = shell->main;
    const auto list = [&]() -> OrderListViewController * {
        auto *centre = main->mypxNav() ? qobject_cast<MyPeloraViewController *>(main->mypxNav()->viewControllers().value(0)) : nullptr;
        return centre ? qobject_cast<OrderListViewController *>(centre->childScreen()) : nullptr;
    };
    // The test waits for both the tab switch and a loaded order list, and then settles so that the
    // table has laid out its rows.
    ASSERT_TRUE(pxui::runUntil([&] { return main->currentNav() == main->mypxNav() && list() && list()->totalCount() > 0; }, 10000));
    pxui::settle(3000);
    const QList<OrderSectionItems> &sections = list()->conversionArray();
    ASSERT_FALSE(sections.isEmpty());
    const OrderSectionItems &newest = sections.first();
    ASSERT_FALSE(newest.isEmpty());
    ASSERT_TRUE(newest.first().product);
    EXPECT_EQ(newest.first().product->order_id(), order.orderId);
    // Its action row follows its product rows.
    const NSIndexPath actionPath = NSIndexPath::indexPathForRow(int(newest.size()), 0);
    // The row is scrolled into view first, so that the table has a cell for it.
    list()->tableView()->scrollToRowAtIndexPath(actionPath, UITableViewScrollPosition::Middle, false);
    pxui::settle();
    auto *actionRow = qobject_cast<OrderActionCell *>(list()->tableView()->cellForRowAtIndexPath(actionPath));
    ASSERT_TRUE(actionRow);
    // The list writes the amount with a space after "¥", unlike the web pages.
    EXPECT_EQ(actionRow->totalPrice()->text(), QStringLiteral("¥ 764.00"));
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("paycenter_next_day_order_list"));

    // A tap on its product row opens its detail.
    const NSIndexPath productPath = NSIndexPath::indexPathForRow(1, 0);
    list()->tableView()->scrollToRowAtIndexPath(productPath, UITableViewScrollPosition::Middle, false);
    pxui::settle();
    ASSERT_TRUE(pxui::tap(list()->tableView()->cellForRowAtIndexPath(productPath)));
    MyOrderDetailViewController *detail = nullptr;
    ASSERT_TRUE(pxui::runUntil([&] {
        // The detail screen opens as the visible slide layer, not on a navigation stack.
        detail = qobject_cast<MyOrderDetailViewController *>(PXSlideLayer::sharedLayer()->visibleSlideLayer());
        return detail && detail->orderDetail() && detail->actionBar();
    }, 10000));
    pxui::settle(3000);
    EXPECT_EQ(detail->orderDetail()->OrderId(), order.orderId);
    // The detail model keeps amounts without the currency sign, and the sheet shows them as "¥
    // 764.00" and "¥ 10.00".
    EXPECT_EQ(detail->orderDetail()->payable(), QStringLiteral("764.00"));
    EXPECT_EQ(detail->orderDetail()->ShippingFee(), QStringLiteral("10.00"));
    EXPECT_EQ(detail->orderDetail()->ShipType(), QStringLiteral("次日达"));
    EXPECT_TRUE(detail->sheet()->hasText(QStringLiteral("¥ 764.00")));
    EXPECT_TRUE(detail->sheet()->hasText(QStringLiteral("¥ 10.00")));
    EXPECT_TRUE(detail->sheet()->hasText(QStringLiteral("次日达")));
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("paycenter_next_day_order_detail"));
}

TEST_F(PayCenterFlowTest, CancelShowsTheFailurePageAndRepayLoadsThePayPageAgain)
{
    const MallOrder order = checkOutToThePayPage();
    ASSERT_FALSE(order.orderId.isEmpty());
    flowClick(payWeb(), QStringLiteral("alipay"));
    ASSERT_TRUE(flowShows([&] { return cashierWeb(); }, QStringLiteral("cancel")));
    flowClick(cashierWeb(), QStringLiteral("cancel"));
    ASSERT_TRUE(flowShows([&] { return payWeb(); }, QStringLiteral("repay")));
    // The failure page is recognised by its title, and the order stays unpaid.
    EXPECT_EQ(pxPageScript(payWeb(), QStringLiteral("document.title")), QStringLiteral("支付未完成"));
    EXPECT_EQ(orderStatus(order.orderId), QStringLiteral("unpaid"));
    flowClick(payWeb(), QStringLiteral("repay"));
    ASSERT_TRUE(flowShows([&] { return payWeb(); }, QStringLiteral("alipay")));
    // A close of the cashier panel counts as a cancel too.
    flowClick(payWeb(), QStringLiteral("alipay"));
    ASSERT_TRUE(flowShows([&] { return cashierWeb(); }, QStringLiteral("confirm")));
    auto *panel = qobject_cast<PXCashierPanel *>(PXOutsideServices::payment()->cashierPanel());
    ASSERT_TRUE(pxui::tap(panel->closeButton()));
    // Closing the panel leads to a page with "restart", whereas cancelling in the cashier leads to
    // one with "repay".
    ASSERT_TRUE(flowShows([&] { return payWeb(); }, QStringLiteral("restart")));
}

TEST_F(PayCenterFlowTest, AForgedSuccessForAnUnpaidTradeShowsUnpaid)
{
    const MallOrder order = checkOutToThePayPage();
    ASSERT_FALSE(order.orderId.isEmpty());
    // Reporting success directly, with no cashier payment behind it, still ends with the mall's
    // own verdict "未支付", so the result code alone does not mark the order paid.
    payCentre()->payResult(1);
    ASSERT_TRUE(flowShows([&] { return payWeb(); }, QStringLiteral("result")));
    EXPECT_EQ(pxPageScript(payWeb(), QStringLiteral("document.getElementById('result').textContent")), QStringLiteral("未支付"));
    EXPECT_EQ(orderStatus(order.orderId), QStringLiteral("unpaid"));
}

TEST_F(PayCenterFlowTest, NoSchemeStartsNoPayment)
{
    // Without a URL scheme, payForOrderString returns a null string, opens no cashier and posts no
    // result.
    env().setSetting(QStringLiteral("app_url_scheme"), QString());
    int posted = 0;
    // The observer is registered with a local owner, scoping it to this test.
    QObject owner;
    NSNotificationCenter::defaultCenter()->addObserver(&owner, QString::fromLatin1(PXPaymentClient::kResultNotification),
                                                       [&](const NSNotification &) { ++posted; });
    EXPECT_TRUE(PXAliPay::sharedPay()->payForOrderString(QStringLiteral("out_trade_no=T1")).isNull());
    // The wait gives any queued notification time to arrive before the count is checked.
    pxRunLoopFor(100);
    EXPECT_EQ(PXOutsideServices::payment()->cashierPanel(), nullptr);
    EXPECT_EQ(posted, 0);
}
