/*
 * Tests how the application delegate handles addresses opened by other applications. Links under
 * the own scheme are rebuilt, routed like a push with page 1076, and report their union id. Acting
 * links only ask the shopper through the real link router. Sign-in and payment senders go to their
 * own clients, payment results are routed as pay_result links, and a push injected as JSON shows
 * the received-push alert. The fixture sets a fixed scheme and sender identifiers, installs a
 * payment client and a window for alerts, and closes any alert before and after each test.
 */
#include "PushTestSupport.h"

#include "AppDelegate/AppDelegate.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "support/PXLinkPresenterStub.h"
#include "support/PXUITestHarness.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/services/PXOutsideServices.h"
#include "platform/uikit/UIApplication.h"

namespace {
// This sender matches none of the configured payment, chat, instant-messaging or microblog
// identifiers, so its links take the general routing path.
const QString kBrowser = QStringLiteral("com.example.browser");

// The router's view of the shell, recording what it is asked to do.
class RecordingPresenter : public PXLinkPresenterStub
{
public:
    // Holds the links the router asked the shopper to confirm; acted counts every other presenting
    // call.
    QStringList confirmations;
    int acted = 0;
    void clear()
    {
        confirmations.clear();
        acted = 0;
    }

    // Nothing is shown here, so each override that receives a controller deletes it after
    // counting.
    void pushOnCanvas(UIViewController *vc, bool) override { ++acted; delete vc; }
    void popCanvas(bool) override { ++acted; }
    void pushWithAction(UIViewController *vc, int, bool) override { ++acted; delete vc; }
    void selectToolBarAction(int) override { ++acted; }
    void pushOnPanel(UIViewController *vc, bool) override { ++acted; delete vc; }
    void openPanel(UIViewController *vc, bool) override { ++acted; delete vc; }
    void showLogin() override { ++acted; }
    void showWebPage(const QString &) override { ++acted; }
    void openURL(const QString &) override { ++acted; }
    void showCmsPage(const QString &, const QVariant &, qint64) override { ++acted; }
    void keepSilentController(UIViewController *vc) override { ++acted; delete vc; }
    // The continuation is dropped, so an acting link never proceeds past the confirmation request.
    void confirmActingLink(const QString &link, std::function<void()>) override { confirmations << link; }
};
}

// An application delegate with its push helper, as the launch leaves it, in a window that
// holds the alerts; the own scheme and the senders' identifiers come from the settings.
class OpenURLTest : public PushWorld
{
protected:
    // PushWorld sets up first, then come the settings the delegate reads and the payment client.
    // The window becomes the alert home before the delegate is made.
    void SetUp() override
    {
        PushWorld::SetUp();
        env().setSetting(QStringLiteral("app_url_scheme"), QStringLiteral("mallapp"));
        env().setSetting(QStringLiteral("payment_app_identifiers"),
                         QVariantList{QStringLiteral("pay.secure"), QStringLiteral("pay.phone"), QStringLiteral("pay.tablet")});
        env().setSetting(QStringLiteral("chat_app_identifier"), QStringLiteral("chat.app"));
        env().setSetting(QStringLiteral("im_app_identifier"), QStringLiteral("im.app"));
        env().setSetting(QStringLiteral("microblog_app_identifier"), QStringLiteral("blog.app"));
        PXOutsideServices::setPayment(std::make_shared<PXPaymentClient>());
        PXInstantMessagingClient::setShared(nullptr);
        window = pxui::makeWindow();
        PXAlertView::setAlertHomeProvider([w = window.get()]() -> UIView * { return w; });
        app = UIApplication::sharedApplication();
        delegate = std::make_shared<AppDelegate>();
        // Any alert this leaves behind is closed right after, so every test starts with no alert
        // showing.
        delegate->didReceiveRemoteNotification(app, {});  // makes the push helper without the launch
        closeAlert();
    }
    // The alert is closed and the home provider cleared before the window is destroyed, because
    // the provider holds the window's raw pointer.
    void TearDown() override
    {
        closeAlert();
        PXAlertView::setAlertHomeProvider(nullptr);
        delegate.reset();
        window.reset();
        PXOutsideServices::setPayment(nullptr);
        PushWorld::TearDown();
    }
    // Settles pending UI work, then taps the cancel button if the alert has one, else the confirm
    // button, and waits until no alert remains. Without an alert it does nothing beyond settling.
    static void closeAlert()
    {
        pxui::settle();
        if (PXAlertView *alert = PXAlertView::currentAlert()) {
            if (UIView *cancel = pxui::findByText(alert, QStringLiteral("取消")))
                pxui::tap(cancel);
            else if (UIView *ok = pxui::findByText(alert, QStringLiteral("确定")))
                pxui::tap(ok);
            pxui::runUntil([] { return !PXAlertView::currentAlert(); });
        }
    }

    std::unique_ptr<UIWindow> window;
    UIApplication *app = nullptr;
    std::shared_ptr<AppDelegate> delegate;
};

// Links from other applications: decoded, cut at "//", rebuilt with "://", the union id split
// off and reported, routed at once as a push would be (page 1076), without an alert.
TEST_F(OpenURLTest, LinksOfOtherApplicationsAreRebuiltAndRoutedAtOnce)
{
    struct Case {
        const char *url;
        const char *gotoPage;  // nullptr: no payload at all
        const char *routed;    // nullptr: nothing routed
    } cases[] = {
        {"mallapp://product%2F%2Fpid%3D123", "product://pid=123", "product://pid=123"},
        {"mallapp://product%2F%2Fpid%3D123%26unionid%3Dab12", "product://pid=123", "product://pid=123"},
        {"mallapp://product%3A%2F%2Fpid%3D123", "product:://pid=123", "product:://pid=123"},
        {"mallapp://search%2F%2Fkey%3D%E5%85%85%E7%94%B5", "search://key=充电", "search://key=充电"},
        {"mallapp://product%2F%2Fpid%3D1%26unionid%3D", "product://pid=1", "product://pid=1"},
        {"mallapp://product%2F%2Fpid%3D1%2F%2Fextra", "product://pid=1", "product://pid=1"},
        {"mallapp://nolink", "", nullptr},
        {"mallapp://", nullptr, nullptr},
        {"mall", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        // Each case starts with no routed links, an empty held payload and a badge of 3, so a
        // badge of 0 shows the routing path cleared it.
        routed.clear();
        delegate->getPushNotification()->setRemoteNotificationDict({});
        app->setApplicationIconBadgeNumber(3);
        // The call returns true in every case, including those that route nothing.
        EXPECT_TRUE(delegate->openURLString(app, QString::fromUtf8(c.url), kBrowser));
        EXPECT_FALSE(PXAlertView::currentAlert());
        const PXPushPayload held = delegate->getPushNotification()->remoteNotificationDict();
        if (!c.gotoPage) {
            EXPECT_TRUE(held.isEmpty());
        } else {
            EXPECT_EQ(held.value(QStringLiteral("goto_page")).toString(), QString::fromUtf8(c.gotoPage));
            EXPECT_EQ(held.value(QStringLiteral("source")).toString(), kBrowser);
        }
        if (!c.routed) {
            EXPECT_TRUE(routed.isEmpty());
            continue;
        }
        ASSERT_EQ(routed.size(), 1);
        EXPECT_EQ(routed[0].link, QString::fromUtf8(c.routed));
        EXPECT_EQ(routed[0].pageId, 1076);
        EXPECT_EQ(routed[0].origin, QStringLiteral("other_app"));
        EXPECT_EQ(app->applicationIconBadgeNumber(), 0);
    }
    // Only the one non-empty union id was reported, with "app_arouse".
    ASSERT_TRUE(pxRunLoopUntil([&] { return !store()->unionIds().isEmpty(); }));
    EXPECT_EQ(store()->unionIds(), QStringList{QStringLiteral("ab12")});
    EXPECT_EQ(server->requestCount(QStringLiteral("app_arouse")), 1);
}

// Another application may open pages, but adding to the cart or wish list, paying, reporting a
// payment or signing in wait for the shopper: through the real router, an acting link of
// another application only asks for confirmation, while the same link in a push acts.
TEST_F(OpenURLTest, ActingLinksFromOtherApplicationsOnlyAskTheShopper)
{
    // With the link router set empty, links go through PXLinkRouter and its presenter. The
    // presenter is swapped for the recording one and restored at the end.
    PXPushNotification::setLinkRouter({});
    auto presenter = std::make_shared<RecordingPresenter>();
    auto previous = PXLinkRouter::setPresenter(presenter);

    // The five acting links are encoded as another application would send them: cart, wish list,
    // pay centre, pay result and login.
    const char *acting[] = {"pxcart%2F%2Fpid%3D5", "addwish%2F%2Fpid%3D5", "paycenter%2F%2F1001%2C20.00",
                            "pay_result%2F%2Fresult%3D1", "login%2F%2F"};
    for (const char *rest : acting) {
        SCOPED_TRACE(rest);
        presenter->clear();
        EXPECT_TRUE(delegate->openURLString(app, QStringLiteral("mallapp://") + QString::fromUtf8(rest), kBrowser));
        EXPECT_EQ(presenter->confirmations.size(), 1);
        EXPECT_EQ(presenter->acted, 0) << "nothing acts before the shopper agrees";
    }

    presenter->clear();
    // The same kind of login link, held as a push payload and opened through gotoNotification,
    // reaches the presenter once without a confirmation.
    delegate->getPushNotification()->setRemoteNotificationDict({{QStringLiteral("goto_page"), QStringLiteral("login://")}});
    delegate->gotoNotification();
    EXPECT_TRUE(presenter->confirmations.isEmpty()) << "a push of the mall is trusted";
    EXPECT_EQ(presenter->acted, 1);

    PXLinkRouter::setPresenter(previous);
}

TEST_F(OpenURLTest, SendersOfSignInAndPaymentResultsGetTheirOwnPaths)
{
    QStringList wechat, weibo;
    QObject owner;
    NSNotificationCenter::defaultCenter()->addObserver(&owner, QStringLiteral("loingWithWeChat"), [&](const NSNotification &n) {
        wechat << n.objectValue().toString();
    });
    NSNotificationCenter::defaultCenter()->addObserver(&owner, QStringLiteral("loingWithWeibo"), [&](const NSNotification &n) {
        weibo << n.objectValue().toString();
    });

    // An empty sender makes the call return true, but nothing is routed and no client receives the
    // address.
    EXPECT_TRUE(delegate->openURLString(app, QStringLiteral("mallapp://product%2F%2Fpid%3D1"), QString()))
        << "no sender: nothing";
    EXPECT_TRUE(delegate->openURLString(app, QStringLiteral("mallapp://safepay/?result=ok"), QStringLiteral("pay.tablet")));
    // A payment sender with a host other than safepay is not passed to the payment client, so the
    // count below stays at two.
    EXPECT_TRUE(delegate->openURLString(app, QStringLiteral("mallapp://platformapi/x"), QStringLiteral("pay.secure")));
    // The chat sender's address is posted under "loingWithWeChat" with the address text as the
    // object, as is the microblog sender's under "loingWithWeibo".
    EXPECT_TRUE(delegate->openURLString(app, QStringLiteral("mallapp://oauth?code=1"), QStringLiteral("chat.app")));
    EXPECT_FALSE(delegate->openURLString(app, QStringLiteral("mallapp://qzapp/x"), QStringLiteral("im.app")))
        << "the instant-messaging library's answer";
    EXPECT_TRUE(delegate->openURLString(app, QStringLiteral("mallapp://response?id=2"), QStringLiteral("blog.app")));

    EXPECT_TRUE(routed.isEmpty());
    const QList<QUrl> paid = PXOutsideServices::payment()->handledURLs();
    ASSERT_EQ(paid.size(), 2) << "a safepay address as payment, then as authorisation result; other hosts ignored";
    EXPECT_EQ(paid[0].host(), QStringLiteral("safepay"));
    EXPECT_EQ(wechat, QStringList{QStringLiteral("mallapp://oauth?code=1")});
    EXPECT_EQ(weibo, QStringList{QStringLiteral("mallapp://response?id=2")});
    EXPECT_EQ(PXInstantMessagingClient::shared()->handledURLs().size(), 1);
}

// The payment client's result notification becomes a pay result for the router (no pay centre
// is open in a panel here).
TEST_F(OpenURLTest, PaymentResultNotificationRoutesThePayResult)
{
    // After this call, a posted payment result is turned into a pay_result link. A resultStatus of
    // 9000, given as text or as a number, gives result=1; any other value, or none, gives
    // result=0.
    delegate->observePaymentResult();
    struct Case {
        QVariantMap result;
        const char *routed;
    } cases[] = {
        {{{QStringLiteral("resultStatus"), QStringLiteral("9000")}}, "pay_result://result=1"},
        {{{QStringLiteral("resultStatus"), 9000}}, "pay_result://result=1"},
        {{{QStringLiteral("resultStatus"), QStringLiteral("6001")}}, "pay_result://result=0"},
        {{}, "pay_result://result=0"},
    };
    for (const Case &c : cases) {
        routed.clear();
        // The notification is delivered during the post, so the routed link is checked right after
        // without running the run loop.
        NSNotificationCenter::defaultCenter()->postNotificationName(QStringLiteral("AliPaySDKResultCallback"), nullptr,
                                                                    c.result);
        ASSERT_EQ(routed.size(), 1);
        EXPECT_EQ(routed[0].link, QString::fromUtf8(c.routed));
    }
}

// A push handed in as JSON text (the command line's --push) takes the received-push path: the
// two-button alert, and the link routed with page 1076 on "去看看".
TEST_F(OpenURLTest, InjectedPushTakesTheReceivedPushPath)
{
    // The injected payload shows the two-button alert, and nothing is routed until its button is
    // tapped.
    delegate->didReceiveRemoteNotification(
        app, PXPushNotification::payloadFromJson(R"({"aps":{"alert":"看看新品"},"goto_page":"product://pid=5"})"));
    ASSERT_TRUE(PXAlertView::currentAlert());
    EXPECT_TRUE(routed.isEmpty());
    UIView *go = pxui::findByText(PXAlertView::currentAlert(), QStringLiteral("去看看"));
    ASSERT_TRUE(go);
    // Pending UI work is settled first so the tap lands on the finished alert.
    pxui::settle();
    pxui::tap(go);
    ASSERT_TRUE(pxui::runUntil([&] { return routed.size() == 1; }));
    EXPECT_EQ(routed[0].link, QStringLiteral("product://pid=5"));
    EXPECT_EQ(routed[0].pageId, 1076);
}
