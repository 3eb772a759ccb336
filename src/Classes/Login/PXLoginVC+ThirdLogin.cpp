// The sign-in screen's outside services: the area with its 2, 3 or 4 buttons, the four routes
// (QQ, the payment service, Sina Weibo, WeChat) and the common step that signs the shopper in at
// the mall with what a route learned ("Get_ThirdLogin_Token").
//
// Apps of other vendors are never installed here: the QQ route ends in "登录失败" (its library
// cannot authorise; a library that can answers the profile, which signs in), WeChat stays
// hidden, Sina Weibo authorises in the web authorization screen and the payment service in its
// authorization page (a mall page in the payment client's panel). The mall signs in an outside
// id only with the proof the service issued for it (access token or authorisation code), which
// each route hands on as "access_token".

#include "Classes/Login/PXLoginVC.h"

#include "AppDelegate/AppDelegate.h"
#include "Classes/Login/PXUserInfo.h"
#include "Classes/Login/sdkCall.h"
#include "Classes/Main/PXUIUtils.h"
#include "Common/PXShareCenter/PXOAuth2VC.h"
#include "Common/PushNotification/PXPushNotification.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "Classes/Cart/NewCart/Common/PXCheckOutService.h"
#include "PXEngine/OldService/PXUserService/PXAlipayToken.h"
#include "PXEngine/OldService/PXUserService/PXUserLogin.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "PXEngine/wechat_sdk/WeixinService.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/PXDigest.h"
#include "platform/foundation/PXJson.h"
#include "platform/foundation/PXSettings.h"
#include "platform/services/PXOutsideServices.h"
#include "platform/uikit/PXDropDownNotificationView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"

namespace {

constexpr double kThirdLoginButtonSize = 54;
constexpr double kThirdLoginButtonTop = 57;
constexpr int kThirdLoginAreaWidth = 360;
// Added to each slot's left offset; with the 360-wide area it decides where the buttons land (see
// thirdLoginSlots).
constexpr int kThirdLoginAreaInset = 12;
constexpr double kThirdLoginToastSeconds = 2.5;
const QString kThirdLoginNotification = QString::fromLatin1(PXOAuth2VC::kThirdLoginNotification);
// Sent with the WeChat request and required on its answer; an answer with any other state is
// ignored.
const QString kThirdLoginWechatState = QStringLiteral("pelora_weixin_login");
const QStringList kThirdLoginQQPermissions{QStringLiteral("get_user_info"), QStringLiteral("get_simple_userinfo")};
// Image names in button order. Index 3, the WeChat button, is the one refreshThirdLoginView may
// hide, and the actions in initThirdLoginView follow the same order.
const char *const kThirdLoginPictures[4] = {"qq_login", "alipay_login", "sina_login", "wechat_login"};

// Reads a configured text by key; the salt, the app id and secret, and the URL scheme come from
// here.
QString thirdLoginSetting(const char *key)
{
    return PXSettings::text(QString::fromLatin1(key));
}

}  // namespace

// ---- the area ----

PXLoginVC::ThirdLoginSlots PXLoginVC::thirdLoginSlots(bool qqInstalled, bool wechatInstalled, bool wechatSupportsApi)
{
    ThirdLoginSlots layout;
    // Only the installed QQ and WeChat apps change the count; the payment and microblog buttons
    // always count. With both apps the slots are 360/4 = 90 wide, left is (90-54)/2+12 = 30, and x
    // is 30, 120, 210, 300. With neither they are 360/2 = 180 wide, left is 75, and x is 75, 75,
    // 255, 435: the payment button lies on the QQ one, and the hidden WeChat button lies past the
    // area.
    layout.count = 4 - (qqInstalled ? 0 : 1) - (wechatInstalled ? 0 : 1);
    layout.width = kThirdLoginAreaWidth / layout.count;
    layout.left = (layout.width - int(kThirdLoginButtonSize)) / 2 + kThirdLoginAreaInset;
    // With QQ the payment button takes slot 1; without it, slot 0, which moves every later button
    // one slot left.
    const int first = qqInstalled ? 1 : 0;
    layout.x[0] = layout.left;   // the QQ button never moves; without QQ the payment button covers it
    for (int k = 1; k < 4; ++k)
        layout.x[k] = (first + k - 1) * layout.width + layout.left;
    // Hidden unless the app is installed and supports the API; an installed app without API
    // support still takes a slot.
    layout.wechatHidden = !(wechatInstalled && wechatSupportsApi);
    return layout;
}

QString PXLoginVC::thirdSession(const QString &serviceId)
{
    // MD5 hex of "<id>,<salt>", sent to the mall with the id; for WeChat the id is the unionid
    // (see getThirdLoginToken).
    return PXDigest::md5Hex((serviceId + QLatin1Char(',') + thirdLoginSetting("third_login_salt")).toUtf8());
}

void PXLoginVC::initThirdLoginView()
{
    auto *label = new UILabel(QRectF(55, 0, 274, 22));
    label->setText(QStringLiteral("第三方帐号登录"));
    label->setFont(UIFont::systemFontOfSize(14));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setTextColor(QColor(150, 150, 150));
    label->setBackgroundColor(Qt::transparent);
    thirdloginView_->addSubview(label);
    // Each action is copied into its own button's target, so each button calls its own route.
    const std::function<void()> actions[4] = {[this] { QQLogin(); }, [this] { alipayLogin(); }, [this] { sinaLogin(); },
                                              [this] { wechatLogin(); }};
    for (int k = 0; k < 4; ++k) {
        UIButton *button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setImage(UIImage::imageNamed(QString::fromLatin1(kThirdLoginPictures[k])));
        const std::function<void()> action = actions[k];
        button->addTarget(this, [action](UIControl *, UIEvent *) { action(); }, UIControlEventTouchUpInside);
        thirdloginView_->addSubview(button);
        thirdButtons_[k] = button;
    }
    // The buttons are made without a frame; this call places them and hides WeChat when needed.
    refreshThirdLoginView();
}

void PXLoginVC::refreshThirdLoginView()
{
    // Returns while the buttons are not yet made, so a "refreshThirdLoginView" notice that arrives
    // before initThirdLoginView does nothing.
    if (!thirdButtons_[0])
        return;
    PXChatClient *chat = PXOutsideServices::chat();
    const ThirdLoginSlots layout = thirdLoginSlots(sdkCall::getinstance()->oauth()->isAppInstalled(),
                                                  chat && chat->isAppInstalled(), chat && chat->isAppSupportedApi());
    for (int k = 0; k < 4; ++k)
        thirdButtons_[k]->setFrame(QRectF(layout.x[k], kThirdLoginButtonTop, kThirdLoginButtonSize, kThirdLoginButtonSize));
    thirdButtons_[3]->setHidden(layout.wechatHidden);
}

void PXLoginVC::observeThirdLogin()
{
    NSNotificationCenter *center = NSNotificationCenter::defaultCenter();
    // Every route ends by posting kThirdLoginNotification with its payload; this observer turns
    // that payload into the mall sign-in.
    center->addObserver(this, kThirdLoginNotification,
                        [this](const NSNotification &n) { getThirdLoginToken(n.userInfo()); });
    sdkCall *sdk = sdkCall::getinstance();
    // The QQ results are taken only when the sdkCall instance sends them.
    center->addObserver(this, QString::fromLatin1(sdkCall::kLoginSuccessed),
                        [this](const NSNotification &) { loginSuccessedCallback(); }, sdk);
    center->addObserver(this, QString::fromLatin1(sdkCall::kLoginFailed),
                        [this](const NSNotification &) { loginFailedCallback(); }, sdk);
    center->addObserver(this, QStringLiteral("refreshThirdLoginView"),
                        [this](const NSNotification &) { refreshThirdLoginView(); });
    // The chat and microblog applications answer through the open-URL callback, which posts
    // the address; their libraries read it and answer this screen.
    center->addObserver(this, QStringLiteral("loingWithWeChat"),
                        [this](const NSNotification &n) { handleWechatURL(QUrl(n.objectValue().toString())); });
    center->addObserver(this, QStringLiteral("loingWithWeibo"),
                        [this](const NSNotification &n) { handleWeiboURL(QUrl(n.objectValue().toString())); });
}

void PXLoginVC::releaseThirdLoginServices()
{
    // The WeChat service is not released here; it is parented to this screen and goes with it.
    for (auto *slot : {&thirdLoginService_, &alipayCreatePrivateService_, &alipayService_}) {
        if (*slot)
            (*slot)->releaseService();
    }
}

void PXLoginVC::showThirdLoginFailure(const QString &text)
{
    // A screen pushed in the card (the web authorization page) takes this one out of the window:
    // the failure goes over the screen the shopper sees.
    UINavigationController *nav = navigationController();
    UIViewController *top = nav ? nav->topViewController() : nullptr;
    PXPadToast::showToastFromView(top ? top->view() : view(), PXToastTypeFail, text, kThirdLoginToastSeconds);
}

// ---- QQ ----

void PXLoginVC::QQLogin()
{
    // The answer comes back as sdkCall's success or failure notification, handled by
    // loginSuccessedCallback or loginFailedCallback.
    sdkCall::getinstance()->authorize(kThirdLoginQQPermissions);
}

void PXLoginVC::loginFailedCallback()
{
    showThirdLoginFailure(QStringLiteral("登录失败"));
}

void PXLoginVC::loginSuccessedCallback()
{
    // The guard stops a profile answer that arrives after this screen is gone from reaching it.
    // getUserInfo returning false means no request was made, and sdkCall then shows its message.
    QPointer<PXLoginVC> self(this);
    const bool asked = sdkCall::getinstance()->oauth()->getUserInfo([self](const QString &message) {
        if (self)
            self->qqProfileDidLoad(message);
    });
    if (!asked)
        sdkCall::showInvalidTokenOrOpenIDMessage();
}

void PXLoginVC::qqProfileDidLoad(const QString &message)
{
    const PXJson profile = PXJson::parse(message.toUtf8());
    PXInstantMessagingClient *client = sdkCall::getinstance()->oauth();
    // Posts the same payload shape as the other routes: openId and access token from the client,
    // and the nickname and the "figureurl_qq_2" picture from the profile.
    NSNotificationCenter::defaultCenter()->postNotificationName(
        kThirdLoginNotification, nullptr,
        {{QStringLiteral("third_name"), QStringLiteral("qq")},
         {QStringLiteral("openId"), client->openId()},
         {QStringLiteral("nickname"), profile[QStringLiteral("nickname")].stringValue()},
         {QStringLiteral("headimgurl"), profile[QStringLiteral("figureurl_qq_2")].stringValue()},
         {QStringLiteral("access_token"), client->accessToken()}});
}

// ---- WeChat ----

void PXLoginVC::wechatLogin()
{
    PXChatClient *chat = PXOutsideServices::chat();
    // The three checks that hide the button are repeated when tapped; if any fails, an alert is
    // shown and no request is sent.
    if (!chat || !chat->isAppInstalled() || !chat->isAppSupportedApi()) {
        PXAlertView::callAlert(QStringLiteral("登录失败"), QStringLiteral("尚未检测到相关客户端，请使用其他方式登录！"), this,
                               QStringLiteral("OK"), nullptr);
        return;
    }
    // The chat app answers by URL; handleWechatURL passes it to the library, which calls
    // onWechatAuthResponse.
    chat->sendMessage({{QStringLiteral("scope"), QStringLiteral("snsapi_userinfo")},
                       {QStringLiteral("state"), kThirdLoginWechatState}});
}

void PXLoginVC::handleWechatURL(const QUrl &url)
{
    PXChatClient *chat = PXOutsideServices::chat();
    if (!chat)
        return;
    QPointer<PXLoginVC> self(this);
    chat->handleOpenURL(url, [self](const PXChatClient::AuthResponse &response) {
        if (self)
            self->onWechatAuthResponse(response.errCode, response.state, response.code);
    });
}

void PXLoginVC::onWechatAuthResponse(int errCode, const QString &state, const QString &code)
{
    // Only error code 0, with the state sent by wechatLogin and a non-empty code, goes on. Other
    // error codes show an alert; a different state or an empty code is dropped without a word.
    if (errCode != 0) {
        PXAlertView::callAlert(QStringLiteral("微信授权失败"), QString(), this, QStringLiteral("确定"), nullptr);
        return;
    }
    if (state != kThirdLoginWechatState || code.isEmpty())
        return;
    PXUserInfo::sharedUserInfo()->loadUserInfo();
    // Made once and parented to this screen; its answer goes to wechatLoginDataDidLoad.
    if (!weixinLoginService_) {
        weixinLoginService_ = new WeixinService(this, [this](const QVariantMap &profile, bool isDictionary) {
            wechatLoginDataDidLoad(profile, isDictionary);
        });
        weixinLoginService_->setParent(this);
    }
    // The code from the answer goes with the configured app id and secret.
    weixinLoginService_->wechatOAuthWithAppId(thirdLoginSetting("wechat_login_app_id"),
                                              thirdLoginSetting("wechat_login_app_secret"), code);
}

void PXLoginVC::wechatLoginDataDidLoad(const QVariantMap &profile, bool isDictionary)
{
    // Ignored when the answer is not a map or someone is already signed in.
    if (!isDictionary || PXUIUtils::isLogin())
        return;
    QVariantMap payload = profile;
    payload.insert(QStringLiteral("third_name"), QStringLiteral("weixin"));
    // The service's access token is the proof the mall checks; getThirdLoginToken takes the id
    // from the profile's "unionid".
    if (weixinLoginService_)
        payload.insert(QStringLiteral("access_token"), weixinLoginService_->access_token());
    NSNotificationCenter::defaultCenter()->postNotificationName(kThirdLoginNotification, nullptr, payload);
}

// ---- Sina Weibo ----

void PXLoginVC::sinaLogin()
{
    PXMicroblogClient *microblog = PXOutsideServices::microblog();
    // With the app installed, or without a navigation controller, the tap does nothing; otherwise
    // the web authorization screen is pushed.
    if (microblog && microblog->isAppInstalled())
        return;   // the application's own authorisation: never installed here
    UINavigationController *nav = navigationController();
    if (!nav)
        return;
    PXOAuth2VC *vc = PXOAuth2VC::forShare(PXShareTypeSinaWeibo, PXOAuthViewTypeSignIn, PXShareProduct());
    vc->setTitle(QStringLiteral("登录"));
    nav->pushViewController(vc, true);
}

void PXLoginVC::handleWeiboURL(const QUrl &url)
{
    PXMicroblogClient *microblog = PXOutsideServices::microblog();
    if (!microblog)
        return;
    QPointer<PXLoginVC> self(this);
    microblog->handleOpenURL(url, [self](const PXMicroblogClient::AuthResponse &response) {
        if (self)
            self->onWeiboAuthResponse(response.statusCode, response.userId, response.accessToken);
    });
}

void PXLoginVC::onWeiboAuthResponse(int statusCode, const QString &userId, const QString &accessToken)
{
    if (statusCode != 0) {
        showThirdLoginFailure(QStringLiteral("登陆失败"));
        return;
    }
    // An answer that arrives after someone has signed in is dropped.
    if (PXUIUtils::isLogin())
        return;
    PXMicroblogClient *microblog = PXOutsideServices::microblog();
    if (!microblog)
        return;
    // Whatever the profile request gives, the sign-in goes on; the token is the mall's proof.
    microblog->requestUserProfile(userId, accessToken, [userId, accessToken](const QVariantMap &profile) {
        // The callback captures copies of the id and token, not this screen, so the payload is
        // posted even if the screen has closed. An empty profile only leaves "weiboUserObj" out.
        QVariantMap payload{{QStringLiteral("third_name"), QStringLiteral("sina")},
                            {QStringLiteral("openId"), userId},
                            {QStringLiteral("access_token"), accessToken}};
        if (!profile.isEmpty())
            payload.insert(QStringLiteral("weiboUserObj"), profile);
        NSNotificationCenter::defaultCenter()->postNotificationName(kThirdLoginNotification, nullptr, payload);
    });
}

// ---- the payment service ----

void PXLoginVC::alipayLogin()
{
    // Made once; its answer, the string for the payment client, goes to getPrivateStr.
    if (!alipayCreatePrivateService_)
        alipayCreatePrivateService_ = std::make_shared<PXUserService>(this, &PXLoginVC::getPrivateStr);
    alipayCreatePrivateService_->getAliPayCreate_auth_code();
}

void PXLoginVC::getPrivateStr(const PXModelPtr &model)
{
    const auto token = std::dynamic_pointer_cast<PXAlipayToken>(model);
    // A failure, a model of another type or an empty string ends the route without a message.
    if (!model || model->hasError() || !token || token->create_private_str().isEmpty())
        return;
    // The sign-type field is appended to the server's string before it goes to the payment client.
    const QString info = token->create_private_str() + QStringLiteral("\"&sign_type=\"RSA\"");
    PXPaymentClient *payment = PXOutsideServices::payment();
    if (!payment)
        return;
    // The payment client's panel shows the mall's authorization page under the pay prefix. Its
    // result reaches alipayAuthFinished only while this screen lives.
    payment->setAuthPage(QUrl(PXCheckOutService::payPrefix() + QStringLiteral("alipay_auth.php")));
    QPointer<PXLoginVC> self = this;
    payment->authWithInfo(info, thirdLoginSetting("app_url_scheme"), [self](const QVariantMap &result) {
        if (self)
            self->alipayAuthFinished(result);
    });
}

void PXLoginVC::alipayAuthFinished(const QVariantMap &result)
{
    const QString text = result.value(QStringLiteral("result")).toString();
    if (text.isEmpty())
        return;
    // The result is read as key=value pairs joined by '&'. For auth_code=%22abc%22 the value is
    // percent-decoded to "abc" with its quotes, and removing the quotes gives abc. Each auth_code
    // pair found sends its own user-info request.
    for (const QString &part : text.split(QLatin1Char('&'))) {
        const QStringList pieces = part.split(QLatin1Char('='));
        if (pieces.size() < 2 || pieces.first() != QLatin1String("auth_code"))
            continue;
        QString code = QUrl::fromPercentEncoding(pieces.at(1).toUtf8());
        code.remove(QLatin1Char('"'));
        // alipayDidLoad posts this code as the access token, beside the user id from its answer.
        alipayAuthCode_ = code;
        if (!alipayService_)
            alipayService_ = std::make_shared<PXUserService>(this, &PXLoginVC::alipayDidLoad);
        alipayService_->getAlipay_UserInfo(code);
    }
}

void PXLoginVC::alipayDidLoad(const PXModelPtr &model)
{
    const auto token = std::dynamic_pointer_cast<PXAlipayToken>(model);
    // Failures end the route without a message.
    if (!model || model->hasError() || !token)
        return;
    NSNotificationCenter::defaultCenter()->postNotificationName(
        kThirdLoginNotification, nullptr,
        {{QStringLiteral("third_name"), QStringLiteral("alipay")},
         {QStringLiteral("openId"), token->user_id()},
         {QStringLiteral("access_token"), alipayAuthCode_}});
}

// ---- the common step ----

void PXLoginVC::getThirdLoginToken(const QVariantMap &payload)
{
    // Merged into thidLoginInfo_, which keeps keys from earlier attempts unless overwritten; the
    // nickname and picture are read from it after sign-in.
    for (auto it = payload.cbegin(); it != payload.cend(); ++it)
        thidLoginInfo_.insert(it.key(), it.value());
    const QString name = payload.value(QStringLiteral("third_name")).toString();
    const QString openId = payload.value(QStringLiteral("openId")).toString();
    const bool weixin = name == QLatin1String("weixin");
    // WeChat is identified by its unionid, and its openId is sent as a separate argument; every
    // other route uses openId as the id and sends an empty string there.
    const QString serviceId = weixin ? payload.value(QStringLiteral("unionid")).toString() : openId;
    const QString session = thirdSession(serviceId);
    if (name == QLatin1String("sina") && payload.contains(QStringLiteral("weiboUserObj"))) {
        const QVariantMap profile = payload.value(QStringLiteral("weiboUserObj")).toMap();
        thidLoginInfo_.insert(QStringLiteral("nickname"), profile.value(QStringLiteral("screenName")));
        // A screen scale above 1 takes the large avatar; otherwise the profile image is used.
        thidLoginInfo_.insert(QStringLiteral("headimgurl"),
                              UIScreen::mainScreen()->scale() > 1 ? profile.value(QStringLiteral("avatarLargeUrl"))
                                                                  : profile.value(QStringLiteral("profileImageUrl")));
    }
    // The payment payload carries no nickname, so the user id is used.
    if (name == QLatin1String("alipay"))
        thidLoginInfo_.insert(QStringLiteral("nickname"), openId);
    static const QMap<QString, QString> waiting{{QStringLiteral("sina"), QStringLiteral("微博账号登录中...")},
                                                {QStringLiteral("weixin"), QStringLiteral("微信账号登录中...")},
                                                {QStringLiteral("qq"), QStringLiteral("QQ账号登录中...")},
                                                {QStringLiteral("alipay"), QStringLiteral("支付宝账号登录中...")}};
    // A name missing from the table shows the loading view with empty text.
    PXLoadingView::showFromView(view(), waiting.value(name));
    if (!thirdLoginService_)
        thirdLoginService_ = std::make_shared<PXUserService>(this, &PXLoginVC::thirdLoginDataDidLoad);
    // The access token is each route's proof: the QQ or microblog token, the WeChat service's
    // token, or the payment authorisation code.
    thirdLoginService_->thirdLogin(name, serviceId, session, weixin ? openId : QString(),
                                   payload.value(QStringLiteral("access_token")).toString());
}

void PXLoginVC::thirdLoginDataDidLoad(const PXModelPtr &model)
{
    PXLoadingView::closeFromView(view());
    const std::shared_ptr<PXUserModel> record = PXUserService::signedInRecord(model);
    // No model, an error, or an answer without a signed-in record all count as refused.
    const bool refused = !model || model->hasError() || !record;
    // The web authorization page (when the microblog route pushed one) waits under its overlay
    // for this answer. A refusal starts it over: its one redirect is spent, and a new state lets
    // "授权" try again and "取消" cancel as on a first opening.
    if (UINavigationController *nav = navigationController()) {
        if (auto *auth = qobject_cast<PXOAuth2VC *>(nav->topViewController()); auth && auth->webView()) {
            if (refused)
                auth->loadAuthorizePage();
            else
                PXLoadingView::closeFromView(auth->webView());
        }
    }
    if (refused) {
        // No model, or an error without text, falls back to "登录失败".
        const QString message = model && model->hasError() ? model->errorMsg() : QString();
        showThirdLoginFailure(message.isEmpty() ? QStringLiteral("登录失败") : message);
        return;
    }
    PXUserInfo *user = PXUserInfo::sharedUserInfo();
    // Cleared first so that no field of an earlier user survives. Then the record's ids and token,
    // and the saved nickname and picture, are stored and saved.
    user->clearUserInfo();
    user->setEmail(QString());
    user->setLoginState(QStringLiteral("1"));
    user->setCustId(record->custid());
    user->setVipType(record->viptype());
    user->setMpxCode(record->mpx_code());
    user->setTokenId(record->token_id());
    user->setLoginType(QStringLiteral("1"));
    user->setNickName(thidLoginInfo_.value(QStringLiteral("nickname")).toString());
    user->setThirdFaceURLString(thidLoginInfo_.value(QStringLiteral("headimgurl")).toString());
    user->saveUserInfo();
    // The push token is sent again only when both the app delegate and its push handler exist.
    if (AppDelegate *app = AppDelegate::sharedDelegate()) {
        if (PXPushNotification *push = app->getPushNotification())
            push->sendTokenToServer();
    }
    // Success is reported before any daily-task notice is shown.
    finishWithResult(true);
    announceDailyTask(model);
}

void PXLoginVC::announceDailyTask(const PXModelPtr &model)
{
    const PXJson task = model ? model->dictOriginalData()["task_msg"] : PXJson();
    // Shown only for a "task_msg" object whose "errorCode" is present and 0; its "errorMsg" drops
    // down for 5 seconds.
    if (task.isObject() && !task["errorCode"].isNil() && task["errorCode"].integerValue() == 0)
        PXDropDownNotificationView::notifyWithText(QStringLiteral("朗阅网"), task["errorMsg"].stringValue(),
                                                   UIImage::imageNamed(QStringLiteral("Icon.png")), 5);
}
