// The developer panel is out of the shopper's reach: the launch installs no recogniser with the
// root screen's pinch handler, observes no fake push and makes no panel, so a pinch (Ctrl + wheel)
// over the window opens nothing. The handler itself still opens the panel for an inward pinch,
// and the panel's fake push, handed to the delegate's handler, is handled as a push.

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
    MallServer server;
    std::shared_ptr<AppDelegate> delegate;
    std::unique_ptr<UIWindow> window;
};

TEST_F(DeveloperPanelLaunchTest, NothingOpensThePanelButTheHandlerItself)
{
    launch();
    MainViewController *main = delegate->mainViewCtrlor();
    ASSERT_TRUE(main);
    for (UIGestureRecognizer *r : main->view()->gestureRecognizers())
        EXPECT_FALSE(qobject_cast<UIPinchGestureRecognizer *>(r));
    EXPECT_EQ(NSNotificationCenter::defaultCenter()->observerCount(ActionMenu::kPushTestNotification), 0);
    // A Ctrl + wheel pinch over the window reaches no panel, and requests are recorded nowhere.
    ASSERT_TRUE(pxRunLoopUntil([&] { return server.requestCount("get_timestamp") > 0; }, 8000));
    window->dispatchWheel(QPointF(512, 384), QPointF(0, -360), Qt::ControlModifier);
    pxui::settle();
    EXPECT_FALSE(ActionMenu::existingMenu());

    // The handler opens it for an inward pinch only.
    UIPinchGestureRecognizer pinch(nullptr, {});
    pinch.setScale(0.9);
    main->handleDevPanelSwitcher(&pinch);
    EXPECT_FALSE(ActionMenu::existingMenu());
    pinch.setScale(0.8);
    main->handleDevPanelSwitcher(&pinch);
    ActionMenu *menu = ActionMenu::existingMenu();
    ASSERT_TRUE(menu);
    pxui::settle();
    EXPECT_TRUE(menu->isShown());
    EXPECT_EQ(menu->superview(), main->view());
    EXPECT_TRUE(menu->requestURLs().isEmpty());

    // Its fake push reaches no one; handed to the delegate's handler it shows the push alert.
    menu->pushField()->setText("product://pid=1001");
    menu->pushAction();
    pxui::settle();
    EXPECT_EQ(PXAlertView::currentAlert(), nullptr);
    delegate->receivedActionMenuPush(QVariantMap{
        {QStringLiteral("msg_dic"), QVariantMap{{QStringLiteral("aps"), QVariantMap{{QStringLiteral("alert"), QStringLiteral("我的假测试")}}},
                                                {QStringLiteral("goto_page"), QStringLiteral("product://pid=1001")}}}});
    EXPECT_TRUE(pxRunLoopUntil([] { return PXAlertView::currentAlert() != nullptr; }, 3000));
}

} // namespace
