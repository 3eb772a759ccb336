/*
 * Talks to the Tencent microblog service through PXWeiBoEngine::openUrl and writes what it learns
 * into PXShareCenter's accounts. Each public operation takes the service's engine lock first and
 * then makes its requests. refreshUserInfoLocked expects that lock to be held already, which is
 * why the exchange and the check call it rather than getUserInfoWithAccessToken. The code exchange
 * stores the token, openid and nick, re-reads the stored account and then fetches the nick and
 * avatar. A refused info answer clears the whole account, and every request other than the
 * exchange carries commonPairs plus the account's own values.
 */
#include "Common/PXShareCenter/PXTCWeiBoEngine.h"

#include "Common/PXShareCenter/PXShareCenter.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "platform/foundation/PXJson.h"

#include <QHostAddress>
#include <QNetworkInterface>

namespace {

QString tcApi(const char *path)
{
    // The path is appended to the setting with no separator added, so the setting's form decides
    // whether the slashes line up.
    return PXWeiBoEngine::setting("tc_weibo_api_host") + QLatin1String(path);
}

// "errcode" 0 or absent.
bool tcAnswerOk(const PXJson &json)
{
    // A missing key counts as success, so only a present, nonzero errcode fails.
    return !json.contains(std::string_view("errcode")) || json["errcode"].intValue() == 0;
}

}  // namespace

QString PXTCWeiBoEngine::deviceIPAdress()
{
    // Takes the first match in the order QNetworkInterface lists addresses, so on a host with
    // several adapters any of them may be reported; IPv6 addresses are skipped.
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    }
    // Fallback when only loopback or IPv6 addresses exist, so clientip is never empty.
    return QStringLiteral("127.0.0.1");
}

// Built fresh on each call, so clientip reflects the current address; callers insert their own
// pairs on top, and QMap::insert replaces a key that is already present.
QMap<QString, QString> PXTCWeiBoEngine::commonPairs()
{
    return {{QStringLiteral("oauth_consumer_key"), PXWeiBoEngine::setting("tc_weibo_app_key")},
            {QStringLiteral("oauth_version"), QStringLiteral("2.a")},
            {QStringLiteral("scope"), QStringLiteral("all")},
            {QStringLiteral("format"), QStringLiteral("json")},
            {QStringLiteral("clientip"), deviceIPAdress()}};
}

void PXTCWeiBoEngine::getAccessTokenWithCode(const QString &code)
{
    // Held across both the exchange and the info refresh, so no other Tencent operation sees the
    // account half written.
    std::lock_guard<std::mutex> engine(PXShareCenter::engineLock(PXShareTypeTCWeibo));
    const auto answer = PXWeiBoEngine::openUrl(
        tcApi("/cgi-bin/oauth2/access_token"), QStringLiteral("POST"),
        {{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
         {QStringLiteral("client_id"), PXWeiBoEngine::setting("tc_weibo_app_key")},
         {QStringLiteral("client_secret"), PXWeiBoEngine::setting("tc_weibo_app_secret")},
         {QStringLiteral("code"), code},
         {QStringLiteral("redirect_uri"), PXWeiBoEngine::redirectUri()}});
    // A failed request leaves an empty body, and the lookups below then run on that empty text.
    const QString body = answer.value_or(QString());
    PXShareCenter *center = PXShareCenter::sharedCenter();
    center->update([&](PXShareCenter::Accounts &a) {
        // This answer is form text read by key, not JSON, unlike the info answer.
        a.tcAccessToken = PXFunction::valueForKeyOfRequestBody(QStringLiteral("access_token"), body);
        a.tcOpenid = PXFunction::valueForKeyOfRequestBody(QStringLiteral("openid"), body);
        a.tcNick = PXFunction::valueForKeyOfRequestBody(QStringLiteral("nick"), body);
    });
    // Re-read after the update, so the info request uses exactly what was stored.
    const PXShareCenter::Accounts stored = center->accounts();
    // The lock is already held, so the Locked variant is called; getUserInfoWithAccessToken would
    // lock the same std::mutex a second time.
    refreshUserInfoLocked(stored.tcAccessToken, stored.tcOpenid);
}

void PXTCWeiBoEngine::getUserInfoWithAccessToken(const QString &accessToken, const QString &openid)
{
    std::lock_guard<std::mutex> engine(PXShareCenter::engineLock(PXShareTypeTCWeibo));
    refreshUserInfoLocked(accessToken, openid);
}

// Caller must hold the Tencent engine lock.
void PXTCWeiBoEngine::refreshUserInfoLocked(const QString &accessToken, const QString &openid)
{
    QMap<QString, QString> pairs = commonPairs();
    pairs.insert(QStringLiteral("access_token"), accessToken);
    pairs.insert(QStringLiteral("openid"), openid);
    const auto answer = PXWeiBoEngine::openUrl(tcApi("/api/user/info"), QStringLiteral("GET"), pairs);
    // No answer or unparsable text gives a non-object, and the account is left untouched, so a
    // transport failure never clears it.
    const PXJson json = answer ? PXJson::parse(answer->toUtf8()) : PXJson();
    if (!json.isObject())
        return;
    PXShareCenter::sharedCenter()->update([&](PXShareCenter::Accounts &a) {
        // Any nonzero errcode is taken as a refused token: all four fields are cleared, which
        // checkAccessToken then reads as failure.
        if (!tcAnswerOk(json)) {
            a.tcAccessToken.clear();
            a.tcOpenid.clear();
            a.tcNick.clear();
            a.tcImage.clear();
            return;
        }
        a.tcNick = PXWeiBoEngine::text(json["data"]["nick"]);
        a.tcImage = PXWeiBoEngine::text(json["data"]["head"]) + QStringLiteral("/120");
    });
}

bool PXTCWeiBoEngine::checkAccessToken()
{
    std::lock_guard<std::mutex> engine(PXShareCenter::engineLock(PXShareTypeTCWeibo));
    const PXShareCenter::Accounts stored = PXShareCenter::sharedCenter()->accounts();
    refreshUserInfoLocked(stored.tcAccessToken, stored.tcOpenid);
    // False only when the refresh cleared the token or it was already empty; a transport failure
    // leaves the stored token, so the result is true.
    return !PXShareCenter::sharedCenter()->tcAccessToken().isEmpty();
}

bool PXTCWeiBoEngine::postWeibo(const QString &content, const PXWeiBoPicture &pic, const QString &)
{
    // Image alternatives are refused before the lock is taken; a monostate picture goes on as a
    // plain text post.
    if (std::holds_alternative<QImage>(pic))
        return false;
    std::lock_guard<std::mutex> engine(PXShareCenter::engineLock(PXShareTypeTCWeibo));
    // The token and openid come from the store, not from the unnamed parameter.
    const PXShareCenter::Accounts stored = PXShareCenter::sharedCenter()->accounts();
    QMap<QString, QString> pairs = commonPairs();
    pairs.insert(QStringLiteral("openid"), stored.tcOpenid);
    pairs.insert(QStringLiteral("access_token"), stored.tcAccessToken);
    pairs.insert(QStringLiteral("content"), content);
    // Non-null only for the address alternative; it selects both the extra pic_url pair and the
    // picture endpoint.
    const QString *address = std::get_if<QString>(&pic);
    if (address)
        pairs.insert(QStringLiteral("pic_url"), *address);
    const auto answer = PXWeiBoEngine::openUrl(tcApi(address ? "/api/t/add_pic_url" : "/api/t/add"),
                                               QStringLiteral("POST"), pairs);
    const PXJson json = answer ? PXJson::parse(answer->toUtf8()) : PXJson();
    return json.isObject() && tcAnswerOk(json);
}
