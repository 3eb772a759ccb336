#pragma once

// The loading animations a screen shows: the walking figures of its loading overlays, counted as
// the shopper sees them, and a guard that lets the overlays walk at once instead of after their
// delay, so a test holding an answer sees every animation the screen would show without waiting.

#include "MallServer.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "platform/uikit/UIImageView.h"
#include "support/PXUITestHarness.h"

// Walking figures in sight under `root`: a figure fading out as its overlay closes still counts.
inline int pxWalkingAnimations(UIView *root)
{
    int shown = 0;
    for (PXLoadingView *overlay : pxui::findAll<PXLoadingView>(root)) {
        const UIImageView *walk = overlay->waitingView();
        shown += walk && !overlay->isHidden() && overlay->alpha() > 0 && walk->alpha() > 0;
    }
    return shown;
}

// While it lives, a loading overlay walks at once; afterwards the delay is read again from the
// preferences.
class PXWalkAtOnce
{
public:
    PXWalkAtOnce() { PXLoadingView::setLoadingDelay(0); }
    ~PXWalkAtOnce() { PXLoadingView::setLoadingDelay(-1); }
    PXWalkAtOnce(const PXWalkAtOnce &) = delete;
    PXWalkAtOnce &operator=(const PXWalkAtOnce &) = delete;
};

// Taps a failure face while the mall holds the next answer of `action`, and returns the walking
// figures in sight under `root` once that request is out and the screen has settled (-1 when the
// tap asked nothing or nothing walked). The held answer is the caller's to release.
inline int pxWalkingAnimationsOfAHeldRetry(MallServer &server, const QString &action, UIView *face, UIView *root)
{
    server.armFault(MallFault::delay(MallFault::kHeld, action, 1));
    const PXWalkAtOnce walkAtOnce;
    const int asked = server.requestCount(action);
    if (!pxui::tap(face) || !pxui::runUntil([&] { return server.requestCount(action) > asked; }, 8000)
        || !pxui::runUntil([&] { return pxWalkingAnimations(root) > 0; }))
        return -1;
    pxui::settle();
    return pxWalkingAnimations(root);
}
