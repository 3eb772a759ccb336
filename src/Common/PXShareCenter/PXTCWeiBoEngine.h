#pragma once

#include "Common/PXShareCenter/PXWeiBoEngine.h"

#include <QString>

// The Tencent Weibo engine: code exchange (a form-encoded answer), account information, token
// check and posts (text or picture address; the account comes from the share store). Stateless;
// every operation blocks until the service answers and runs on the global pool, one call at a
// time (the service's engine lock).
//
// Hosts and keys are settings: "tc_weibo_api_host", "tc_weibo_app_key", "tc_weibo_app_secret",
// and "share_redirect_uri".
class PXTCWeiBoEngine
{
public:
    // The device's address the service asks for ("clientip"): the first IPv4 address that is not
    // a loopback one, "127.0.0.1" when there is none.
    static QString deviceIPAdress();
    static void getAccessTokenWithCode(const QString &code);
    static void getUserInfoWithAccessToken(const QString &accessToken, const QString &openid);
    // True when the answer is a JSON object whose "errcode" is 0 or absent. An image is never
    // sent (the service takes picture addresses only); `accessToken` is not read.
    static bool postWeibo(const QString &content, const PXWeiBoPicture &pic, const QString &accessToken);
    static bool checkAccessToken();

private:
    static void refreshUserInfoLocked(const QString &accessToken, const QString &openid);
    static QMap<QString, QString> commonPairs();
};
