// Where the developer panel is enabled, the launch installs the root screen's pinch that opens
// it and the observer of its fake push, and the panel records the requests after the first frame.

#include "AppDelegate/AppDelegate.h"
#include "Classes/Main/MainViewController.h"
#include "MallServer.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXEngine/Utilities/ActionMenu/ActionMenu.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXReachability.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIWindow.h"
#include "support/PXLocalMall.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

namespace {

class DeveloperPanelLaunchTest : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        server.setSettingsFile(env().settingsFile());
        ASSERT_TRUE(server.start());
        NSUserDefaults::standardUserDefaults()->setObject(server.apiPrefix(), "API_PREFIX");
        PXReachability::shared()->setForcedStatus(PXReachability::ReachableViaWiFi);
        UIApplication::sharedApplication()->setOpenURLHook([](const QUrl &) { return true; });
    }
    void TearDown() override
    {
        for (int i = 0; i < 5 && PXAlertView::currentAlert(); ++i) {
            PXAlertView::currentAlert()->closeAlert();
            pxui::settle(1000);
        }
        if (ActionMenu *menu = ActionMenu::existingMenu()) {
            menu->removeFromSuperview();
            delete menu;
        }
        UIApplication::sharedApplication()->setDelegate(nullptr);
        delegate.reset();
        window.reset();
        pxui::settle(2000);
        pxEndRequestsInFlight();
        UIApplication::sharedApplication()->setOpenURLHook({});
        PXReachability::shared()->clearForcedStatus();
        server.stop();
        PXTestCase::TearDown();
    }
    void launch()
    {
        delegate = std::make_shared<AppDelegate>();
        UIApplication::sharedApplication()->setDelegate(delegate);
        window = pxui::makeWindow();
        delegate->setWindow(window.get());
        ASSERT_TRUE(delegate->didFinishLaunchingWithOptions(UIApplication::sharedApplication(), {}));
    }
    UIPinchGestureRecognizer *switcher() const
    {
        for (UIGestureRecognizer *r : delegate->mainViewCtrlor()->view()->gestureRecognizers())
            if (r->objectName() == QLatin1String(MainViewController::kDevPanelSwitcherName))
                return qobject_cast<UIPinchGestureRecognizer *>(r);
        return nullptr;
    }

    MallServer server;
    std::shared_ptr<AppDelegate> delegate;
    std::unique_ptr<UIWindow> window;
};

TEST_F(DeveloperPanelLaunchTest, AnInwardPinchOpensThePanelAndItsFakePushIsHandledAsAPush)
{
    env().setSetting("developer_panel_enabled", true);
    launch();
    UIPinchGestureRecognizer *pinch = switcher();
    ASSERT_TRUE(pinch);

    pinch->wheelPinch(0.9);
    pxui::settle();
    EXPECT_FALSE(ActionMenu::existingMenu() && ActionMenu::existingMenu()->isShown());
    pinch->wheelPinch(0.8);
    pxui::settle();
    ActionMenu *menu = ActionMenu::existingMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->superview(), delegate->mainViewCtrlor()->view());
    EXPECT_EQ(menu->baseCtrlor(), delegate->mainViewCtrlor());

    // The panel records what the engine sends, from the first frame on.
    EXPECT_TRUE(pxRunLoopUntil([&] { return !menu->requestURLs().isEmpty(); }, 5000));
    EXPECT_TRUE(menu->requestURLs().first().startsWith(server.apiPrefix()));

    // The fake push shows the push alert.
    menu->pushField()->setText("product://pid=1001");
    menu->pushAction();
    EXPECT_TRUE(pxRunLoopUntil([] { return PXAlertView::currentAlert() != nullptr; }, 3000));
}

#ifdef NDEBUG
TEST_F(DeveloperPanelLaunchTest, WithoutTheSettingNothingOpensThePanel)
{
    ActionMenu::setEnabled(false);
    launch();
    EXPECT_FALSE(switcher());
    EXPECT_EQ(NSNotificationCenter::defaultCenter()->observerCount(ActionMenu::kPushTestNotification), 0);
    pxui::settle();
    EXPECT_FALSE(ActionMenu::existingMenu());
}
#endif

} // namespace
