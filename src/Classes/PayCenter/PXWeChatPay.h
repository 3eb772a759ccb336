#pragma once

#include "platform/foundation/PXJson.h"

#include <QString>
#include <QVariantMap>

// The chat service's pay request, built from the pay centre's answer and sent through the chat
// library. Kept for the chat-pay way; no screen uses it. The application id and the signing key
// are settings ("wechat_app_id", "wechat_pay_app_key"). Main thread only.
class PXWeChatPay
{
public:
    static constexpr const char *kNonce = "px_weChat_pay";

    // 40 lower-case hex digits of the SHA-1 of the text's UTF-8 bytes.
    static QString StringFromSHA1(const QString &text);
    // The pay request of the answer's "weixin_pay_request_result" (partner, trade_token,
    // tenpay_sign), signed; sent through the chat library. Returns the request sent.
    static QVariantMap payWithOrderParams(const PXJson &answer);
};
