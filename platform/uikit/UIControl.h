#pragma once

#include "platform/uikit/UIView.h"

#include <QList>
#include <QPointer>
#include <functional>

enum UIControlEvents : unsigned {
    UIControlEventTouchDown = 1u << 0,
    UIControlEventTouchDownRepeat = 1u << 1,
    UIControlEventTouchDragInside = 1u << 2,
    UIControlEventTouchDragOutside = 1u << 3,
    UIControlEventTouchDragEnter = 1u << 4,
    UIControlEventTouchDragExit = 1u << 5,
    UIControlEventTouchUpInside = 1u << 6,
    UIControlEventTouchUpOutside = 1u << 7,
    UIControlEventTouchCancel = 1u << 8,
    UIControlEventValueChanged = 1u << 12,
    UIControlEventEditingDidBegin = 1u << 16,
    UIControlEventEditingChanged = 1u << 17,
    UIControlEventEditingDidEnd = 1u << 18,
    UIControlEventEditingDidEndOnExit = 1u << 19,
    UIControlEventAllTouchEvents = 0x00000FFFu,
    UIControlEventAllEditingEvents = 0x000F0000u,
    UIControlEventApplicationReserved = 0x0F000000u,
    UIControlEventSystemReserved = 0xF0000000u,
    UIControlEventAllEvents = 0xFFFFFFFFu,
};

enum UIControlState : unsigned {
    UIControlStateNormal = 0,
    UIControlStateHighlighted = 1u << 0,
    UIControlStateDisabled = 1u << 1,
    UIControlStateSelected = 1u << 2,
    UIControlStateApplication = 0x00FF0000u,
};

class UIControl;

// A view that turns touches into control events and sends them to its targets.
class UIControl : public UIView
{
    Q_OBJECT
public:
    using Action = std::function<void(UIControl *sender, UIEvent *event)>;

    explicit UIControl(const QRectF &frame = QRectF());

    // The target guards the action (nullptr: unguarded). Any event bits, including the
    // application-defined ones, select when it runs.
    void addTarget(QObject *target, Action action, unsigned events);
    // Removes the actions of `target` for those events (nullptr target: every action).
    void removeTarget(QObject *target, unsigned events = UIControlEventAllEvents);
    unsigned allControlEvents() const;
    int actionCount(unsigned events) const;
    void sendActionsForControlEvents(unsigned events, UIEvent *event = nullptr);

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool e);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool s);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool h);
    unsigned state() const;
    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }

    UIControlContentHorizontalAlignment contentHorizontalAlignment() const { return hAlign_; }
    void setContentHorizontalAlignment(UIControlContentHorizontalAlignment a) { hAlign_ = a; setNeedsLayout(); }
    UIControlContentVerticalAlignment contentVerticalAlignment() const { return vAlign_; }
    void setContentVerticalAlignment(UIControlContentVerticalAlignment a) { vAlign_ = a; setNeedsLayout(); }

    // Tracking hooks; return false to stop tracking.
    virtual bool beginTrackingWithTouch(UITouch *touch, UIEvent *event);
    virtual bool continueTrackingWithTouch(UITouch *touch, UIEvent *event);
    virtual void endTrackingWithTouch(UITouch *touch, UIEvent *event);
    virtual void cancelTrackingWithEvent(UIEvent *event);

    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;
    void touchesMoved(const UITouchSet &touches, UIEvent *event) override;
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;
    void touchesCancelled(const UITouchSet &touches, UIEvent *event) override;
    // A control keeps its taps: tap recognisers of the views around it do not take them.
    bool gestureRecognizerShouldBegin(UIGestureRecognizer *recognizer) override;

    // How far outside its bounds a finger may go and still count as inside.
    static constexpr double kTouchSlop = 70.0;

protected:
    virtual void stateChanged() { setNeedsLayout(); update(); }

private:
    struct Target { QPointer<QObject> guard; bool guarded; Action action; unsigned events; };
    bool insideWithSlop(const QPointF &p) const;
    QList<Target> targets_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
    UIControlContentHorizontalAlignment hAlign_ = UIControlContentHorizontalAlignment::Center;
    UIControlContentVerticalAlignment vAlign_ = UIControlContentVerticalAlignment::Center;
};
