// The pay centre and the bank's pay page: what each page link does, answers that are no page,
// a pending result without orders, the stored trade bodies, and a whole payment on the local mall from the web checkout
// through the cashier page to the mall's verified result.

#include "PayCenterTestSupport.h"
#include "Classes/Cart/NewCart/Common/PXCheckOutService.h"
#include "Classes/Cart/PXWebCheckoutView.h"
#include "Classes/Main/PXLinkRouter.h"
#include "Classes/Main/PXScreenFactory.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/PayCenter/PXAliPay.h"
#include "Classes/PayCenter/PXWeChatPay.h"
#include "Classes/PayCenter/PayCenterViewController.h"
#include "Classes/PayCenter/PayThirdVC.h"
#include "MallCheckoutActions.h"
#include "MallOrderActions.h"
#include "MallPayCenterActions.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/services/PXCashierPanel.h"
#include "platform/services/PXOutsideServices.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "shell/PXShellFixture.h"
#include "src/Classes/MyPelora/OrderLinkRecorder.h"
#include "support/PXPageScript.h"

namespace {

// Records what the router asks of the shell, and owns the controllers it is handed.
using PayRecordingPresenter = OrderPanelLinkRecorder;

// Polls the event loop until the page reports an element with this id, asking the page through
// script for "yes" or "no"; it returns false when the web view is null or the timeout (20 s by
// default) runs out first.
bool payPageShows(UIWebView *web, const QString &id, int timeoutMs = 20000)
{
    return pxRunLoopUntil([&] {
        return web && pxPageScript(web, QStringLiteral("document.getElementById('%1') ? 'yes' : 'no'").arg(id)) == QLatin1String("yes");
    }, timeoutMs);
}

// Reads the element's text through script, so the caller must first wait with payPageShows until
// the element exists.
QString payPageText(UIWebView *web, const QString &id)
{
    return pxPageScript(web, QStringLiteral("document.getElementById('%1').textContent").arg(id));
}

} // namespace

// Pay centre tests in the pay world. Each test starts with no payment and no chat service. A test
// that records routes installs a presenter on the router, and TearDown takes it off again.
class PayCenterScreenTest : public PayTest
{
protected:
    void SetUp() override
    {
        PayTest::SetUp();
        // With no chat service set, the chat-pay link in PageLinksOfThePayHost ends in the
        // not-installed alert that test waits for.
        PXOutsideServices::setPayment(nullptr);
        PXOutsideServices::setChat(nullptr);
    }
    void TearDown() override
    {
        // The router is only unhooked when recordRoutes ran. This happens in TearDown, before the
        // fixture's shared presenter is destroyed.
        if (presenter)
            PXLinkRouter::setPresenter(nullptr);
        // Cleared again because TradeBodiesGoUnderOneKeyNewestTwentyKept installs a payment client
        // that must not reach the next test.
        PXOutsideServices::setPayment(nullptr);
        PayTest::TearDown();
    }
    // An unpaid order of the signed-in sample shopper.
    MallOrder placeOrder(qint64 cents = 75400)
    {
        // The order goes into the mall's own store with the next free id, so each call in a test
        // gets a distinct order.
        MallOrderStore *store = MallOrderStore::of(server.get());
        MallOrder order;
        order.orderId = store->nextOrderId();
        // The same customer id that signIn opens the session for, so the signed-in shopper owns
        // the order.
        order.custid = QStringLiteral("100001");
        order.status = QStringLiteral("unpaid");
        // Goods and amount are equal. The default 75400 cents is 754.00, which is the amount text
        // the tests pass with the order id to openPayCentre.
        order.goodsCents = order.amountCents = cents;
        order.lines.append({QStringLiteral("1001"), QStringLiteral("青花瓷茶具六件套"), QStringLiteral("0"), 1, cents, QString()});
        store->add(order);
        return order;
    }
    // A pay centre for the orders in a navigation controller of its own, shown in a window.
    PayCenterViewController *openPayCentre(const QVariantMap &orders, int pending = PayCenterViewController::kNoPendingResult)
    {
        // Assigning a new window destroys any window an earlier call in the same test made, so a
        // loop that opens one pay centre per case shows only the newest.
        window = pxui::makeWindow();
        auto *pay = new PayCenterViewController();
        // The map goes from order id to amount text. An empty map with a pending result is the
        // no-orders case, which sends nothing.
        pay->setPartOrderItemsDict(orders);
        pay->setOrderType(QStringLiteral("0"));
        pay->setIsOrderInfoShow(false);
        pay->setPaySuccessState(pending);
        nav = new UINavigationController(pay);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        // Settling lets the first pay page request start before the caller begins polling.
        pxui::settle();
        return pay;
    }
    void recordRoutes()
    {
        presenter = std::make_shared<PayRecordingPresenter>();
        // From here on the router's calls land in the recorder's calls list, so a test can tell
        // routed links from those handled on the page.
        PXLinkRouter::setPresenter(presenter);
    }
    NSURLRequest onPayPage(const QString &link) const
    {
        NSURLRequest r = NSURLRequest::requestWithURLString(link);
        // The main document is set to the pay host's paycenter.php, so the link counts as one
        // clicked on the pay page itself. The foreign-page checks use another host and expect
        // nothing to happen.
        r.setMainDocumentURL(QUrl(server->baseUrl() + QStringLiteral("/paycenter.php")));
        return r;
    }

    std::unique_ptr<UIWindow> window;
    QPointer<UINavigationController> nav;
    std::shared_ptr<PayRecordingPresenter> presenter;
};

// For each link clicked on the pay page, this checks what the controller returns and what follows
// from it: a pay host request, a routed call, or a pushed bank page.
TEST_F(PayCenterScreenTest, PageLinksOfThePayHost)
{
    signIn();
    const MallOrder order = placeOrder();
    PayCenterViewController *pay = openPayCentre({{order.orderId, QStringLiteral("754.00")}});
    ASSERT_TRUE(payPageShows(pay->mainWebView(), QStringLiteral("alipay")));
    // The first load must be finished before routes are recorded, so recording only sees what the
    // links themselves cause.
    EXPECT_TRUE(pxRunLoopUntil([&] { return !pay->loadingIndicator()->isAnimating(); }));
    recordRoutes();
    const QString base = server->baseUrl();
    // The chat-pay link is taken from the page's own href, because its query comes from the page
    // and cannot be written into the table in advance.
    const QString wechat = pxPageScript(pay->mainWebView(), QStringLiteral("document.getElementById('wechat').getAttribute('href')"));
    ASSERT_TRUE(wechat.startsWith(QLatin1String("paycenter://sdk?pay_id=82&"))) << wechat.toStdString();
    struct Case {
        QString link;
        bool loads;
        // An empty text only skips the request check. It does not prove nothing was sent, because
        // the page's late resources may still arrive.
        const char *sent;     // the pay host page the link sends to ("" none)
        bool routed;
        bool bankPage;
    } cases[] = {
        {wechat, false, "op=submit", false, false},
        {QStringLiteral("paycenter://repay"), true, "/paycenter.php?user_client", false, false},
        {QStringLiteral("toreload://"), false, "/paycenter.php?user_client", false, false},
        {QStringLiteral("mybenefits://x"), false, "", false, false},
        {QStringLiteral("order://id=1"), false, "", true, false},
        {QStringLiteral("coupon://"), false, "", true, false},
        {QStringLiteral("http://x/ebook_fail?pay_id=152"), true, "", false, false},
        {QStringLiteral("product://pid=1001&pay_id=152"), false, "", true, false},
        {base + QStringLiteral("/paycenter.php?op=bank&pay_id=152&order_info=%1").arg(order.orderId), false, "", false, true},
        {base + QStringLiteral("/help.html"), true, "", false, false},
    };
    for (const Case &c : cases) {
        // Calls and requests are cleared for each case, so each check only sees what that one link
        // caused.
        presenter->calls.clear();
        server->clearRequests();
        EXPECT_EQ(pay->webViewShouldStartLoadWithRequest(pay->mainWebView(), onPayPage(c.link), UIWebViewNavigationType::LinkClicked), c.loads)
            << c.link.toStdString();
        pxui::settle();
        if (c.sent[0]) {
            EXPECT_TRUE(pxRunLoopUntil([&] {
                const auto seen = server->requests();
                return std::any_of(seen.cbegin(), seen.cend(), [&](const MallRequest &r) {
                    // The text is searched in path, '?' and query together. For example,
                    // "/paycenter.php?user_client=..." contains "/paycenter.php?user_client", and
                    // "op=submit" matches anywhere in the query.
                    return (r.path + QLatin1Char('?') + r.query).contains(QLatin1String(c.sent));
                });
            })) << c.link.toStdString();
        }
        EXPECT_EQ(!presenter->calls.isEmpty(), c.routed) << c.link.toStdString() << " " << presenter->calls.join(';').toStdString();
        EXPECT_EQ(qobject_cast<PayThirdVC *>(nav->topViewController()) != nullptr, c.bankPage) << c.link.toStdString();
        // The bank page is popped so the next case starts again with the pay centre on top.
        if (c.bankPage) {
            nav->popViewController(false);
            pxui::settle();
        }
    }
    // The chat-pay way without the chat application: the alert.
    EXPECT_TRUE(pxRunLoopUntil([] {
        const auto alerts = UIAlertView::visibleAlerts();
        return std::any_of(alerts.cbegin(), alerts.cend(), [](UIAlertView *a) { return a->message() == QStringLiteral("您未安装微信客户端"); });
    }));
    for (UIAlertView *a : UIAlertView::visibleAlerts())
        a->removeFromSuperview();
    // A foreign page's links act on nothing.
    presenter->calls.clear();
    server->clearRequests();
    // These are the same kinds of link, but their main document is on another host: the controller
    // must refuse to load them and act on neither.
    NSURLRequest foreign = NSURLRequest::requestWithURLString(QStringLiteral("paycenter://repay"));
    foreign.setMainDocumentURL(QUrl(QStringLiteral("http://elsewhere.example/pay.html")));
    EXPECT_FALSE(pay->webViewShouldStartLoadWithRequest(pay->mainWebView(), foreign, UIWebViewNavigationType::LinkClicked));
    NSURLRequest foreignProduct = NSURLRequest::requestWithURLString(QStringLiteral("product://pid=1"));
    foreignProduct.setMainDocumentURL(QUrl(QStringLiteral("http://elsewhere.example/pay.html")));
    EXPECT_FALSE(pay->webViewShouldStartLoadWithRequest(pay->mainWebView(), foreignProduct, UIWebViewNavigationType::LinkClicked));
    // The wait gives any deferred routing time to happen before the recorder is checked.
    pxRunLoopFor(200);
    EXPECT_TRUE(presenter->calls.isEmpty());
    // What the mall was asked meanwhile: the pages' own late resources may still arrive, so only
    // the mall's actions count.
    QStringList asked;
    // Only requests that name a mall action count here; plain page resources have an empty action.
    for (const MallRequest &r : server->requests())
        if (!r.action.isEmpty())
            asked << r.action;
    EXPECT_TRUE(asked.isEmpty()) << asked.join(QLatin1Char(' ')).toStdString();
}

// A whole payment of an order from the mall's order list: the web checkout, then the cashier page,
// then the result the mall verified.
TEST_F(PayCenterScreenTest, ASampleOrderOfTheListIsPaidThroughTheCashier)
{
    signIn();
    // The scheme setting uses the same value that SchemeLookupAndChatPaySignature reads from the
    // bundle's URL types.
    env().setSetting(QStringLiteral("app_url_scheme"), QStringLiteral("mallapp"));
    const QString sample = QStringLiteral("61200074");
    PayCenterViewController *pay = openPayCentre({{sample, QStringLiteral("0")}});
    // Without the application delegate, the page's result goes to the pay centre from here.
    QObject owner;
    // This observer does the application delegate's part: a resultStatus of 9000 becomes
    // payResult(1), and any other value becomes payResult(0).
    NSNotificationCenter::defaultCenter()->addObserver(&owner, QString::fromLatin1(PXPaymentClient::kResultNotification),
                                                       [pay](const NSNotification &note) {
                                                           pay->payResult(note.userInfo().value("resultStatus").toInt() == 9000 ? 1 : 0);
                                                       });
    ASSERT_TRUE(payPageShows(pay->mainWebView(), QStringLiteral("alipay")));
    // The trailing 'ok' gives the script a string value to return after the click.
    pxPageScript(pay->mainWebView(), QStringLiteral("document.getElementById('alipay').click();'ok'"));
    UIWebView *cashier = nullptr;
    // Polls up to 10 s until the payment service has a cashier panel with a web view, and keeps
    // that web view for the clicks that follow.
    ASSERT_TRUE(pxRunLoopUntil([&] {
        auto *panel = qobject_cast<PXCashierPanel *>(PXOutsideServices::payment()->cashierPanel());
        cashier = panel ? panel->webView() : nullptr;
        return cashier != nullptr;
    }, 10000));
    ASSERT_TRUE(payPageShows(cashier, QStringLiteral("confirm")));
    pxPageScript(cashier, QStringLiteral("document.getElementById('confirm').click();'ok'"));
    // The result element appears on the pay centre's own page once the cashier confirms, and its
    // text is checked before the mall's stored order.
    ASSERT_TRUE(payPageShows(pay->mainWebView(), QStringLiteral("result")));
    EXPECT_EQ(payPageText(pay->mainWebView(), QStringLiteral("result")), QStringLiteral("支付成功"));
    // The order is read back from the mall's list store, so the status code checks the mall's side
    // of the payment, not only the page's.
    const auto order = MallOrderListStore::of(server.get())->order(QStringLiteral("100001"), sample);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->statusCode, 100);
}

// Bank page links, pushed over a plain root. Each case shows whether the link loads, is routed,
// pops back to the root or marks success.
TEST_F(PayCenterScreenTest, BankPageLinksAndItsWayBack)
{
    signIn();
    window = pxui::makeWindow();
    auto *root = new UIViewController();
    nav = new UINavigationController(root);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    recordRoutes();
    // Each case gets a new bank page for the op=bank request, pushed without animation and
    // settled, so its web view is in place before the link is tried.
    const auto push = [&] {
        auto *bank = new PayThirdVC();
        bank->setRequest(NSURLRequest::requestWithURLString(server->baseUrl() + QStringLiteral("/paycenter.php?op=bank&order_info=1")));
        nav->pushViewController(bank, false);
        pxui::settle();
        return bank;
    };
    struct Case {
        const char *link;
        bool loads;
        bool routed;
        bool popped;
        bool success;
    } cases[] = {
        {"myorder://", false, true, false, false},
        {"order://id=1", false, true, false, false},
        {"paycenter://repay", false, false, true, false},
        {"product://pid=1/payok.php", true, false, false, true},
        {"http://127.0.0.1/payok.php?x=1", true, false, false, true},
        {"http://127.0.0.1/other", true, false, false, false},
    };
    for (const Case &c : cases) {
        // A popped page is gone once the events settle.
        const QPointer<PayThirdVC> bank = push();
        presenter->calls.clear();
        EXPECT_EQ(bank->webViewShouldStartLoadWithRequest(bank->mainWebView(), onPayPage(QString::fromLatin1(c.link)),
                                                          UIWebViewNavigationType::LinkClicked), c.loads) << c.link;
        pxui::settle();
        EXPECT_EQ(!presenter->calls.isEmpty(), c.routed) << c.link;
        EXPECT_EQ(nav->topViewController() == root, c.popped) << c.link;
        // The null check is needed because a popped page may already be gone here.
        EXPECT_EQ(bank && bank->isSuccess(), c.success) << c.link;
        // A popped page goes by a deferred delete after its web view is let go: wait for it.
        if (c.popped)
            pxRunLoopUntil([&] { return !bank; });
        EXPECT_EQ(!bank, c.popped) << c.link;
        // A page that stayed is popped by hand, so every case starts from the root.
        if (!c.popped)
            nav->popViewController(false);
        pxui::settle();
    }
    // After a success, back goes to the root of the stack.
    nav->pushViewController(new UIViewController(), false);
    PayThirdVC *bank = push();
    bank->webViewShouldStartLoadWithRequest(bank->mainWebView(), onPayPage(QStringLiteral("http://127.0.0.1/payok.php")),
                                            UIWebViewNavigationType::LinkClicked);
    bank->back();
    ASSERT_TRUE(pxRunLoopUntil([&] { return nav->viewControllers().size() == 1; }));
}

// A pay request answered with anything but a page (no answer, JSON, a server error) leaves the
// page empty and the spinner running; nothing is offered over it (the shopper leaves with back).
TEST_F(PayCenterScreenTest, AnswersThatAreNoPageLeaveTheEmptyPageAndTheSpinner)
{
    signIn();
    const MallOrder order = placeOrder();
    const struct {
        MallFault fault;
        const char *name;
    } faults[] = {
        {MallFault::of(MallFault::Kind::Drop, QString(), 3), "drop"},
        {MallFault::answer(QString(), R"({"errorCode":0,"errorMsg":""})", 1), "json"},
        {MallFault::status(500, QString(), 3), "500"},
    };
    for (const auto &c : faults) {
        MallFault fault = c.fault;
        fault.pathPrefix = QStringLiteral("/paycenter.php");
        server->armFault(fault);
        PayCenterViewController *pay = openPayCentre({{order.orderId, QStringLiteral("754.00")}});
        // The answer has been handled once the pay service's queue is empty.
        ASSERT_TRUE(pay->payService()->serviceQueue()->waitUntilAllOperationsAreFinished(10000)) << c.name;
        pxui::settle();
        EXPECT_GE(server->requestCount(), 1) << c.name;
        EXPECT_TRUE(pay->loadingIndicator()->isAnimating()) << c.name;
        // An empty page URL shows that nothing was loaded into the web view from these answers.
        EXPECT_TRUE(pay->mainWebView()->pageURL().isEmpty()) << c.name;
        // No retry text anywhere in the view: nothing is offered over the empty page.
        EXPECT_EQ(pxui::findByText(pay->view(), QStringLiteral("重试")), nullptr) << c.name;
        if (QLatin1String(c.name) == QLatin1String("drop"))
            pxui::saveSnapshot(window.get(), QStringLiteral("paycenter_no_page"));
        server->clearFaults();
    }
}

// A failure report the pay host does not answer shows what came back, an empty page, in place
// of the pay page.
TEST_F(PayCenterScreenTest, AnUnansweredFailureReportEmptiesThePage)
{
    signIn();
    const MallOrder order = placeOrder();
    PayCenterViewController *pay = openPayCentre({{order.orderId, QStringLiteral("754.00")}});
    ASSERT_TRUE(payPageShows(pay->mainWebView(), QStringLiteral("alipay")));
    MallFault fault = MallFault::of(MallFault::Kind::Drop, QString(), 3);
    fault.pathPrefix = QStringLiteral("/paycenter.php");
    server->armFault(fault);
    server->clearRequests();
    // The report goes out as an op=fail request. Since it is dropped, the pay page's alipay
    // element must disappear.
    pay->payFailure();
    ASSERT_TRUE(pxRunLoopUntil([&] {
        return pxPageScript(pay->mainWebView(), QStringLiteral("document.getElementById('alipay') ? 'yes' : 'no'")) == QLatin1String("no");
    }, 10000));
    const QList<MallRequest> seen = server->requests();
    EXPECT_TRUE(std::any_of(seen.cbegin(), seen.cend(), [](const MallRequest &r) { return r.query.startsWith(QLatin1String("op=fail")); }));
    EXPECT_EQ(pxui::findByText(pay->view(), QStringLiteral("重试")), nullptr);
}

// A pending result without orders sends nothing: the screen shows its title, its back button and
// an empty page, and nothing over it, whatever the result and whatever is asked of it later.
TEST_F(PayCenterScreenTest, APendingResultWithoutOrdersSendsNothing)
{
    signIn();
    // Both pending values are tried. Each pass opens a new screen with no orders and then asks it
    // for results and a repay.
    for (int pending : {1, 0}) {
        server->clearRequests();
        PayCenterViewController *pay = openPayCentre({}, pending);
        pay->payResult(1);
        pay->payResult(0);
        pay->rePayAction();
        pxRunLoopFor(200);
        // No request, no running spinner and no pay service show that neither the results nor the
        // repay reached the mall.
        EXPECT_EQ(server->requestCount(), 0) << pending;
        EXPECT_FALSE(pay->loadingIndicator()->isAnimating()) << pending;
        EXPECT_EQ(pay->payService(), nullptr) << pending;
        EXPECT_TRUE(pay->mainWebView()->pageURL().isEmpty()) << pending;
        EXPECT_NE(pxui::findByText(pay->view(), QStringLiteral("支付中心")), nullptr) << pending;
        EXPECT_FALSE(pay->backBtn()->isHidden()) << pending;
        // Only the frame's title and the page's spinner, back button and web view: no note.
        const QList<UIView *> shown = pay->view()->subviews();
        // Any visible subview lower than 50 points, other than the web view and the spinner, would
        // count as a note over the empty page.
        EXPECT_TRUE(std::none_of(shown.cbegin(), shown.cend(), [&](UIView *v) {
            return !v->isHidden() && v->frame().top() > 50 && v != pay->mainWebView() && v != pay->loadingIndicator();
        })) << pending;
        EXPECT_EQ(pxui::findByText(pay->view(), QStringLiteral("查看我的订单")), nullptr) << pending;
    }
}

// Asking for the pay page again starts no spinner: only the first load and each page load do,
// so an answer that is no page leaves a shown page without one.
TEST_F(PayCenterScreenTest, AskingAgainStartsNoSpinnerOfItsOwn)
{
    // The spinner must have stopped after the first load, so any spinner later seen running came
    // from the reload links.
    signIn();
    const MallOrder order = placeOrder();
    PayCenterViewController *pay = openPayCentre({{order.orderId, QStringLiteral("754.00")}});
    ASSERT_TRUE(payPageShows(pay->mainWebView(), QStringLiteral("alipay")));
    ASSERT_TRUE(pxRunLoopUntil([&] { return !pay->loadingIndicator()->isAnimating(); }));
    // Both links ask for the pay page again. The JSON answer armed for each is not a page, so no
    // page load follows to start a spinner.
    for (const char *link : {"toreload://", "restart://"}) {
        MallFault fault = MallFault::answer(QString(), R"({"errorCode":0,"errorMsg":""})", 1);
        fault.pathPrefix = QStringLiteral("/paycenter.php");
        server->armFault(fault);
        server->clearRequests();
        EXPECT_FALSE(pay->webViewShouldStartLoadWithRequest(pay->mainWebView(), onPayPage(QString::fromLatin1(link)),
                                                            UIWebViewNavigationType::LinkClicked));
        EXPECT_FALSE(pay->loadingIndicator()->isAnimating()) << link;
        // The wait is for the request to be seen, so the queue is not checked before the request
        // is queued on it.
        ASSERT_TRUE(pxRunLoopUntil([&] { return server->requestCount() >= 1; })) << link;
        ASSERT_TRUE(pay->payService()->serviceQueue()->waitUntilAllOperationsAreFinished(10000)) << link;
        pxui::settle();
        EXPECT_FALSE(pay->loadingIndicator()->isAnimating()) << link;
        server->clearFaults();
    }
}

// "restart://" on a screen opened with a pending result makes the pay service alone and asks for
// the pay page with it; with no failure service a later failed result still reports nothing.
TEST_F(PayCenterScreenTest, RestartMakesThePayServiceAlone)
{
    signIn();
    // Pending result 0 with no orders: the screen makes no pay service, so the restart alone must
    // make one.
    PayCenterViewController *pay = openPayCentre({}, 0);
    ASSERT_EQ(pay->payService(), nullptr);
    server->clearRequests();
    EXPECT_FALSE(pay->webViewShouldStartLoadWithRequest(pay->mainWebView(), onPayPage(QStringLiteral("restart://")),
                                                        UIWebViewNavigationType::LinkClicked));
    ASSERT_NE(pay->payService(), nullptr);
    EXPECT_EQ(pay->paySdkService(), nullptr);
    EXPECT_EQ(pay->payFailService(), nullptr);
    // The restart also clears the pending result back to the no-result value.
    EXPECT_EQ(pay->paySuccessState(), PayCenterViewController::kNoPendingResult);
    ASSERT_TRUE(pxRunLoopUntil([&] { return server->requestCount() >= 1; }));
    ASSERT_TRUE(pay->payService()->serviceQueue()->waitUntilAllOperationsAreFinished(10000));
    server->clearRequests();
    // With no failure service, a failed result must not send an op=fail report.
    pay->payResult(0);
    pxRunLoopFor(200);
    const QList<MallRequest> seen = server->requests();
    EXPECT_TRUE(std::none_of(seen.cbegin(), seen.cend(), [](const MallRequest &r) { return r.query.startsWith(QLatin1String("op=fail")); }));
}

// Feeds 22 pay SDK answers. Their trade numbers run T0 to T21, and the answers share one order
// info.
TEST_F(PayCenterScreenTest, TradeBodiesGoUnderOneKeyNewestTwentyKept)
{
    signIn();
    const MallOrder order = placeOrder();
    PayCenterViewController *pay = openPayCentre({{order.orderId, QStringLiteral("754.00")}});
    ASSERT_TRUE(payPageShows(pay->mainWebView(), QStringLiteral("alipay")));
    // A payment client is installed for the pay SDK answers, and TearDown clears it again.
    PXOutsideServices::setPayment(std::make_shared<PXPaymentClient>());
    const QString before = defaults()->dictionaryRepresentation().keys().join(',');
    for (int i = 0; i < 22; ++i) {
        auto answer = std::make_shared<PXModel>();
        answer->setDictOriginalData(PXJson::parse(QStringLiteral(R"({"pay_id":"79","order_info":"%1,754.00","alipay_request":"partner=1&out_trade_no=T%2&total_fee=1"})")
                                                      .arg(order.orderId).arg(i).toUtf8()));
        // Each answer gives the controller a request string whose out_trade_no differs from the
        // others.
        pay->getPaySdkDidLoad(answer);
    }
    const QVariantList kept = PayCenterViewController::storedTradeBodies();
    // The kept list starts at T2 and ends at T21, so the oldest two of the 22 (T0 and T1) are
    // dropped and the newest stay in arrival order.
    ASSERT_EQ(kept.size(), PayCenterViewController::kTradeBodiesKept);
    EXPECT_EQ(kept.first().toMap().value("out_trade_no").toString(), QStringLiteral("T2"));
    EXPECT_EQ(kept.last().toMap().value("out_trade_no").toString(), QStringLiteral("T21"));
    // The newest body is also stored under the last-order-params key that the checkout service
    // uses.
    EXPECT_EQ(kept.last().toMap().value("body").toString(), defaults()->stringForKey(PXCheckOutService::kLastPayOrderParamsKey));
    // No defaults key starts with 'T', so no body is stored under a key of its own trade number.
    for (const QString &key : defaults()->dictionaryRepresentation().keys())
        EXPECT_FALSE(key.startsWith(QLatin1Char('T'))) << key.toStdString();
    // The order info comes from the answer: the order id and the amount, joined by a comma.
    EXPECT_EQ(pay->order_info(), order.orderId + QStringLiteral(",754.00"));
}

// valueOfData follows a dotted path of map keys and list indexes. An index out of range, an empty
// path, invalid data or an index into a plain string all give an invalid value.
TEST(PayCenterGlue, SchemeLookupAndChatPaySignature)
{
    const QVariantMap info{{"CFBundleURLTypes", QVariantList{QVariantMap{{"CFBundleURLSchemes", QVariantList{"mallapp"}}}}}};
    struct Case {
        QVariant data;
        const char *path;
        const char *expected;   // nullptr: nothing
    } cases[] = {
        {info, "CFBundleURLTypes.0.CFBundleURLSchemes.0", "mallapp"},
        {info, "CFBundleURLTypes.1.CFBundleURLSchemes.0", nullptr},
        {info, "CFBundleURLTypes.0.CFBundleURLSchemes.1", nullptr},
        {info, "", nullptr},
        {QVariant(), "a", nullptr},
        {QVariant(QStringLiteral("text")), "0", nullptr},
    };
    for (const Case &c : cases) {
        const QVariant v = PXAliPay::valueOfData(c.data, QString::fromLatin1(c.path));
        EXPECT_EQ(v.isValid() ? v.toString() : QString(), c.expected ? QString::fromLatin1(c.expected) : QString()) << c.path;
    }
    // The lowercase hex SHA-1 of "abc". Any input gives 40 hex characters (160 bits), including
    // the non-ASCII text on the next line.
    EXPECT_EQ(PXWeChatPay::StringFromSHA1(QStringLiteral("abc")), QStringLiteral("a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_EQ(PXWeChatPay::StringFromSHA1(QStringLiteral("支付")).size(), 40);
}
