/*
 * Default desktop implementations of the outside client libraries, and the registry that hands
 * them out. The sign-in and statistics clients mostly keep what they are given; those that take a
 * callback answer it later on the main queue. The payment client is the one with a flow. payOrder
 * or authWithInfo builds the page address, puts a PXCashierPanel over the key window and stores
 * the completion. The panel's result link goes through cashierFinished to the delegate's open-URL
 * path and back into processOrderWithPaymentResult, and its close button goes through
 * cashierClosed; both paths end in finish, which drops the panel and calls the completion once.
 */
#include "platform/services/PXOutsideServices.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/PXDeviceIdentifierStore.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/foundation/PXSettings.h"
#include "platform/services/PXCashierPanel.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIWindow.h"

#include <QUrlQuery>

#include <QCryptographicHash>

bool PXMicroblogClient::registerApp(const QString &appKey)
{
    if (appKey.isEmpty())
        return false;
    m_appKey = appKey;
    return true;
}

// The profile is always empty here. Posting it with dispatch_main_async keeps `done` from running
// inside this call, and a null handler is skipped.
void PXMicroblogClient::requestUserProfile(const QString &, const QString &, ProfileHandler done)
{
    if (done)
        dispatch_main_async([done] { done(QVariantMap()); });
}

bool PXChatClient::registerApp(const QString &appId)
{
    if (appId.isEmpty())
        return false;
    m_appId = appId;
    return true;
}

bool PXStatisticsClient::startWithAppkey(const QString &appKey, int reportPolicy, const QString &channelId)
{
    if (appKey.isEmpty())
        return false;
    m_appKey = appKey;
    m_reportPolicy = reportPolicy;
    m_channelId = channelId;
    m_started = true;
    return true;
}

// The token is the SHA-256 digest of the installation's identifier in the push domain, so it is 32
// bytes and is the same whenever that stored identifier is.
QByteArray PXRemoteNotificationRegistrar::desktopDeviceToken()
{
    const QString id = PXDeviceIdentifierStore::identifierForDomain(QStringLiteral("push"), QStringLiteral("device-token"));
    return QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha256);
}

// The types are recorded and the application is asked to register before the answer is chosen.
// Zero types is reported as a failure, and any other value as success with the desktop token.
// Either answer reaches the delegate on a later main-queue turn, so the caller returns before its
// delegate hears anything.
void PXRemoteNotificationRegistrar::registerForRemoteNotificationTypes(unsigned types)
{
    m_types = types;
    UIApplication::sharedApplication()->registerForRemoteNotifications();
    if (types == 0) {
        deliverError(QStringLiteral("no notification types requested"));
        return;
    }
    deliverToken(desktopDeviceToken());
}

// The delegate is read inside the queued block, so a delegate set before the block runs is the one
// told; with no delegate the token is dropped.
void PXRemoteNotificationRegistrar::deliverToken(const QByteArray &token)
{
    dispatch_main_async(UIApplication::sharedApplication(), [token] {
        UIApplication *app = UIApplication::sharedApplication();
        if (UIApplicationDelegate *d = app->delegate())
            d->didRegisterForRemoteNotificationsWithDeviceToken(app, token);
    });
}

void PXRemoteNotificationRegistrar::deliverError(const QString &error)
{
    dispatch_main_async(UIApplication::sharedApplication(), [error] {
        UIApplication *app = UIApplication::sharedApplication();
        if (UIApplicationDelegate *d = app->delegate())
            d->didFailToRegisterForRemoteNotificationsWithError(app, error);
    });
}

void PXPaymentClient::reportResult(const QVariantMap &result)
{
    NSNotificationCenter::defaultCenter()->postOnMainQueue(QString::fromLatin1(kResultNotification), nullptr, result);
}

namespace {
// Builds the completion's result map with the status as decimal text, e.g. paymentResultOf(6001,
// memo, QString()) gives resultStatus "6001", that memo and an empty result.
QVariantMap paymentResultOf(int status, const QString &memo, const QString &result)
{
    return {{QStringLiteral("resultStatus"), QString::number(status)},
            {QStringLiteral("memo"), memo},
            {QStringLiteral("result"), result}};
}
} // namespace

bool PXPaymentClient::payOrder(const QString &orderString, const QString &scheme, Completion completion)
{
    return openPanel(m_cashierPage, QStringLiteral("order_string"), orderString, scheme, QStringLiteral("收银台"),
                     std::move(completion));
}

bool PXPaymentClient::authWithInfo(const QString &info, const QString &scheme, Completion completion)
{
    return openPanel(m_authPage, QStringLiteral("info"), info, scheme, QStringLiteral("支付宝授权"), std::move(completion));
}

// Returns false, leaving any waiting operation as it was, when the base page is invalid, the
// scheme or value is empty, or there is no key window. The value is percent-encoded before it is
// added, so an & or = inside the order text cannot split it into separate query items; the scheme
// follows as a second item. The panel becomes a child of the window, and m_panel only watches it.
bool PXPaymentClient::openPanel(const QUrl &base, const QString &key, const QString &value, const QString &scheme,
                                const QString &title, Completion completion)
{
    UIWindow *window = UIApplication::sharedApplication()->keyWindow();
    if (!base.isValid() || scheme.isEmpty() || value.isEmpty() || !window)
        return false;
    // The old operation is cancelled before the new completion is stored; in the other order, the
    // cancel would reach the new caller instead of the old one.
    if (m_completion)
        cashierClosed();
    m_scheme = scheme;
    m_completion = std::move(completion);
    QUrl page = base;
    QUrlQuery query(page);
    query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    query.addQueryItem(QStringLiteral("scheme"), scheme);
    page.setQuery(query);
    auto *panel = new PXCashierPanel(window->bounds(), this, page, scheme, title);
    window->addSubview(panel);
    m_panel = panel;
    return true;
}

UIView *PXPaymentClient::cashierPanel() const
{
    return m_panel.data();
}

void PXPaymentClient::processOrderWithPaymentResult(const QUrl &url)
{
    m_handledURLs.append(url);
    if (!m_completion || url.host() != QLatin1String("safepay"))
        return;
    const QUrlQuery query(url);
    const QString status = query.queryItemValue(QStringLiteral("resultStatus"));
    finish(paymentResultOf(status.toInt(), query.queryItemValue(QStringLiteral("memo"), QUrl::FullyDecoded),
                           url.query(QUrl::FullyEncoded)));
}

// The panel only leaves the screen here; finish deletes it. The delegate is offered the link only
// when the settings' payment_app_identifiers array has a first entry, which is passed as the
// source. If the delegate already passed the link to processOrderWithPaymentResult, the completion
// is gone and the second check skips it.
void PXPaymentClient::cashierFinished(const QUrl &resultLink)
{
    if (m_panel)
        m_panel->removeFromSuperview();
    // Back through the application's open-URL path, as from the payment application.
    UIApplication *app = UIApplication::sharedApplication();
    const PXJson ids = PXSettings::value(QStringLiteral("payment_app_identifiers"));
    const QString source = ids.isArray() && ids.count() > 0 ? ids[0].toString() : QString();
    if (UIApplicationDelegate *d = app->delegate(); d && !source.isEmpty())
        d->openURL(app, resultLink, source);
    // An application that did not take the address: the library reads it itself.
    if (m_completion)
        processOrderWithPaymentResult(resultLink);
}

// Ends the waiting operation as cancelled (status 6001) with an empty result; with nothing waiting
// it still clears the panel and calls nothing.
void PXPaymentClient::cashierClosed()
{
    if (m_panel)
        m_panel->removeFromSuperview();
    finish(paymentResultOf(kStatusCancelled, QStringLiteral("用户中途取消"), QString()));
}

// The completion is moved out and explicitly cleared before it runs, since a moved-from
// std::function is not guaranteed empty. This way a completion that starts another operation keeps
// its new completion, and a second finish finds nothing to call. The panel goes through
// deleteLater because finish can be reached from the panel's own handlers.
void PXPaymentClient::finish(const QVariantMap &result)
{
    if (m_panel)
        m_panel->deleteLater();
    m_panel = nullptr;
    Completion done = std::move(m_completion);
    m_completion = nullptr;
    if (done)
        done(result);
}

namespace {
// One slot per client; an empty slot is filled with the default on first use.
struct Registry
{
    std::shared_ptr<PXMicroblogClient> microblog;
    std::shared_ptr<PXChatClient> chat;
    std::shared_ptr<PXStatisticsClient> statistics;
    std::shared_ptr<PXRemoteNotificationRegistrar> remote;
    std::shared_ptr<PXPaymentClient> payment;
};

Registry &registry()
{
    static Registry r;
    return r;
}

// Makes the default only when the slot is empty, so a replacement installed through a setter stays
// in use. The pointer stays valid only while the slot or another owner holds the object.
template <class T>
T *getOrMake(std::shared_ptr<T> &slot)
{
    if (!slot)
        slot = std::make_shared<T>();
    return slot.get();
}
}

PXMicroblogClient *PXOutsideServices::microblog() { return getOrMake(registry().microblog); }
PXChatClient *PXOutsideServices::chat() { return getOrMake(registry().chat); }
PXStatisticsClient *PXOutsideServices::statistics() { return getOrMake(registry().statistics); }
PXRemoteNotificationRegistrar *PXOutsideServices::remoteNotifications() { return getOrMake(registry().remote); }
PXPaymentClient *PXOutsideServices::payment() { return getOrMake(registry().payment); }

void PXOutsideServices::setMicroblog(std::shared_ptr<PXMicroblogClient> c) { registry().microblog = std::move(c); }
void PXOutsideServices::setChat(std::shared_ptr<PXChatClient> c) { registry().chat = std::move(c); }
void PXOutsideServices::setStatistics(std::shared_ptr<PXStatisticsClient> c) { registry().statistics = std::move(c); }
void PXOutsideServices::setRemoteNotifications(std::shared_ptr<PXRemoteNotificationRegistrar> r)
{
    registry().remote = std::move(r);
}
void PXOutsideServices::setPayment(std::shared_ptr<PXPaymentClient> c) { registry().payment = std::move(c); }
// Empties every slot, so the next accessor calls make fresh defaults and earlier objects are
// released unless shared elsewhere.
void PXOutsideServices::resetAll() { registry() = Registry(); }

QString PXOutsideServices::microblogAppKey() { return PXSettings::text(QStringLiteral("weibo_app_key")); }
QString PXOutsideServices::chatAppId() { return PXSettings::text(QStringLiteral("wechat_app_id")); }
QString PXOutsideServices::statisticsAppKey() { return PXSettings::text(QStringLiteral("umeng_app_key")); }
// A default channel is used when the setting is absent.
QString PXOutsideServices::statisticsChannel()
{
    return PXSettings::text(QStringLiteral("umeng_channel_id"), QStringLiteral("537-600"));
}
// The report policy is 1 when the setting is absent.
int PXOutsideServices::statisticsReportPolicy()
{
    return int(PXSettings::integer(QStringLiteral("umeng_report_policy"), 1));
}
QString PXOutsideServices::appStoreURL() { return PXSettings::text(QStringLiteral("app_store_url")); }

// Always answers Failed, later on the main queue, whatever permissions are asked for.
void PXInstantMessagingClient::authorize(const QStringList &, SessionCallback done)
{
    if (done)
        dispatch_main_async([done] { done(SessionResult::Failed); });
}
