#pragma once

// The share tests' world: the local mall server with its outside-service stand-ins, the host
// settings pointed at them, and an empty share store.

#include "Common/PXShareCenter/PXShareCenter.h"
#include "Common/PXShareCenter/PXWeiBoEngine.h"
#include "MallOutsideActions.h"
#include "MallServer.h"
#include "platform/foundation/PXReachability.h"
#include "src/PXEngine/EngineTestSupport.h"
#include "src/PXEngine/MallEngineTest.h"

#include <memory>

class ShareTest : public MallEngineTest
{
protected:
    ShareTest() : MallEngineTest(MallClock::Fixed) {}
    void SetUp() override
    {
        MallEngineTest::SetUp();
        const QString base = server->baseUrl();
        env().setSetting(QStringLiteral("sina_weibo_api_host"), base + QStringLiteral("/outside/sina"));
        env().setSetting(QStringLiteral("sina_weibo_upload_host"), base + QStringLiteral("/outside/sina-upload"));
        env().setSetting(QStringLiteral("tc_weibo_api_host"), base + QStringLiteral("/outside/tc"));
        env().setSetting(QStringLiteral("wechat_api_host"), base + QStringLiteral("/outside/wechat"));
        PXShareCenter::sharedCenter()->loadData();
    }
    MallOutsideStore *outside() const { return MallOutsideStore::of(server.get()); }
    PXShareCenter::Accounts stored() const { return PXShareCenter::sharedCenter()->accounts(); }
    // A code as the service's authorization page hands it out for the configured redirect.
    QString code(const QString &service) const { return outside()->issueCode(service, PXWeiBoEngine::redirectUri()); }

};
