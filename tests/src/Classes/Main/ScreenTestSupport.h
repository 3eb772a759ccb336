#pragma once

// A screen test's world: `World` (the plain test world, the engine's against a local mall, the
// order tests' world ...) plus a window with a root screen that hosts the screen under test and
// the slide-in panels. After each test the alerts are dismissed, the slide-in panel closes and
// the screens settle, then the window goes, before `World` tears down.

#include "Classes/Main/PXSlideLayer.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "platform/uikit/MBProgressHUD.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "support/PXUITestHarness.h"

#include <QRectF>

#include <memory>
#include <optional>

template <class World>
class ScreenTest : public World
{
protected:
    // Alerts a test may leave stacked; closing one may show the next.
    static constexpr int kMaxOpenAlerts = 8;
    static constexpr int kCloseWaitMs = 3000;

    void SetUp() override
    {
        World::SetUp();
        window = pxui::makeWindow();
        root = new UIViewController();
        window->setRootViewController(root);
    }
    void TearDown() override
    {
        closeScreens();
        window.reset();
        World::TearDown();
    }

    // Closes every alert and the slide-in panel, and lets the screens settle.
    void closeScreens()
    {
        for (int i = 0; i < kMaxOpenAlerts && PXAlertView::currentAlert(); ++i)
            PXAlertView::currentAlert()->closeAlert();
        if (PXSlideLayer::sharedLayer()->isOpen()) {
            PXSlideLayer::sharedLayer()->closeSlideLayer();
            pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }, kCloseWaitMs);
        }
        pxui::settle(kCloseWaitMs);
        for (UIAlertView *alert : UIAlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
    }
    // Shows `screen` as a child of the root screen, at `frame` when given.
    template <class Screen>
    Screen *place(Screen *screen, std::optional<QRectF> frame = std::nullopt)
    {
        if (frame)
            screen->view()->setFrame(*frame);
        root->addChildViewController(screen);
        root->view()->addSubview(screen->view());
        return screen;
    }
    // The text of the toast shown over `view`; empty for none.
    static QString toastText(UIView *view)
    {
        MBProgressHUD *hud = MBProgressHUD::HUDForView(view);
        return hud ? hud->labelText() : QString();
    }

    // Whether a toast stands over `view`, taking its touches.
    static bool toastShown(UIView *view)
    {
        MBProgressHUD *hud = MBProgressHUD::HUDForView(view);
        return hud && hud->isShowing();
    }

    std::unique_ptr<UIWindow> window;
    UIViewController *root = nullptr;
};
