/*
 * Handles remote notifications: registration, device-token upload, and acting on a received
 * payload. The upload needs a server time offset first. sendTokenToServer fetches it through
 * PXTimestampService when m_timestamp is unset, getPushTimestampFinished stores the
 * local-minus-server difference and calls sendTokenToServer again, and that call builds the signed
 * URL and sends it through PXUserLogService. For a payload, the goto_page link is split into an
 * action and params. Links whose action is "cms" or "kill" load a CMS page first and route once it
 * arrives; other links route at once through the installed router or PXUIUtils.
 */
#include "Common/PushNotification/PXPushNotification.h"

#include "Classes/Home/PXCmsService.h"
#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/PXLinkRouter.h"
#include "Classes/Main/PXUIUtils.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXEngine/OldService/PXTimestampService/PXTimestampService.h"
#include "PXEngine/OldService/PXUserLogService/PXUserLogService.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXClock.h"
#include "platform/foundation/PXLog.h"
#include "platform/services/PXOutsideServices.h"
#include "platform/uikit/UIApplication.h"

namespace {
const QString kDeviceTokenKey = QStringLiteral("deviceToken");
const QString kAlertTitle = QStringLiteral("朗阅网提示您");

PXPushNotification::LinkRouter &linkRouter()
{
    // A function-local static shared by all instances; while it is empty, routeLink falls back to
    // PXUIUtils.
    static PXPushNotification::LinkRouter router;
    return router;
}

// The local clock in whole seconds, cut to a signed 32-bit value as the push server expects.
qint64 localSeconds32()
{
    // Keeps the low 32 bits as a signed value; for example, a clock of 2^32 + 5 gives 5, and low
    // bits at or above 2^31 wrap negative.
    return static_cast<qint32>(static_cast<quint32>(PXClock::nowSecs()));
}

QString withoutBlanks(QString text)
{
    // Only plain spaces are removed; tabs and newlines stay.
    text.remove(QLatin1Char(' '));
    return text;
}

QString gotoPage(const PXPushPayload &payload)
{
    // A missing key yields an empty string.
    return payload.value(QStringLiteral("goto_page")).toString();
}
}  // namespace

PXPushNotification::PXPushNotification(QObject *parent) : QObject(parent) {}

PXPushNotification::~PXPushNotification()
{
    // Each service was created with this object and a member callback, so each is released before
    // the object goes away.
    if (m_timestampService)
        m_timestampService->releaseService();
    if (m_sendTokenService)
        m_sendTokenService->releaseService();
    releaseCmsService();
}

void PXPushNotification::setLinkRouter(LinkRouter router)
{
    // Process-wide: this replaces the router for every instance, and an empty router restores the
    // PXUIUtils fallback.
    linkRouter() = std::move(router);
}

void PXPushNotification::setRemoteNotificationDict(const PXPushPayload &payload)
{
    m_remoteNotificationDict = payload;
}

// ---- registration and token upload ----

void PXPushNotification::registerForRemoteNotification()
{
    PXOutsideServices::remoteNotifications()->registerForRemoteNotificationTypes(
        PXRemoteNotificationRegistrar::Badge | PXRemoteNotificationRegistrar::Sound | PXRemoteNotificationRegistrar::Alert);
}

// For example, 8 bytes give the hex "0011223344556677", which is formatted as "<00112233
// 44556677>", stripped of its brackets by mid and of its spaces, so the result is the plain hex
// again; an empty token gives an empty string.
QString PXPushNotification::deviceTokenText(const QByteArray &deviceToken)
{
    // The token's text form groups four bytes per word between angle brackets.
    QString form = QStringLiteral("<");
    const QByteArray hex = deviceToken.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 8) {
        if (i > 0)
            form += QLatin1Char(' ');
        form += QString::fromLatin1(hex.mid(i, 8));
    }
    form += QLatin1Char('>');
    return withoutBlanks(form.mid(1, form.size() - 2));
}

void PXPushNotification::registerForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken)
{
    const QString token = deviceTokenText(deviceToken);
    PXLOG(QStringLiteral("Received token from Apple: %1").arg(token));
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    const QVariant stored = defaults->objectForKey(kDeviceTokenKey);
    // The stored token is rewritten only when it is missing or different, but the upload below
    // runs every time.
    if (!stored.isValid() || defaults->stringForKey(kDeviceTokenKey) != token) {
        defaults->setObject(token, kDeviceTokenKey);
        defaults->synchronize();
    }
    sendTokenToServer();
}

void PXPushNotification::failToRegisterForRemoteNotificationsWithError(const QString &error)
{
    PXLOG(QStringLiteral("Failed to get device token, reason:\n%1").arg(error));
}

QString PXPushNotification::tokenUploadUrl(const QString &deviceToken, const QString &customerId, const QString &udid,
                                           qint64 timestamp)
{
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    const QString version = defaults->stringForKey(QStringLiteral("client_version"));
    const QString salt = Utilities::signatureSalt(QStringLiteral("ipad"));
    // time_code is the MD5 of "send_token", the timestamp, the salt and the udid joined by commas;
    // the salt itself is not sent in the query.
    const QString timeCode =
        Utilities::md5(QStringLiteral("send_token,%1,%2,%3").arg(QString::number(timestamp), salt, udid));
    // The values are percent-encoded one by one; hexadecimal tokens, digits and versions go
    // through unchanged.
    auto enc = [](const QString &value) { return PXOldService::param(QStringLiteral("x"), value).mid(3); };
    return defaults->stringForKey(QStringLiteral("PUSH_PREFIX")) + QStringLiteral("?action=send_token&app_id=ipad") +
           enc(version) + QStringLiteral("&user_id=") + enc(customerId) + QStringLiteral("&device_token=") +
           enc(deviceToken) + QStringLiteral("&user_client=ipad&client_version=") + enc(version) +
           QStringLiteral("&udid=") + enc(udid) + QStringLiteral("&timestamp=") + QString::number(timestamp) +
           QStringLiteral("&time_code=") + timeCode;
}

void PXPushNotification::sendTokenToServer()
{
    // Without an offset, one is fetched first and getPushTimestampFinished calls back into this
    // method; a fetch already running is cancelled and the same service is reused.
    if (m_timestamp.isNull()) {
        if (m_timestampService)
            m_timestampService->cancelService();
        else
            m_timestampService =
                std::make_shared<PXTimestampService>(this, &PXPushNotification::getPushTimestampFinished);
        m_timestampService->getPushTimestamp();
        return;
    }

    const QString token = NSUserDefaults::standardUserDefaults()->stringForKey(kDeviceTokenKey);
    // A token that was never stored, or is shorter than 10 characters, is not sent.
    if (token.isNull() || token.size() < 10)
        return;
    const QString udid = Utilities::pxUniqueIdentifier();
    // An identifier containing a dash stops the upload.
    if (udid.contains(QLatin1Char('-')))
        return;

    PXUserInfo *user = PXUserInfo::sharedUserInfo();
    QString customerId = user->custId();
    // Signed-out users are sent as customer "0".
    if (customerId.isEmpty())
        customerId = QStringLiteral("0");
    // m_timestamp holds local minus server seconds, so this estimates the server's current time;
    // for example, local 1000 with offset 40 gives 960.
    const qint64 stamp = localSeconds32() - pxIntegerValue(m_timestamp);
    const QString url = tokenUploadUrl(token, customerId, udid, stamp);

    if (m_sendTokenService)
        m_sendTokenService->cancelService();
    else
        m_sendTokenService = std::make_shared<PXUserLogService>(this, &PXPushNotification::sendTokenFinished);
    m_sendTokenService->sentTokenTo(url);
}

void PXPushNotification::getPushTimestampFinished(const PXModelPtr &model)
{
    auto stamp = std::dynamic_pointer_cast<PXTimestamp>(model);
    if (!model || model->hasError() || !stamp) {
        // Cleared so that the next sendTokenToServer fetches again; there is no retry from here.
        m_timestamp = QString();
        PXLOG(QStringLiteral("fail to get push timestamp %1").arg(model ? model->errorMsg() : QString()));
        return;
    }
    // Kept as text so that isNull marks "not fetched"; for example, local 1000 and server 960
    // store "40".
    m_timestamp = QString::number(localSeconds32() - pxIntegerValue(stamp->timestamp()));
    sendTokenToServer();
}

void PXPushNotification::sendTokenFinished(const PXModelPtr &model)
{
    // A failed upload is only logged; there is no retry.
    if (!model || model->hasError())
        PXLOG(QStringLiteral("fail send token: %1").arg(model ? model->errorMsg() : QString()));
}

// ---- a received payload ----

bool PXPushNotification::checkNotification() const
{
    if (m_remoteNotificationDict.isEmpty())
        return false;
    const QStringList pieces = withoutBlanks(gotoPage(m_remoteNotificationDict)).split(QStringLiteral("://"));
    return pieces.size() >= 2 && !pieces.first().isEmpty();
}

void PXPushNotification::showRemoteNotificaiton()
{
    if (m_remoteNotificationDict.isEmpty())
        return;
    const QVariant aps = m_remoteNotificationDict.value(QStringLiteral("aps"));
    // The alert is read from the aps dictionary when one is present, otherwise from the payload's
    // top level.
    const QVariantMap source = aps.isValid() ? aps.toMap() : m_remoteNotificationDict;
    const QString alert = source.value(QStringLiteral("alert")).toString();
    PXAlertView::callAlert(kAlertTitle, alert, nullptr, QStringLiteral("确定"), PXAlertAction());
    // Clears the badge once the alert has been shown.
    UIApplication::sharedApplication()->setApplicationIconBadgeNumber(0);
}

void PXPushNotification::gotoViewController()
{
    const QString link = gotoPage(m_remoteNotificationDict);
    PXLOG(QStringLiteral("goto_page=%1").arg(link));
    const QStringList pieces = withoutBlanks(link).split(QStringLiteral("://"));
    QVariantMap actionAndParams;
    actionAndParams.insert(QStringLiteral("action"), pieces.isEmpty() ? QString() : pieces.at(0));
    // When the link has more than one "://", only the text between the first two becomes params.
    actionAndParams.insert(QStringLiteral("params"), pieces.size() >= 2 ? pieces.at(1) : QString());
    gotoViewControllerWithAction(actionAndParams);
}

void PXPushNotification::gotoViewControllerWithAction(const QVariantMap &actionAndParams)
{
    const QString action = actionAndParams.value(QStringLiteral("action")).toString();
    const QString params = actionAndParams.value(QStringLiteral("params")).toString();
    if (action.isEmpty())
        return;
    if (action != QLatin1String("kill") && action != QLatin1String("cms")) {
        QString link = action + QStringLiteral("://");
        if (!params.isEmpty())
            link += params;
        callPageByCMSLinkURL(link, PXJson());
        return;
    }
    if (params.isEmpty())
        return;
    // params must have the form key=value; the page id is the text between the first and the
    // second '=', so "page_id=12" gives "12".
    const QStringList pair = params.split(QLatin1Char('='));
    if (pair.size() < 2)
        return;
    const QString pageId = pair.at(1);
    // Stored for cmsNotifyDataDidLoad, which routes it once the page arrives.
    m_notifyLinkURL = QStringLiteral("cms://page_id=%1").arg(pageId);
    loadNotifyCMSData(pageId);
}

void PXPushNotification::callPageByCMSLinkURL(const QString &linkURL, const PXJson &cmsData)
{
    // A link without "://" is dropped.
    if (!linkURL.contains(QStringLiteral("://")))
        return;
    // Absent CMS data becomes an invalid variant, so routeLink leaves kUseData out.
    const QVariant data = cmsData.isAbsent() ? QVariant() : QVariant::fromValue(cmsData);
    // A payload built from another application's link names its sender; the router must not
    // let such a link act for the shopper unasked.
    const bool fromOtherApp = m_remoteNotificationDict.contains(QStringLiteral("source"));
    routeLink(linkURL, kPXPushLogPageID, data,
              QString::fromLatin1(fromOtherApp ? PXLinkActionData::kOriginOtherApp : PXLinkActionData::kOriginPush));
}

void PXPushNotification::routeLink(const QString &link, qint64 logPageID, const QVariant &data, const QString &origin)
{
    // An installed router handles the link instead of PXUIUtils.
    if (const LinkRouter &router = linkRouter()) {
        router(link, logPageID, data, origin);
        return;
    }
    QVariantMap dict;
    // A negative page id, invalid data and an empty origin are each left out of the dictionary.
    if (logPageID >= 0)
        dict.insert(QString::fromLatin1(PXLinkActionData::kLogPage), logPageID);
    if (data.isValid())
        dict.insert(QString::fromLatin1(PXLinkActionData::kUseData), data);
    if (!origin.isEmpty())
        dict.insert(QString::fromLatin1(PXLinkActionData::kOrigin), origin);
    PXUIUtils::actionForLinkURL(link, dict);
}

PXPushPayload PXPushNotification::payloadFromJson(const QByteArray &json)
{
    const PXJson root = PXJson::parse(json);
    // Anything but a JSON object yields an empty payload, which checkNotification and
    // showRemoteNotificaiton treat as nothing to do.
    if (!root.isObject())
        return {};
    return root.toVariant().toMap();
}

// ---- CMS pages ----

void PXPushNotification::loadNotifyCMSData(const QString &pageId)
{
    // A running request is cancelled and the same service is reused for the new page.
    if (m_cmsService)
        m_cmsService->cancelService();
    else
        m_cmsService = std::make_shared<PXCmsService>(this, &PXPushNotification::cmsNotifyDataDidLoad);
    // No request goes out for an empty page id, so the activity indicator is not switched on
    // for it (it would never be switched off).
    if (pageId.isEmpty())
        return;
    // Switched on only when a request actually goes out; cmsNotifyDataDidLoad switches it off.
    UIApplication::sharedApplication()->setNetworkActivityIndicatorVisible(true);
    m_cmsService->listCmsInfo(pageId);
}

void PXPushNotification::cmsNotifyDataDidLoad(const PXModelPtr &model)
{
    // Switched off on every answer, including failures, matching the single switch-on per request.
    UIApplication::sharedApplication()->setNetworkActivityIndicatorVisible(false);
    // An empty m_notifyLinkURL also stops here, so an answer not preceded by
    // gotoViewControllerWithAction routes nothing.
    if (!model || model->hasError() || model->dictOriginalData().isNil() || m_notifyLinkURL.isEmpty())
        return;
    const PXJson page = model->dictOriginalData();
    const PXJson seqs = PXFunction::findValuesForKey(QStringLiteral("label_seq"), page);
    if (seqs.count() > 0) {
        const PXJson first = seqs.at(0);
        QString seq;
        if (first.isNumber())
            seq = QString::number(first.integerValue());
        else if (first.isString())
            seq = first.toString();
        if (!seq.isNull())
            m_notifyLinkURL = QStringLiteral("%1&seq=%2").arg(m_notifyLinkURL, seq);
    }
    // The loaded page travels with the link as its data.
    callPageByCMSLinkURL(m_notifyLinkURL, page);
}

void PXPushNotification::releaseCmsService()
{
    // Safe to call repeatedly; without a service it does nothing.
    if (!m_cmsService)
        return;
    m_cmsService->releaseService();
    m_cmsService.reset();
}
