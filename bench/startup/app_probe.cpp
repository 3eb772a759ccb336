// Linked into the start-up bench's copy of the app program (the app's own main() and code, linked
// as the shipped program is): when the application object is made, watches the window for its
// first frame and for the frame that shows the home floors, and reports both (PXLaunchProbe.h).
#include "PXLaunchProbe.h"
#include "PXStartupHome.h"

#include <QCoreApplication>

namespace {
void startupAppProbeInstall()
{
    pxLaunchPrintApplicationReached();
    const PXLaunchClock clock;
    // Owned by the application object: it goes with it.
    auto *probe = new PXLaunchFrameProbe(clock, pxStartupViewport, pxStartupHomeFloorsShown, pxStartupPrintSplashWhole);
    probe->setParent(QCoreApplication::instance());
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(startupAppProbeInstall)
