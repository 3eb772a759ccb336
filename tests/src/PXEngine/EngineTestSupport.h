#pragma once

#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/PXMessageCenter.h"
#include "support/PXTestSupport.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXClock.h"

#include <QCryptographicHash>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << (s.isNull() ? std::string("<null>") : "\"" + s.toStdString() + "\"");
}

// A test world for the engine: fresh app-data root and preferences, the real salts, a fixed
// clock, a fixed device identifier and a signed-out user.
class EngineTest : public PXTestCase
{
protected:
    static constexpr qint64 kNow = 1700000000;
    static inline const QString kUdid = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
    static inline const QString kPrefix = QStringLiteral("http://api.example.test/index.php");

    void SetUp() override
    {
        PXTestCase::SetUp();
        env().setSetting(QStringLiteral("signature_salt_ipad"), QStringLiteral("Qm7rTz4k"));
        env().setSetting(QStringLiteral("signature_salt_other"), QStringLiteral("BoraFelt"));
        PXClock::setFixed(kNow * 1000 + 250);
        PXMessageCenter::sharedCenter()->setVariableUDID(QString());
        PXMessageCenter::sharedCenter()->setExceptionCount(0);
        PXUserInfo *user = PXUserInfo::sharedUserInfo();
        user->setH5LoginStatus(0);
        user->setTokenId(QString());
        defaults()->setObject(kUdid, QStringLiteral("UDID_KEY"));
        defaults()->setObject(kPrefix, QStringLiteral("API_PREFIX"));
        defaults()->setObject(QStringLiteral("3.4.5"), QStringLiteral("client_version"));
        defaults()->setObject(QStringLiteral("P-299880m"), QStringLiteral("client_union"));
        defaults()->setObject(QStringLiteral("ipad"), QStringLiteral("user_client"));
    }
    void TearDown() override
    {
        PXClock::useSystemClock();
        PXMessageCenter::sharedCenter()->setVariableUDID(QString());
        PXMessageCenter::sharedCenter()->setExceptionCount(0);
        PXUserInfo::sharedUserInfo()->setH5LoginStatus(0);
        PXUserInfo::sharedUserInfo()->setTokenId(QString());
        PXTestCase::TearDown();
    }

    static NSUserDefaults *defaults() { return NSUserDefaults::standardUserDefaults(); }

    // Lets the client's clock run on from kNow instead of standing still: signed addresses then
    // change every second, as in the app, so a read made again (the cart count after a change)
    // goes out again instead of waiting for an address the gateway has already seen.
    static void runClockFromNow()
    {
        PXClock::useSystemClock();
        PXClock::advance(kNow * 1000 + 250 - PXClock::nowMSecs());
    }

    // Independent reference for the signature: MD5 upper-hex of "action,stamp,salt,udid".
    static QString sign(const QString &action, qint64 stamp, const QString &salt, const QString &udid)
    {
        const QString text = action + QLatin1Char(',') + QString::number(stamp) + QLatin1Char(',') + salt +
                             QLatin1Char(',') + udid;
        return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
    }
};
