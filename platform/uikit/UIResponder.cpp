/*
 * Keeps touch points and the one first responder for all responders. A touch stores its current
 * and previous points in window coordinates and converts them to a view only when asked. The event
 * filters its touches by view. Each base touch handler passes the call to nextResponder(), so a
 * touch climbs the chain until a subclass handles it or the chain ends. One file-scope pointer
 * holds the first responder: taking it asks the current holder to resign first, and a destroyed
 * responder clears it.
 */
#include "platform/uikit/UIResponder.h"

#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"

#include <QElapsedTimer>

namespace {
UIResponder *gFirstResponder = nullptr;   // not owned; cleared when it goes away
}

double PXMonotonicSeconds()
{
    // The timer starts the first time this function runs, so every reading counts from that same
    // start.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    // Nanoseconds to seconds: 1500000000 ns gives 1.5.
    return double(timer.nsecsElapsed()) / 1e9;
}

UITouch::UITouch(int identifier, const QPointF &windowPoint, UIView *view, UIWindow *window, double timestamp)
    : identifier_(identifier), location_(windowPoint), previous_(windowPoint), view_(view), window_(window),
      timestamp_(timestamp)
{
}

QPointF UITouch::locationInView(const UIView *view) const
{
    // A null view gets the window point unchanged.
    return view ? view->convertFromWindow(location_) : location_;
}

QPointF UITouch::previousLocationInView(const UIView *view) const
{
    return view ? view->convertFromWindow(previous_) : previous_;
}

UIView *UITouch::view() const { return view_.data(); }
UIWindow *UITouch::window() const { return window_.data(); }

void UITouch::moveTo(const QPointF &p, double timestamp)
{
    // The old location becomes the previous one before it is replaced, so the previous point is
    // always one move back.
    previous_ = location_;
    location_ = p;
    timestamp_ = timestamp;
}

void UITouch::setView(UIView *view) { view_ = view; }

UITouchSet UIEvent::touchesForView(const UIView *view) const
{
    UITouchSet out;
    for (UITouch *t : touches_)
        if (t->view() == view)
            out.append(t);
    return out;
}

UIResponder::~UIResponder()
{
    if (gFirstResponder == this)
        gFirstResponder = nullptr;
}

void UIResponder::touchesBegan(const UITouchSet &touches, UIEvent *event)
{
    if (UIResponder *n = nextResponder())
        n->touchesBegan(touches, event);
}

void UIResponder::touchesMoved(const UITouchSet &touches, UIEvent *event)
{
    if (UIResponder *n = nextResponder())
        n->touchesMoved(touches, event);
}

void UIResponder::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    if (UIResponder *n = nextResponder())
        n->touchesEnded(touches, event);
}

void UIResponder::touchesCancelled(const UITouchSet &touches, UIEvent *event)
{
    if (UIResponder *n = nextResponder())
        n->touchesCancelled(touches, event);
}

bool UIResponder::becomeFirstResponder()
{
    if (!canBecomeFirstResponder())
        return false;
    // The current holder returns true without being asked to resign.
    if (gFirstResponder == this)
        return true;
    // If the holder refuses to resign, it keeps the status and this call fails.
    if (gFirstResponder && !gFirstResponder->resignFirstResponder())
        return false;
    gFirstResponder = this;
    return true;
}

bool UIResponder::resignFirstResponder()
{
    // Only the holder clears the pointer, but the call returns true either way.
    if (gFirstResponder == this)
        gFirstResponder = nullptr;
    return true;
}

bool UIResponder::isFirstResponder() const { return gFirstResponder == this; }

UIResponder *UIResponder::currentFirstResponder() { return gFirstResponder; }

// Sets the holder directly, with no canBecome or resign checks.
void UIResponder::setCurrentFirstResponder(UIResponder *r) { gFirstResponder = r; }
