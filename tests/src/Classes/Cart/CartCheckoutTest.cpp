// The web checkout panel: its URL, its page address per API prefix, the links it answers, and a
// whole checkout on the local mall from the panel to the pay centre.

#include "CartTestSupport.h"
#include "Classes/Cart/PXWebCheckoutView.h"
#include "Classes/Login/LoginModelView.h"
#include "Classes/Login/PXLoginVC.h"
#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXScreenFactory.h"
#include "Classes/Main/PXSlideLayer.h"
#include "MallAccountActions.h"
#include "MallCartActions.h"
#include "MallCheckoutActions.h"
#include "shell/PXShellFixture.h"
#include "platform/foundation/PXPaths.h"
#include "platform/uikit/NSHTTPCookieStorage.h"
#include "platform/uikit/NSURLRequest.h"
#include "platform/uikit/UINavigationController.h"
#include "support/PXPageScript.h"

#include <QImage>
#include <QUrlQuery>

namespace {

// The pay centre as the router makes it: a plain screen holding the orders it was opened with.
void registerCheckoutPayCentre()
{
    // The lambda stores the router's "partOrderItemsDict" value on the made screen, so a test can
    // read, through checkoutOrdersOf, which order ids and amounts a paycenter link handed over;
    // TearDown unregisters the screen again.
    PXScreenFactory::registerScreen(QStringLiteral("PayCenterViewController"), [](const QVariantMap &values) {
        auto *vc = new UIViewController();
        vc->setProperty("checkoutOrders", values.value(QStringLiteral("partOrderItemsDict")));
        return vc;
    });
}

QVariantMap checkoutOrdersOf(const UIViewController *vc)
{
    // A null screen gives an empty map, so a missing pay centre fails on the compared value
    // instead of dereferencing null.
    return vc ? vc->property("checkoutOrders").toMap() : QVariantMap();
}

} // namespace

// Adds to the cart fixture a signed-in shopper, a pay centre screen for the router and a way to
// find the open checkout panel; every test here loads checkout pages from the local mall server.
class CartCheckoutTest : public CartTest
{
protected:
    void SetUp() override
    {
        CartTest::SetUp();
        // Points CHECKOUT_PAGE at the local server's page before any test runs;
        // CheckoutPagePerApiPrefix overwrites it case by case.
        defaults()->setObject(server->baseUrl() + QStringLiteral("/h5_checkout.php"), QStringLiteral("CHECKOUT_PAGE"));
    }
    void TearDown() override
    {
        // Undoes the pay centre registration before the base teardown runs, so a later test never
        // sees the pay centre screen left over from this one.
        PXScreenFactory::unregisterScreen(QStringLiteral("PayCenterViewController"));
        CartTest::TearDown();
    }
    QString signIn()
    {
        // Opens a session for kUdid and customer "100001" in the mall's account store and makes
        // its token the app's token; the token is returned so tests can compare it with the one
        // the URL carries.
        const QString token = MallAccountStore::of(server.get())->openSession(kUdid, QStringLiteral("100001"));
        PXUserInfo::sharedUserInfo()->setTokenId(token);
        return token;
    }
    static PXWebCheckoutView *openPanel()
    {
        // The panel is looked up among the direct subviews of the slide layer's first screen; null
        // while the nav is missing, empty or not yet holding the panel, which lets pxRunLoopUntil
        // poll until it appears.
        auto *nav = PXSlideLayer::sharedLayer()->slipNav();
        if (!nav || nav->viewControllers().isEmpty())
            return nullptr;
        UIView *root = nav->viewControllers().first()->view();
        for (UIView *v : root->subviews()) {
            if (auto *panel = qobject_cast<PXWebCheckoutView *>(v))
                return panel;
        }
        return nullptr;
    }
};

TEST_F(CartCheckoutTest, UrlCarriesTheTokenSignatureAndABareTimeValue)
{
    const QString token = signIn();
    // With this one-letter PermanentID the URL's permanent_id comes out empty; the two-letter
    // value set at the end is passed through unchanged.
    defaults()->setObject(QStringLiteral("X"), QStringLiteral("PermanentID"));
    PXWebCheckoutView panel(QRectF(0, 0, 512, 700), QStringLiteral("7"));
    const QString first = panel.assembleCheckoutUrl();
    const QString second = panel.assembleCheckoutUrl();
    EXPECT_NE(first, second);   // the trailing value differs even within one second
    const QUrl url(first);
    // Dropping the query leaves exactly the configured CHECKOUT_PAGE address set in SetUp.
    EXPECT_EQ(url.toString(QUrl::RemoveQuery), server->baseUrl() + QStringLiteral("/h5_checkout.php"));
    const QUrlQuery q(url);
    EXPECT_EQ(q.queryItemValue(QStringLiteral("action")), QStringLiteral("get_order_flow"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("shop_id")), QStringLiteral("7"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("token")), token);
    EXPECT_EQ(q.queryItemValue(QStringLiteral("permanent_id")), QString());
    EXPECT_EQ(q.queryItemValue(QStringLiteral("udid")), kUdid);
    EXPECT_EQ(q.queryItemValue(QStringLiteral("user_client")), QStringLiteral("ipad"));
    const qint64 stamp = q.queryItemValue(QStringLiteral("timestamp")).toLongLong();
    // The expected signature is recomputed with sign() from the action, the timestamp read back
    // out of this same URL, the fixed key string and the session token, so it only matches when
    // the panel signs those same four inputs.
    EXPECT_EQ(q.queryItemValue(QStringLiteral("time_code")), sign(QStringLiteral("get_order_flow"), stamp, QStringLiteral("Qm7rTz4k"), token));
    const auto items = q.queryItems();
    ASSERT_FALSE(items.isEmpty());
    // The last query item is a bare key with no value: digits, a dot and exactly six digits, such
    // as "12.345678", which is how two calls within one second still differ.
    EXPECT_TRUE(items.last().second.isEmpty());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d{6}$")).match(items.last().first).hasMatch()) << items.last().first.toStdString();
    defaults()->setObject(QStringLiteral("AB"), QStringLiteral("PermanentID"));
    EXPECT_EQ(QUrlQuery(QUrl(panel.assembleCheckoutUrl())).queryItemValue(QStringLiteral("permanent_id")), QStringLiteral("AB"));
}

TEST_F(CartCheckoutTest, CheckoutPagePerApiPrefix)
{
    // Each case pairs an API_PREFIX and a configured CHECKOUT_PAGE with the page checkoutPage()
    // must return: the first API host gives its fixed checkout host whatever is configured, even
    // with a query string or nothing configured; the local address keeps the configured page; an
    // unknown host yields an empty string.
    struct Case {
        QString api;
        QString configured;
        QString expected;
    } cases[] = {
        {QStringLiteral("https://mapi.vantrel.com/index.php"), QStringLiteral("http://other/h5_checkout.php"),
         QStringLiteral("https://mcheckout.vantrel.com/h5_checkout.php")},
        {QStringLiteral("https://mapi.vantrel.com/index.php?x=1"), QString(), QStringLiteral("https://mcheckout.vantrel.com/h5_checkout.php")},
        {QStringLiteral("http://127.0.0.1:5000/index.php"), QStringLiteral("http://127.0.0.1:5000/h5_checkout.php"),
         QStringLiteral("http://127.0.0.1:5000/h5_checkout.php")},
        {QStringLiteral("http://unknown.example/index.php"), QString(), QString()},
    };
    for (const Case &c : cases) {
        // Both keys are written on every pass, so no case inherits the previous one's
        // configuration.
        defaults()->setObject(c.api, QStringLiteral("API_PREFIX"));
        defaults()->setObject(c.configured, QStringLiteral("CHECKOUT_PAGE"));
        EXPECT_EQ(PXWebCheckoutView::checkoutPage(), c.expected) << c.api.toStdString();
    }
}

TEST_F(CartCheckoutTest, LinksActOnlyFromMallPages)
{
    signIn();
    PXShellFixture shell;
    registerCheckoutPayCentre();
    PXWebCheckoutView::present(QStringLiteral("0"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return openPanel() != nullptr; }));
    PXWebCheckoutView *panel = openPanel();
    // Builds a clicked-link request whose main document is the given page and asks the panel's
    // delegate method whether the web view may load it; false means the panel kept the link from
    // loading.
    const auto ask = [&](const QString &link, const QString &page) {
        NSURLRequest r = NSURLRequest::requestWithURLString(link);
        r.setMainDocumentURL(QUrl(page));
        return panel->webViewShouldStartLoadWithRequest(panel->webView(), r, UIWebViewNavigationType::LinkClicked);
    };
    const QString mall = server->baseUrl() + QStringLiteral("/h5_checkout.php");
    const QString foreign = QStringLiteral("http://elsewhere.example/page.html");
    // Ordinary web links load, from the mall page and from a foreign page alike.
    EXPECT_TRUE(ask(QStringLiteral("https://pay.example/x"), mall));
    EXPECT_TRUE(ask(QStringLiteral("http://a/b"), foreign));
    // A result link without errorCode, and acting links of a foreign page: nothing happens.
    EXPECT_FALSE(ask(QStringLiteral("pelora://htmlCheckout?errorMsg=x"), mall));
    EXPECT_FALSE(ask(QStringLiteral("pelora://htmlCheckout?errorCode=0"), foreign));
    EXPECT_FALSE(ask(QStringLiteral("paycenter://8000001,10.00"), foreign));
    pxui::settle();
    // After the refused links the panel is still open and the nav still holds only its first
    // screen, so neither the result link nor the paycenter link acted.
    EXPECT_TRUE(PXSlideLayer::sharedLayer()->isOpen());
    EXPECT_EQ(PXSlideLayer::sharedLayer()->slipNav()->viewControllers().size(), 1);
    // The pay centre goes over the open panel; the link reaches the router decoded.
    EXPECT_FALSE(ask(QStringLiteral("paycenter://8000001%2C10.00"), mall));
    ASSERT_TRUE(pxRunLoopUntil([&] { return PXSlideLayer::sharedLayer()->slipNav()->viewControllers().size() == 2; }));
    const auto *pay = PXSlideLayer::sharedLayer()->slipNav()->topViewController();
    EXPECT_EQ(PXScreenFactory::madeClassName(pay), QStringLiteral("PayCenterViewController"));
    EXPECT_EQ(checkoutOrdersOf(pay).value(QStringLiteral("8000001")).toString(), QStringLiteral("10.00"));
    // The page's result closes the panel.
    EXPECT_FALSE(ask(QStringLiteral("pelora://htmlCheckout?errorCode=0"), mall));
    ASSERT_TRUE(pxRunLoopUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }));
}

TEST_F(CartCheckoutTest, PanelLoadsSubmitsAndHandsThePayCentreToTheRouter)
{
    signIn();
    PXShellFixture shell;
    registerCheckoutPayCentre();
    // A cookie of the mall's other pages stays; the checkout's own profile starts empty.
    NSHTTPCookie stale;
    // A cookie named "stale" is put in the checkout profile's store before the panel opens, so its
    // later absence proves the panel emptied that profile.
    stale.name = "stale";
    stale.value = "1";
    // A page of the checkout profile brings its cookie store up.
    UIWebView earlier(QRectF(0, 0, 100, 100));
    earlier.setCookieProfile(UIWebViewCookieProfile::Checkout);
    // Loading any page with the checkout profile is what brings that profile's cookie store up
    // before storageForProfile is asked for it.
    earlier.loadHTMLString(QStringLiteral("<p>x</p>"), QUrl(server->baseUrl()));
    ASSERT_TRUE(pxRunLoopUntil([&] { return !earlier.isLoading(); }, 10000));
    NSHTTPCookieStorage *jar = NSHTTPCookieStorage::storageForProfile(UIWebViewCookieProfile::Checkout);
    jar->setCookie(stale, QUrl(server->baseUrl()));
    const auto jarHas = [jar](const QByteArray &name) {
        const auto cookies = jar->cookies();
        return std::any_of(cookies.cbegin(), cookies.cend(), [&](const NSHTTPCookie &c) { return c.name == name; });
    };
    // Waits until the stale cookie is really stored, otherwise its absence later would prove
    // nothing.
    ASSERT_TRUE(pxRunLoopUntil([&] { return jarHas("stale"); }, 10000));
    PXWebCheckoutView::present(QString());
    ASSERT_TRUE(pxRunLoopUntil([&] { return openPanel() != nullptr; }));
    PXWebCheckoutView *panel = openPanel();
    // Presented with an empty shop id, the panel uses "0".
    EXPECT_EQ(panel->shopId(), QStringLiteral("0"));
    // The snap nav view stays while the page has not loaded (it also stays with the failure view
    // in the fault test), so its removal is the sign of a loaded page.
    ASSERT_TRUE(pxRunLoopUntil([&] { return panel->snapNavView() == nullptr; }, 20000));
    UIWebView *web = panel->webView();
    ASSERT_TRUE(pxRunLoopUntil([&] { return pxPageScript(web, QStringLiteral("document.getElementById('submit').disabled")) == QLatin1String("false"); }, 10000));
    // The checkout's profile was emptied when the panel opened; the page's session cookie is set.
    EXPECT_TRUE(pxRunLoopUntil([&] { return !jarHas("stale") && jarHas("mall_checkout_sid"); }, 5000));
    EXPECT_EQ(pxPageScript(web, QStringLiteral("document.getElementById('total').textContent")), QStringLiteral("¥754.00"));
    // Once slid in, the page's white title bar covers the right half of the root screen's bar.
    ASSERT_TRUE(pxRunLoopUntil([&] { return shell.window->snapshotImage().pixelColor(QPoint(1010, 30)) == QColor(Qt::white); }, 10000));
    pxRunLoopFor(1500);
    pxui::saveSnapshot(shell.window.get(), QStringLiteral("checkout_panel"));

    EXPECT_EQ(pxPageScript(web, QStringLiteral("document.getElementById('fee').textContent")), QStringLiteral("¥0.00"));

    // Picking "次日达" in the list (its change) adds its fee to the total the cashier will charge.
    pxPageScript(web, QStringLiteral("var s=document.getElementById('shipment');s.value='s2';s.dispatchEvent(new Event('change'));'ok'"));
    // The "s2" option's fee of ¥10.00 is added to the goods total: 754.00 + 10.00 = 764.00.
    EXPECT_EQ(pxPageScript(web, QStringLiteral("document.getElementById('fee').textContent")), QStringLiteral("¥10.00"));
    EXPECT_EQ(pxPageScript(web, QStringLiteral("document.getElementById('total').textContent")), QStringLiteral("¥764.00"));
    pxPageScript(web, QStringLiteral("document.getElementById('submit').click();'ok'"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return !MallOrderStore::of(server.get())->orders(QStringLiteral("100001")).isEmpty(); }, 10000));
    const MallOrder order = MallOrderStore::of(server.get())->orders(QStringLiteral("100001")).first();
    // The server stores the amount in cents: 75400 for the goods plus 1000 for the shipment, 76400
    // in all, which matches the ¥764.00 shown.
    EXPECT_EQ(order.amountCents, 75400 + 1000);
    EXPECT_EQ(order.lines.size(), 5);
    ASSERT_TRUE(pxRunLoopUntil([&] { return pxPageScript(web, QStringLiteral("document.getElementById('pay') ? 'yes' : 'no'")) == QLatin1String("yes"); }, 10000));
    pxPageScript(web, QStringLiteral("document.getElementById('pay').click();'ok'"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return PXSlideLayer::sharedLayer()->slipNav()->viewControllers().size() == 2; }, 10000));
    const auto *pay = PXSlideLayer::sharedLayer()->slipNav()->topViewController();
    // Pressing pay hands the pay centre the new order's id mapped to the charged amount, "764.00".
    EXPECT_EQ(checkoutOrdersOf(pay).value(order.orderId).toString(), QStringLiteral("764.00"));
    // The ordered lines have left the cart; the unchecked ones (the line at count 0 among them) stay.
    EXPECT_EQ(MallCartStore::of(server.get())->linesOfCustomer(QStringLiteral("100001")).size(), 7);
}

// "返回购物车" leads to the cart tab, also from a buy-now checkout of one shop opened over
// another screen.
TEST_F(CartCheckoutTest, BackToCartOpensTheCartTab)
{
    signIn();
    PXShellFixture shell;
    registerCheckoutPayCentre();
    // The cart tab must not already be current, or the final check would pass without the back
    // link doing anything.
    EXPECT_NE(shell.main->currentNav(), shell.main->cartNav_new());
    // Shop "7" opens a checkout of one shop, presented over the main screen rather than from the
    // cart tab.
    PXWebCheckoutView::present(QStringLiteral("7"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return openPanel() != nullptr; }));
    PXWebCheckoutView *panel = openPanel();
    ASSERT_TRUE(pxRunLoopUntil([&] { return panel->snapNavView() == nullptr; }, 20000));
    UIWebView *web = panel->webView();
    ASSERT_TRUE(pxRunLoopUntil([&] { return pxPageScript(web, QStringLiteral("document.getElementById('back') ? document.getElementById('back').getAttribute('href') : ''")) == QLatin1String("cart://"); }, 10000));
    pxPageScript(web, QStringLiteral("document.getElementById('back').click();'ok'"));
    ASSERT_TRUE(pxRunLoopUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }, 10000));
    // After the panel closes, the main screen switches its current nav to the cart tab.
    EXPECT_TRUE(pxRunLoopUntil([&] { return shell.main->currentNav() == shell.main->cartNav_new(); }, 5000));
}

TEST_F(CartCheckoutTest, ABadTokenOffersSignInAndAFailedLoadOffersRetry)
{
    PXUserInfo::sharedUserInfo()->setTokenId(QStringLiteral("not-a-session"));
    auto window = pxui::makeWindow();
    // The panel is added straight to a bare window, without present() or the slide layer.
    auto *panel = new PXWebCheckoutView(QRectF(0, 0, 512, 700), QStringLiteral("0"));
    window->addSubview(panel);
    ASSERT_TRUE(pxRunLoopUntil([&] { return panel->snapNavView() == nullptr; }, 20000));
    ASSERT_TRUE(pxRunLoopUntil([&] { return pxPageScript(panel->webView(), QStringLiteral("document.getElementById('login') ? document.getElementById('login').getAttribute('href') : ''")) == QLatin1String("login://"); }, 10000));

    // A dropped connection or a server fault shows the failure view under the title bar;
    // "重试" loads again.
    const struct {
        MallFault fault;
        const char *name;
    } faults[] = {
        {MallFault::of(MallFault::Kind::Drop, QString(), 3), "drop"},
        {MallFault::status(500, QString(), 3), "500"},
    };
    for (const auto &c : faults) {
        MallFault fault = c.fault;
        // The fault is limited to the checkout page's path, so the page's other requests are
        // served normally.
        fault.pathPrefix = QStringLiteral("/h5_checkout.php");
        server->armFault(fault);
        auto *failing = new PXWebCheckoutView(QRectF(0, 0, 512, 700), QStringLiteral("0"));
        window->addSubview(failing);
        // The failure view is shown while the snap nav view, with its title bar, stays over the
        // panel.
        ASSERT_TRUE(pxRunLoopUntil([&] { return failing->failedView() && !failing->failedView()->isHidden(); }, 20000)) << c.name;
        ASSERT_TRUE(failing->snapNavView()) << c.name;
        pxui::saveSnapshot(window.get(), QStringLiteral("checkout_panel_failed_%1").arg(QLatin1String(c.name)));
        // Faults are cleared before refresh() so the retried load succeeds and the snap nav view
        // goes away.
        server->clearFaults();
        failing->refresh();
        ASSERT_TRUE(pxRunLoopUntil([&] { return failing->snapNavView() == nullptr; }, 20000)) << c.name;
        // Hides this case's panel before the next case adds its own panel to the same window.
        failing->setHidden(true);
    }
}

TEST_F(CartCheckoutTest, ThePagesSignInRequestOpensTheCardAndACancelClosesThePanel)
{
    PXShellFixture shell;
    PXWebCheckoutView::present(QStringLiteral("0"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return openPanel() != nullptr; }));
    PXWebCheckoutView *panel = openPanel();
    const auto ask = [&](const QString &page) {
        NSURLRequest r = NSURLRequest::requestWithURLString(QStringLiteral("login://"));
        r.setMainDocumentURL(QUrl(page));
        return panel->webViewShouldStartLoadWithRequest(panel->webView(), r, UIWebViewNavigationType::LinkClicked);
    };
    const auto card = [&] {
        const auto cards = pxui::findAll<LoginModelView>(shell.main->view());
        return cards.isEmpty() ? nullptr : cards.first();
    };
    // Another site's page cannot ask for the shopper's sign-in.
    EXPECT_FALSE(ask(QStringLiteral("http://elsewhere.example/page.html")));
    pxui::settle();
    // No sign-in card appears for the foreign page's request.
    EXPECT_EQ(card(), nullptr);
    EXPECT_FALSE(ask(server->baseUrl() + QStringLiteral("/h5_checkout.php")));
    ASSERT_TRUE(pxRunLoopUntil([&] { return card() != nullptr; }));
    // The card's nav starts with the sign-in screen; cancelling it must close the checkout panel
    // as well.
    auto *login = qobject_cast<PXLoginVC *>(card()->nav()->viewControllers().first());
    ASSERT_TRUE(login);
    login->cancel();
    ASSERT_TRUE(pxRunLoopUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }));
}
