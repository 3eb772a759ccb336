#pragma once

// What the start-up bench's app children look for in the launched app: the home page's floors
// painted, and whether the splash still covers the root screen whole at that frame.

#include "AppDelegate/AppDelegate.h"
#include "Classes/Home/PXComponentView/PXComponentView.h"
#include "Classes/Home/PXHomeVC.h"
#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXPadSplashView.h"

#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"

#include <QGraphicsView>

inline MainViewController *pxStartupRootScreen()
{
    AppDelegate *delegate = AppDelegate::sharedDelegate();
    return delegate ? delegate->mainViewCtrlor() : nullptr;
}

// The viewport of the launched app's window, once there is one.
inline QWidget *pxStartupViewport()
{
    AppDelegate *delegate = AppDelegate::sharedDelegate();
    UIWindow *window = delegate ? delegate->window() : nullptr;
    return window && window->screenView() ? window->screenView()->viewport() : nullptr;
}

// The home stack's page with at least one floor placed and its content built.
inline bool pxStartupHomeFloorsShown()
{
    MainViewController *main = pxStartupRootScreen();
    UINavigationController *nav = main ? main->homeNav() : nullptr;
    auto *home = nav ? qobject_cast<PXHomeVC *>(nav->viewControllers().value(0)) : nullptr;
    if (!home || !home->isViewLoaded() || !home->contentView())
        return false;
    for (UIView *v : home->contentView()->subviews())
        if (auto *floor = qobject_cast<PXComponentView *>(v); floor && floor->isContentLoaded())
            return true;
    return false;
}

// The splash still covers the root screen whole: its fade has not begun.
inline bool pxStartupSplashStillWhole()
{
    MainViewController *main = pxStartupRootScreen();
    if (!main || !main->isViewLoaded())
        return false;
    for (UIView *v : main->view()->subviews())
        if (auto *splash = qobject_cast<PXPadSplashView *>(v))
            return !splash->isHidden() && splash->alpha() >= 1.0;
    return false;
}

inline void pxStartupPrintSplashWhole()
{
    std::printf("splash_whole %d\n", pxStartupSplashStillWhole() ? 1 : 0);
}
