/*
 * Talks to the Sina microblog API: trades an authorization code for a token, fetches the account's
 * name and avatar, and posts a status with image data, an image address or text alone. Every
 * public call holds the Sina engine lock for its whole run, and refreshUserInfoLocked expects its
 * caller to hold it. Results reach the share center through update(), which saves them. A post
 * counts as sent when the answer parses as a JSON object without "error_code".
 */
#include "Common/PXShareCenter/PXSinaWeiBoEngine.h"

#include "Common/PXShareCenter/PXShareCenter.h"
#include "platform/foundation/PXJson.h"

#include <QBuffer>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QUrl>

namespace {

QString sinaApi(const char *path)
{
    // The host comes from the engine settings and the path is appended as is.
    return PXWeiBoEngine::setting("sina_weibo_api_host") + QLatin1String(path);
}

bool sinaPostSucceeded(const std::optional<QString> &answer)
{
    // No answer, as on a network failure or timeout, counts as failure.
    if (!answer)
        return false;
    const PXJson json = PXJson::parse(answer->toUtf8());
    return json.isObject() && !json.contains(std::string_view("error_code"));
}

}  // namespace

void PXSinaWeiBoEngine::getAccessTokenWithCode(const QString &code)
{
    // std::mutex is not recursive, so this calls refreshUserInfoLocked directly;
    // getUserInfoWithAccessToken would take the lock a second time.
    std::lock_guard<std::mutex> engine(PXShareCenter::engineLock(PXShareTypeSinaWeibo));
    const auto answer = PXWeiBoEngine::openUrl(
        sinaApi("/oauth2/access_token"), QStringLiteral("POST"),
        {{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
         {QStringLiteral("client_id"), PXWeiBoEngine::setting("sina_weibo_app_key")},
         {QStringLiteral("client_secret"), PXWeiBoEngine::setting("sina_weibo_app_secret")},
         {QStringLiteral("code"), code},
         {QStringLiteral("redirect_uri"), PXWeiBoEngine::redirectUri()}});
    const PXJson json = answer ? PXJson::parse(answer->toUtf8()) : PXJson();
    // A failed or unparsable answer leaves the stored account untouched.
    if (!json.isObject())
        return;
    PXShareCenter *center = PXShareCenter::sharedCenter();
    // Token and uid are saved before the name and avatar are asked for.
    center->update([&](PXShareCenter::Accounts &a) {
        a.sinaAccessToken = PXWeiBoEngine::text(json["access_token"]);
        a.sinaUid = PXWeiBoEngine::text(json["uid"]);
    });
    // Reads back what was stored, so the lookup uses the saved values.
    const PXShareCenter::Accounts stored = center->accounts();
    refreshUserInfoLocked(stored.sinaAccessToken, stored.sinaUid);
}

void PXSinaWeiBoEngine::getUserInfoWithAccessToken(const QString &accessToken, const QString &uid)
{
    std::lock_guard<std::mutex> engine(PXShareCenter::engineLock(PXShareTypeSinaWeibo));
    refreshUserInfoLocked(accessToken, uid);
}

QString PXSinaWeiBoEngine::largeAvatar(const QString &profileImageUrl)
{
    QString image = profileImageUrl;
    // Only the first "/50/" is replaced: "a/50/b" becomes "a/180/b"; an address without it is
    // returned unchanged.
    const qsizetype at = image.indexOf(QLatin1String("/50/"));
    if (at >= 0)
        image.replace(at, 4, QStringLiteral("/180/"));
    return image;
}

void PXSinaWeiBoEngine::refreshUserInfoLocked(const QString &accessToken, const QString &uid)
{
    const auto answer = PXWeiBoEngine::openUrl(sinaApi("/2/users/show.json"), QStringLiteral("GET"),
                                               {{QStringLiteral("access_token"), accessToken},
                                                {QStringLiteral("uid"), uid}});
    const PXJson json = answer ? PXJson::parse(answer->toUtf8()) : PXJson();
    // A lookup that brings no JSON object keeps the stored account; only a JSON answer decides.
    if (!json.isObject())
        return;
    PXShareCenter::sharedCenter()->update([&](PXShareCenter::Accounts &a) {
        // An object with "screen_name" is the user; any other object clears all four Sina fields.
        if (json.contains(std::string_view("screen_name"))) {
            a.sinaScreenName = PXWeiBoEngine::text(json["screen_name"]);
            a.sinaImage = largeAvatar(PXWeiBoEngine::text(json["profile_image_url"]));
        } else {
            // The service's error object: the stored account no longer works.
            a.sinaAccessToken.clear();
            a.sinaUid.clear();
            a.sinaScreenName.clear();
            a.sinaImage.clear();
        }
    });
}

bool PXSinaWeiBoEngine::checkAccessToken()
{
    std::lock_guard<std::mutex> engine(PXShareCenter::engineLock(PXShareTypeSinaWeibo));
    const PXShareCenter::Accounts stored = PXShareCenter::sharedCenter()->accounts();
    refreshUserInfoLocked(stored.sinaAccessToken, stored.sinaUid);
    // Read after the refresh: false when the service rejected the account, true when it still
    // stands or the lookup got no JSON answer.
    return !PXShareCenter::sharedCenter()->sinaAccessToken().isEmpty();
}

bool PXSinaWeiBoEngine::postWeibo(const QString &status, const PXWeiBoPicture &pic, const QString &accessToken)
{
    std::lock_guard<std::mutex> engine(PXShareCenter::engineLock(PXShareTypeSinaWeibo));
    // The picture variant picks the endpoint: image data goes as a multipart upload, an address
    // through upload_url_text, no picture through update; a null image fails without a request.
    if (const auto *image = std::get_if<QImage>(&pic))
        return !image->isNull() ? upload(status, *image, accessToken) : false;
    if (const auto *address = std::get_if<QString>(&pic)) {
        return sinaPostSucceeded(PXWeiBoEngine::openUrl(sinaApi("/2/statuses/upload_url_text.json"),
                                                        QStringLiteral("POST"),
                                                        {{QStringLiteral("access_token"), accessToken},
                                                         {QStringLiteral("status"), status},
                                                         {QStringLiteral("url"), *address}}));
    }
    return sinaPostSucceeded(PXWeiBoEngine::openUrl(sinaApi("/2/statuses/update.json"), QStringLiteral("POST"),
                                                    {{QStringLiteral("access_token"), accessToken},
                                                     {QStringLiteral("status"), status}}));
}

QByteArray PXSinaWeiBoEngine::multipartBody(const QMap<QString, QString> &pairs, const QByteArray &jpeg,
                                            const QByteArray &boundary)
{
    const QByteArray line = "--" + boundary;
    QByteArray body;
    // QMap iterates in key order, so access_token comes before status; the picture part is always
    // last.
    for (auto it = pairs.cbegin(); it != pairs.cend(); ++it) {
        body += line + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + it.key().toUtf8() + "\"\r\n\r\n";
        body += it.value().toUtf8() + "\r\n";
    }
    body += line + "\r\n";
    body += "Content-Disposition: form-data; name=\"pic\"; filename=\"image.jpg\"\r\n";
    body += "Content-Type: image/jpeg\r\n\r\n";
    body += jpeg;
    // The closing delimiter ends with "--" after the boundary.
    body += "\r\n" + line + "--\r\n";
    return body;
}

QByteArray PXSinaWeiBoEngine::boundaryFor(const QMap<QString, QString> &pairs, const QByteArray &jpeg)
{
    // Draws boundaries until one occurs in no part, so no field or JPEG byte run can be read as a
    // delimiter.
    for (;;) {
        QByteArray boundary = "----PXBoundary";
        // Four random 64-bit numbers in base 36 after a fixed prefix.
        for (int i = 0; i < 4; ++i)
            boundary += QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        bool inside = jpeg.contains(boundary);
        for (auto it = pairs.cbegin(); !inside && it != pairs.cend(); ++it)
            inside = it.value().toUtf8().contains(boundary) || it.key().toUtf8().contains(boundary);
        if (!inside)
            return boundary;
    }
}

bool PXSinaWeiBoEngine::upload(const QString &status, const QImage &image, const QString &accessToken)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // Quality 100; an image that cannot be encoded fails without a request.
    if (!image.save(&buffer, "JPG", 100))
        return false;
    const QMap<QString, QString> pairs{{QStringLiteral("access_token"), accessToken},
                                       {QStringLiteral("status"), status}};
    const QByteArray boundary = boundaryFor(pairs, jpeg);
    const QByteArray body = multipartBody(pairs, jpeg, boundary);
    // Uploads go to their own host setting, not the API host.
    QNetworkRequest request(QUrl(PXWeiBoEngine::setting("sina_weibo_upload_host") +
                                 QStringLiteral("/2/statuses/upload.json")));
    // AlwaysNetwork keeps a cached answer from standing in for the post.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("multipart/form-data; boundary=" + boundary));
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    // Uses the longer upload timeout.
    const auto answer = PXWeiBoEngine::send(request, "POST", body, PXWeiBoEngine::kUploadTimeoutMs);
    // The bytes are read as UTF-8 before the shared success check.
    return sinaPostSucceeded(answer ? std::optional<QString>(QString::fromUtf8(*answer)) : std::nullopt);
}
