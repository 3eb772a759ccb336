#pragma once

// A pay test world: the cart test world (engine on the system clock, a local mall server) with
// the server as pay host, and a receiver of service answers.

#include "src/Classes/Cart/CartTestSupport.h"
#include "MallAccountActions.h"

#include <QObject>

class PayAnswerReceiver : public QObject
{
public:
    QList<PXModelPtr> models;
    void take(const PXModelPtr &m) { models.append(m); }
};

class PayTest : public CartTest
{
protected:
    void SetUp() override
    {
        CartTest::SetUp();
        defaults()->setObject(server->baseUrl() + QStringLiteral("/"), QStringLiteral("HTTS_PREFIX"));
    }
    QString signIn()
    {
        const QString token = MallAccountStore::of(server.get())->openSession(kUdid, QStringLiteral("100001"));
        PXUserInfo::sharedUserInfo()->setTokenId(token);
        return token;
    }
    // Runs `send` and gives the first request the server saw after it.
    MallRequest requestOf(const std::function<void()> &send)
    {
        server->clearRequests();
        send();
        if (!pxRunLoopUntil([&] { return !server->requests().isEmpty(); }, 8000))
            return MallRequest();
        return server->requests().first();
    }
};
