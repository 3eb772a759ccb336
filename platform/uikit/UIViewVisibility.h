#pragma once

class UIView;

// Whether a view can show anything in its window now. Views with a timer or an animation of
// their own (carousels, countdowns, tickers) ask it before a frame, so a view that is hidden,
// off screen or under an opaque panel costs no repaint and no animation frames while idle.
// Main thread only.
namespace UIViewVisibility {

// True when the view and its ancestors are shown and not fully transparent, part of it lies
// inside its window after the clipping of its ancestors, and no single opaque view stacked
// above it (a later sibling of it or of an ancestor, or a descendant of one) covers that part
// whole. Translucent views above (a dimmed backdrop) do not hide it.
bool canBeSeen(const UIView *view);

// True for a view inside a window that cannot be seen there. A view outside any window is not
// out of sight in this sense: it draws nowhere, so its frames cost no repaint, and whoever
// holds it (a screen being built, a test) still sees its state follow its timer.
bool isOutOfSight(const UIView *view);

} // namespace UIViewVisibility
