#pragma once

// The share tests' world: the local mall server with its outside-service stand-ins, the host
// settings pointed at them, and an empty share store.

#include "Common/PXShareCenter/PXShareCenter.h"
#include "Common/PXShareCenter/PXWeiBoEngine.h"
#include "MallOutsideActions.h"
#include "MallServer.h"
#include "platform/foundation/PXReachability.h"
#include "platform/uikit/UIViewController.h"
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
    // The authorization screen's way back the shopper sees: its own header's button when the
    // stack hides the bar (the slide-in panel), else the bar's left button.
    static UIView *oauthBackButton(UIViewController *auth)
    {
        for (UIView *v : auth->view()->subviews())
            if (v->frame() == QRectF(20, 15, 19, 19))
                return v;
        UIBarButtonItem *item = auth->navigationItem()->leftBarButtonItem();
        return item ? item->customView() : nullptr;
    }

};
