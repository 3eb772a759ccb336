#pragma once

#include "platform/uikit/UIResponder.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QTimer>
#include <functional>

class UIView;
class UIGestureRecognizer;

enum class UIGestureRecognizerState { Possible, Began, Changed, Ended, Cancelled, Failed, Recognized = Ended };

// Optional answers of a recogniser's delegate; every one has the permissive default.
class UIGestureRecognizerDelegate
{
public:
    virtual ~UIGestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(UIGestureRecognizer *) { return true; }
    virtual bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer *, UITouch *) { return true; }
    virtual bool gestureRecognizerShouldRecognizeSimultaneously(UIGestureRecognizer *, UIGestureRecognizer *) { return false; }
};

// Base of the gesture recognisers. A recogniser watches the touches that go to its view (and
// the view's subviews) before the views get them; when it recognises, it calls its actions and,
// with cancelsTouchesInView, the views get touchesCancelled. Discrete recognisers (tap, swipe)
// go Possible -> Recognized; continuous ones (pan, pinch, long press) Began -> Changed ->
// Ended. A recogniser that requires another to fail waits until that one has failed.
class UIGestureRecognizer : public QObject
{
    Q_OBJECT
public:
    using Action = std::function<void(UIGestureRecognizer *)>;

    explicit UIGestureRecognizer(Action action = {});
    // The target guards the action: it is not called once the target is destroyed.
    UIGestureRecognizer(QObject *target, Action action);
    ~UIGestureRecognizer() override;

    void addTarget(QObject *target, Action action);
    void addAction(Action action) { addTarget(nullptr, std::move(action)); }
    void removeTarget(QObject *target);

    UIGestureRecognizerState state() const { return state_; }
    UIView *view() const;
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e);
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool c) { cancelsTouchesInView_ = c; }
    bool delaysTouchesBegan() const { return delaysTouchesBegan_; }
    void setDelaysTouchesBegan(bool d) { delaysTouchesBegan_ = d; }
    bool delaysTouchesEnded() const { return delaysTouchesEnded_; }
    void setDelaysTouchesEnded(bool d) { delaysTouchesEnded_ = d; }

    // Not owned; ignored once a QObject delegate is destroyed.
    void setDelegate(UIGestureRecognizerDelegate *delegate);
    UIGestureRecognizerDelegate *delegate() const;

    void requireGestureRecognizerToFail(UIGestureRecognizer *other);

    // Centroid of the tracked touches in the given view (window coordinates for nullptr).
    virtual QPointF locationInView(const UIView *view) const;
    int numberOfTouches() const { return int(touches_.size()); }
    QPointF locationOfTouch(int index, const UIView *view) const;

    // Touch handling (called by the window's dispatcher).
    virtual void touchesBegan(const UITouchSet &touches, UIEvent *event);
    virtual void touchesMoved(const UITouchSet &touches, UIEvent *event);
    virtual void touchesEnded(const UITouchSet &touches, UIEvent *event);
    virtual void touchesCancelled(const UITouchSet &touches, UIEvent *event);
    virtual void reset();
    virtual bool isDiscrete() const { return false; }
    // True while a multi-step gesture (a double tap) waits for its next touch sequence.
    virtual bool waitsForNextSequence() const { return false; }

    // Used by UIView and the dispatcher.
    void setView(UIView *view);
    bool isTerminal() const;
    bool hasRecognized() const;
    bool canPrevent(UIGestureRecognizer *other) const;
    void forceFail();
    void touchSequenceDidEnd();
    const QList<UITouch *> &trackedTouches() const { return touches_; }

    bool isWaitingForRequirement() const { return hasDeferred_; }

signals:
    void stateChanged(UIGestureRecognizerState state);

protected:
    // Subclasses move through states with setState; the base applies the delegate,
    // failure requirements, exclusion of other recognisers and fires the actions.
    void setState(UIGestureRecognizerState s);
    void ignoreTouch(UITouch *touch);
    void trackTouches(const UITouchSet &touches);
    void untrackTouches(const UITouchSet &touches);

    // The state steps every recogniser shares. (The default touchesCancelled is cancelGesture.)
    bool isPossible() const { return state_ == UIGestureRecognizerState::Possible; }
    // Began or Changed: a continuous gesture under way.
    bool isInProgress() const;
    // A move of a continuous gesture: Began when `start` holds while it is still possible,
    // Changed while it is under way.
    void continueGesture(bool start);
    // The last finger is up: a gesture under way ends, one still possible fails.
    void endGesture();
    // The touches were taken away: a gesture under way is cancelled, one still possible fails.
    void cancelGesture();
    // A discrete gesture that can no longer happen.
    void failIfPossible();

    // One single-shot wait per recogniser (a double tap's next tap, a long press's hold):
    // `fire` runs after `seconds` unless stopWaiting() or reset() comes first.
    void startWaiting(double seconds, std::function<void()> fire);
    void stopWaiting() { waitTimer_.stop(); }
    bool isWaiting() const { return waitTimer_.isActive(); }

private:
    friend class UIWindow;
    struct Target { QPointer<QObject> guard; bool guarded; Action action; };
    void fireActions();
    void transition(UIGestureRecognizerState s);
    void requirementsChanged();
    bool requirementsPending() const;
    bool requirementRecognized() const;
    void failedNotify();

    QList<Target> targets_;
    QPointer<UIView> view_;
    UIGestureRecognizerState state_ = UIGestureRecognizerState::Possible;
    UIGestureRecognizerState deferred_ = UIGestureRecognizerState::Possible;
    bool hasDeferred_ = false;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    bool delaysTouchesBegan_ = false;
    bool delaysTouchesEnded_ = true;
    UIGestureRecognizerDelegate *delegate_ = nullptr;   // not owned
    QPointer<QObject> delegateGuard_;
    bool delegateGuarded_ = false;
    QList<QPointer<UIGestureRecognizer>> requires_;
    QList<QPointer<UIGestureRecognizer>> dependents_;
    QList<UITouch *> touches_;   // not owned: the dispatcher owns touches
    QPointF lastLocation_;
    QTimer waitTimer_;
    std::function<void()> waitFire_;
};

class UITapGestureRecognizer : public UIGestureRecognizer
{
    Q_OBJECT
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    int numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(int n) { tapsRequired_ = qMax(1, n); }
    int numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(int n) { touchesRequired_ = qMax(1, n); }
    // Maximum time between taps of one gesture, and how far a finger may wander (points).
    static constexpr double kTapInterval = 0.35;
    static constexpr double kTapSlop = 10.0;

    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;
    void touchesMoved(const UITouchSet &touches, UIEvent *event) override;
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;
    void reset() override;
    bool isDiscrete() const override { return true; }
    bool waitsForNextSequence() const override;
    QPointF locationInView(const UIView *view) const override;

private:
    int tapsRequired_ = 1;
    int touchesRequired_ = 1;
    int taps_ = 0;
    QPointF start_;
    QPointF last_;
};

class UIPanGestureRecognizer : public UIGestureRecognizer
{
    Q_OBJECT
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    int minimumNumberOfTouches() const { return minTouches_; }
    void setMinimumNumberOfTouches(int n) { minTouches_ = n; }
    int maximumNumberOfTouches() const { return maxTouches_; }
    void setMaximumNumberOfTouches(int n) { maxTouches_ = n; }
    // Distance a touch travels before the pan begins.
    static constexpr double kHysteresis = 10.0;

    QPointF translationInView(const UIView *view) const;
    void setTranslation(const QPointF &translation, const UIView *view);
    // Points per second in the view's coordinates, over the last 0.1 s up to now: a pointer that
    // rested that long has none.
    QPointF velocityInView(const UIView *view) const;

    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;
    void touchesMoved(const UITouchSet &touches, UIEvent *event) override;
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;
    void reset() override;

protected:
    QPointF currentWindowPoint() const;

private:
    // How far back the release speed looks, in seconds.
    static constexpr double kVelocityWindow = 0.1;
    struct Sample { QPointF p; double t; };
    int minTouches_ = 1;
    int maxTouches_ = 100;
    QPointF baseline_;        // window coordinates
    QPointF offset_;          // set by setTranslation, in the view's coordinates
    QList<Sample> samples_;
};

enum UISwipeGestureRecognizerDirection : unsigned {
    UISwipeGestureRecognizerDirectionRight = 1u << 0,
    UISwipeGestureRecognizerDirectionLeft = 1u << 1,
    UISwipeGestureRecognizerDirectionUp = 1u << 2,
    UISwipeGestureRecognizerDirectionDown = 1u << 3,
};

class UISwipeGestureRecognizer : public UIGestureRecognizer
{
    Q_OBJECT
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    unsigned direction() const { return direction_; }
    void setDirection(unsigned d) { direction_ = d; }
    int numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(int n) { touchesRequired_ = n; }
    // A swipe travels at least kMinimumDistance along its direction within kMaximumDuration,
    // staying within half of that distance off the axis.
    static constexpr double kMinimumDistance = 50.0;
    static constexpr double kMaximumDuration = 0.6;

    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;
    void touchesMoved(const UITouchSet &touches, UIEvent *event) override;
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;
    bool isDiscrete() const override { return true; }

private:
    bool check(bool final);
    unsigned direction_ = UISwipeGestureRecognizerDirectionRight;
    int touchesRequired_ = 1;
    QPointF start_;
    double startTime_ = 0;
};

// Two touches (or the Ctrl + mouse wheel, which the window turns into a short pinch).
class UIPinchGestureRecognizer : public UIGestureRecognizer
{
    Q_OBJECT
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    double scale() const { return scale_; }
    void setScale(double s);
    double velocity() const { return velocity_; }

    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;
    void touchesMoved(const UITouchSet &touches, UIEvent *event) override;
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;
    void reset() override;

    // Drives a whole pinch from the mouse wheel: Began with `scale`, then Ended.
    void wheelPinch(double scale);

private:
    double spread() const;
    double scale_ = 1;
    double baseScale_ = 1;
    double startSpread_ = 0;
    double velocity_ = 0;
    double lastTime_ = 0;
};

class UILongPressGestureRecognizer : public UIGestureRecognizer
{
    Q_OBJECT
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    double minimumPressDuration() const { return minimumPressDuration_; }
    void setMinimumPressDuration(double s) { minimumPressDuration_ = s; }
    double allowableMovement() const { return allowableMovement_; }
    void setAllowableMovement(double d) { allowableMovement_ = d; }
    int numberOfTapsRequired() const { return 0; }

    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;
    void touchesMoved(const UITouchSet &touches, UIEvent *event) override;
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;

private:
    double minimumPressDuration_ = 0.5;
    double allowableMovement_ = 10;
    QPointF start_;
};
