// Stand-ins of the outside services and the outside sign-in actions (see MallOutsideActions.h).

#include "MallOutsideActions.h"

#include "MallAccountActions.h"
#include "MallJsonText.h"
#include "MallServer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QUrl>
#include <QRegularExpression>
#include <QUrlQuery>

namespace json = boost::json;
using malljson::jstr;

namespace {


// Produces a hex string twice as long as the byte count: 12 random bytes give a 24-character code,
// and 16 give a 32-character token body.
QString outsideRandom(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    for (char &c : raw)
        c = char(QRandomGenerator::global()->bounded(256));
    return QString::fromLatin1(raw.toHex());
}

// Wraps an HTML fragment in the small page frame shared by the authorization pages. The body is
// inserted unescaped, so callers escape any values they put into it.
MallHttpResponse outsideHtml(const QString &body)
{
    MallHttpResponse r;
    r.contentType = "text/html; charset=utf-8";
    r.body = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                            "<meta name=\"viewport\" content=\"width=device-width\"><title>授权</title>"
                            "<style>body{font-family:sans-serif;text-align:center;padding:40px;color:#333}"
                            "a.btn{display:inline-block;margin:16px;padding:12px 40px;border-radius:4px;"
                            "background:#e6162d;color:#fff;text-decoration:none;font-size:18px}"
                            "a.cancel{background:#999}</style></head><body>%1</body></html>")
                 .arg(body)
                 .toUtf8();
    return r;
}

MallHttpResponse outsideText(const QByteArray &text)
{
    MallHttpResponse r;
    r.contentType = "text/plain; charset=utf-8";
    r.body = text;
    return r;
}

// Draws a 120×120 PNG of one white letter on a solid colour. The letter is centred at 56 px.
MallHttpResponse outsidePicture(const QColor &colour, const QString &letter)
{
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(56);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, letter);
    // Painting must be finished before the image is saved, or the PNG could miss the letter.
    painter.end();
    MallHttpResponse r;
    r.contentType = "image/png";
    // The buffer writes straight into the response body, so the saved PNG bytes become the answer
    // without a copy step.
    QBuffer buffer(&r.body);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return r;
}

// The authorization page of a microblog: its link goes to the redirect address with a new code
// and the state as given; the cancel link carries an error instead.
MallHttpResponse outsideAuthorizePage(MallOutsideStore &store, const QString &service, const QString &title,
                                      const QString &account, const MallRequest &r)
{
    // Both client_id and redirect_uri must be present; only the redirect's value is used after
    // this check.
    const QString redirect = r.param(QStringLiteral("redirect_uri"));
    if (r.param(QStringLiteral("client_id")).isEmpty() || redirect.isEmpty())
        return outsideHtml(QStringLiteral("<h2>%1</h2><p>参数错误</p>").arg(title));
    // The code is stored with this exact redirect address, and exchange() later demands the same
    // address.
    const QString code = store.issueCode(service, redirect);
    QUrl target(redirect);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("code"), code);
    query.addQueryItem(QStringLiteral("state"), r.param(QStringLiteral("state")));
    target.setQuery(query);
    // The cancel link returns to the same redirect address, with access_denied and the same state,
    // so the caller can tell the two outcomes apart.
    QUrl cancel(redirect);
    QUrlQuery denied;
    denied.addQueryItem(QStringLiteral("error"), QStringLiteral("access_denied"));
    denied.addQueryItem(QStringLiteral("state"), r.param(QStringLiteral("state")));
    cancel.setQuery(denied);
    return outsideHtml(QStringLiteral("<h2>%1</h2><p>将使用帐号 <b>%2</b> 授权朗阅访问你的公开信息并发布内容</p>"
                                      "<a id=\"authorize\" class=\"btn\" href=\"%3\">授权</a>"
                                      "<a id=\"cancel\" class=\"btn cancel\" href=\"%4\">取消</a>")
                           .arg(title, account.toHtmlEscaped(), target.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                                cancel.toString(QUrl::FullyEncoded).toHtmlEscaped()));
}

json::object sinaError(int code, const char *error, const QString &path)
{
    return json::object{{"error", error}, {"error_code", code}, {"request", jstr(path)}};
}

// Checks the upload's multipart body: the boundary of the Content-Type, a text part per field,
// a JPEG part named "pic". The fields go into post.params.
bool outsideReadUpload(const MallRequest &r, MallOutsideStore::Post &post)
{
    const QByteArray type = r.header("Content-Type");
    // The boundary value starts 9 characters after "boundary=" begins, which is the length of that
    // word including the equals sign.
    const qsizetype at = type.indexOf("boundary=");
    if (!type.startsWith("multipart/form-data") || at < 0)
        return false;
    post.boundary = type.mid(at + 9).trimmed();
    const QByteArray line = "--" + post.boundary;
    // Walks from one boundary line to the next. A boundary line directly followed by "--" is the
    // closing one.
    qsizetype pos = r.body.indexOf(line);
    while (pos >= 0) {
        const qsizetype start = pos + line.size();
        if (r.body.mid(start, 2) == "--")
            return post.params.contains(QStringLiteral("access_token"));
        const qsizetype next = r.body.indexOf(line, start);
        if (next < 0)
            return false;
        // Example: with a 3-byte line at offset 0 and the next at offset 20, start is 3, and the
        // part covers bytes 5 to 17. This leaves out the CR LF pairs at 3–4 and 18–19.
        const QByteArray part = r.body.mid(start + 2, next - start - 4);   // CR LF after the line and before the next
        const qsizetype split = part.indexOf("\r\n\r\n");
        if (split < 0)
            return false;
        const QByteArray head = part.left(split);
        const QByteArray value = part.mid(split + 4);
        const qsizetype nameAt = head.indexOf("name=\"");
        // The name begins 6 characters after `name="` starts, which is the length of that prefix,
        // and runs to the next quote.
        const QByteArray name = nameAt < 0 ? QByteArray() : head.mid(nameAt + 6, head.indexOf('"', nameAt + 6) - nameAt - 6);
        if (name == "pic") {
            // The picture must be declared as JPEG, and its bytes must begin and end with the JPEG
            // start and end markers. Only its size is kept.
            if (!head.contains("Content-Type: image/jpeg") || !value.startsWith("\xFF\xD8") || !value.endsWith("\xFF\xD9"))
                return false;
            post.jpegBytes = int(value.size());
        } else {
            post.params.insert(QString::fromUtf8(name), QString::fromUtf8(value));
        }
        pos = next;
    }
    // Reached when the body holds no boundary line at all.
    return false;
}

}  // namespace

// ---- the store ----

MallOutsideStore::MallOutsideStore(MallServer *server) : QObject(server)
{
    // The object name is what of() looks up, so it must match the name used there.
    setObjectName(QStringLiteral("MallOutsideStore"));
}

MallOutsideStore *MallOutsideStore::of(const MallServer *server)
{
    // Only a direct child of the server with this name counts. When no store was registered, or
    // the server is null, the result is null.
    return server ? server->findChild<MallOutsideStore *>(QStringLiteral("MallOutsideStore"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QList<MallOutsideStore::Post> MallOutsideStore::posts() const
{
    QMutexLocker lock(&m_mutex);
    // Returns a copy taken under the lock, so readers on other threads never see a list being
    // appended to.
    return m_posts;
}

void MallOutsideStore::expireTokens(const QString &service)
{
    QMutexLocker lock(&m_mutex);
    // Only keys with the "service:" prefix are changed, so expiring "sina" leaves tc and wechat
    // tokens live. The tokens stay in the map marked "expired", which makes tokenValid() false for
    // them.
    for (auto it = m_tokens.begin(); it != m_tokens.end(); ++it) {
        if (it.key().startsWith(service + QLatin1Char(':')))
            it.value() = QStringLiteral("expired");
    }
}

void MallOutsideStore::refuseExchanges(int times)
{
    QMutexLocker lock(&m_mutex);
    // Sets the count of coming exchanges to refuse, replacing any count still left.
    m_refusals = times;
}

bool MallOutsideStore::takeRefusal()
{
    QMutexLocker lock(&m_mutex);
    // Each call uses up one refusal. For example, refuseExchanges(2) makes exactly the next two
    // calls return true.
    if (m_refusals <= 0)
        return false;
    --m_refusals;
    return true;
}

QString MallOutsideStore::issueWechatCode()
{
    return issueCode(QStringLiteral("wechat"), QString());
}

QString MallOutsideStore::issueCode(const QString &service, const QString &redirect)
{
    // The random part is made before the lock is taken. Payment-service codes go into their own
    // map with the fixed payment user id, so exchange() never accepts them.
    const QString code = outsideRandom(12);
    QMutexLocker lock(&m_mutex);
    if (service == QLatin1String("alipay"))
        m_alipayCodes.insert(code, QString::fromLatin1(kAlipayUserId));
    else
        m_codes.insert(service + QLatin1Char(':') + code, redirect);
    return code;
}

QString MallOutsideStore::exchange(const QString &service, const QString &code, const QString &redirect)
{
    QMutexLocker lock(&m_mutex);
    const QString key = service + QLatin1Char(':') + code;
    // A code is accepted only for its own service and only with the redirect it was issued for. An
    // empty code is never accepted.
    if (code.isEmpty() || !m_codes.contains(key) || m_codes.value(key) != redirect)
        return QString();
    // Removing the code makes it single-use: a second exchange of the same code returns empty.
    m_codes.remove(key);
    // The token prefix is the service's first two letters in capitals, for example "SI." for sina,
    // "TC." for tc and "WE." for wechat, followed by 32 hex characters.
    const QString token = service.left(2).toUpper() + QStringLiteral(".") + outsideRandom(16);
    m_tokens.insert(service + QLatin1Char(':') + token, QStringLiteral("live"));
    return token;
}

bool MallOutsideStore::tokenValid(const QString &service, const QString &token) const
{
    QMutexLocker lock(&m_mutex);
    // Unknown tokens give an empty value and expired ones give "expired", so only a token still
    // marked live passes.
    return m_tokens.value(service + QLatin1Char(':') + token) == QLatin1String("live");
}

QString MallOutsideStore::issueWechatRefresh()
{
    const QString refresh = QStringLiteral("WXR.") + outsideRandom(16);
    QMutexLocker lock(&m_mutex);
    // Refresh tokens carry no data, and the map is used only as a set of the ones issued.
    m_refresh.insert(refresh, QString());
    return refresh;
}

QString MallOutsideStore::refreshWechat(const QString &refreshToken)
{
    QMutexLocker lock(&m_mutex);
    // The refresh token is not removed, so it can be used again. Each call adds a fresh live
    // token.
    if (!m_refresh.contains(refreshToken))
        return QString();
    const QString token = QStringLiteral("WX.") + outsideRandom(16);
    m_tokens.insert(QStringLiteral("wechat:") + token, QStringLiteral("live"));
    return token;
}

void MallOutsideStore::record(const Post &post)
{
    QMutexLocker lock(&m_mutex);
    m_posts.append(post);
}

QString MallOutsideStore::identityForProof(const QString &thirdName, const QString &proof) const
{
    // An empty proof never names anyone, so login_third cannot match an empty id this way.
    if (proof.isEmpty())
        return QString();
    QMutexLocker lock(&m_mutex);
    // Payment-service codes are looked up directly and stay in their map after use.
    if (thirdName == QLatin1String("alipay"))
        return m_alipayCodes.value(proof);
    // The mall's third-party names map to store service names: "qq" uses the tc store and "weixin"
    // uses wechat. Any other name finds nothing.
    const QString service = thirdName == QLatin1String("sina")     ? QStringLiteral("sina")
                            : thirdName == QLatin1String("qq")     ? QStringLiteral("tc")
                            : thirdName == QLatin1String("weixin") ? QStringLiteral("wechat")
                                                                   : QString();
    // Only the presence of the token is checked, not whether it is still marked live, so an
    // expired token still proves the identity.
    if (service.isEmpty() || !m_tokens.contains(service + QLatin1Char(':') + proof))
        return QString();
    return service == QLatin1String("sina")  ? QString::fromLatin1(kSinaUid)
           : service == QLatin1String("tc")  ? QString::fromLatin1(kTcOpenid)
                                             : QString::fromLatin1(kWechatUnionid);
}

// ---- the stand-ins ----

namespace {

MallHttpResponse sinaAnswer(MallServer &server, MallOutsideStore &store, const MallRequest &r)
{
    // Removes the prefix, so "/outside/sina/oauth2/authorize" becomes "/oauth2/authorize".
    const QString path = r.path.mid(QStringLiteral("/outside/sina").size());
    if (path == QLatin1String("/oauth2/authorize"))
        return outsideAuthorizePage(store, QStringLiteral("sina"), QStringLiteral("新浪微博授权"),
                                    QString::fromUtf8(MallOutsideStore::kSinaName), r);
    if (path == QLatin1String("/oauth2/access_token")) {
        // A refusal is taken before the exchange, so a refused request leaves the code unused for
        // a retry.
        const QString token = store.takeRefusal() ? QString()
                                                  : store.exchange(QStringLiteral("sina"), r.param(QStringLiteral("code")),
                                                                   r.param(QStringLiteral("redirect_uri")));
        // The client secret is checked after the exchange. A request without a secret has
        // therefore already used up its code when it gets the error.
        if (token.isEmpty() || r.param(QStringLiteral("client_secret")).isEmpty())
            return MallServer::jsonResponse(sinaError(21325, "invalid_grant", path));
        return MallServer::jsonResponse(json::object{{"access_token", jstr(token)},
                                                     {"remind_in", "157679999"},
                                                     {"expires_in", 157679999},
                                                     {"uid", MallOutsideStore::kSinaUid}});
    }
    const QString token = r.param(QStringLiteral("access_token"));
    const bool valid = store.tokenValid(QStringLiteral("sina"), token);
    if (path == QLatin1String("/2/users/show.json")) {
        // Account info is returned only for the fixed account's uid with a live token. Any
        // mismatch looks like an expired token.
        if (!valid || r.param(QStringLiteral("uid")) != QLatin1String(MallOutsideStore::kSinaUid))
            return MallServer::jsonResponse(sinaError(21327, "expired_token", path));
        return MallServer::jsonResponse(json::object{
            {"id", 5712345678LL},
            {"screen_name", MallOutsideStore::kSinaName},
            {"profile_image_url", jstr(server.baseUrl() + QStringLiteral("/outside/avatar/sina/50/") +
                                       QLatin1String(MallOutsideStore::kSinaUid) + QStringLiteral("/50/0.png"))}});
    }
    if (path == QLatin1String("/2/statuses/update.json") || path == QLatin1String("/2/statuses/upload_url_text.json")) {
        if (r.method != "POST" || !valid)
            return MallServer::jsonResponse(sinaError(21327, "expired_token", path));
        // The post keeps the request parameters and no multipart data. The last two fields stay
        // empty and 0.
        MallOutsideStore::Post post{QStringLiteral("sina"), path, r.params, {}, 0};
        store.record(post);
        // The id counts all recorded posts of every service, taken after recording, so the first
        // post ever gets 1001.
        return MallServer::jsonResponse(json::object{{"id", 1000 + store.posts().size()}, {"text", jstr(r.param(QStringLiteral("status")))}});
    }
    return MallServer::jsonResponse(sinaError(10014, "unknown_api", path));
}

MallHttpResponse sinaUploadAnswer(MallOutsideStore &store, const MallRequest &r)
{
    const QString path = r.path.mid(QStringLiteral("/outside/sina-upload").size());
    MallOutsideStore::Post post{QStringLiteral("sina"), path, {}, {}, 0};
    // Any method other than POST, any other path, or a malformed multipart body gives the same
    // param_error answer.
    if (r.method != "POST" || path != QLatin1String("/2/statuses/upload.json") || !outsideReadUpload(r, post))
        return MallServer::jsonResponse(sinaError(10008, "param_error", path));
    // The token is read from the multipart fields, not from the query.
    if (!store.tokenValid(QStringLiteral("sina"), post.params.value(QStringLiteral("access_token"))))
        return MallServer::jsonResponse(sinaError(21327, "expired_token", path));
    store.record(post);
    return MallServer::jsonResponse(json::object{{"id", 1000 + store.posts().size()}});
}

MallHttpResponse tcAnswer(MallServer &server, MallOutsideStore &store, const MallRequest &r)
{
    const QString path = r.path.mid(QStringLiteral("/outside/tc").size());
    if (path == QLatin1String("/cgi-bin/oauth2/authorize"))
        return outsideAuthorizePage(store, QStringLiteral("tc"), QStringLiteral("腾讯微博授权"),
                                    QString::fromUtf8(MallOutsideStore::kTcNick), r);
    if (path == QLatin1String("/cgi-bin/oauth2/access_token")) {
        const QString token = store.takeRefusal() ? QString()
                                                  : store.exchange(QStringLiteral("tc"), r.param(QStringLiteral("code")),
                                                                   r.param(QStringLiteral("redirect_uri")));
        if (token.isEmpty() || r.param(QStringLiteral("client_secret")).isEmpty())
            return outsideText("errorCode=4&errorMsg=invalid_code");
        // The refresh token in this answer is random and never stored, so it cannot be used for
        // anything later.
        return outsideText(QStringLiteral("access_token=%1&expires_in=8035200&refresh_token=%2&openid=%3&name=xiaolu&nick=%4")
                               .arg(token, outsideRandom(8), QLatin1String(MallOutsideStore::kTcOpenid),
                                    QString::fromUtf8(MallOutsideStore::kTcNick))
                               .toUtf8());
    }
    // A tc call counts as authorized only if it has a live token, the fixed openid and a non-empty
    // clientip.
    const bool valid = store.tokenValid(QStringLiteral("tc"), r.param(QStringLiteral("access_token"))) &&
                       r.param(QStringLiteral("openid")) == QLatin1String(MallOutsideStore::kTcOpenid) &&
                       !r.param(QStringLiteral("clientip")).isEmpty();
    // One refusal object serves both user info and posting, so an expired token and a bad openid
    // look the same.
    const json::object refused{{"errcode", 36}, {"msg", "token expired"}, {"ret", 3}};
    if (path == QLatin1String("/api/user/info")) {
        if (!valid)
            return MallServer::jsonResponse(refused);
        return MallServer::jsonResponse(json::object{
            {"errcode", 0}, {"msg", "ok"}, {"ret", 0},
            {"data", json::object{{"nick", MallOutsideStore::kTcNick},
                                  {"head", jstr(server.baseUrl() + QStringLiteral("/outside/avatar/tc/") +
                                                QLatin1String(MallOutsideStore::kTcOpenid))}}}});
    }
    if (path == QLatin1String("/api/t/add") || path == QLatin1String("/api/t/add_pic_url")) {
        if (r.method != "POST" || !valid)
            return MallServer::jsonResponse(refused);
        store.record(MallOutsideStore::Post{QStringLiteral("tc"), path, r.params, {}, 0});
        return MallServer::jsonResponse(json::object{{"errcode", 0}, {"msg", "ok"}, {"ret", 0}});
    }
    return MallServer::jsonResponse(json::object{{"errcode", 1}, {"msg", "unknown api"}, {"ret", 1}});
}

MallHttpResponse wechatAnswer(MallOutsideStore &store, const MallRequest &r)
{
    const QString path = r.path.mid(QStringLiteral("/outside/wechat").size());
    const json::object invalid{{"errcode", 40003}, {"errmsg", "invalid openid or token"}};
    // Builds the token answer shared by the code exchange and the refresh, with the fixed openid
    // and unionid.
    const auto tokens = [](const QString &access, const QString &refresh) {
        return MallServer::jsonResponse(json::object{{"access_token", jstr(access)},
                                                     {"expires_in", 7200},
                                                     {"refresh_token", jstr(refresh)},
                                                     {"openid", MallOutsideStore::kWechatOpenid},
                                                     {"scope", "snsapi_userinfo"},
                                                     {"unionid", MallOutsideStore::kWechatUnionid}});
    };
    if (path == QLatin1String("/sns/oauth2/access_token")) {
        // Evaluation is short-circuit: a pending refusal is used up first. A missing secret skips
        // the exchange, so the code stays valid.
        const QString token = store.takeRefusal() || r.param(QStringLiteral("secret")).isEmpty()
                                  ? QString()
                                  : store.exchange(QStringLiteral("wechat"), r.param(QStringLiteral("code")), QString());
        if (token.isEmpty())
            return MallServer::jsonResponse(json::object{{"errcode", 40029}, {"errmsg", "invalid code"}});
        return tokens(token, store.issueWechatRefresh());
    }
    // The check path only reports whether the token is live; it changes nothing.
    if (path == QLatin1String("/sns/auth"))
        return MallServer::jsonResponse(store.tokenValid(QStringLiteral("wechat"), r.param(QStringLiteral("access_token")))
                                            ? json::object{{"errcode", 0}, {"errmsg", "ok"}}
                                            : invalid);
    if (path == QLatin1String("/sns/oauth2/refresh_token")) {
        const QString refresh = r.param(QStringLiteral("refresh_token"));
        // Without an appid no token is made; otherwise refreshWechat() decides.
        const QString token = r.param(QStringLiteral("appid")).isEmpty() ? QString() : store.refreshWechat(refresh);
        if (token.isEmpty())
            return MallServer::jsonResponse(json::object{{"errcode", 40030}, {"errmsg", "invalid refresh_token"}});
        // The same refresh token is handed back, since refreshWechat() keeps it usable.
        return tokens(token, refresh);
    }
    if (path == QLatin1String("/sns/userinfo")) {
        if (!store.tokenValid(QStringLiteral("wechat"), r.param(QStringLiteral("access_token"))))
            return MallServer::jsonResponse(invalid);
        return MallServer::jsonResponse(json::object{{"openid", MallOutsideStore::kWechatOpenid},
                                                     {"nickname", "小鹿微信"},
                                                     {"sex", 2},
                                                     {"headimgurl", ""},
                                                     {"unionid", MallOutsideStore::kWechatUnionid}});
    }
    return MallServer::jsonResponse(json::object{{"errcode", 40001}, {"errmsg", "unknown api"}});
}

}  // namespace

namespace {

// The payment service's sign-in authorization page, shown by the payment client in its panel:
// "授权" hands an authorization code back through the application's own scheme.
MallHttpResponse alipayAuthPage(MallOutsideStore &store, const MallRequest &r)
{
    const QString info = r.param(QStringLiteral("info"));
    const QString scheme = r.param(QStringLiteral("scheme"));
    // The scheme must start with a lower-case letter and contain only lower-case letters, digits
    // and "+.-". This keeps the scheme to a plain token before it goes into the links.
    static const QRegularExpression schemePattern(QStringLiteral("^[a-z][a-z0-9+.-]*$"));
    // The info text must name the account-auth API, as the text produced by outsideAlipayLogin
    // does.
    if (!info.contains(QLatin1String("apiname=\"com.alipay.account.auth\"")) || !schemePattern.match(scheme).hasMatch())
        return outsideHtml(QStringLiteral("<h2>支付宝授权</h2><p>参数错误</p>"));
    // A new code is issued on every page view, even if the shopper then cancels.
    const QString code = store.issueCode(QStringLiteral("alipay"), QString());
    // The granted link returns the code through the client's own scheme. The cancel link carries
    // only the cancelled status.
    const QString granted = QStringLiteral("%1://safepay/?resultStatus=9000&success=true&result_code=200&auth_code=%2")
                                .arg(scheme, code);
    const QString cancelled = QStringLiteral("%1://safepay/?resultStatus=6001").arg(scheme);
    return outsideHtml(QStringLiteral("<h2>支付宝授权</h2><p>朗阅将获取你的支付宝帐号信息用于登录</p>"
                                      "<a id=\"authorize\" class=\"btn\" href=\"%1\">授权</a>"
                                      "<a id=\"cancel\" class=\"btn cancel\" href=\"%2\">取消</a>")
                           .arg(granted.toHtmlEscaped(), cancelled.toHtmlEscaped()));
}

json::value outsideThirdLogin(MallServer &server, MallOutsideStore &store, const MallRequest &r)
{
    const QString name = r.param(QStringLiteral("third_name"));
    const QString id = r.param(QStringLiteral("cust_third_id"));
    // third_session must be present but is not compared with anything.
    if (name.isEmpty() || id.isEmpty() || r.param(QStringLiteral("third_session")).isEmpty())
        return MallServer::errorAnswer(1002, QStringLiteral("缺少参数"));
    // Only the proof this server's stand-in issued for exactly this id signs it in.
    if (store.identityForProof(name, r.param(QStringLiteral("third_token"))) != id)
        return MallServer::errorAnswer(1, QStringLiteral("第三方帐号验证失败"));
    // Every outside identity that passes signs in the same sample shopper.
    return mallSignInAnswer(server, r, QString::fromLatin1(kOutsideCustId));
}

json::value outsideAlipayLogin(MallOutsideStore &store, const MallRequest &r)
{
    // The first step hands out the authorization text. target_id and sign are random on each call,
    // so two requests never get the same text.
    if (r.param(QStringLiteral("create_auth_code")) == QLatin1String("1")) {
        const QString info = QStringLiteral("apiname=\"com.alipay.account.auth\"&app_id=\"2014072300007148\"&app_name=\"mc\""
                                            "&auth_type=\"AUTHACCOUNT\"&biz_type=\"openservice\"&pid=\"2088101122136241\""
                                            "&product_id=\"APP_FAST_LOGIN\"&scope=\"kuaijie\"&target_id=\"%1\""
                                            "&sign=\"%2")
                                 .arg(outsideRandom(8), outsideRandom(32));
        return json::object{{"info", jstr(info)}};
    }
    // The second step turns an issued code into the fixed payment user id. An unknown code gives
    // an empty id and the error.
    const QString userId = store.identityForProof(QStringLiteral("alipay"), r.param(QStringLiteral("auth_code")));
    if (userId.isEmpty())
        return MallServer::errorAnswer(1, QStringLiteral("支付宝授权失败"));
    return json::object{{"info", json::object{{"user_id", jstr(userId)},
                                              {"is_certified", "T"},
                                              {"user_status", "T"},
                                              {"user_type_value", "2"}}}};
}

}  // namespace

void registerOutsideActions(MallServer &server)
{
    // The store is a child of the server, so the server owns it and MallOutsideStore::of() can
    // find it. The handlers below hold raw pointers that stay valid while the server lives.
    auto *store = new MallOutsideStore(&server);
    MallServer *s = &server;
    server.registerPath(QStringLiteral("/outside/sina/"), [s, store](const MallRequest &r) { return sinaAnswer(*s, *store, r); });
    server.registerPath(QStringLiteral("/outside/sina-upload/"),
                        [store](const MallRequest &r) { return sinaUploadAnswer(*store, r); });
    server.registerPath(QStringLiteral("/outside/tc/"), [s, store](const MallRequest &r) { return tcAnswer(*s, *store, r); });
    server.registerPath(QStringLiteral("/outside/wechat/"), [store](const MallRequest &r) { return wechatAnswer(*store, r); });
    server.registerPath(QStringLiteral("/alipay_auth.php"),
                        [store](const MallRequest &r) { return alipayAuthPage(*store, r); });
    server.registerPath(QStringLiteral("/outside/avatar/"), [](const MallRequest &r) {
        // Pictures under the sina prefix get a red "S"; every other avatar path gets a blue "T".
        return r.path.startsWith(QLatin1String("/outside/avatar/sina/")) ? outsidePicture(QColor(230, 22, 45), QStringLiteral("S"))
                                                                       : outsidePicture(QColor(29, 161, 242), QStringLiteral("T"));
    });
    server.registerAction(QStringLiteral("login_third"), true,
                          [s, store](const MallRequest &r) { return outsideThirdLogin(*s, *store, r); });
    server.registerAction(QStringLiteral("login_third_alipay"), true,
                          [store](const MallRequest &r) { return outsideAlipayLogin(*store, r); });
    // Control: "outside?expire=sina|tc|wechat", "outside?refuse=<n>", "outside?wechat_code=1".
    server.registerControlCommand(QStringLiteral("outside"), [store](const MallRequest &r) {
        // The expire and refuse parameters may be combined in one command and are applied in that
        // order. Every answer reports the number of posts recorded so far.
        if (r.hasParam(QStringLiteral("expire")))
            store->expireTokens(r.param(QStringLiteral("expire")));
        if (r.hasParam(QStringLiteral("refuse")))
            store->refuseExchanges(r.param(QStringLiteral("refuse")).toInt());
        json::object o{{"posts", store->posts().size()}};
        if (r.hasParam(QStringLiteral("wechat_code")))
            o["code"] = jstr(store->issueWechatCode());
        return MallServer::jsonResponse(o);
    });
}
