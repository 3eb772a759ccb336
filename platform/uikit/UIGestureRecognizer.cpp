#include "platform/uikit/UIGestureRecognizer.h"

#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"

#include <QLineF>
#include <cmath>

namespace {
double distance(const QPointF &a, const QPointF &b) { return QLineF(a, b).length(); }
}

UIGestureRecognizer::UIGestureRecognizer(Action action)
{
    if (action)
        addTarget(nullptr, std::move(action));
    waitTimer_.setSingleShot(true);
    connect(&waitTimer_, &QTimer::timeout, this, [this] {
        if (waitFire_)
            waitFire_();
    });
}

UIGestureRecognizer::UIGestureRecognizer(QObject *target, Action action) : UIGestureRecognizer(Action())
{
    addTarget(target, std::move(action));
}

UIGestureRecognizer::~UIGestureRecognizer() = default;

void UIGestureRecognizer::addTarget(QObject *target, Action action)
{
    if (action)
        targets_.append(Target{target, target != nullptr, std::move(action)});
}

void UIGestureRecognizer::removeTarget(QObject *target)
{
    targets_.removeIf([target](const Target &t) { return !target || t.guard == target; });
}

UIView *UIGestureRecognizer::view() const { return view_.data(); }

void UIGestureRecognizer::setView(UIView *view) { view_ = view; }

void UIGestureRecognizer::setEnabled(bool e)
{
    enabled_ = e;
    if (!e && isInProgress())
        transition(UIGestureRecognizerState::Cancelled);
}

void UIGestureRecognizer::setDelegate(UIGestureRecognizerDelegate *delegate)
{
    delegate_ = delegate;
    auto *obj = dynamic_cast<QObject *>(delegate);
    delegateGuard_ = obj;
    delegateGuarded_ = obj != nullptr;
}

UIGestureRecognizerDelegate *UIGestureRecognizer::delegate() const
{
    if (delegateGuarded_ && !delegateGuard_)
        return nullptr;
    return delegate_;
}

void UIGestureRecognizer::requireGestureRecognizerToFail(UIGestureRecognizer *other)
{
    if (!other || other == this)
        return;
    requires_.append(other);
    other->dependents_.append(this);
}

QPointF UIGestureRecognizer::locationInView(const UIView *view) const
{
    QPointF p = lastLocation_;
    if (!touches_.isEmpty()) {
        p = QPointF();
        for (UITouch *t : touches_)
            p += t->windowLocation();
        p /= double(touches_.size());
    }
    return view ? view->convertFromWindow(p) : p;
}

QPointF UIGestureRecognizer::locationOfTouch(int index, const UIView *view) const
{
    if (index < 0 || index >= touches_.size())
        return locationInView(view);
    return touches_[index]->locationInView(view);
}

void UIGestureRecognizer::trackTouches(const UITouchSet &touches)
{
    for (UITouch *t : touches)
        if (!touches_.contains(t))
            touches_.append(t);
    if (!touches_.isEmpty())
        lastLocation_ = locationInView(nullptr);
}

void UIGestureRecognizer::untrackTouches(const UITouchSet &touches)
{
    if (!touches_.isEmpty())
        lastLocation_ = locationInView(nullptr);
    for (UITouch *t : touches)
        touches_.removeOne(t);
}

void UIGestureRecognizer::ignoreTouch(UITouch *touch) { touches_.removeOne(touch); }

void UIGestureRecognizer::touchesBegan(const UITouchSet &, UIEvent *) {}
void UIGestureRecognizer::touchesMoved(const UITouchSet &, UIEvent *) {}
void UIGestureRecognizer::touchesEnded(const UITouchSet &, UIEvent *) {}
void UIGestureRecognizer::touchesCancelled(const UITouchSet &, UIEvent *) { cancelGesture(); }

void UIGestureRecognizer::reset()
{
    state_ = UIGestureRecognizerState::Possible;
    hasDeferred_ = false;
    stopWaiting();
}

bool UIGestureRecognizer::isInProgress() const
{
    return state_ == UIGestureRecognizerState::Began || state_ == UIGestureRecognizerState::Changed;
}

void UIGestureRecognizer::continueGesture(bool start)
{
    if (isPossible()) {
        if (start)
            setState(UIGestureRecognizerState::Began);
    } else if (isInProgress()) {
        setState(UIGestureRecognizerState::Changed);
    }
}

void UIGestureRecognizer::endGesture()
{
    if (isInProgress())
        setState(UIGestureRecognizerState::Ended);
    else
        failIfPossible();
}

void UIGestureRecognizer::cancelGesture()
{
    stopWaiting();
    if (isInProgress())
        setState(UIGestureRecognizerState::Cancelled);
    else
        failIfPossible();
}

void UIGestureRecognizer::failIfPossible()
{
    if (isPossible())
        setState(UIGestureRecognizerState::Failed);
}

void UIGestureRecognizer::startWaiting(double seconds, std::function<void()> fire)
{
    waitFire_ = std::move(fire);
    waitTimer_.start(std::max(0, int(seconds * 1000)));
}

bool UIGestureRecognizer::isTerminal() const
{
    return state_ == UIGestureRecognizerState::Ended || state_ == UIGestureRecognizerState::Cancelled ||
           state_ == UIGestureRecognizerState::Failed;
}

bool UIGestureRecognizer::hasRecognized() const
{
    return state_ == UIGestureRecognizerState::Began || state_ == UIGestureRecognizerState::Changed ||
           state_ == UIGestureRecognizerState::Ended;
}

bool UIGestureRecognizer::canPrevent(UIGestureRecognizer *other) const
{
    if (other == this)
        return false;
    auto *self = const_cast<UIGestureRecognizer *>(this);
    if (auto *d = delegate(); d && d->gestureRecognizerShouldRecognizeSimultaneously(self, other))
        return false;
    if (auto *d = other->delegate(); d && d->gestureRecognizerShouldRecognizeSimultaneously(other, self))
        return false;
    // A recogniser that waits for this one to fail is handled by the failure requirement.
    for (const auto &r : other->requires_)
        if (r == this)
            return false;
    return true;
}

void UIGestureRecognizer::forceFail()
{
    if (isPossible())
        transition(UIGestureRecognizerState::Failed);
    else if (isInProgress())
        transition(UIGestureRecognizerState::Cancelled);
}

void UIGestureRecognizer::touchSequenceDidEnd()
{
    if (state_ == UIGestureRecognizerState::Possible && !hasDeferred_ && !waitsForNextSequence())
        transition(UIGestureRecognizerState::Failed);
}

bool UIGestureRecognizer::requirementsPending() const
{
    for (const auto &r : requires_)
        if (r && r->enabled_ && r->state_ == UIGestureRecognizerState::Possible && r->view() && r->view()->window() &&
            (r->numberOfTouches() > 0 || r->waitsForNextSequence()))
            return true;
    return false;
}

bool UIGestureRecognizer::requirementRecognized() const
{
    for (const auto &r : requires_)
        if (r && (r->hasRecognized() || r->hasDeferred_))
            return true;
    return false;
}

void UIGestureRecognizer::setState(UIGestureRecognizerState s)
{
    using S = UIGestureRecognizerState;
    if (state_ == s && s != S::Changed)
        return;
    const bool starting = (s == S::Began || s == S::Ended) && state_ == S::Possible;
    if (!starting) {
        if (s == S::Ended && hasDeferred_)
            return;   // still waiting for a requirement: the deferred state carries on
        transition(s);
        return;
    }
    if (!enabled_) {
        transition(S::Failed);
        return;
    }
    if (auto *d = delegate(); d && !d->gestureRecognizerShouldBegin(this)) {
        transition(S::Failed);
        return;
    }
    QList<UIView *> asked;
    for (UITouch *t : touches_)
        if (UIView *v = t->view(); v && !asked.contains(v)) {
            asked.append(v);
            if (!v->gestureRecognizerShouldBegin(this)) {
                transition(S::Failed);
                return;
            }
        }
    if (requirementRecognized()) {
        transition(S::Failed);
        return;
    }
    if (requirementsPending()) {
        deferred_ = s;
        hasDeferred_ = true;
        return;
    }
    if (UIView *v = view_.data()) {
        if (UIWindow *w = v->window()) {
            for (const auto &o : w->sequenceRecognizers_)
                if (o && o != this && o->hasRecognized() && o->state_ != S::Ended && o->canPrevent(this)) {
                    transition(S::Failed);
                    return;
                }
        }
    }
    transition(s);
}

void UIGestureRecognizer::requirementsChanged()
{
    if (!hasDeferred_)
        return;
    if (requirementRecognized()) {
        hasDeferred_ = false;
        transition(UIGestureRecognizerState::Failed);
        return;
    }
    if (!requirementsPending()) {
        hasDeferred_ = false;
        const UIGestureRecognizerState s = deferred_;
        setState(s);
    }
}

void UIGestureRecognizer::failedNotify()
{
    const auto deps = dependents_;
    for (const auto &d : deps)
        if (d)
            d->requirementsChanged();
}

void UIGestureRecognizer::transition(UIGestureRecognizerState s)
{
    using S = UIGestureRecognizerState;
    const S old = state_;
    state_ = s;
    QPointer<UIGestureRecognizer> self(this);
    if (s == S::Failed) {
        hasDeferred_ = false;
        emit stateChanged(s);
        failedNotify();
        return;
    }
    if ((s == S::Began || s == S::Ended) && old == S::Possible) {
        if (UIView *v = view_.data())
            if (UIWindow *w = v->window())
                w->recognizerRecognized(this);
        if (!self)
            return;
        const auto deps = dependents_;
        for (const auto &d : deps)
            if (d)
                d->requirementsChanged();
    }
    if (!self)
        return;
    emit stateChanged(s);
    if (s == S::Began || s == S::Changed || s == S::Ended || (s == S::Cancelled && !isDiscrete()))
        fireActions();
}

void UIGestureRecognizer::fireActions()
{
    QPointer<UIGestureRecognizer> self(this);
    const auto targets = targets_;
    for (const Target &t : targets) {
        if (!self)
            return;
        if (t.guarded && !t.guard)
            continue;
        t.action(this);
    }
}

// --- tap -------------------------------------------------------------------------------------

void UITapGestureRecognizer::touchesBegan(const UITouchSet &touches, UIEvent *)
{
    if (!isPossible())
        return;
    stopWaiting();
    const QPointF p = touches.first()->windowLocation();
    if (taps_ == 0)
        start_ = p;
    else if (distance(p, start_) > kTapSlop * 3) {
        setState(UIGestureRecognizerState::Failed);
        return;
    }
    last_ = p;
    if (numberOfTouches() > touchesRequired_)
        setState(UIGestureRecognizerState::Failed);
}

void UITapGestureRecognizer::touchesMoved(const UITouchSet &touches, UIEvent *)
{
    if (!isPossible())
        return;
    last_ = touches.first()->windowLocation();
    if (distance(last_, start_) > kTapSlop)
        setState(UIGestureRecognizerState::Failed);
}

void UITapGestureRecognizer::touchesEnded(const UITouchSet &touches, UIEvent *)
{
    if (!isPossible())
        return;
    last_ = touches.first()->windowLocation();
    if (numberOfTouches() > 1)
        return;   // wait for the last finger
    ++taps_;
    if (taps_ >= tapsRequired_) {
        setState(UIGestureRecognizerState::Recognized);
        return;
    }
    // The next tap has to come in time.
    startWaiting(kTapInterval, [this] { failIfPossible(); });
}

void UITapGestureRecognizer::reset()
{
    UIGestureRecognizer::reset();
    taps_ = 0;
}

bool UITapGestureRecognizer::waitsForNextSequence() const
{
    return isPossible() && taps_ > 0 && taps_ < tapsRequired_ && isWaiting();
}

QPointF UITapGestureRecognizer::locationInView(const UIView *view) const
{
    return view ? view->convertFromWindow(last_) : last_;
}

// --- pan -------------------------------------------------------------------------------------

QPointF UIPanGestureRecognizer::currentWindowPoint() const
{
    return UIGestureRecognizer::locationInView(nullptr);
}

QPointF UIPanGestureRecognizer::translationInView(const UIView *view) const
{
    const QPointF cur = currentWindowPoint();
    if (!view)
        return cur - baseline_ + offset_;
    return view->convertFromWindow(cur) - view->convertFromWindow(baseline_) + offset_;
}

void UIPanGestureRecognizer::setTranslation(const QPointF &t, const UIView *)
{
    baseline_ = currentWindowPoint();
    offset_ = t;
    // The velocity starts over from here.
    samples_ = {Sample{baseline_, PXMonotonicSeconds()}};
}

// The speed of the last moments of movement up to now: the distance from where the pointer was
// kVelocityWindow seconds ago to where it was last seen, over that time. A pointer held still for
// longer before the release has no speed left, as a finger at rest lets go without a fling.
QPointF UIPanGestureRecognizer::velocityInView(const UIView *view) const
{
    if (samples_.size() < 2)
        return QPointF();
    const Sample &last = samples_.last();
    const double now = std::max(PXMonotonicSeconds(), last.t);
    int i = int(samples_.size()) - 1;
    while (i > 0 && samples_[i].t > now - kVelocityWindow)
        --i;
    const Sample &first = samples_[i];
    const double dt = std::max(now - first.t, 0.001);
    QPointF d = last.p - first.p;
    if (view)
        d = view->convertFromWindow(last.p) - view->convertFromWindow(first.p);
    return d / dt;
}

void UIPanGestureRecognizer::touchesBegan(const UITouchSet &touches, UIEvent *)
{
    if (isPossible() && numberOfTouches() == int(touches.size())) {
        baseline_ = currentWindowPoint();
        offset_ = QPointF();
        samples_.clear();
    }
    samples_.append(Sample{currentWindowPoint(), PXMonotonicSeconds()});
    if (numberOfTouches() > maxTouches_)
        failIfPossible();
}

void UIPanGestureRecognizer::touchesMoved(const UITouchSet &, UIEvent *)
{
    const QPointF cur = currentWindowPoint();
    samples_.append(Sample{cur, PXMonotonicSeconds()});
    if (samples_.size() > 32)
        samples_.removeFirst();
    continueGesture(numberOfTouches() >= minTouches_ && numberOfTouches() <= maxTouches_ &&
                    QLineF(cur, baseline_ - offset_).length() >= kHysteresis);
}

void UIPanGestureRecognizer::touchesEnded(const UITouchSet &touches, UIEvent *)
{
    if (numberOfTouches() > int(touches.size()))
        return;   // wait for the last finger
    endGesture();
}

void UIPanGestureRecognizer::reset()
{
    UIGestureRecognizer::reset();
    samples_.clear();
    offset_ = QPointF();
}

// --- swipe -----------------------------------------------------------------------------------

bool UISwipeGestureRecognizer::check(bool final)
{
    if (!isPossible())
        return false;
    const QPointF d = UIGestureRecognizer::locationInView(nullptr) - start_;
    if (PXMonotonicSeconds() - startTime_ > kMaximumDuration) {
        setState(UIGestureRecognizerState::Failed);
        return false;
    }
    auto along = [&](unsigned dir) {
        switch (dir) {
        case UISwipeGestureRecognizerDirectionRight: return std::pair(d.x(), std::abs(d.y()));
        case UISwipeGestureRecognizerDirectionLeft: return std::pair(-d.x(), std::abs(d.y()));
        case UISwipeGestureRecognizerDirectionUp: return std::pair(-d.y(), std::abs(d.x()));
        default: return std::pair(d.y(), std::abs(d.x()));
        }
    };
    for (unsigned dir : {UISwipeGestureRecognizerDirectionRight, UISwipeGestureRecognizerDirectionLeft,
                         UISwipeGestureRecognizerDirectionUp, UISwipeGestureRecognizerDirectionDown}) {
        if (!(direction_ & dir))
            continue;
        auto [len, off] = along(dir);
        if (len >= kMinimumDistance && off <= len / 2) {
            setState(UIGestureRecognizerState::Recognized);
            return true;
        }
    }
    if (final)
        failIfPossible();
    return false;
}

void UISwipeGestureRecognizer::touchesBegan(const UITouchSet &, UIEvent *)
{
    if (!isPossible())
        return;
    if (numberOfTouches() > touchesRequired_) {
        setState(UIGestureRecognizerState::Failed);
        return;
    }
    start_ = UIGestureRecognizer::locationInView(nullptr);
    startTime_ = PXMonotonicSeconds();
}

void UISwipeGestureRecognizer::touchesMoved(const UITouchSet &, UIEvent *) { check(false); }
void UISwipeGestureRecognizer::touchesEnded(const UITouchSet &, UIEvent *) { check(true); }

// --- pinch -----------------------------------------------------------------------------------

double UIPinchGestureRecognizer::spread() const
{
    const auto &t = trackedTouches();
    if (t.size() < 2)
        return 0;
    return QLineF(t[0]->windowLocation(), t[1]->windowLocation()).length();
}

void UIPinchGestureRecognizer::setScale(double s)
{
    scale_ = s;
    baseScale_ = s;
    startSpread_ = spread();
}

void UIPinchGestureRecognizer::touchesBegan(const UITouchSet &, UIEvent *)
{
    if (numberOfTouches() >= 2) {
        startSpread_ = spread();
        baseScale_ = scale_;
        lastTime_ = PXMonotonicSeconds();
    }
}

void UIPinchGestureRecognizer::touchesMoved(const UITouchSet &, UIEvent *)
{
    if (numberOfTouches() < 2 || startSpread_ <= 0)
        return;
    const double s = baseScale_ * spread() / startSpread_;
    const double now = PXMonotonicSeconds();
    velocity_ = (s - scale_) / std::max(now - lastTime_, 0.001);
    lastTime_ = now;
    scale_ = s;
    continueGesture(std::abs(s - 1.0) > 0.05);
}

void UIPinchGestureRecognizer::touchesEnded(const UITouchSet &touches, UIEvent *)
{
    const int left = numberOfTouches() - int(touches.size());
    // Under way, a pinch ends when fewer than two fingers stay; not yet begun, it fails with
    // the last finger.
    if (isInProgress() ? left < 2 : left <= 0)
        endGesture();
}

void UIPinchGestureRecognizer::reset()
{
    UIGestureRecognizer::reset();
    scale_ = 1;
    baseScale_ = 1;
    startSpread_ = 0;
    velocity_ = 0;
}

void UIPinchGestureRecognizer::wheelPinch(double scale)
{
    if (isTerminal())
        reset();
    if (!isPossible())
        return;
    scale_ = scale;
    setState(UIGestureRecognizerState::Began);
    if (state() == UIGestureRecognizerState::Began)
        setState(UIGestureRecognizerState::Ended);
    reset();
}

// --- long press ------------------------------------------------------------------------------

void UILongPressGestureRecognizer::touchesBegan(const UITouchSet &, UIEvent *)
{
    if (!isPossible())
        return;
    start_ = UIGestureRecognizer::locationInView(nullptr);
    startWaiting(minimumPressDuration_, [this] {
        if (isPossible() && numberOfTouches() > 0)
            setState(UIGestureRecognizerState::Began);
    });
}

void UILongPressGestureRecognizer::touchesMoved(const UITouchSet &, UIEvent *)
{
    if (isPossible() && distance(UIGestureRecognizer::locationInView(nullptr), start_) > allowableMovement_) {
        stopWaiting();
        failIfPossible();
        return;
    }
    continueGesture(false);
}

void UILongPressGestureRecognizer::touchesEnded(const UITouchSet &, UIEvent *)
{
    stopWaiting();
    endGesture();
}
