#pragma once

// The rank-list and rewards tests' world: a local mall with shopper 10001 signed in, a window
// with a root screen, and a way to wait for requests and read what they sent.

#include "src/Classes/Main/ScreenTestSupport.h"
#include "src/PXEngine/OldService/PXOrderService/OrderTestSupport.h"
#include "platform/foundation/NSUserDefaults.h"

class RankRewardsTest : public ScreenTest<OrderTest>
{
protected:
    void SetUp() override
    {
        ScreenTest<OrderTest>::SetUp();
        // Pictures download only while the stored network state says the network is up.
        NSUserDefaults::standardUserDefaults()->setInteger(1, QStringLiteral("current_net_work_status"));
    }
    bool waitForRequests(const char *action, int count, int timeoutMs = 8000)
    {
        return pxui::runUntil([&] { return server->requestCount(QString::fromLatin1(action)) >= count; }, timeoutMs);
    }
    int requests(const char *action) const { return server->requestCount(QString::fromLatin1(action)); }
    QString lastParam(const char *action, const char *key) const
    {
        const auto r = server->lastRequest(QString::fromLatin1(action));
        return r ? r->param(QString::fromLatin1(key)) : QStringLiteral("<none>");
    }
    void signOut() { PXUserInfo::sharedUserInfo()->setLoginState(QString()); }
};
