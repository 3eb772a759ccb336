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

// Waiting to be seen: a view whose timer has nothing to show while it is out of sight (a
// countdown, a carousel) stops the timer and asks to be woken instead, so an idle page that
// cannot be seen costs no wake-ups at all.
// Runs `wake` once, on a later turn of the main event loop, after a change that may have
// brought `view` into sight and it is so (isOutOfSight is false). The changes looked at: `view`
// or an ancestor moved, resized, shown, made opaque or taken out of its superview; a view
// stacked above it (a later sibling of it or of an ancestor, or inside one) moved, resized,
// hidden, made translucent, taken out or restacked. A watch whose view is destroyed is dropped.
// Returns the watch's id for cancelWake.
int wakeWhenSeen(UIView *view, std::function<void()> wake);
// Drops a watch that has not woken yet (an unknown or spent id is ignored).
void cancelWake(int id);
// Told by UIView about each change above; `changed` null means the stacking of a superview's
// subviews changed. Cheap while nothing waits.
void sightMayChange(const UIView *changed);

} // namespace UIViewVisibility
