#pragma once

// The root screen in a window, built the way the launch builds it (a bar-less navigation
// controller around MainViewController as the window's root), without the rest of the launch.
// The root screen is installed through AppDelegate::setMainViewCtrlor, so MainViewController::
// share(), PXUIUtils and the link router reach it. When the process has no AppDelegate yet, the
// fixture installs one for its lifetime and clears the application's delegate afterwards.
//
// Usage (inside a test that already has a data root, e.g. a PXTestCase):
//     PXShellFixture shell;            // root screen shown, home stack current
//     shell.main->toolbarView() ...
//
// The first appearance performs action 1, as in the application. The first-run guide and the
// splash are taken away once the screen is up. A slide-in panel still open when the fixture goes
// is closed first, as a shopper closes it, so the process-wide panel presenter starts the next
// test with no panel, stack or closing block left over.

#include "AppDelegate/AppDelegate.h"
#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXPadSplashView.h"
#include "Classes/Main/PXSlideLayer.h"
#include "support/PXUITestHarness.h"

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"

#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

class PXShellFixture
{
public:
    PXShellFixture()
    {
        UIApplication *app = UIApplication::sharedApplication();
        if (!AppDelegate::sharedDelegate()) {
            installedDelegate = std::make_shared<AppDelegate>();
            app->setDelegate(installedDelegate);
        }
        window = pxui::makeWindow();
        main = new MainViewController();
        AppDelegate::sharedDelegate()->setMainViewCtrlor(main);
        AppDelegate::sharedDelegate()->setWindow(window.get());
        rootNav = new UINavigationController(main);
        rootNav->view()->setBackgroundColor(Qt::transparent);
        rootNav->setNavigationBarHidden(true);
        window->setRootViewController(rootNav);
        window->makeKeyAndVisible();
        pxui::settle();
        // The first-run guide and the splash cover the root screen in the application; tests
        // drive the screen itself, so they go at once.
        for (UIView *v : QList<UIView *>(main->view()->subviews())) {
            if (v->tag() == MainViewController::kGuideViewTag || qobject_cast<PXPadSplashView *>(v))
                v->removeFromSuperview();
        }
        pxui::settle();
    }

    ~PXShellFixture()
    {
        closeOpenPanel();
        if (AppDelegate *app = AppDelegate::sharedDelegate()) {
            if (app->mainViewCtrlor() == main.data())
                app->setMainViewCtrlor(nullptr);
            if (app->window() == window.get())
                app->setWindow(nullptr);
        }
        window.reset();
        pxui::settle(2000);
        if (installedDelegate) {
            UIApplication::sharedApplication()->setDelegate(nullptr);
            installedDelegate.reset();
        }
    }

    PXShellFixture(const PXShellFixture &) = delete;
    PXShellFixture &operator=(const PXShellFixture &) = delete;

    std::unique_ptr<UIWindow> window;
    QPointer<MainViewController> main;
    QPointer<UINavigationController> rootNav;

private:
    // The panel sits on the root screen's view: released with it, the panel would never report
    // its close, and the presenter would keep its stack, so the next link would push onto that
    // dead stack instead of opening a panel.
    static void closeOpenPanel()
    {
        PXSlideLayer *panel = PXSlideLayer::sharedLayer();
        if (!panel->isOpen())
            return;
        panel->closeSlideLayer();
        if (!pxui::runUntil([panel] { return !panel->isOpen() && !panel->slipNav(); }, kPanelCloseTimeoutMs))
            ADD_FAILURE() << "the slide-in panel left open did not close";
    }

    static constexpr int kPanelCloseTimeoutMs = 3000;

    std::shared_ptr<AppDelegate> installedDelegate;
};
