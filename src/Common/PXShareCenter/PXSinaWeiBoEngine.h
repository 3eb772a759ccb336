#pragma once

#include "Common/PXShareCenter/PXWeiBoEngine.h"

#include <QByteArray>
#include <QString>

// The Sina Weibo engine: code exchange, account information, token check and posts, written to
// and read from the share store (PXShareCenter). Stateless; every operation blocks until the
// service answers and runs on the global pool, one call at a time (the service's engine lock).
//
// Hosts and keys are settings: "sina_weibo_api_host", "sina_weibo_upload_host",
// "sina_weibo_app_key", "sina_weibo_app_secret", and "share_redirect_uri".
class PXSinaWeiBoEngine
{
public:
    static void getAccessTokenWithCode(const QString &code);
    static void getUserInfoWithAccessToken(const QString &accessToken, const QString &uid);
    // True when the answer is a JSON object without "error_code".
    static bool postWeibo(const QString &status, const PXWeiBoPicture &pic, const QString &accessToken);
    // Refreshes the account; true unless the service now refused the stored token.
    static bool checkAccessToken();

    // The avatar address in its 180-pixel form: the first "/50/" becomes "/180/".
    static QString largeAvatar(const QString &profileImageUrl);
    // The multipart upload body of the pairs and the JPEG bytes under `boundary`.
    static QByteArray multipartBody(const QMap<QString, QString> &pairs, const QByteArray &jpeg,
                                    const QByteArray &boundary);
    // A random boundary that does not occur in any of the parts.
    static QByteArray boundaryFor(const QMap<QString, QString> &pairs, const QByteArray &jpeg);

private:
    static void refreshUserInfoLocked(const QString &accessToken, const QString &uid);
    static bool upload(const QString &status, const QImage &image, const QString &accessToken);
};
