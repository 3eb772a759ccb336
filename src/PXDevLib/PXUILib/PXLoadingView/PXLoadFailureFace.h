#pragma once

#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/Model/PXModel.h"
#include "platform/foundation/PXReachability.h"

// A screen's content could not be loaded: the loading overlay's no-network face while the
// network is down, its server-busy face otherwise, each with a tap that retries (the cart tab's
// faces). Main thread only.
inline void pxShowLoadFailureFace(UIView *view, QObject *target, PXLoadingView::Action retry)
{
    constexpr PXLoadingViewType kNoNetworkFace = 3;
    constexpr PXLoadingViewType kServerBusyFace = 4;
    PXLoadingView::showView(view, PXReachability::shared()->isReachable() ? kServerBusyFace : kNoNetworkFace, target,
                            std::move(retry));
}

// The loading state of a screen whose loading overlay covers its whole view (`view`) while its
// failure face lies on a part of it (`faceHost`): one of the two at a time. A face tapped to
// retry already walks on its part and stays the loading state; a face still telling of the
// failure gives way to the overlay over the view.
inline void pxShowLoadingBesideFace(UIView *view, UIView *faceHost)
{
    constexpr PXLoadingViewType kWalkingFace = 0;
    if (const PXLoadingView *face = PXLoadingView::overlayOf(faceHost)) {
        if (face->loadingType() == kWalkingFace)
            return;
        PXLoadingView::closeFromView(faceHost);
    }
    PXLoadingView::showFromView(view);
}

// The toast a screen shows for a failed answer: the view it stands over, its kind and how long
// it stays.
struct PXFailureToast
{
    UIView *view = nullptr;
    PXToastType type = PXToastTypeFail;
    double seconds = 2;
};

// A failed answer on a screen: while the screen shows nothing of what it loads (`faceHost`
// given) the failure face that asks again, and the screen's toast with the answer's message
// beside it, never in its place. An answer the screen could not use that carries no error of its
// own (a bent one) has no message to give: over an empty screen it gets the face alone.
inline void pxShowFailedAnswer(const PXModelPtr &answer, const PXFailureToast &toast, UIView *faceHost, QObject *target,
                               PXLoadingView::Action retry)
{
    // The face first: a toast over the same view stays above it.
    if (faceHost)
        pxShowLoadFailureFace(faceHost, target, std::move(retry));
    if ((answer && answer->hasError()) || !faceHost)
        PXPadToast::showToastFromView(toast.view, toast.type, answer ? answer->errorMsg() : QString(), toast.seconds);
}
