/*
 * Gives push-notification tests a fixture that starts a local mall server, points the API and push
 * prefixes at it, and pins the client clock, client version, channel, device type and device
 * identifier in user defaults, with reachability forced to Wi-Fi. store() and server depend on the
 * started server, so they are usable only between SetUp and TearDown. TearDown undoes the global
 * overrides, router first, and stops the server. The link router is replaced by a lambda that
 * appends each call to routed, so tests read that list instead of navigating.
 */
#pragma once

#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/PXMessageCenter.h"
#include "Common/PushNotification/PXPushNotification.h"
#include "MallPushActions.h"
#include "MallServer.h"
#include "support/PXTestSupport.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXClock.h"
#include "platform/foundation/PXReachability.h"
#include "platform/foundation/PXSettings.h"

#include <QCryptographicHash>

#include <memory>

// One link handed to the router.
struct RoutedLink {
    QString link;
    qint64 pageId = 0;
    QVariant data;
    QString origin;
};

// A test world with the local mall server serving both the API and the push server, a fixed
// client clock, a fixed device identifier, a signed-out user, and a recording router in place
// of the link router.
class PushWorld : public PXTestCase
{
protected:
    static constexpr qint64 kNow = 1700000000;
    static inline const QString kUdid = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");

    void SetUp() override
    {
        PXTestCase::SetUp();
        // kNow is in seconds and is scaled to milliseconds here. The extra 250 ms keeps the client
        // clock off a whole-second boundary, while the server is fixed to kNow itself.
        PXClock::setFixed(kNow * 1000 + 250);
        server = std::make_unique<MallServer>();
        server->setFixedClock(kNow);
        // A failed assertion returns from SetUp at once and leaves the defaults below unset. The
        // server's error text is printed with it.
        ASSERT_TRUE(server->start()) << server->errorString().toStdString();
        NSUserDefaults *d = defaults();
        d->setObject(server->apiPrefix(), QStringLiteral("API_PREFIX"));
        d->setObject(mallPushPrefix(*server), QStringLiteral("PUSH_PREFIX"));
        d->setObject(QStringLiteral("3.4.5"), QStringLiteral("client_version"));
        d->setObject(QStringLiteral("P-299880m"), QStringLiteral("client_union"));
        d->setObject(QStringLiteral("ipad"), QStringLiteral("user_client"));
        d->setObject(kUdid, QStringLiteral("UDID_KEY"));
        // Clearing the variable identifier and the customer id keeps state left by an earlier test
        // from carrying over.
        PXMessageCenter::sharedCenter()->setVariableUDID(QString());
        PXUserInfo::sharedUserInfo()->setCustId(QString());
        PXReachability::shared()->setForcedStatus(PXReachability::ReachableViaWiFi);
        // The lambda captures this, so TearDown clears the router first, before the fixture and
        // its routed list go away.
        PXPushNotification::setLinkRouter(
            [this](const QString &link, qint64 pageId, const QVariant &data, const QString &origin) {
                routed.append({link, pageId, data, origin});
            });
    }

    void TearDown() override
    {
        PXPushNotification::setLinkRouter({});
        PXReachability::shared()->clearForcedStatus();
        // Stopped and destroyed only after the router and reachability are restored. From here on
        // server is null and store() must not be called.
        server->stop();
        server.reset();
        PXMessageCenter::sharedCenter()->setVariableUDID(QString());
        PXClock::useSystemClock();
        PXTestCase::TearDown();
    }

    static NSUserDefaults *defaults() { return NSUserDefaults::standardUserDefaults(); }
    MallPushStore *store() const { return MallPushStore::of(server.get()); }

    // Returns the 32-character upper-case hex MD5 digest of the text's UTF-8 bytes.
    static QString md5Upper(const QString &text)
    {
        return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
    }

    std::unique_ptr<MallServer> server;
    // One entry per router call, in call order.
    QList<RoutedLink> routed;
};
