#pragma once

#include <QRectF>

#include <functional>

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

// The area (scene coordinates) that the clipping ancestors of `view` leave it to draw in: the
// intersection of their bounds; very large when none clips.
QRectF ancestorsClip(const UIView *view);

// True for a view inside a window that cannot be seen there. A view outside any window is not
// out of sight in this sense: it draws nowhere, so its frames cost no repaint, and whoever
// holds it (a screen being built, a test) still sees its state follow its timer.
bool isOutOfSight(const UIView *view);

// A modal panel (a slide-in panel over a dimmed backdrop) holds the shopper's attention: what
// lies below it may still show through the backdrop, but content that moves on its own there
// (an auto-turning carousel, a ticker) waits until the panel has gone. The panel marks itself
// while it is shown; the mark goes with the view.
void setModal(UIView *view, bool modal);
bool isModal(const UIView *view);
// True when a shown modal view is stacked above `view` (a later sibling of it or of an
// ancestor).
bool isBehindModal(const UIView *view);

// Whether content that moves on its own (carousels, tickers) should take its next step now:
// not out of sight and not behind a modal panel. Clocks keep their time whatever this says.
bool mayMoveOnItsOwn(const UIView *view);

// Waiting to be seen: a view whose timer has nothing to show while it is out of sight (a
// countdown, a carousel) stops the timer and asks to be woken instead, so an idle page that
// cannot be seen costs no wake-ups at all.
enum class Sight {
    Seen,     // not out of sight (isOutOfSight is false)
    MayMove,  // mayMoveOnItsOwn is true
};
// Whether `view` is in `sight` now.
bool isInSight(const UIView *view, Sight sight);
// Runs `wake` once, on a later turn of the main event loop, after a change that may have
// brought `view` into `sight` and it is so. The changes looked at: `view` or an ancestor moved,
// resized, shown, made opaque or taken out of its superview; a view stacked above it (a later
// sibling of it or of an ancestor, or inside one) moved, resized, hidden, made translucent,
// taken out or restacked; a modal mark taken off. A watch whose view is destroyed is dropped.
// Returns the watch's id for cancelWake.
int wakeWhenSeen(UIView *view, Sight sight, std::function<void()> wake);
// Drops a watch that has not woken yet (an unknown or spent id is ignored).
void cancelWake(int id);
// Told by UIView (and setModal) about each change above; `changed` null means the stacking of
// a superview's subviews changed. Cheap while nothing waits.
void sightMayChange(const UIView *changed);

} // namespace UIViewVisibility
