/*
 * Signs a shopper in with the chat service through a chain of GET requests, where each answer's
 * handler sends the next one: token, then check, then an optional refresh, then profile. get
 * builds each request from the "wechat_api_host" setting and tags the reply with its request type
 * and the current generation. received dispatches on that type. Tokens from the token and refresh
 * answers are kept in members, where the later steps and the getters read them. Starting a new
 * exchange bumps the generation, so replies still in flight from the old one are ignored.
 */
#include "PXEngine/wechat_sdk/WeixinService.h"

#include "platform/foundation/PXJson.h"
#include "platform/foundation/PXLog.h"
#include "platform/foundation/PXSettings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

WeixinService::WeixinService(QObject *delegate, Action action)
    : delegate_(delegate), action_(std::move(action)), manager_(new QNetworkAccessManager(this))
{
}

WeixinService::~WeixinService() = default;

void WeixinService::wechatOAuthWithAppId(const QString &appId, const QString &secret, const QString &code)
{
    // A new exchange takes the instance over: answers of the older one are dropped.
    ++generation_;
    // The refresh step reads this stored app id, so a refresh carries the right one only after an
    // exchange has begun here.
    appId_ = appId;
    get(QStringLiteral("get_token"), QStringLiteral("/sns/oauth2/access_token"),
        QStringLiteral("appid=%1&secret=%2&code=%3&grant_type=authorization_code").arg(appId, secret, code));
}

void WeixinService::checkWithToken(const QString &token, const QString &openid)
{
    get(QStringLiteral("check_token"), QStringLiteral("/sns/auth"),
        QStringLiteral("access_token=%1&openid=%2").arg(token, openid));
}

void WeixinService::refreshTokenWithOpenID(const QString &, const QString &refreshToken)
{
    get(QStringLiteral("refresh_token"), QStringLiteral("/sns/oauth2/refresh_token"),
        QStringLiteral("appid=%1&grant_type=refresh_token&refresh_token=%2").arg(appId_, refreshToken));
}

void WeixinService::getUserInfoWithToken(const QString &token, const QString &openId)
{
    get(QStringLiteral("get_userinfo"), QStringLiteral("/sns/userinfo"),
        QStringLiteral("access_token=%1&openid=%2").arg(token, openId));
}

void WeixinService::get(const QString &type, const QString &path, const QString &query)
{
    // This only records the latest request sent; the type that steers handling travels with each
    // reply in the lambda, so overlapping replies each dispatch on their own type.
    requestType_ = type;
    QNetworkRequest request(QUrl(PXSettings::text(QStringLiteral("wechat_api_host")) + path + QLatin1Char('?') + query,
                                 QUrl::TolerantMode));
    // When the transfer stalls for kTimeoutMs (10 s), the reply finishes with an error and no
    // body, which received treats as a failed step.
    request.setTransferTimeout(kTimeoutMs);
    QNetworkReply *reply = manager_->get(request);
    // Captured at send time and compared on arrival, which is how a superseded exchange's answers
    // are dropped.
    const quint64 generation = generation_;
    connect(reply, &QNetworkReply::finished, this, [this, generation, type, reply] { received(generation, type, reply); });
}

void WeixinService::keepTokens(const QVariantMap &answer)
{
    // A key missing from the answer yields an empty string, so an answer without "openid" clears
    // the open id kept from an earlier step.
    accessToken_ = answer.value(QStringLiteral("access_token")).toString();
    refreshToken_ = answer.value(QStringLiteral("refresh_token")).toString();
    openID_ = answer.value(QStringLiteral("openid")).toString();
}

void WeixinService::received(quint64 generation, const QString &type, QNetworkReply *reply)
{
    // Scheduled before any early return, so every reply is freed whichever path is taken.
    reply->deleteLater();
    if (generation != generation_)
        return;
    // An error reply that still carries a body goes on to parsing, so the service's JSON error
    // answers reach the handlers; only an error with nothing to read stops the chain, silently.
    if (reply->error() != QNetworkReply::NoError && reply->bytesAvailable() == 0) {
        PXLOG(QStringLiteral("chat sign-in %1 failed: %2").arg(type, reply->errorString()));
        return;
    }
    const PXJson json = PXJson::parse(reply->readAll());
    const bool isDictionary = json.isObject();
    // Anything but a JSON object becomes an empty map; for a token answer, keepTokens then blanks
    // all three tokens.
    QVariantMap answer = isDictionary ? json.toVariant().toMap() : QVariantMap();
    if (type == QLatin1String("get_token")) {
        keepTokens(answer);
        checkWithToken(accessToken_, openID_);
    } else if (type == QLatin1String("check_token")) {
        // Zero means the token is valid and goes straight to the profile; anything else asks for a
        // refresh, whose answer leads to the profile without a second check.
        if (json["errcode"].intValue() == 0)
            getUserInfoWithToken(accessToken_, openID_);
        else
            refreshTokenWithOpenID(openID_, refreshToken_);
    } else if (type == QLatin1String("refresh_token")) {
        keepTokens(answer);
        getUserInfoWithToken(accessToken_, openID_);
    } else if (type == QLatin1String("get_userinfo")) {
        // The open id comes from the last token or refresh answer, and it is added only when the
        // profile answer is a dictionary.
        if (isDictionary)
            answer.insert(QStringLiteral("openId"), openID_);
        // delegate_ is a QPointer, so once the delegate object is destroyed the callback is
        // skipped; the delegate itself is never passed to the callback.
        if (delegate_ && action_)
            action_(answer, isDictionary);
    }
}
