// Sign-in through the outside services on the sign-in screen: the area's layout, and the routes
// against the local mall's stand-ins (the payment service's authorization page, the microblog's
// web authorization, the chat service's token chain), each signing in only with the proof the
// service issued.

#include "AnsweringInstantMessaging.h"
#include "ShareTestSupport.h"

#include "Classes/Login/LoginModelView.h"
#include "Classes/Login/PXLoginVC.h"
#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/PXUIUtils.h"
#include "Common/PXShareCenter/PXOAuth2VC.h"
#include "MallAccountActions.h"
#include "PXEngine/wechat_sdk/WeixinService.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/PXDigest.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/services/PXCashierPanel.h"
#include "platform/services/PXOutsideServices.h"
#include "platform/uikit/PXDropDownNotificationView.h"
#include "platform/uikit/UIStatusBar.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "shell/PXShellFixture.h"
#include "support/PXClosedPort.h"

namespace {

// The chat and microblog libraries as they would answer when their applications hand back an
// address: one authorisation response, and the microblog's profile.
class AnsweringChat : public PXChatClient
{
public:
    bool handleOpenURL(const QUrl &url, AuthResponseHandler delegate) override
    {
        PXChatClient::handleOpenURL(url, nullptr);
        if (delegate)
            delegate(response);
        return true;
    }
    AuthResponse response;
};

class AnsweringMicroblog : public PXMicroblogClient
{
public:
    bool handleOpenURL(const QUrl &url, AuthResponseHandler delegate) override
    {
        PXMicroblogClient::handleOpenURL(url, nullptr);
        if (delegate)
            delegate(response);
        return true;
    }
    void requestUserProfile(const QString &, const QString &, ProfileHandler done) override { done(profile); }
    AuthResponse response;
    QVariantMap profile;
};

class OutsideSignInTest : public ShareTest
{
protected:
    void SetUp() override
    {
        ShareTest::SetUp();
        server->setSettingsFile(env().settingsFile());
        env().setSetting(QStringLiteral("app_url_scheme"), QStringLiteral("vantrelipad"));
        defaults()->setObject(server->baseUrl() + QStringLiteral("/"), QStringLiteral("HTTS_PREFIX"));
        PXUserInfo::sharedUserInfo()->clearUserInfo();
        shell = std::make_unique<PXShellFixture>();
    }
    void TearDown() override
    {
        pxui::settle();
        shell.reset();
        PXOutsideServices::resetAll();
        PXInstantMessagingClient::setShared(nullptr);
        PXUserInfo::sharedUserInfo()->clearUserInfo();
        ShareTest::TearDown();
    }
    // The sign-in card over the root screen; its screen.
    PXLoginVC *openSignIn()
    {
        PXUIUtils::showloginViewControllerSusscess([this] { succeeded = true; }, [] {});
        pxui::settle();
        const auto cards = pxui::findAll<LoginModelView>(shell->main->view());
        return cards.isEmpty() ? nullptr : qobject_cast<PXLoginVC *>(cards.first()->nav()->viewControllers().first());
    }
    bool signedIn() const { return PXUIUtils::isLogin() && PXUserInfo::sharedUserInfo()->loginType() == QLatin1String("1"); }
    // Follows the "授权" link (or the one of id `link`) of a page in `web` as the shopper would.
    bool follow(UIWebView *web, const QString &snapshot = QString(), const QString &link = QStringLiteral("authorize"))
    {
        if (!web || !pxui::runUntil([&] { return web->pageTitle() == QStringLiteral("授权") && !web->isLoading(); }, 15000))
            return false;
        if (!snapshot.isEmpty()) {
            pxui::runFor(800);   // the page's first paint
            pxui::saveSnapshot(shell->window.get(), snapshot);
        }
        web->evaluateJavaScript(QStringLiteral("document.getElementById('%1').click()").arg(link), nullptr);
        return true;
    }

    std::unique_ptr<PXShellFixture> shell;
    bool succeeded = false;
};

TEST_F(OutsideSignInTest, SlotsFollowTheInstalledApplications)
{
    struct Case {
        bool qq, wechat, api;
        int count, width;
        double x[4];
        bool wechatHidden;
    };
    const Case cases[] = {
        {false, false, false, 2, 180, {75, 75, 255, 435}, true},
        {true, false, false, 3, 120, {45, 165, 285, 405}, true},
        {false, true, true, 3, 120, {45, 45, 165, 285}, false},
        {false, true, false, 3, 120, {45, 45, 165, 285}, true},
        {true, true, true, 4, 90, {30, 120, 210, 300}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.qq << c.wechat << c.api);
        const PXLoginVC::ThirdLoginSlots layout = PXLoginVC::thirdLoginSlots(c.qq, c.wechat, c.api);
        EXPECT_EQ(layout.count, c.count);
        EXPECT_EQ(layout.width, c.width);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(layout.x[k], c.x[k]) << k;
        EXPECT_EQ(layout.wechatHidden, c.wechatHidden);
    }
    // On this desktop: two layout, the payment button over the QQ one, WeChat hidden.
    PXLoginVC *vc = openSignIn();
    ASSERT_TRUE(vc);
    EXPECT_EQ(vc->thirdLoginButton(1)->frame(), QRectF(75, 57, 54, 54));
    EXPECT_EQ(vc->thirdLoginButton(2)->frame(), QRectF(255, 57, 54, 54));
    EXPECT_TRUE(vc->thirdLoginButton(3)->isHidden());
    EXPECT_TRUE(pxui::findByText(vc->view(), QStringLiteral("第三方帐号登录")));
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("login_outside_services"));
    // QQ: its application is not here, the library answers "not signed in".
    vc->QQLogin();
    EXPECT_TRUE(pxui::runUntil([&] { return pxui::findByText(vc->view(), QStringLiteral("登录失败")); }));
}

TEST_F(OutsideSignInTest, PaymentServiceRouteSignsInThroughItsAuthorizationPage)
{
    PXLoginVC *vc = openSignIn();
    ASSERT_TRUE(vc);
    pxui::tap(vc->thirdLoginButton(1));   // the payment button, over the QQ one
    // The cashier panel comes with a page of the browser engine: slow on a loaded machine.
    ASSERT_TRUE(pxui::runUntil([] { return PXOutsideServices::payment()->cashierPanel() != nullptr; }, 20000));
    auto *panel = qobject_cast<PXCashierPanel *>(PXOutsideServices::payment()->cashierPanel());
    ASSERT_TRUE(panel);
    ASSERT_TRUE(follow(panel->webView(), QStringLiteral("login_alipay_authorization")));
    ASSERT_TRUE(pxui::runUntil([&] { return succeeded; }, 10000));
    EXPECT_TRUE(signedIn());
    EXPECT_EQ(PXUserInfo::sharedUserInfo()->custId(), QString::fromLatin1(kOutsideCustId));
    EXPECT_EQ(PXUserInfo::sharedUserInfo()->nickName(), QString::fromLatin1(MallOutsideStore::kAlipayUserId));
    const auto sent = server->lastRequest(QStringLiteral("login_third"));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->param(QStringLiteral("third_name")), QStringLiteral("alipay"));
    EXPECT_EQ(sent->param(QStringLiteral("third_session")),
              PXDigest::md5Hex(QByteArray(MallOutsideStore::kAlipayUserId) + ",dummy-third_login_salt"));
    // The day's first sign-in drops its task message down; a tap takes it away at once (it
    // would stay 5 s).
    QPointer<PXDropDownNotificationView> banner = PXDropDownNotificationView::current();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->title(), QStringLiteral("朗阅网"));
    pxui::settle();   // down: a view takes no touches while it slides
    ASSERT_TRUE(banner && banner->frame().y() == UIStatusBar::kHeight);   // down, under the status bar
    ASSERT_TRUE(pxui::tap(banner));
    EXPECT_TRUE(pxui::runUntil([&] { return !banner; }, 1500));
    EXPECT_EQ(PXDropDownNotificationView::current(), nullptr);
}

TEST_F(OutsideSignInTest, MicroblogRouteSignsInThroughTheWebAuthorization)
{
    PXLoginVC *vc = openSignIn();
    ASSERT_TRUE(vc);
    vc->sinaLogin();
    auto *auth = qobject_cast<PXOAuth2VC *>(vc->navigationController()->topViewController());
    ASSERT_TRUE(auth);
    EXPECT_EQ(auth->viewType(), PXOAuthViewTypeSignIn);
    ASSERT_TRUE(follow(auth->webView()));
    ASSERT_TRUE(pxui::runUntil([&] { return succeeded; }, 10000));
    EXPECT_TRUE(signedIn());
    EXPECT_EQ(server->lastRequest(QStringLiteral("login_third"))->param(QStringLiteral("cust_third_id")),
              QString::fromLatin1(MallOutsideStore::kSinaUid));
    // The web page hands on the account alone: no name or picture comes with it.
    EXPECT_EQ(PXUserInfo::sharedUserInfo()->nickName(), QString());
    EXPECT_EQ(PXUserInfo::sharedUserInfo()->thirdFaceURLString(), QString());
}

// The mall refuses the account the web authorization page handed on: its message shows over the
// authorization page, which the shopper is looking at, and nobody is signed in. The page starts
// over with a new state, so it works as on a first opening: "取消" brings it back once more, and
// "授权" asks the mall again and signs the shopper in.
TEST_F(OutsideSignInTest, ARefusedWebSignInIsToldOverTheAuthorizationPageWhichStartsOver)
{
    PXLoginVC *vc = openSignIn();
    ASSERT_TRUE(vc);
    ASSERT_TRUE(pxui::tap(vc->thirdLoginButton(2)));   // Sina Weibo
    auto *auth = qobject_cast<PXOAuth2VC *>(vc->navigationController()->topViewController());
    ASSERT_TRUE(auth);
    const QString login = QStringLiteral("login_third");
    // A new state, and the page it asked for in with its overlay gone.
    const auto startedOver = [&](const QString &before) {
        return pxui::runUntil([&] {
            return !auth->state().isEmpty() && auth->state() != before && !auth->webView()->isLoading()
                && PXLoadingView::overlayOf(auth->webView()) == nullptr;
        }, 15000);
    };
    const QString refused = QStringLiteral("该微博帐号暂不能登录");
    server->armFault(MallFault::error(login, 1, refused));
    const QString first = auth->state();
    ASSERT_TRUE(follow(auth->webView()));
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(login) == 1; }, 10000));
    EXPECT_TRUE(pxui::runUntil([&] { return pxui::findByText(shell->window.get(), refused) != nullptr; }, 5000));
    EXPECT_TRUE(pxui::findByText(auth->view(), refused));
    EXPECT_EQ(vc->navigationController()->topViewController(), auth);
    EXPECT_FALSE(PXUIUtils::isLogin());
    EXPECT_FALSE(succeeded);
    ASSERT_TRUE(startedOver(first));
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("login_microblog_refused"));

    const QString second = auth->state();
    ASSERT_TRUE(follow(auth->webView(), QString(), QStringLiteral("cancel")));
    ASSERT_TRUE(startedOver(second));
    EXPECT_EQ(server->requestCount(login), 1);
    EXPECT_EQ(vc->navigationController()->topViewController(), auth);

    ASSERT_TRUE(follow(auth->webView()));
    ASSERT_TRUE(pxui::runUntil([&] { return succeeded; }, 10000));
    EXPECT_EQ(server->requestCount(login), 2);
    EXPECT_TRUE(signedIn());
}

TEST_F(OutsideSignInTest, AnIdWithoutItsProofSignsNobodyIn)
{
    PXLoginVC *vc = openSignIn();
    ASSERT_TRUE(vc);
    for (const QString &proof : {QString(), QStringLiteral("SI.forged")}) {
        NSNotificationCenter::defaultCenter()->postNotificationName(
            QString::fromLatin1(PXOAuth2VC::kThirdLoginNotification), nullptr,
            {{QStringLiteral("third_name"), QStringLiteral("sina")},
             {QStringLiteral("openId"), QString::fromLatin1(MallOutsideStore::kSinaUid)},
             {QStringLiteral("access_token"), proof}});
        ASSERT_TRUE(pxui::runUntil([&] { return pxui::findByText(vc->view(), QStringLiteral("第三方帐号验证失败")); }));
        pxui::runFor(3000);
    }
    EXPECT_FALSE(PXUIUtils::isLogin());
    EXPECT_FALSE(succeeded);
}

TEST_F(OutsideSignInTest, ChatChainWithAndWithoutRefresh)
{
    for (bool refresh : {false, true}) {
        SCOPED_TRACE(refresh ? "refresh" : "plain");
        PXUserInfo::sharedUserInfo()->clearUserInfo();
        succeeded = false;
        PXLoginVC *vc = openSignIn();
        ASSERT_TRUE(vc);
        if (refresh) {
            MallFault fault = MallFault::of(MallFault::Kind::Custom);
            fault.pathPrefix = QStringLiteral("/outside/wechat/sns/auth");
            fault.custom.body = R"({"errcode":42001,"errmsg":"access_token expired"})";
            server->armFault(fault);
        }
        server->clearRequests();
        // A refused authorisation or another state starts nothing.
        vc->onWechatAuthResponse(0, QStringLiteral("other"), outside()->issueWechatCode());
        vc->onWechatAuthResponse(0, QStringLiteral("pelora_weixin_login"), outside()->issueWechatCode());
        ASSERT_TRUE(pxui::runUntil([&] { return succeeded; }, 10000));
        const auto sent = server->lastRequest(QStringLiteral("login_third"));
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->param(QStringLiteral("third_name")), QStringLiteral("weixin"));
        // The digest over the union id; the open id rides apart.
        EXPECT_EQ(sent->param(QStringLiteral("cust_third_id")), QString::fromLatin1(MallOutsideStore::kWechatUnionid));
        EXPECT_EQ(sent->param(QStringLiteral("third_session")),
                  PXDigest::md5Hex(QByteArray(MallOutsideStore::kWechatUnionid) + ",dummy-third_login_salt"));
        EXPECT_EQ(sent->param(QStringLiteral("wx_open_id")), QString::fromLatin1(MallOutsideStore::kWechatOpenid));
        int refreshes = 0;
        for (const MallRequest &r : server->requests()) {
            if (r.path.endsWith(QLatin1String("/sns/oauth2/refresh_token"))) {
                ++refreshes;
                EXPECT_EQ(r.param(QStringLiteral("appid")), QStringLiteral("dummy-wechat_login_app_id"));
            }
        }
        EXPECT_EQ(refreshes, refresh ? 1 : 0);
        EXPECT_TRUE(signedIn());
        pxui::settle();
    }
}

// The chat and microblog applications answer through the open-URL callback's notifications;
// the sign-in screen hands the address to their libraries and signs in with what they answer.
TEST_F(OutsideSignInTest, ChatAndMicroblogApplicationsAnswerThroughTheOpenedAddress)
{
    auto chat = std::make_shared<AnsweringChat>();
    auto microblog = std::make_shared<AnsweringMicroblog>();
    PXOutsideServices::setChat(chat);
    PXOutsideServices::setMicroblog(microblog);
    chat->response = {0, QStringLiteral("pelora_weixin_login"), outside()->issueWechatCode()};
    microblog->response = {0, QString::fromLatin1(MallOutsideStore::kSinaUid),
                           outside()->exchange(QStringLiteral("sina"), code(QStringLiteral("sina")), PXWeiBoEngine::redirectUri())};
    microblog->profile = {{QStringLiteral("screenName"), QStringLiteral("微博里的小鹿")},
                          {QStringLiteral("avatarLargeUrl"), QStringLiteral("https://img.example/large.jpg")},
                          {QStringLiteral("profileImageUrl"), QStringLiteral("https://img.example/small.jpg")}};
    struct Case {
        const char *notification;
        const char *thirdName;
        QString nickName;
    };
    const Case cases[] = {
        {"loingWithWeChat", "weixin", QString()},
        {"loingWithWeibo", "sina", QStringLiteral("微博里的小鹿")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.notification);
        PXUserInfo::sharedUserInfo()->clearUserInfo();
        succeeded = false;
        PXLoginVC *vc = openSignIn();
        ASSERT_TRUE(vc);
        const QString url = QStringLiteral("mallapp://oauth?code=x");
        NSNotificationCenter::defaultCenter()->postNotificationName(
            QString::fromLatin1(c.notification), nullptr, {{QString::fromLatin1(NSNotification::kValueObjectKey), url}});
        ASSERT_TRUE(pxui::runUntil([&] { return succeeded; }, 10000));
        EXPECT_TRUE(signedIn());
        EXPECT_EQ(server->lastRequest(QStringLiteral("login_third"))->param(QStringLiteral("third_name")),
                  QString::fromLatin1(c.thirdName));
        if (!c.nickName.isNull()) {
            EXPECT_EQ(PXUserInfo::sharedUserInfo()->nickName(), c.nickName);
        }
        pxui::settle();
    }
    EXPECT_EQ(chat->handledURLs(), QList<QUrl>{QUrl(QStringLiteral("mallapp://oauth?code=x"))});
    EXPECT_EQ(microblog->handledURLs().size(), 1);

    // A refused microblog authorisation says so and sends nothing.
    PXUserInfo::sharedUserInfo()->clearUserInfo();
    PXLoginVC *vc = openSignIn();
    ASSERT_TRUE(vc);
    server->clearRequests();
    microblog->response.statusCode = -1;
    NSNotificationCenter::defaultCenter()->postNotificationName(
        QStringLiteral("loingWithWeibo"), nullptr,
        {{QString::fromLatin1(NSNotification::kValueObjectKey), QStringLiteral("mallapp://response?id=2")}});
    EXPECT_TRUE(pxui::runUntil([&] { return pxui::findByText(vc->view(), QStringLiteral("登陆失败")); }));
    pxui::runFor(300);
    EXPECT_EQ(server->requestCount(QStringLiteral("login_third")), 0);
}

TEST_F(OutsideSignInTest, ANewChatExchangeReplacesTheRunningOne)
{
    QObject owner;
    int delivered = 0;
    QVariantMap last;
    WeixinService service(&owner, [&](const QVariantMap &profile, bool) {
        ++delivered;
        last = profile;
    });
    MallFault hold = MallFault::delay(MallFault::kHeld);
    hold.pathPrefix = QStringLiteral("/outside/wechat/sns/oauth2/access_token");
    server->armFault(hold);
    const auto exchanges = [&] {
        int n = 0;
        for (const MallRequest &r : server->requests())
            n += r.path == hold.pathPrefix ? 1 : 0;
        return n;
    };
    service.wechatOAuthWithAppId(QStringLiteral("app"), QStringLiteral("secret"), outside()->issueWechatCode());
    ASSERT_TRUE(pxui::runUntil([&] { return exchanges() == 1; }));
    service.wechatOAuthWithAppId(QStringLiteral("app"), QStringLiteral("secret"), outside()->issueWechatCode());
    ASSERT_TRUE(pxui::runUntil([&] { return delivered == 1; }, 8000));
    // The first exchange's answer comes late and delivers nothing.
    server->releaseHeldAnswers();
    pxui::runFor(1000);
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(last.value(QStringLiteral("openId")).toString(), QString::fromLatin1(MallOutsideStore::kWechatOpenid));
}

}  // namespace

// The QQ route's profile answer: its nickname and picture go with the open id to the mall, the
// open id's digest as the session and the authorisation's access token as the proof (which the
// local mall, having no QQ stand-in, refuses).
TEST_F(OutsideSignInTest, QQProfileAnswerGoesToTheMallWithTheOpenId)
{
    auto qq = std::make_shared<AnsweringInstantMessaging>();
    qq->message = QStringLiteral(R"({"ret":0,"nickname":"企鹅小鹿","figureurl_qq_1":"https://qq.example/40",)"
                                 R"("figureurl_qq_2":"https://qq.example/100"})");
    PXInstantMessagingClient::setShared(qq);
    PXLoginVC *vc = openSignIn();
    ASSERT_TRUE(vc);
    vc->QQLogin();
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("login_third")) == 1; }, 8000));
    const auto sent = server->lastRequest(QStringLiteral("login_third"));
    EXPECT_EQ(sent->param(QStringLiteral("third_name")), QStringLiteral("qq"));
    EXPECT_EQ(sent->param(QStringLiteral("cust_third_id")), QStringLiteral("QQ-OPEN-7"));
    EXPECT_EQ(sent->param(QStringLiteral("third_session")), PXDigest::md5Hex(QByteArray("QQ-OPEN-7,dummy-third_login_salt")));
    EXPECT_EQ(sent->param(QStringLiteral("third_token")), QStringLiteral("qq-access-7"));
    EXPECT_EQ(vc->thidLoginInfo().value(QStringLiteral("nickname")).toString(), QStringLiteral("企鹅小鹿"));
    EXPECT_EQ(vc->thidLoginInfo().value(QStringLiteral("headimgurl")).toString(), QStringLiteral("https://qq.example/100"));
    EXPECT_TRUE(pxui::runUntil([&] { return pxui::findByText(vc->view(), QStringLiteral("第三方帐号验证失败")); }));
    EXPECT_FALSE(PXUIUtils::isLogin());
}

// Without the microblog's stand-in (the shipped hosts, unreachable here; a closed local port
// plays them): the microblog button's authorization page fails, the loading overlay ends instead
// of turning for good, the page stays as the web view leaves it, and the back button leads back
// to the sign-in screen.
TEST_F(OutsideSignInTest, MicroblogSignInOnAnUnreachableHostEndsTheOverlay)
{
    const PXClosedPort port;
    const quint16 closed = port.port();
    ASSERT_NE(closed, 0);
    env().setSetting(QStringLiteral("sina_weibo_api_host"), port.origin() + QStringLiteral("/outside/sina"));
    PXLoginVC *vc = openSignIn();
    ASSERT_TRUE(vc);
    ASSERT_TRUE(pxui::tap(vc->thirdLoginButton(2)));
    auto *auth = qobject_cast<PXOAuth2VC *>(vc->navigationController()->topViewController());
    ASSERT_TRUE(auth);
    ASSERT_TRUE(pxui::runUntil([&] { return auth->isViewLoaded() && auth->webView(); }));
    ASSERT_TRUE(pxui::runUntil([&] {
        return !auth->webView()->isLoading() && PXLoadingView::overlayOf(auth->webView()) == nullptr;
    }, 20000));
    pxui::settle();
    EXPECT_EQ(auth->webView()->request().URL().port(), closed);
    EXPECT_EQ(PXLoadingView::overlayOf(auth->webView()), nullptr);
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("login_microblog_unreachable"));
    UIView *back = oauthBackButton(auth);
    ASSERT_TRUE(back);
    ASSERT_TRUE(pxui::tap(back));
    EXPECT_TRUE(pxui::runUntil([&] { return vc->navigationController()->topViewController() == vc; }));
    EXPECT_FALSE(PXUIUtils::isLogin());
}
