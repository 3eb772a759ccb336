#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// Turns the chat service's (WeChat) one-time authorisation code into the shopper's profile by
// its OAuth web API: token, check, a refresh when the check answers a non-zero "errcode",
// profile. The profile dictionary, with "openId" added, goes to the callback on the main thread.
// A failed connection or a time-out (10 s) ends the exchange without a callback; an answer that
// is not JSON counts as empty. A new exchange replaces a running one, whose answers then
// deliver nothing.
//
// The API host is the setting "wechat_api_host". Tokens and secrets are never logged.
// Made and used on the main thread (the sign-in screen keeps one for its lifetime).
class WeixinService : public QObject
{
    Q_OBJECT
public:
    using Action = std::function<void(const QVariantMap &profile, bool isDictionary)>;
    static constexpr int kTimeoutMs = 10000;

    WeixinService(QObject *delegate, Action action);
    ~WeixinService() override;

    void wechatOAuthWithAppId(const QString &appId, const QString &secret, const QString &code);
    void checkWithToken(const QString &token, const QString &openid);
    void refreshTokenWithOpenID(const QString &openid, const QString &refreshToken);
    void getUserInfoWithToken(const QString &token, const QString &openId);

    QString requestType() const { return requestType_; }
    QString access_token() const { return accessToken_; }
    QString refresh_token() const { return refreshToken_; }
    QString openID() const { return openID_; }

private:
    void get(const QString &type, const QString &path, const QString &query);
    void received(quint64 generation, const QString &type, QNetworkReply *reply);
    void keepTokens(const QVariantMap &answer);

    QPointer<QObject> delegate_;
    Action action_;
    QNetworkAccessManager *manager_ = nullptr;
    QString requestType_;
    QString accessToken_;
    QString refreshToken_;
    QString openID_;
    QString appId_;
    quint64 generation_ = 0;
};
