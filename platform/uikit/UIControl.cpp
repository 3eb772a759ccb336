/*
 * Turns touches on this view into control events and runs the actions registered for them. Each
 * target pairs an action with an event mask and, when an object was given, a QPointer guard; a
 * guarded target whose object is gone is skipped when counting and sending. The touch handlers
 * update the tracking, touch-inside and highlighted state, call the tracking hooks, then send
 * events. Because a hook or an action may delete the control, each later step first checks a
 * QPointer to this. The state setters call stateChanged only on a real change.
 */
#include "platform/uikit/UIControl.h"

#include "platform/uikit/UIGestureRecognizer.h"

UIControl::UIControl(const QRectF &frame) : UIView(frame) {}

void UIControl::addTarget(QObject *target, Action action, unsigned events)
{
    // An empty action or a zero mask registers nothing.
    if (!action || events == 0)
        return;
    // guarded records that an object was given, so a guard that has since gone null is told apart
    // from an unguarded target.
    targets_.append(Target{target, target != nullptr, std::move(action), events});
}

void UIControl::removeTarget(QObject *target, unsigned events)
{
    // Walks backwards so that removeAt does not skip the next entry.
    for (int i = int(targets_.size()) - 1; i >= 0; --i) {
        Target &t = targets_[i];
        if (target && t.guard != target)
            continue;
        // Clears only the given bits: an entry for TouchDown|TouchUpInside that loses TouchDown
        // stays, with TouchUpInside left.
        t.events &= ~events;
        if (t.events == 0)
            targets_.removeAt(i);
    }
}

unsigned UIControl::allControlEvents() const
{
    unsigned e = 0;
    for (const Target &t : targets_)
        if (!t.guarded || t.guard)
            e |= t.events;
    return e;
}

int UIControl::actionCount(unsigned events) const
{
    int n = 0;
    for (const Target &t : targets_)
        if ((t.events & events) && (!t.guarded || t.guard))
            ++n;
    return n;
}

void UIControl::sendActionsForControlEvents(unsigned events, UIEvent *event)
{
    QPointer<UIControl> self(this);
    // Iterates a copy, so actions that add or remove targets do not change the loop.
    const auto targets = targets_;
    for (const Target &t : targets) {
        // A previous action may have deleted this control.
        if (!self)
            return;
        if (!(t.events & events) || (t.guarded && !t.guard))
            continue;
        t.action(this, event);
    }
}

void UIControl::setEnabled(bool e)
{
    if (e == enabled_)
        return;
    enabled_ = e;
    // Disabling also drops the highlight, with one stateChanged for both.
    if (!e)
        highlighted_ = false;
    stateChanged();
}

void UIControl::setSelected(bool s)
{
    if (s == selected_)
        return;
    selected_ = s;
    stateChanged();
}

void UIControl::setHighlighted(bool h)
{
    if (h == highlighted_)
        return;
    highlighted_ = h;
    stateChanged();
}

unsigned UIControl::state() const
{
    unsigned s = UIControlStateNormal;
    if (highlighted_)
        s |= UIControlStateHighlighted;
    if (!enabled_)
        s |= UIControlStateDisabled;
    if (selected_)
        s |= UIControlStateSelected;
    return s;
}

bool UIControl::insideWithSlop(const QPointF &p) const
{
    // With a slop of 70, a 44-wide control still counts x from -70 to 114 as inside.
    return bounds().adjusted(-kTouchSlop, -kTouchSlop, kTouchSlop, kTouchSlop).contains(p);
}

bool UIControl::beginTrackingWithTouch(UITouch *, UIEvent *) { return true; }
bool UIControl::continueTrackingWithTouch(UITouch *, UIEvent *) { return true; }
void UIControl::endTrackingWithTouch(UITouch *, UIEvent *) {}
void UIControl::cancelTrackingWithEvent(UIEvent *) {}

void UIControl::touchesBegan(const UITouchSet &touches, UIEvent *event)
{
    if (!enabled_ || touches.isEmpty())
        return;
    UITouch *t = touches.first();
    touchInside_ = true;
    // The hook's answer decides whether continueTrackingWithTouch is called on later moves.
    tracking_ = beginTrackingWithTouch(t, event);
    QPointer<UIControl> self(this);
    setHighlighted(true);
    // A repeated tap sends TouchDownRepeat before TouchDown.
    if (t->tapCount() > 1)
        sendActionsForControlEvents(UIControlEventTouchDownRepeat, event);
    if (self)
        sendActionsForControlEvents(UIControlEventTouchDown, event);
}

void UIControl::touchesMoved(const UITouchSet &touches, UIEvent *event)
{
    if (!enabled_ || touches.isEmpty())
        return;
    UITouch *t = touches.first();
    const bool inside = insideWithSlop(t->locationInView(this));
    const bool was = touchInside_;
    touchInside_ = inside;
    QPointer<UIControl> self(this);
    if (tracking_)
        tracking_ = continueTrackingWithTouch(t, event);
    if (!self)
        return;
    setHighlighted(inside);
    // Enter and exit are sent only when the side changes; inside or outside is sent on every move.
    if (inside != was)
        sendActionsForControlEvents(inside ? UIControlEventTouchDragEnter : UIControlEventTouchDragExit, event);
    if (self)
        sendActionsForControlEvents(inside ? UIControlEventTouchDragInside : UIControlEventTouchDragOutside, event);
}

void UIControl::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    if (touches.isEmpty())
        return;
    UITouch *t = touches.first();
    const bool inside = insideWithSlop(t->locationInView(this));
    QPointer<UIControl> self(this);
    if (tracking_)
        endTrackingWithTouch(t, event);
    if (!self)
        return;
    // Tracking state is reset even when disabled, but a disabled control sends no touch-up.
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    if (!enabled_)
        return;
    sendActionsForControlEvents(inside ? UIControlEventTouchUpInside : UIControlEventTouchUpOutside, event);
}

void UIControl::touchesCancelled(const UITouchSet &, UIEvent *event)
{
    QPointer<UIControl> self(this);
    if (tracking_)
        cancelTrackingWithEvent(event);
    if (!self)
        return;
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(UIControlEventTouchCancel, event);
}

bool UIControl::gestureRecognizerShouldBegin(UIGestureRecognizer *recognizer)
{
    // A control that acts on the tap (on touch-up, or at once on touch-down) keeps it from the tap
    // recognisers of the views around it.
    constexpr unsigned kTapEvents = UIControlEventTouchDown | UIControlEventTouchUpInside;
    // The control's own recognisers, and recognisers that are not tap recognisers, may always
    // begin.
    if (recognizer->view() != this && qobject_cast<UITapGestureRecognizer *>(recognizer) && actionCount(kTapEvents) > 0)
        return false;
    return true;
}
