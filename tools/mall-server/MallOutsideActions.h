#pragma once

// Stand-ins of the outside services the client talks to directly, each under its own path
// prefix, and the mall actions that sign a shopper in through them:
//
//   /outside/sina/...         Sina Weibo: authorization page, code exchange, account info, posts
//   /outside/sina-upload/...  its picture upload (multipart)
//   /outside/tc/...           Tencent Weibo: authorization page, code exchange (form answer),
//                             account info, posts
//   /outside/wechat/...       the chat service's OAuth web API (token, check, refresh, profile)
//   /alipay_auth.php          the payment service's sign-in authorization page (a mall page)
//   /outside/avatar/...       the accounts' pictures
//
// Authorization pages show an "授权" link to the redirect address with a fresh code and the
// state they were given. Codes work once; tokens are issued per code. Posts and uploads are
// recorded. Faults: expireTokens() makes the user-info (and check) answers error objects,
// refuseExchanges() makes the next exchanges error objects; drops, non-JSON and slow answers
// are MallFault entries with these path prefixes.
//
// Mall actions: "login_third" signs in only an outside id for which the request carries the
// proof ("third_token": an access token or authorization code this stand-in issued for that
// id); "login_third_alipay" hands out the authorization text and turns an authorization code
// into the payment account's "user_id"; "login_user" signs in by the device's session token.
// Every outside identity signs in the sample shopper kOutsideCustId.
//
// Handlers run on the server thread; the store is locked, so tests may read it from any thread.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>

class MallServer;

inline constexpr const char *kOutsideCustId = "10003";

class MallOutsideStore : public QObject
{
public:
    struct Post {
        QString service;     // "sina", "tc"
        QString path;        // e.g. "/2/statuses/update.json"
        QMap<QString, QString> params;
        QByteArray boundary; // multipart uploads
        int jpegBytes = 0;   // size of a well-formed JPEG part, 0 when none
    };
    // The fixed account of each service.
    static constexpr const char *kSinaUid = "5712345678";
    static constexpr const char *kSinaName = "小鹿的微博";
    static constexpr const char *kTcOpenid = "B2F1A7C93E6D4A0F8C5E2D1B7A9C3E4F";
    static constexpr const char *kTcNick = "小鹿腾讯";
    static constexpr const char *kWechatOpenid = "oWx1-q3Zr8fK0pLmN2sT4vY6";
    static constexpr const char *kWechatUnionid = "uWx9-a2Bc4De6Fg8Hi0Jk";
    static constexpr const char *kAlipayUserId = "2088102146225135";

    static MallOutsideStore *of(const MallServer *server);

    QList<Post> posts() const;
    void expireTokens(const QString &service);     // "sina", "tc", "wechat"
    void refuseExchanges(int times);
    // A code as the chat application would hand it over.
    QString issueWechatCode();
    // The id an issued proof stands for at `thirdName` ("sina", "qq", "weixin", "alipay").
    QString identityForProof(const QString &thirdName, const QString &proof) const;

    // ---- server thread ----
    QString issueCode(const QString &service, const QString &redirect);
    // The token for a code (once), empty when refused.
    QString exchange(const QString &service, const QString &code, const QString &redirect);
    bool tokenValid(const QString &service, const QString &token) const;
    QString issueWechatRefresh();
    // A new live token for a refresh token this stand-in issued; empty otherwise.
    QString refreshWechat(const QString &refreshToken);
    void record(const Post &post);
    bool takeRefusal();

private:
    explicit MallOutsideStore(MallServer *server);
    friend void registerOutsideActions(MallServer &server);

    mutable QMutex m_mutex;
    QMap<QString, QString> m_codes;        // "service:code" -> redirect address
    QMap<QString, QString> m_tokens;       // "service:token" -> "live" / "expired"
    QMap<QString, QString> m_refresh;      // wechat refresh token -> ""
    QMap<QString, QString> m_alipayCodes;  // auth code -> user id
    QList<Post> m_posts;
    int m_refusals = 0;
};

void registerOutsideActions(MallServer &server);
