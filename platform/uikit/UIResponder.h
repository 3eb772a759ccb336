#pragma once

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <memory>
#include <vector>

class UIView;
class UIWindow;
class UIGestureRecognizer;

enum class UITouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger (the mouse pointer, or a synthetic touch in tests). Locations are kept in window
// (scene) coordinates and converted on request.
class UITouch
{
public:
    UITouch(int identifier, const QPointF &windowPoint, UIView *view, UIWindow *window, double timestamp);

    int identifier() const { return identifier_; }
    QPointF locationInView(const UIView *view) const;
    QPointF previousLocationInView(const UIView *view) const;
    QPointF windowLocation() const { return location_; }
    QPointF previousWindowLocation() const { return previous_; }
    int tapCount() const { return tapCount_; }
    UITouchPhase phase() const { return phase_; }
    UIView *view() const;
    UIWindow *window() const;
    double timestamp() const { return timestamp_; }
    const QList<QPointer<UIGestureRecognizer>> &gestureRecognizers() const { return recognizers_; }

    // Used by the window's dispatcher.
    void moveTo(const QPointF &windowPoint, double timestamp);
    void setPhase(UITouchPhase phase) { phase_ = phase; }
    void setTapCount(int count) { tapCount_ = count; }
    void setView(UIView *view);
    void setRecognizers(const QList<QPointer<UIGestureRecognizer>> &r) { recognizers_ = r; }

private:
    int identifier_;
    QPointF location_;
    QPointF previous_;
    QPointer<UIView> view_;
    QPointer<UIWindow> window_;
    double timestamp_;
    int tapCount_ = 1;
    UITouchPhase phase_ = UITouchPhase::Began;
    QList<QPointer<UIGestureRecognizer>> recognizers_;
};

using UITouchSet = QList<UITouch *>;

enum class UIEventType { Touches, Motion, RemoteControl };

class UIEvent
{
public:
    explicit UIEvent(UIEventType type = UIEventType::Touches, double timestamp = 0)
        : type_(type), timestamp_(timestamp) {}
    UIEventType type() const { return type_; }
    double timestamp() const { return timestamp_; }
    const UITouchSet &allTouches() const { return touches_; }
    UITouchSet touchesForView(const UIView *view) const;
    void setTouches(const UITouchSet &t) { touches_ = t; }

private:
    UIEventType type_;
    double timestamp_;
    UITouchSet touches_;
};

// The responder chain: a responder that does not handle a touch hands it to nextResponder().
class UIResponder
{
public:
    virtual ~UIResponder();
    virtual UIResponder *nextResponder() const { return nullptr; }

    virtual void touchesBegan(const UITouchSet &touches, UIEvent *event);
    virtual void touchesMoved(const UITouchSet &touches, UIEvent *event);
    virtual void touchesEnded(const UITouchSet &touches, UIEvent *event);
    virtual void touchesCancelled(const UITouchSet &touches, UIEvent *event);

    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool canResignFirstResponder() const { return true; }
    virtual bool resignFirstResponder();
    virtual bool isFirstResponder() const;

    // The responder that currently holds first-responder status, if any.
    static UIResponder *currentFirstResponder();

protected:
    friend class UITextEditing;   // moves first-responder status for the text editors
    static void setCurrentFirstResponder(UIResponder *r);
};

// Seconds since the process started, the time base of touches and events.
double PXMonotonicSeconds();
