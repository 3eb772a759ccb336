#pragma once

// The wheel turned down over a list as a shopper reading on to its end does: down to the end,
// then a few notches more there (each pulls past the end).

#include "platform/uikit/UIScrollView.h"
#include "support/PXUITestHarness.h"

#include <functional>

// Turns the wheel at a window point until `done` holds or `list` stands at its end, then
// `notchesPastEnd` notches more unless `done` holds. True when `done` came to hold.
inline bool pxWheelOnToTheEnd(UIWindow *window, const QPointF &p, UIScrollView *list, const std::function<bool()> &done,
                              int notchesPastEnd = 5)
{
    const auto atEnd = [list] { return list->contentOffset().y() >= list->maximumContentOffset().y() - 1; };
    pxui::wheelDownUntil(window, p, [&] { return done() || atEnd(); });
    return done() || pxui::wheelDownUntil(window, p, done, notchesPastEnd);
}
