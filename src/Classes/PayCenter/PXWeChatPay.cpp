#include "Classes/PayCenter/PXWeChatPay.h"

#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/PXClock.h"
#include "platform/foundation/PXSettings.h"
#include "platform/services/PXOutsideServices.h"

#include <QCryptographicHash>

QString PXWeChatPay::StringFromSHA1(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

QVariantMap PXWeChatPay::payWithOrderParams(const PXJson &answer)
{
    const PXJson request = answer["weixin_pay_request_result"];
    const QString partnerId = Utilities::stringFromJsonValue(request["partner"]);
    const QString prepayId = Utilities::stringFromJsonValue(request["trade_token"]);
    const QString nonce = QString::fromLatin1(kNonce);
    const quint32 stamp = quint32(PXClock::nowSecs());
    const QString package = QStringLiteral("Sign=%1").arg(Utilities::stringFromJsonValue(request["tenpay_sign"]));
    const QString signText = QStringLiteral("appid=%1&appkey=%2&noncestr=%3&package=%4&partnerid=%5&prepayid=%6&timestamp=%7")
                                 .arg(PXSettings::text(QStringLiteral("wechat_app_id")),
                                      PXSettings::text(QStringLiteral("wechat_pay_app_key")), nonce, package, partnerId,
                                      prepayId, QString::number(stamp));
    const QVariantMap pay{{QStringLiteral("partnerId"), partnerId}, {QStringLiteral("prepayId"), prepayId},
                          {QStringLiteral("nonceStr"), nonce},     {QStringLiteral("timeStamp"), stamp},
                          {QStringLiteral("package"), package},    {QStringLiteral("sign"), StringFromSHA1(signText)}};
    PXOutsideServices::chat()->sendPayRequest(pay);
    return pay;
}
