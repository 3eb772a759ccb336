#pragma once

// The account tests' world: a fresh app-data root, the local mall server on 127.0.0.1 as the
// API prefix, and a signed-out PXUserInfo.

#include "Classes/Login/PXUserInfo.h"
#include "MallAccountActions.h"
#include "MallServer.h"
#include "platform/foundation/NSUserDefaults.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

class LoginFixture : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        server.setSettingsFile(env().settingsFile());
        ASSERT_TRUE(server.start());
        NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
        defaults->setObject(server.apiPrefix(), "API_PREFIX");
        defaults->setObject("3.4.5", "client_version");
        defaults->setObject("P-299880m", "client_union");
        defaults->setObject("ipad", "user_client");
        PXUserInfo *user = PXUserInfo::sharedUserInfo();
        user->clearUserInfo();
        user->setH5LoginStatus(0);
    }
    void TearDown() override
    {
        pxui::settle(2000);
        server.stop();
        PXUserInfo::sharedUserInfo()->clearUserInfo();
        PXTestCase::TearDown();
    }
    MallAccountStore *accounts() const { return MallAccountStore::of(&server); }
    // The service's own parameters of the last request of `action`: the query between the
    // client version and the device id.
    QString sentParams(const QString &action) const
    {
        const auto r = server.lastRequest(action);
        if (!r)
            return QStringLiteral("<not sent>");
        const QString &q = r->query;
        const qsizetype from = q.indexOf(QStringLiteral("client_version=3.4.5")) + 20;
        return q.mid(from, q.indexOf(QStringLiteral("&udid=")) - from);
    }

    MallServer server;
};
