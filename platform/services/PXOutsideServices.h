#pragma once

// The outside client libraries the application talks to (microblog and chat sign-in partners,
// usage statistics, remote notifications, the payment client), each behind a small interface
// with a default implementation for this desktop. Apps of other vendors are never installed
// here, so installed-checks answer no. Keys come from the settings file, never from code.
//
// Main thread only. Tests replace an implementation with PXOutsideServices::set...().

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QString>
#include <QUrl>
#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <memory>

class UIView;

// The microblog service's client library: application registration, the answer of its
// application (an open-URL) and the user profile. Its application is not installed here, so no
// address is its own: each is kept and answered with no, and nothing answers the delegate.
class PXMicroblogClient
{
public:
    // An authorisation response of the microblog application: status 0 when granted.
    struct AuthResponse {
        int statusCode = 0;
        QString userId;
        QString accessToken;
    };
    using AuthResponseHandler = std::function<void(const AuthResponse &response)>;
    // The profile keys the sign-in reads ("screenName", "avatarLargeUrl", "profileImageUrl");
    // empty when the request gave none.
    using ProfileHandler = std::function<void(const QVariantMap &profile)>;

    virtual ~PXMicroblogClient() = default;
    // Registers the application with its microblog app key; false for an empty key.
    virtual bool registerApp(const QString &appKey);
    virtual bool isAppInstalled() const { return false; }
    QString registeredAppKey() const { return m_appKey; }
    // Hands the library an address that opened this application; its authorisation responses go
    // to `delegate` on the main thread. False when the address is not the library's.
    virtual bool handleOpenURL(const QUrl &url, AuthResponseHandler delegate)
    {
        Q_UNUSED(delegate);
        m_handledURLs.append(url);
        return false;
    }
    QList<QUrl> handledURLs() const { return m_handledURLs; }
    // Asks for the profile of `userId`; `done` runs later on the main thread, with an empty
    // profile when there is none (as here, without the library's session).
    virtual void requestUserProfile(const QString &userId, const QString &accessToken, ProfileHandler done);

private:
    QString m_appKey;
    QList<QUrl> m_handledURLs;
};

// The chat service's client library: application registration, requests to its application
// and its answers (an open-URL). Its application is not installed here, so no address is its
// own: each is kept and answered with no, and nothing answers the delegate.
class PXChatClient
{
public:
    // An authorisation response of the chat application: error code 0 when granted.
    struct AuthResponse {
        int errCode = 0;
        QString state;
        QString code;
    };
    using AuthResponseHandler = std::function<void(const AuthResponse &response)>;

    virtual ~PXChatClient() = default;
    // Hands the library an address that opened this application; its authorisation responses go
    // to `delegate` on the main thread (other responses are not handed on). False when the
    // address is not the library's.
    virtual bool handleOpenURL(const QUrl &url, AuthResponseHandler delegate)
    {
        Q_UNUSED(delegate);
        m_handledURLs.append(url);
        return false;
    }
    QList<QUrl> handledURLs() const { return m_handledURLs; }
    // Registers the application with its chat-service app id; false for an empty id.
    virtual bool registerApp(const QString &appId);
    virtual bool isAppInstalled() const { return false; }
    // Whether the installed chat application takes the library's calls (pay included).
    virtual bool isAppSupportedApi() const { return false; }
    QString registeredAppId() const { return m_appId; }
    // Sends a pay request to the chat application; false here, where it is not installed. The
    // last request is kept.
    virtual bool sendPayRequest(const QVariantMap &request)
    {
        m_lastPayRequest = request;
        return isAppInstalled();
    }
    QVariantMap lastPayRequest() const { return m_lastPayRequest; }
    // Sends a message request ("message" with title, description, thumbnail and web page
    // address; "bText"; "scene" 0 conversation, 1 timeline) to the chat application; false here,
    // where it is not installed. The last request is kept.
    virtual bool sendMessage(const QVariantMap &request)
    {
        m_lastMessage = request;
        return isAppInstalled();
    }
    QVariantMap lastMessage() const { return m_lastMessage; }

private:
    QString m_appId;
    QVariantMap m_lastPayRequest;
    QVariantMap m_lastMessage;
    QList<QUrl> m_handledURLs;
};

// The usage-statistics client. This desktop keeps what it is told (no data leaves the machine).
class PXStatisticsClient
{
public:
    virtual ~PXStatisticsClient() = default;
    virtual void setCrashReportEnabled(bool enabled) { m_crashReports = enabled; }
    // Starts the client; false (and not started) for an empty app key.
    virtual bool startWithAppkey(const QString &appKey, int reportPolicy, const QString &channelId);
    bool isStarted() const { return m_started; }
    bool crashReportEnabled() const { return m_crashReports; }
    QString appKey() const { return m_appKey; }
    int reportPolicy() const { return m_reportPolicy; }
    QString channelId() const { return m_channelId; }

private:
    bool m_crashReports = false;
    bool m_started = false;
    QString m_appKey;
    int m_reportPolicy = 0;
    QString m_channelId;
};

// Registration for remote notifications. The platform answers asynchronously: the device token
// (or an error) reaches the application delegate on the main queue, as
// didRegisterForRemoteNotificationsWithDeviceToken / didFailToRegisterForRemoteNotificationsWithError.
// On this desktop the token is derived from the device identifier: 32 bytes, the SHA-256 of a
// per-installation identifier, stable across runs.
class PXRemoteNotificationRegistrar
{
public:
    enum Type : unsigned { Badge = 1, Sound = 2, Alert = 4 };
    virtual ~PXRemoteNotificationRegistrar() = default;
    virtual void registerForRemoteNotificationTypes(unsigned types);
    unsigned registeredTypes() const { return m_types; }
    // The token this desktop hands out.
    static QByteArray desktopDeviceToken();

protected:
    // Delivers to the application delegate on the main queue.
    static void deliverToken(const QByteArray &token);
    static void deliverError(const QString &error);

private:
    unsigned m_types = 0;
};

// The payment client library. Its pay operation takes the order text the mall's pay centre
// made, shows the mall's cashier page for that trade in an in-app panel over the whole window
// (the payment application is not installed here), and waits: the cashier page ends with a
// "<scheme>://safepay/?resultStatus=..." link, which the panel hands to the application
// delegate's open-URL path as the payment application would; the delegate gives it back through
// processOrderWithPaymentResult, which calls the waiting completion with the result dictionary
// ("resultStatus" 9000 paid, 6001 cancelled). Closing the panel counts as cancelled.
//
// The application also posts the library's results as the notification
// "AliPaySDKResultCallback" (reportResult). Main thread only.
class PXPaymentClient
{
public:
    static constexpr const char *kResultNotification = "AliPaySDKResultCallback";
    // The result statuses the cashier page reports.
    static constexpr int kStatusPaid = 9000;
    static constexpr int kStatusCancelled = 6001;
    using Completion = std::function<void(const QVariantMap &result)>;

    virtual ~PXPaymentClient() = default;
    virtual bool isAppInstalled() const { return false; }
    // Posts the result notification on the main thread.
    virtual void reportResult(const QVariantMap &result);

    // The cashier page of the payment gateway; set by the application before it pays.
    void setCashierPage(const QUrl &page) { m_cashierPage = page; }
    QUrl cashierPage() const { return m_cashierPage; }
    // Pays the order text: the cashier page for it in the panel; `completion` gets the result.
    // A pay operation still waiting is answered "cancelled" first. False (and nothing shown)
    // without a cashier page or scheme.
    virtual bool payOrder(const QString &orderString, const QString &scheme, Completion completion);
    // Sign-in authorisation: the payment service's authorization page for the information text
    // (a mall page, set by the application) in the same panel. Its result link comes back the
    // same way; the completion's "result" then holds "auth_code=..." among its pairs.
    void setAuthPage(const QUrl &page) { m_authPage = page; }
    QUrl authPage() const { return m_authPage; }
    virtual bool authWithInfo(const QString &info, const QString &scheme, Completion completion);
    bool isWaiting() const { return bool(m_completion); }
    // The cashier panel on screen (null when none).
    UIView *cashierPanel() const;

    // A "safepay" address the payment application returned: first read as a payment result
    // (it ends the waiting pay operation), then as a sign-in authorisation result.
    virtual void processOrderWithPaymentResult(const QUrl &url);
    virtual void processAuthResult(const QUrl &url) { m_handledURLs.append(url); }
    QList<QUrl> handledURLs() const { return m_handledURLs; }

    // The cashier panel's ways out: a result link of the page, or its close button.
    void cashierFinished(const QUrl &resultLink);
    void cashierClosed();

private:
    void finish(const QVariantMap &result);
    bool openPanel(const QUrl &base, const QString &key, const QString &value, const QString &scheme,
                   const QString &title, Completion completion);

    QList<QUrl> m_handledURLs;
    QUrl m_cashierPage;
    QUrl m_authPage;
    QString m_scheme;
    Completion m_completion;
    QPointer<UIView> m_panel;
};

// The instant-messaging service's client library: authorisation, the user profile and its
// open-URL handling. Its application is not installed here: authorisation fails, no profile can
// be asked for, and no address is its own (each is kept and answered with no).
class PXInstantMessagingClient
{
public:
    // The library's session outcomes.
    enum class SessionResult { SignedIn, Failed, NoNetwork };
    using SessionCallback = std::function<void(SessionResult)>;

    virtual ~PXInstantMessagingClient() = default;
    virtual bool isAppInstalled() const { return false; }
    // Authorises the permissions in the service's application (never a browser); the outcome
    // reaches `done` later, on the main thread. Without the application here: Failed.
    virtual void authorize(const QStringList &permissions, SessionCallback done);
    // The profile answer's message: JSON text with the user's "nickname" and pictures
    // ("figureurl_qq_2" among them).
    using ProfileHandler = std::function<void(const QString &message)>;
    // Asks for the signed-in user's profile; the answer reaches `answer` later, on the main
    // thread. False when the request cannot be made (no authorisation, as here).
    virtual bool getUserInfo(ProfileHandler answer)
    {
        Q_UNUSED(answer);
        return false;
    }
    // The signed-in user's id at the service, and the access token the authorisation issued
    // (the proof the mall checks); empty without an authorisation.
    virtual QString openId() const { return QString(); }
    virtual QString accessToken() const { return QString(); }
    virtual bool handleOpenURL(const QUrl &url)
    {
        m_handledURLs.append(url);
        return false;
    }
    QList<QUrl> handledURLs() const { return m_handledURLs; }

    // The client in use; tests replace it (null restores the default).
    static PXInstantMessagingClient *shared() { return holder().get(); }
    static void setShared(std::shared_ptr<PXInstantMessagingClient> client)
    {
        holder() = client ? std::move(client) : std::make_shared<PXInstantMessagingClient>();
    }

private:
    static std::shared_ptr<PXInstantMessagingClient> &holder()
    {
        static std::shared_ptr<PXInstantMessagingClient> client = std::make_shared<PXInstantMessagingClient>();
        return client;
    }
    QList<QUrl> m_handledURLs;
};

class PXOutsideServices
{
public:
    static PXMicroblogClient *microblog();
    static PXChatClient *chat();
    static PXStatisticsClient *statistics();
    static PXRemoteNotificationRegistrar *remoteNotifications();
    static PXPaymentClient *payment();

    // Tests: replace an implementation (null restores the default).
    static void setMicroblog(std::shared_ptr<PXMicroblogClient> client);
    static void setChat(std::shared_ptr<PXChatClient> client);
    static void setStatistics(std::shared_ptr<PXStatisticsClient> client);
    static void setRemoteNotifications(std::shared_ptr<PXRemoteNotificationRegistrar> registrar);
    static void setPayment(std::shared_ptr<PXPaymentClient> client);
    static void resetAll();

    // Deployment configuration from the settings file.
    static QString microblogAppKey();      // "weibo_app_key"
    static QString chatAppId();            // "wechat_app_id"
    static QString statisticsAppKey();     // "umeng_app_key"
    static QString statisticsChannel();    // "umeng_channel_id"
    static int statisticsReportPolicy();   // "umeng_report_policy"
    static QString appStoreURL();          // "app_store_url"
};
