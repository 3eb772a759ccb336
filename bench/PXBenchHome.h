#pragma once

// The home page of the shell loaded from the local mall (see PXBenchLocalMall.h), for benches
// that measure the page as the shopper finds it after launch.

#include "Classes/Home/PXHomeVC.h"
#include "Classes/Main/MainViewController.h"
#include "shell/PXShellFixture.h"
#include "support/PXTestSupport.h"
#include "platform/uikit/UINavigationController.h"

// The home page of `shell` once its answer is shown and its floors' pictures had a moment to
// arrive; null when it did not load.
inline PXHomeVC *pxBenchLoadedHome(PXShellFixture &shell)
{
    auto *home = qobject_cast<PXHomeVC *>(shell.main->homeNav()->viewControllers().value(0));
    if (!home || !pxRunLoopUntil([&] { return home->cmsDataDict().contains(QStringLiteral("0")) && !home->isRequesting(); }, 20000))
        return nullptr;
    pxRunLoopFor(1500);   // the floors' pictures
    return home;
}
