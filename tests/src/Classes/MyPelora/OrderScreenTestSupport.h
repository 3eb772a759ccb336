#pragma once

// The order screens' world (the order list, the order detail): the order tests' world plus a
// window with a root screen; after each test the slide-in panel is closed, alerts are
// dismissed and the window goes.

#include "Classes/Main/PXSlideLayer.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "platform/uikit/MBProgressHUD.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIViewController.h"
#include "src/PXEngine/OldService/PXOrderService/OrderTestSupport.h"
#include "support/PXUITestHarness.h"

#include <memory>

class OrderScreenTest : public OrderTest
{
protected:
    void SetUp() override
    {
        OrderTest::SetUp();
        window = pxui::makeWindow();
        root = new UIViewController();
        window->setRootViewController(root);
    }
    void TearDown() override
    {
        closeScreens();
        window.reset();
        OrderTest::TearDown();
    }

    // Closes the slide-in panel and every alert, and lets the screens settle.
    void closeScreens()
    {
        while (PXAlertView::currentAlert())
            PXAlertView::currentAlert()->closeAlert();
        PXSlideLayer::sharedLayer()->closeSlideLayer();
        pxui::settle(3000);
        for (UIAlertView *alert : UIAlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
    }
    // The text of the toast shown over `view`; empty for none.
    static QString toastText(UIView *view)
    {
        MBProgressHUD *hud = MBProgressHUD::HUDForView(view);
        return hud ? hud->labelText() : QString();
    }

    std::unique_ptr<UIWindow> window;
    UIViewController *root = nullptr;
};
