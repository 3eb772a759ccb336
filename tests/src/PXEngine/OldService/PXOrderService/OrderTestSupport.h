#pragma once

// The order tests' world: the engine's test world on a fixed clock, a local mall server on the
// same clock, and the sample shopper 10001 signed in there.

#include "MallAccountActions.h"
#include "MallOrderActions.h"
#include "MallServer.h"
#include "platform/foundation/PXReachability.h"
#include "src/PXEngine/EngineTestSupport.h"

#include <QUrlQuery>

#include <memory>

class OrderTest : public EngineTest
{
protected:
    static inline const QString kShopper = QStringLiteral("10001");

    void SetUp() override
    {
        EngineTest::SetUp();
        server = std::make_unique<MallServer>();
        server->setSettingsFile(env().settingsFile());
        server->setFixedClock(kNow);
        ASSERT_TRUE(server->start()) << server->errorString().toStdString();
        defaults()->setObject(server->apiPrefix(), QStringLiteral("API_PREFIX"));
        PXReachability::shared()->setForcedStatus(PXReachability::ReachableViaWiFi);
        signIn();
    }
    void TearDown() override
    {
        pxRunLoopUntil([] { return false; }, 50);
        PXReachability::shared()->clearForcedStatus();
        PXUserInfo::sharedUserInfo()->setLoginState(QString());
        server->stop();
        server.reset();
        EngineTest::TearDown();
    }

    void signIn()
    {
        const QString token = MallAccountStore::of(server.get())->openSession(kUdid, kShopper);
        PXUserInfo *user = PXUserInfo::sharedUserInfo();
        user->setTokenId(token);
        user->setCustId(kShopper);
        user->setLoginState(QStringLiteral("1"));
    }

    MallOrderListStore *orders() const { return MallOrderListStore::of(server.get()); }

    // The service's own parameters of the last request of `action`: the query between the
    // client version and the device id.
    QString sentParams(const QString &action) const
    {
        const auto r = server->lastRequest(action);
        if (!r)
            return QStringLiteral("<not sent>");
        const QString &q = r->query;
        const qsizetype from = q.indexOf(QStringLiteral("client_version=3.4.5")) + 20;
        return q.mid(from, q.indexOf(QStringLiteral("&udid=")) - from);
    }
    // The decoded value of one parameter of the last request of `action`.
    QString sentParam(const QString &action, const QString &key) const
    {
        const auto r = server->lastRequest(action);
        return r ? r->param(key) : QStringLiteral("<not sent>");
    }

    std::unique_ptr<MallServer> server;
};
