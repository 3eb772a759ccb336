// The application delegate's open-URL and payment-result callbacks.

#include "AppDelegate/AppDelegate.h"

#include "Classes/Main/PXConfigService.h"
#include "platform/uikit/UINavigationController.h"  // PXSlideLayer.h needs the complete type
#include "Classes/Main/PXSlideLayer.h"
#include "Common/PushNotification/PXPushNotification.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/PXLog.h"
#include "platform/foundation/PXSettings.h"
#include "platform/services/PXOutsideServices.h"

#include <QMetaObject>

namespace {

// Reads a text setting whose key is given in Latin-1.
QString setting(const char *key)
{
    return PXSettings::text(QString::fromLatin1(key));
}

// Collects the strings of the "payment_app_identifiers" array setting, skipping elements that are
// not strings or are empty.
QStringList paymentIdentifiers()
{
    QStringList ids;
    for (const PXJson &v : PXSettings::value(QStringLiteral("payment_app_identifiers")).elements()) {
        if (v.isString() && !v.toString().isEmpty())
            ids.append(v.toString());
    }
    return ids;
}

// "<own scheme>://"
QString ownSchemePrefix()
{
    return setting("app_url_scheme") + QStringLiteral("://");
}

// Posts the notification with no sender and the URL text stored under the notification value key.
void postWithURL(const char *name, const QString &urlText)
{
    QVariantMap info;
    info.insert(QString::fromLatin1(NSNotification::kValueObjectKey), urlText);
    NSNotificationCenter::defaultCenter()->postNotificationName(QString::fromLatin1(name), nullptr, info);
}

}  // namespace

QVariantMap AppDelegate::payloadForOpenedURL(const QString &absoluteURL, const QString &sourceApplication,
                                             QString *unionId)
{
    // The union id is reset first, so the caller gets a null string whenever no marker is found.
    if (unionId)
        *unionId = QString();
    const QString prefix = ownSchemePrefix();
    // A URL no longer than the prefix yields an empty map, which openURLString treats as nothing
    // to route.
    if (absoluteURL.size() <= prefix.size())
        return {};
    const QString decoded = PXFunction::URLDecodedString(absoluteURL.mid(prefix.size()));
    const QStringList pieces = decoded.split(QStringLiteral("//"));
    // With fewer than two pieces the link is empty, but the payload is still not empty; any pieces
    // after the second are dropped.
    QString link = pieces.size() >= 2 ? pieces.at(0) + QStringLiteral("://") + pieces.at(1) : QString(QLatin1String(""));
    const QString marker = QStringLiteral("&unionid=");
    const qsizetype at = link.indexOf(marker);
    // Everything after the marker, including any later parameters, becomes the union id.
    if (at >= 0) {
        if (unionId)
            *unionId = link.mid(at + marker.size());
        link = link.left(at);
    }
    QVariantMap payload;
    payload.insert(QStringLiteral("goto_page"), link);
    payload.insert(QStringLiteral("source"), sourceApplication);
    return payload;
}

bool AppDelegate::openURL(UIApplication *application, const QUrl &url, const QString &sourceApplication)
{
    return openURLString(application, url.toString(QUrl::FullyEncoded), sourceApplication);
}

// Dispatches on the source application. Every branch returns true except the instant-messaging
// one, which returns that client's answer.
bool AppDelegate::openURLString(UIApplication *application, const QString &urlText, const QString &sourceApplication)
{
    // A URL with no source application is accepted and ignored.
    if (sourceApplication.isEmpty())
        return true;

    // Only URLs whose host is "safepay" reach the payment client, which gets both the order-result
    // and the auth-result handlers.
    if (paymentIdentifiers().contains(sourceApplication)) {
        const QUrl url(urlText);
        if (url.host() == QLatin1String("safepay")) {
            PXPaymentClient *payment = PXOutsideServices::payment();
            payment->processOrderWithPaymentResult(url);
            payment->processAuthResult(url);
        }
        return true;
    }
    if (sourceApplication == setting("chat_app_identifier")) {
        postWithURL("loingWithWeChat", urlText);
        return true;
    }
    if (sourceApplication == setting("im_app_identifier"))
        return PXInstantMessagingClient::shared()->handleOpenURL(QUrl(urlText));
    if (sourceApplication == setting("microblog_app_identifier")) {
        postWithURL("loingWithWeibo", urlText);
        return true;
    }

    // A link from any other application.
    QString unionId;
    const QVariantMap payload = payloadForOpenedURL(urlText, sourceApplication, &unionId);
    if (payload.isEmpty())
        return true;
    // unionId is null only when no marker was found. An empty id after the marker still passes
    // this test, but sendToServerUnionID drops it.
    if (!unionId.isNull())
        sendToServerUnionID(unionId);
    PXPushNotification *push = getPushNotification();
    if (!push)
        return true;
    push->setRemoteNotificationDict(payload);
    // The payload stays set on the push object even when the check fails; it just isn't opened.
    if (!push->checkNotification())
        return true;

    // Routed as a link of another application: the router lets one that acts for the shopper
    // (cart, wish list, payment, sign-in) wait for the shopper's confirmation.
    gotoNotification();
    if (application)
        application->setApplicationIconBadgeNumber(0);
    return true;
}

bool AppDelegate::handleOpenURL(UIApplication *, const QUrl &url)
{
    return PXInstantMessagingClient::shared()->handleOpenURL(url);
}

// ---- union id ----

void AppDelegate::sendToServerUnionID(const QString &unionId)
{
    if (unionId.isEmpty())
        return;
    // A second call cancels the request still pending and reuses the same service instead of
    // creating another.
    if (m_configService)
        m_configService->cancelService();
    else
        m_configService = std::make_shared<PXConfigService>(this, &AppDelegate::overSendUnionID);
    m_configService->sendUnionId(unionId);
}

void AppDelegate::overSendUnionID(const PXModelPtr &)
{
}

// ---- payment result ----

void AppDelegate::AliPaySDKResult(const QVariantMap &result)
{
    const QVariant status = result.value(QStringLiteral("resultStatus"));
    // Going through PXJson lets a numeric status and its text form compare equally against 9000.
    const bool paid = PXJson::fromVariant(status).intValue() == 9000;
    showAliPayResultWithResult(paid);
}

void AppDelegate::showAliPayResultWithResult(bool paid)
{
    const int result = paid ? 1 : 0;
    // The pay centre handles the result itself only when it is the visible slide layer and accepts
    // payResult(int). Otherwise the result, 1 or 0, is routed as a pay_result link.
    QObject *top = PXSlideLayer::sharedLayer()->visibleSlideLayer();
    if (top && QLatin1String(top->metaObject()->className()) == QLatin1String("PayCenterViewController") &&
        QMetaObject::invokeMethod(top, "payResult", Q_ARG(int, result)))
        return;
    PXPushNotification::routeLink(QStringLiteral("pay_result://result=%1").arg(result));
}

// ---- developer panel push ----

void AppDelegate::receivedActionMenuPush(const QVariantMap &userInfo)
{
    if (userInfo.isEmpty())
        return;
    // The notification payload is nested under "msg_dic".
    didReceiveRemoteNotification(UIApplication::sharedApplication(), userInfo.value(QStringLiteral("msg_dic")).toMap());
}
