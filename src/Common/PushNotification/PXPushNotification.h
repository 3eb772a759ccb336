#pragma once

#include "PXEngine/Model/PXModel.h"
#include "platform/foundation/PXJson.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

class PXCmsService;
class PXTimestampService;
class PXUserLogService;

// A push payload (the platform's notification dictionary, or one built from another
// application's link): "aps" {"alert": text, ...}, "goto_page" (an in-app link), and for links
// from other applications "source" (the opening application's identifier).
using PXPushPayload = QVariantMap;

// Usage-log page id of every screen opened from a push message.
inline constexpr qint64 kPXPushLogPageID = 1076;

// Connects the application to the platform's remote-notification service and to the mall's
// push server: registers for alert, badge and sound, keeps the device token under the
// preference "deviceToken", uploads it with the signed-in customer's id ("send_token", signed
// like an API request, on the "PUSH_PREFIX" server whose clock it learns once with
// "get_timestamp"), and handles a payload: shows its text, or opens the page its "goto_page"
// link names with usage-log page 1076. CMS links ("cms", "kill") load the page first so the page
// opens with its content at once.
//
// One instance lives for the application's run (the application delegate owns it). Main thread
// only. At most one time request, one upload and one CMS request are in flight: each new one
// cancels its predecessor.
class PXPushNotification : public QObject
{
public:
    explicit PXPushNotification(QObject *parent = nullptr);
    ~PXPushNotification() override;

    // The payload being handled; set before each check, kept until the next one replaces it.
    const PXPushPayload &remoteNotificationDict() const { return m_remoteNotificationDict; }
    void setRemoteNotificationDict(const PXPushPayload &payload);

    // The push server's clock offset (local seconds minus server seconds) as decimal text; null
    // until the first successful time request, null again after a failed one.
    const QString &timestamp() const { return m_timestamp; }
    void setTimestamp(const QString &timestamp) { m_timestamp = timestamp; }
    // The CMS link being prepared for a notification.
    const QString &notifyLinkURL() const { return m_notifyLinkURL; }
    void setNotifyLinkURL(const QString &link) { m_notifyLinkURL = link; }

    std::shared_ptr<PXTimestampService> timestampService() const { return m_timestampService; }
    std::shared_ptr<PXUserLogService> sendTokenService() const { return m_sendTokenService; }

    // Asks the platform for badge, sound and alert notifications (types 7). Once at launch.
    void registerForRemoteNotification();
    // The platform's token: stored as hexadecimal text (written only when it changed), then
    // uploaded.
    void registerForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken);
    // Logged only.
    void failToRegisterForRemoteNotificationsWithError(const QString &error);
    // Uploads the stored token with the current customer id, first learning the server's clock
    // when the offset is not known yet. Silently skipped for a token shorter than 10 characters
    // or a device identifier containing "-".
    void sendTokenToServer();

    // Whether the payload's "goto_page" (blanks removed) has a non-empty part before "://".
    bool checkNotification() const;
    // Shows the payload's alert text with an OK button and clears the icon badge.
    void showRemoteNotificaiton();
    // Opens the page the payload's link names (CMS pages are loaded first).
    void gotoViewController();

    // The steps of gotoViewController.
    void gotoViewControllerWithAction(const QVariantMap &actionAndParams);  // "action", "params"
    void loadNotifyCMSData(const QString &pageId);
    void cmsNotifyDataDidLoad(const PXModelPtr &model);
    void callPageByCMSLinkURL(const QString &linkURL, const PXJson &cmsData);

    // The upload URL for the given stored token, customer id, device id and time stamp.
    static QString tokenUploadUrl(const QString &deviceToken, const QString &customerId,
                                  const QString &udid, qint64 timestamp);
    // The hexadecimal text of the platform's token data: its text form ("<0a1b2c3d 4e5f...>")
    // without the angle brackets and blanks.
    static QString deviceTokenText(const QByteArray &deviceToken);

    // Where the push and open-URL paths hand their links: the link router with usage-log page
    // `logPageID` (none below 0), the page data (as QVariant::fromValue(PXJson)) and the link's
    // origin (PXLinkActionData::kOriginPush for a push, kOriginOtherApp for a payload built from
    // another application's link, whose acting links the router lets wait for the shopper;
    // empty: inside the application). A replacement (a recording router in tests) gets the same;
    // an empty function puts the router back.
    using LinkRouter = std::function<void(const QString &link, qint64 logPageID, const QVariant &data,
                                          const QString &origin)>;
    static void setLinkRouter(LinkRouter router);
    static void routeLink(const QString &link, qint64 logPageID = -1, const QVariant &data = QVariant(),
                          const QString &origin = QString());

    // A payload from JSON text (a push injected from the command line): the object's members
    // as a map (nested objects as maps); an empty map for text that is not a JSON object.
    static PXPushPayload payloadFromJson(const QByteArray &json);

    void getPushTimestampFinished(const PXModelPtr &model);
    void sendTokenFinished(const PXModelPtr &model);

private:
    void releaseCmsService();

    PXPushPayload m_remoteNotificationDict;
    QString m_timestamp;
    QString m_notifyLinkURL;
    std::shared_ptr<PXTimestampService> m_timestampService;
    std::shared_ptr<PXUserLogService> m_sendTokenService;
    std::shared_ptr<PXCmsService> m_cmsService;
};
