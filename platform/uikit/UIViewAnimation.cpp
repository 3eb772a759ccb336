// Block animations of UIView: property changes made inside a block are captured, the model
// takes the new value at once, and a QVariantAnimation moves the presentation from its current
// value to the new one. A new animation of the same view property, or a plain set of it,
// interrupts the running one: its completion then gets finished = false.
#include "platform/uikit/PXAnimator.h"
#include "platform/uikit/UIView.h"

#include <QEasingCurve>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <QVariantAnimation>
#include <cmath>
#include <memory>
#include <vector>

using PXAnimator::Property;

namespace {

// One captured change: the view, which presentation property, and the values to move between. The
// view is guarded, so startBlock skips a change whose view was destroyed before the block ended.
// record keeps one Change per view and property, so `from` is the value before the first set in
// the block and `to` is the last.
struct Change {
    QPointer<UIView> view;
    Property property;
    QVariant from;
    QVariant to;
};

// Settings and captures of one open block. animate, animateWithSpring, performWithoutAnimation and
// beginAnimations push it on State::stack, and it is popped when the block ends. The setAnimation*
// calls edit the top block and record writes only there, so nested blocks each collect their own
// changes. hasEasing lets a spring's curve replace the one taken from `curve`.
struct Block {
    double duration = 0.2;
    double delay = 0;
    unsigned options = 0;
    UIViewAnimationCurve curve = UIViewAnimationCurve::EaseInOut;
    double repeatCount = 0;
    bool autoreverses = false;
    bool withoutAnimation = false;
    bool hasEasing = false;
    QEasingCurve easing;
    QString identifier;
    QVariant context;
    QPointer<QObject> delegate;
    bool hasDelegate = false;
    std::function<void(const QString &, const QVariant &)> willStart;
    std::function<void(const QString &, bool, const QVariant &)> didStop;
    std::function<void(bool)> completion;
    QList<Change> changes;
};

// Shared by every animation started from one block. `pending` counts those still running, and when
// it reaches zero finishGroup reports the block's end once. `finished` turns false as soon as any
// one of them is interrupted, so the completion sees false even when the others ran to their end.
struct Group {
    int pending = 0;
    bool finished = true;
    QString identifier;
    QVariant context;
    QPointer<QObject> delegate;
    bool hasDelegate = false;
    std::function<void(const QString &, bool, const QVariant &)> didStop;
    std::function<void(bool)> completion;
};

// One running view-property animation, keyed in State::running by (view, property). `view` is not
// dereferenced here. allowsInteraction holds the block's AllowUserInteraction option for
// blocksInteraction.
struct Running {
    QPointer<QVariantAnimation> anim;
    std::shared_ptr<Group> group;
    const UIView *view = nullptr;
    Property property = Property::Center;
    bool allowsInteraction = false;
};

// A running layer animation, keyed by (view, animation key). keyPath tells stopLayerAnimation
// which presentation field to reset.
struct LayerRunning {
    QPointer<QVariantAnimation> anim;
    QString keyPath;
    std::function<void(bool)> didStop;
};

// Process-wide animation state: the open blocks, the switches set by setAnimationsEnabled and
// setAnimationSpeedFactor, and what runs now. A view property has at most one entry, because
// startBlock ends the entry under the same key before it inserts a new one.
struct State {
    std::vector<Block> stack;
    bool enabled = true;
    double speed = 1.0;
    QHash<QPair<const UIView *, int>, Running> running;
    QHash<QPair<const UIView *, QString>, LayerRunning> layerRunning;
    // Completions handed to the next loop turn and not yet run: an animation is over only once
    // its completion has run (which often starts the next leg of a chain).
    int pendingCompletions = 0;
};

State &animationState()
{
    static State s;
    return s;
}

// Runs `completion` on the next loop turn, counted as running until then.
void completeLater(std::function<void()> completion)
{
    // Counted before the timer is queued, so runningCount stays above zero between an animation's
    // end and its completion. A chain whose completion starts the next leg therefore never reports
    // 0 between legs.
    ++animationState().pendingCompletions;
    QTimer::singleShot(0, [c = std::move(completion)] {
        --animationState().pendingCompletions;
        c();
    });
}

QObject *owner()
{
    static QObject *o = new QObject;   // lives for the process; parents the animations
    return o;
}

QEasingCurve easingFor(UIViewAnimationCurve c)
{
    switch (c) {
    case UIViewAnimationCurve::EaseIn: return QEasingCurve(QEasingCurve::InQuad);
    case UIViewAnimationCurve::EaseOut: return QEasingCurve(QEasingCurve::OutQuad);
    case UIViewAnimationCurve::Linear: return QEasingCurve(QEasingCurve::Linear);
    // EaseInOut falls through to the return below. That return also serves any other value,
    // because animate casts the curve from bits 16..19 of the options, which can hold 4..15.
    case UIViewAnimationCurve::EaseInOut: break;
    }
    return QEasingCurve(QEasingCurve::InOutQuad);
}

// At t = 0 this gives a, and at t = 1 it gives b. A t past 1, from an OutBack spring,
// extrapolates: a = 10, b = 20, t = 1.1 gives 21.
template <typename T> T lerp(const T &a, const T &b, double t) { return a + (b - a) * t; }

QColor lerpColor(const QColor &a, const QColor &b, double t)
{
    // A spring may overshoot: colours stay inside their range.
    auto c = [t](float x, float y) { return float(std::clamp(lerp(double(x), double(y), t), 0.0, 1.0)); };
    // Each channel is interpolated in floating RGB and clamped. For example, red from 0.9 to 1.0
    // at t = 1.5 gives 1.05, which is clamped to 1.0.
    return QColor::fromRgbF(c(a.redF(), b.redF()), c(a.greenF(), b.greenF()), c(a.blueF(), b.blueF()),
                            c(a.alphaF(), b.alphaF()));
}

// Writes the value at progress t into one field of the view's current presentation and hands the
// whole presentation back. The other fields keep what is on screen, so several properties of one
// view can animate at once without overwriting each other.
void applyValue(UIView *v, Property p, const QVariant &from, const QVariant &to, double t)
{
    UIView::Presentation pr = v->presentation();
    switch (p) {
    case Property::Center:
        pr.center = lerp(from.toPointF(), to.toPointF(), t);
        break;
    case Property::Bounds: {
        const QRectF a = from.toRectF(), b = to.toRectF();
        pr.bounds = QRectF(lerp(a.x(), b.x(), t), lerp(a.y(), b.y(), t), lerp(a.width(), b.width(), t),
                           lerp(a.height(), b.height(), t));
        break;
    }
    case Property::Transform:
        // Goes through PXAnimator::interpolate so that a rotation turns rather than shears on its
        // way.
        pr.transform = PXAnimator::interpolate(from.value<QTransform>(), to.value<QTransform>(), t);
        break;
    case Property::Alpha:
        pr.alpha = lerp(from.toDouble(), to.toDouble(), t);
        break;
    case Property::Background:
        pr.background = lerpColor(from.value<QColor>(), to.value<QColor>(), t);
        break;
    }
    v->setPresentation(pr);
}

// The callbacks run on a later loop turn, never inside the call that ended the last animation.
// completion runs first, then didStop. didStop is skipped once a delegate was given and has since
// been destroyed, because its QPointer then reads null.
void finishGroup(const std::shared_ptr<Group> &g)
{
    completeLater([g] {
        if (g->completion)
            g->completion(g->finished);
        if (g->didStop && (!g->hasDelegate || g->delegate))
            g->didStop(g->identifier, g->finished, g->context);
    });
}

// Ends one running animation. `finished` false: it was interrupted.
void endRunning(const QPair<const UIView *, int> &key, bool finished)
{
    auto &s = animationState();
    auto it = s.running.find(key);
    if (it == s.running.end())
        return;
    // The entry is copied and erased before the animation is stopped, and its connections are cut
    // first. No slot of this animation runs again, and a second call for the same key finds
    // nothing and returns.
    Running r = it.value();
    s.running.erase(it);
    if (r.anim) {
        r.anim->disconnect();
        r.anim->stop();
        r.anim->deleteLater();
    }
    if (!finished)
        r.group->finished = false;
    // Only the last of a group's animations to end fires the group's callbacks, and it does so
    // once.
    if (--r.group->pending == 0)
        finishGroup(r.group);
}

// Copies the callbacks into a Group and calls willStart at once. For each captured change it
// interrupts the running animation of the same view property and then starts a QVariantAnimation
// whose elapsed time, not its value, drives applyValue.
void startBlock(Block b)
{
    auto &s = animationState();
    auto g = std::make_shared<Group>();
    g->identifier = b.identifier;
    g->context = b.context;
    g->delegate = b.delegate;
    g->hasDelegate = b.hasDelegate;
    g->didStop = b.didStop;
    g->completion = b.completion;
    if (b.willStart && (!b.hasDelegate || b.delegate))
        b.willStart(b.identifier, b.context);

    // Both times are scaled by the speed factor and floored at 0. At speed 0 every change jumps to
    // its end value, and the group reports on the next loop turn.
    const double duration = std::max(0.0, b.duration * s.speed);
    const double delay = std::max(0.0, b.delay * s.speed);
    const QEasingCurve easing = b.hasEasing ? b.easing : easingFor(b.curve);
    // Either the option bit or a repeat count set between beginAnimations and commitAnimations
    // turns repetition on.
    const bool repeat = (b.options & UIViewAnimationOptionRepeat) || b.repeatCount > 0;
    const bool autoreverse = (b.options & UIViewAnimationOptionAutoreverse) || b.autoreverses;

    for (const Change &c : b.changes) {
        UIView *v = c.view.data();
        if (!v)
            continue;
        const QPair<const UIView *, int> key(v, int(c.property));
        endRunning(key, false);
        // With nothing to wait for, the end value goes straight onto the presentation and no entry
        // is made for it.
        if (duration + delay <= 0) {
            applyValue(v, c.property, c.from, c.to, 1.0);
            continue;
        }
        auto *anim = new QVariantAnimation(owner());
        // Times are kept in whole milliseconds. The duration is at least 1, so the division below
        // never divides by zero: 0.0004 s rounds to 0 and becomes 1.
        const int durMs = std::max(1, int(std::lround(duration * 1000)));
        const int delayMs = int(std::lround(delay * 1000));
        anim->setStartValue(0.0);
        anim->setEndValue(1.0);
        // The delay is folded into the animation's own length instead of a timer, and progress
        // stays clamped at 0 until it has passed. With a delay of 0.1 s and a duration of 0.3 s
        // the length is 400 ms, and at 250 ms progress is (250 − 100) / 300 = 0.5.
        anim->setDuration(delayMs + durMs);
        if (repeat) {
            // A loop count of -1 repeats for good. That happens with the Repeat option and no
            // count, or with a count of 1e6 or more. A fractional count rounds up, so 2.5 gives 3
            // loops. Autoreverse doubles the count so each repeat has a forward and a backward
            // leg: 3 becomes 6.
            int loops = -1;
            if (b.repeatCount > 0 && b.repeatCount < 1e6)
                loops = std::max(1, int(std::ceil(b.repeatCount)));
            if (autoreverse && loops > 0)
                loops *= 2;
            anim->setLoopCount(loops);
        }
        // The start value is shown at once, before the first valueChanged arrives, and stays
        // during the delay.
        applyValue(v, c.property, c.from, c.to, 0.0);
        QPointer<UIView> view(v);
        const Property prop = c.property;
        const QVariant from = c.from, to = c.to;
        QObject::connect(anim, &QVariantAnimation::valueChanged, anim, [=](const QVariant &) {
            if (!view)
                return;
            // The progress is the time past the delay as a fraction of the duration, kept within
            // 0..1. On an odd loop of an autoreversing animation it is mirrored, so that leg runs
            // backwards.
            double p = std::clamp(double(anim->currentTime() - delayMs) / durMs, 0.0, 1.0);
            if (autoreverse && (anim->currentLoop() % 2) == 1)
                p = 1.0 - p;
            // Easing is applied last. A spring's OutBack can return values above 1, which lerp
            // extrapolates and lerpColor clamps.
            applyValue(view, prop, from, to, easing.valueForProgress(p));
        });
        // This slot fires only when Qt runs the animation to its end, which a forever-looping one
        // never does. Such an animation ends only through endRunning, and it is then counted as
        // interrupted.
        QObject::connect(anim, &QVariantAnimation::finished, anim, [key, view, prop, from, to] {
            // The model value is what stays on screen once the animation is over.
            if (view) {
                UIView::Presentation pr = view->presentation();
                // The exact end value is written, with no easing left, before the entry is
                // removed.
                applyValue(view, prop, from, to, 1.0);
                Q_UNUSED(pr);
            }
            endRunning(key, true);
        });
        // Only changes that got an animation add to `pending`. Changes applied at once, or
        // skipped, do not.
        g->pending++;
        s.running.insert(key, Running{anim, g, v, c.property, (b.options & UIViewAnimationOptionAllowUserInteraction) != 0});
        anim->start();
    }
    // If no animation was started (no changes, all views gone, or zero time), the group still
    // reports on the next turn, with finished true.
    if (g->pending == 0)
        finishGroup(g);
}

} // namespace

namespace PXAnimator {

bool capturing()
{
    auto &s = animationState();
    // Property sets are recorded rather than applied only when animations are enabled, a block is
    // open, and the top block is not from performWithoutAnimation. An animate nested inside
    // performWithoutAnimation therefore still animates, and the reverse does not.
    return s.enabled && !s.stack.empty() && !s.stack.back().withoutAnimation;
}

// Callers must have seen capturing() return true, so a top block exists. Setting alpha 1 → 0.5 → 0
// inside one block records a single change from 1 to 0.
void record(UIView *view, Property property, const QVariant &from, const QVariant &to)
{
    auto &s = animationState();
    Block &b = s.stack.back();
    for (Change &c : b.changes)
        if (c.view == view && c.property == property) {
            c.to = to;
            return;
        }
    b.changes.append(Change{view, property, from, to});
}

void cancel(UIView *view, Property property)
{
    // Asked on every change of a view's geometry, mostly with nothing running.
    if (animationState().running.isEmpty())
        return;
    // The interrupted animation leaves its last presentation value in place, and the caller sets
    // what it wants next.
    endRunning(QPair<const UIView *, int>(view, int(property)), false);
}

// Ends every view-property animation of the view and snaps each of these presentation fields back
// to the model. Layer animations and extraRotation/extraScale are left as they are.
void cancelAll(UIView *view)
{
    for (int p = 0; p <= int(Property::Background); ++p)
        cancel(view, Property(p));
    if (view)
        view->setPresentation([view] {
            UIView::Presentation pr = view->presentation();
            pr.center = view->center();
            pr.bounds = view->bounds();
            pr.transform = view->transform();
            pr.alpha = view->alpha();
            pr.background = view->backgroundColor();
            return pr;
        }());
}

bool isAnimating(const UIView *view, Property property)
{
    return animationState().running.contains(QPair<const UIView *, int>(view, int(property)));
}

bool isAnimating(const UIView *view)
{
    for (int p = 0; p <= int(Property::Background); ++p)
        if (isAnimating(view, Property(p)))
            return true;
    // The layer table has no index by view, so it is walked in full, unlike the keyed lookups
    // above.
    for (auto it = animationState().layerRunning.begin(); it != animationState().layerRunning.end(); ++it)
        if (it.key().first == view)
            return true;
    return false;
}

void viewDestroyed(UIView *view)
{
    // Every view passes here as it goes, nearly always with nothing running: an empty table
    // that once held many entries would still walk all its buckets to find its first element.
    if (!animationState().running.isEmpty())
        for (int p = 0; p <= int(Property::Background); ++p)
            endRunning(QPair<const UIView *, int>(view, p), false);
    auto &lr = animationState().layerRunning;
    if (lr.isEmpty())
        return;
    // The view's layer animations are dropped here without stopLayerAnimation, which would write
    // to the view's presentation. Their didStop callbacks never run.
    for (auto it = lr.begin(); it != lr.end();) {
        if (it.key().first == view) {
            if (it->anim) {
                it->anim->disconnect();
                it->anim->stop();
                it->anim->deleteLater();
            }
            it = lr.erase(it);
        } else {
            ++it;
        }
    }
}

bool blocksInteraction(const UIView *view)
{
    const auto &r = animationState().running;
    // Any running property animation of this view that lacks AllowUserInteraction blocks touches,
    // even when another property of the same view allows them.
    for (int p = 0; p <= int(Property::Background); ++p) {
        auto it = r.find(QPair<const UIView *, int>(view, p));
        if (it != r.end() && !it->allowsInteraction)
            return true;
    }
    return false;
}

int runningCount()
{
    const State &s = animationState();
    // Queued completions are included, so 0 means that every animation and its completion are
    // done.
    return int(s.running.size() + s.layerRunning.size()) + s.pendingCompletions;
}

void setUpLayerAnimation(QVariantAnimation *anim, const CABasicAnimation &a, double defaultFrom)
{
    anim->setStartValue(a.fromValue.isValid() ? a.fromValue.toDouble() : defaultFrom);
    anim->setEndValue(a.toValue.toDouble());
    // The duration is scaled by the speed factor, but the factor is floored at 0.001 and the
    // result at 1 ms. For example, 2 s at speed 0.5 gives 1000 ms. A repeat count of 0 plays once,
    // 2.3 plays 3 times, and 1e6 or infinity plays for good.
    anim->setDuration(std::max(1, int(std::lround(a.duration * 1000 * std::max(animationState().speed, 0.001)))));
    int loops = 1;
    if (a.repeatCount >= 1e6 || std::isinf(a.repeatCount))
        loops = -1;   // HUGE_VALF or a large number: for good
    else if (a.repeatCount > 0)
        loops = std::max(1, int(std::ceil(a.repeatCount)));
    anim->setLoopCount(loops);
}

void startLayerAnimation(UIView *view, const QString &key, const std::shared_ptr<CABasicAnimation> &a)
{
    stopLayerAnimation(view, key);
    auto &s = animationState();
    // Without a fromValue, a rotation starts at 0 and every other key path at 1. The same value is
    // used below to mirror the backward legs.
    const double from = a->fromValue.isValid() ? a->fromValue.toDouble() : (a->keyPath == "transform.rotation.z" ? 0.0 : 1.0);
    const double to = a->toValue.toDouble();
    auto *anim = new QVariantAnimation(owner());
    setUpLayerAnimation(anim, *a, from);
    if (a->autoreverses && anim->loopCount() > 0)
        anim->setLoopCount(anim->loopCount() * 2);
    QPointer<UIView> v(view);
    const QString keyPath = a->keyPath;
    const bool autoreverse = a->autoreverses;
    QObject::connect(anim, &QVariantAnimation::valueChanged, anim, [=](const QVariant &val) {
        if (!v)
            return;
        double x = val.toDouble();
        // The backward leg mirrors the forward value across the range. From 0 to 6.28, a value of
        // 1 on an odd loop becomes 5.28.
        if (autoreverse && anim->currentLoop() % 2 == 1)
            x = from + to - x;
        UIView::Presentation pr = v->presentation();
        // Both rotation key paths drive extraRotation. Any other key path leaves the presentation
        // as it was.
        if (keyPath == "transform.rotation.z" || keyPath == "transform.rotation")
            pr.extraRotation = x;
        else if (keyPath == "transform.scale")
            pr.extraScale = x;
        else if (keyPath == "opacity")
            pr.alpha = x;
        v->setPresentation(pr);
    });
    const QPair<const UIView *, QString> k(view, key);
    auto didStop = a->didStop;
    // On a natural end the field is reset before didStop(true) runs. The entry stores no didStop;
    // only this slot holds it. A stop through stopLayerAnimation or viewDestroyed cuts this
    // connection first, so didStop is never called for it.
    QObject::connect(anim, &QVariantAnimation::finished, anim, [k, didStop] {
        stopLayerAnimation(const_cast<UIView *>(k.first), k.second);
        if (didStop)
            didStop(true);
    });
    s.layerRunning.insert(k, LayerRunning{anim, keyPath, nullptr});
    anim->start();
}

void stopLayerAnimation(UIView *view, const QString &key)
{
    auto &lr = animationState().layerRunning;
    auto it = lr.find(QPair<const UIView *, QString>(view, key));
    if (it == lr.end())
        return;
    LayerRunning r = it.value();
    lr.erase(it);
    if (r.anim) {
        r.anim->disconnect();
        r.anim->stop();
        r.anim->deleteLater();
    }
    // `view` is dereferenced, so any view with an entry must still be alive. Rotation resets to 0,
    // scale to 1, and opacity to the model's alpha.
    UIView::Presentation pr = view->presentation();
    if (r.keyPath.startsWith("transform.rotation"))
        pr.extraRotation = 0;
    else if (r.keyPath == "transform.scale")
        pr.extraScale = 1;
    else if (r.keyPath == "opacity")
        pr.alpha = view->alpha();
    view->setPresentation(pr);
}

QTransform interpolate(const QTransform &a, const QTransform &b, double t)
{
    // Decompose into translation, rotation and scale so rotations turn instead of shearing.
    struct D { double tx, ty, angle, sx, sy; };
    // sx is the length of the first column and angle its direction. sy = det / sx carries the sign
    // of the determinant, so a mirrored transform gets a negative sy. The result is built from
    // translation, rotation and scale only.
    auto dec = [](const QTransform &m) {
        D d;
        d.tx = m.dx();
        d.ty = m.dy();
        d.sx = std::hypot(m.m11(), m.m12());
        d.angle = std::atan2(m.m12(), m.m11());
        const double det = m.m11() * m.m22() - m.m12() * m.m21();
        d.sy = d.sx != 0 ? det / d.sx : std::hypot(m.m21(), m.m22());
        return d;
    };
    D x = dec(a), y = dec(b);
    // The angle difference is wrapped into −π..π so the turn takes the short way. From 170° to
    // −170° the raw difference is −340°; wrapping gives +20°.
    double da = y.angle - x.angle;
    while (da > M_PI)
        da -= 2 * M_PI;
    while (da < -M_PI)
        da += 2 * M_PI;
    QTransform r;
    r.translate(lerp(x.tx, y.tx, t), lerp(x.ty, y.ty, t));
    r.rotateRadians(x.angle + da * t);
    r.scale(lerp(x.sx, y.sx, t), lerp(x.sy, y.sy, t));
    return r;
}

} // namespace PXAnimator

// --- UIView static API ------------------------------------------------------------------------

void UIView::animate(double duration, const std::function<void()> &changes, const std::function<void(bool)> &completion)
{
    // Delay 0 and options 0, so the curve bits are 0 and the curve is EaseInOut.
    animate(duration, 0, 0, changes, completion);
}

void UIView::animate(double duration, double delay, unsigned options, const std::function<void()> &changes,
                     const std::function<void(bool)> &completion)
{
    auto &s = animationState();
    Block b;
    b.duration = duration;
    b.delay = delay;
    b.options = options;
    // For example, CurveLinear (3 << 16) shifts down to 3, which is Linear.
    b.curve = UIViewAnimationCurve((options >> 16) & 0xF);
    b.completion = completion;
    s.stack.push_back(std::move(b));
    // `changes` runs synchronously, so each property set inside it is recorded into this block. A
    // nested animate inside it starts its own block when that block ends, before this one starts.
    if (changes)
        changes();
    Block done = std::move(s.stack.back());
    s.stack.pop_back();
    // With animations off, capturing() was false, so the changes were already applied. Only the
    // completion runs, with true, on the next loop turn.
    if (!s.enabled) {
        if (done.completion)
            completeLater([c = done.completion] { c(true); });
        return;
    }
    startBlock(std::move(done));
}

void UIView::animateWithSpring(double duration, double delay, double dampingRatio, double initialVelocity,
                               unsigned options, const std::function<void()> &changes,
                               const std::function<void(bool)> &completion)
{
    Q_UNUSED(initialVelocity);
    auto &s = animationState();
    Block b;
    b.duration = duration;
    b.delay = delay;
    b.options = options;
    b.completion = completion;
    b.hasEasing = true;
    // A damping ratio of 1 or more uses OutCubic, with no overshoot. Below 1 the overshoot is (1 −
    // ratio) × 3, clamped to 0.2..3: a ratio of 0.7 gives 0.9, 0.95 gives 0.15 raised to 0.2, and
    // 0 gives 3.
    if (dampingRatio >= 1.0) {
        b.easing = QEasingCurve(QEasingCurve::OutCubic);
    } else {
        // Less damping, more overshoot before settling.
        b.easing = QEasingCurve(QEasingCurve::OutBack);
        b.easing.setOvershoot(std::clamp((1.0 - dampingRatio) * 3.0, 0.2, 3.0));
    }
    s.stack.push_back(std::move(b));
    if (changes)
        changes();
    Block done = std::move(s.stack.back());
    s.stack.pop_back();
    if (!s.enabled) {
        if (done.completion)
            completeLater([c = done.completion] { c(true); });
        return;
    }
    startBlock(std::move(done));
}

void UIView::performWithoutAnimation(const std::function<void()> &changes)
{
    auto &s = animationState();
    Block b;
    b.withoutAnimation = true;
    // This block is never started. It exists only so that capturing() reads false while `changes`
    // runs.
    s.stack.push_back(std::move(b));
    if (changes)
        changes();
    s.stack.pop_back();
}

void UIView::transitionWithView(UIView *view, double duration, unsigned options, const std::function<void()> &changes,
                                const std::function<void(bool)> &completion)
{
    Q_UNUSED(options);
    // `changes` runs outside any new block, so it animates only if the caller is already inside
    // one.
    if (changes)
        changes();
    if (!view) {
        if (completion)
            completeLater([completion] { completion(true); });
        return;
    }
    // Cross-fade: dip the view's alpha and bring it back.
    const double a = view->alpha();
    performWithoutAnimation([&] { view->setAlpha(a * 0.3); });
    // With alpha 1, the view drops at once to 0.3 and eases back to 1 over `duration`. The
    // completion goes to this animation.
    animate(duration, 0, UIViewAnimationOptionCurveEaseOut, [&] { view->setAlpha(a); }, completion);
}

// Nothing runs yet. setAnimation* calls and property sets up to commitAnimations go into this
// block, which starts with a duration of 0.2 s.
void UIView::beginAnimations(const QString &animationID, const QVariant &context)
{
    Block b;
    b.identifier = animationID;
    b.context = context;
    animationState().stack.push_back(std::move(b));
}

void UIView::commitAnimations()
{
    auto &s = animationState();
    // A commit without a matching begin is ignored.
    if (s.stack.empty())
        return;
    Block done = std::move(s.stack.back());
    s.stack.pop_back();
    // With animations off, didStop is still reported, with finished true, on the next turn.
    // willStart is not called.
    if (!s.enabled) {
        auto g = std::make_shared<Group>();
        g->identifier = done.identifier;
        g->context = done.context;
        g->delegate = done.delegate;
        g->hasDelegate = done.hasDelegate;
        g->didStop = done.didStop;
        finishGroup(g);
        return;
    }
    startBlock(std::move(done));
}

// Each setter edits only the innermost open block and does nothing outside one. Inside an animate
// block it overrides that block's own value.
void UIView::setAnimationDuration(double d) { if (!animationState().stack.empty()) animationState().stack.back().duration = d; }
void UIView::setAnimationDelay(double d) { if (!animationState().stack.empty()) animationState().stack.back().delay = d; }
void UIView::setAnimationCurve(UIViewAnimationCurve c) { if (!animationState().stack.empty()) animationState().stack.back().curve = c; }
void UIView::setAnimationRepeatCount(double c) { if (!animationState().stack.empty()) animationState().stack.back().repeatCount = c; }
void UIView::setAnimationRepeatAutoreverses(bool a) { if (!animationState().stack.empty()) animationState().stack.back().autoreverses = a; }
void UIView::setAnimationBeginsFromCurrentState(bool) {}

void UIView::setAnimationDelegate(QObject *delegate)
{
    if (animationState().stack.empty())
        return;
    animationState().stack.back().delegate = delegate;
    // hasDelegate remembers that a delegate was given, so once it is destroyed the callbacks are
    // skipped. A block without a delegate always calls them.
    animationState().stack.back().hasDelegate = delegate != nullptr;
}

void UIView::setAnimationWillStartSelector(std::function<void(const QString &, const QVariant &)> f)
{
    if (!animationState().stack.empty())
        animationState().stack.back().willStart = std::move(f);
}

void UIView::setAnimationDidStopSelector(std::function<void(const QString &, bool, const QVariant &)> f)
{
    if (!animationState().stack.empty())
        animationState().stack.back().didStop = std::move(f);
}

void UIView::setAnimationsEnabled(bool enabled) { animationState().enabled = enabled; }
bool UIView::areAnimationsEnabled() { return animationState().enabled; }
// Negative factors become 0. The factor is read when a block starts or a layer animation is set
// up, so running animations keep their timing.
void UIView::setAnimationSpeedFactor(double f) { animationState().speed = std::max(0.0, f); }
double UIView::animationSpeedFactor() { return animationState().speed; }
int UIView::runningAnimationCount() { return PXAnimator::runningCount(); }
