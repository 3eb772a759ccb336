#pragma once

// A running shell against the local mall server with its sample flash-sale and clearance data, the server
// and the app on one fixed clock.

#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXUIUtils.h"
#include "MallServer.h"
#include "platform/foundation/PXReachability.h"
#include "shell/PXShellFixture.h"
#include "src/PXEngine/EngineTestSupport.h"
#include "src/PXEngine/MallEngineTest.h"

#include <QFileInfo>

#include <memory>

class SalesTest : public MallEngineTest
{
protected:
    SalesTest() : MallEngineTest(MallClock::Fixed) {}

    // The screen of class T on top of the canvas once the link has opened it.
    template <class T>
    T *openOnCanvas(PXShellFixture &shell, const QString &link)
    {
        PXUIUtils::actionForLinkURL(link);
        T *screen = nullptr;
        pxui::runUntil([&] {
            screen = qobject_cast<T *>(shell.main->canvasVisibleViewController());
            return screen != nullptr;
        }, 8000);
        return screen;
    }

    // Number of requests of the action the server has seen.
    int requestCount(const QString &action) const
    {
        int n = 0;
        for (const MallRequest &r : server->requests())
            n += r.action == action ? 1 : 0;
        return n;
    }

    // Number of API requests (pictures left out) the server has seen.
    int apiRequestCount() const
    {
        int n = 0;
        for (const MallRequest &r : server->requests())
            n += r.action.isEmpty() ? 0 : 1;
        return n;
    }

    static bool snapshotSaved(PXShellFixture &shell, const QString &name)
    {
        pxui::settle();
        return QFileInfo(pxui::saveSnapshot(shell.window.get(), name)).size() > 0;
    }
};

// Takes the screen out of view and back, as a screen pushed over it and popped again would:
// the grid drops its tiles, then rebuilds them.
inline void coverAndUncover(UIViewController *screen)
{
    screen->beginAppearanceTransition(false, false);
    screen->endAppearanceTransition();
    screen->beginAppearanceTransition(true, false);
    screen->endAppearanceTransition();
    pxui::settle();
}
