#pragma once

#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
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
