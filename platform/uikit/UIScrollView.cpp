#include "platform/uikit/UIScrollView.h"

#include "platform/uikit/UIGestureRecognizer.h"

#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kPagingFlickVelocity = 300.0;  // points/second that turn a page
constexpr double kWheelPointsPerNotch = 40.0;
constexpr double kWheelEighthsPerNotch = 120.0;   // a wheel event's degrees, in eighths, per notch
constexpr int kWheelIdleMs = 200;               // wheel "momentum" ends after this pause
constexpr double kIndicatorThickness = 2.5;
constexpr double kIndicatorMargin = 2.5;
constexpr double kIndicatorMinimumLength = 7.0;

bool g_manualTicking = false;
QList<QPointer<UIScrollView>> &movingViews()
{
    static QList<QPointer<UIScrollView>> views;
    return views;
}

// A scroll indicator: its rounded, translucent bar is drawn once per length and colour and then
// copied at whole pixels. Filled anew at every frame, a bar taller than about a hundred pixels (a
// short list's indicator) is filled by the raster engine in slices on its thread pool, and
// waking and waiting for those threads cost more than the rest of a list's frame.
class UIScrollIndicatorBar : public UIView
{
public:
    explicit UIScrollIndicatorBar(const QRectF &frame) : UIView(frame) {}

    void paint(QPainter *p, const QStyleOptionGraphicsItem *option, QWidget *widget) override
    {
        const QTransform wt = p->worldTransform();
        const QColor colour = backgroundColor();
        if (wt.type() > QTransform::TxScale || wt.m11() != wt.m22() || wt.m11() <= 0 || !colour.isValid()) {
            UIView::paint(p, option, widget);
            return;
        }
        const QRectF r = bounds();
        const double scale = wt.m11();
        const QSize pixels(int(std::ceil(r.width() * scale)), int(std::ceil(r.height() * scale)));
        if (pixels.isEmpty())
            return;
        if (bar_.size() != pixels || barColour_ != colour || barScale_ != scale) {
            bar_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            bar_.fill(Qt::transparent);
            QPainter bp(&bar_);
            bp.setRenderHint(QPainter::Antialiasing);
            bp.scale(scale, scale);
            QPainterPath path;
            path.addRoundedRect(QRectF(QPointF(0, 0), r.size()), kIndicatorThickness / 2, kIndicatorThickness / 2);
            bp.fillPath(path, colour);
            barColour_ = colour;
            barScale_ = scale;
        }
        const QPointF at = wt.map(r.topLeft());
        p->save();
        p->resetTransform();
        p->drawImage(QPoint(qRound(at.x()), qRound(at.y())), bar_);
        p->restore();
    }

private:
    QImage bar_;
    QColor barColour_;
    double barScale_ = 0;
};

// Starts `timer` of `view`, connecting it to `slot` on its first start: most scroll views (a
// route timeline, a short list) never move, so a screen that makes one need not pay for the
// connections. `ms` < 0 keeps the timer's interval.
void scrollViewStartTimer(QTimer &timer, UIScrollView *view, void (UIScrollView::*slot)(), int ms = -1)
{
    QObject::connect(&timer, &QTimer::timeout, view, slot, Qt::UniqueConnection);
    if (ms < 0)
        timer.start();
    else
        timer.start(ms);
}

} // namespace

// The scroll view's pan: a touch landing stops the content before any pan is recognised.
class UIScrollViewPanRecognizer : public UIPanGestureRecognizer
{
public:
    explicit UIScrollViewPanRecognizer(UIScrollView *scroll) : scroll_(scroll) {}

    void touchesBegan(const UITouchSet &touches, UIEvent *event) override
    {
        if (scroll_)
            scroll_->touchDown();
        UIPanGestureRecognizer::touchesBegan(touches, event);
        start_ = currentWindowPoint();
    }
    // A pan along an axis this view cannot scroll is left to an enclosing scroll view (a
    // sideways pager inside a vertical list).
    void touchesMoved(const UITouchSet &touches, UIEvent *event) override
    {
        if (scroll_ && state() == UIGestureRecognizerState::Possible) {
            const QPointF d = currentWindowPoint() - start_;
            if (std::hypot(d.x(), d.y()) >= kHysteresis) {
                const bool sideways = std::abs(d.x()) > std::abs(d.y());
                const bool can = sideways ? scroll_->scrollsHorizontally() || scroll_->alwaysBounceHorizontal()
                                          : scroll_->scrollsVertically() || scroll_->alwaysBounceVertical();
                if (!can) {
                    setState(UIGestureRecognizerState::Failed);
                    scroll_->touchUp();
                    return;
                }
            }
        }
        UIPanGestureRecognizer::touchesMoved(touches, event);
    }
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override
    {
        UIPanGestureRecognizer::touchesEnded(touches, event);
        if (scroll_)
            scroll_->touchUp();
    }
    void touchesCancelled(const UITouchSet &touches, UIEvent *event) override
    {
        UIPanGestureRecognizer::touchesCancelled(touches, event);
        if (scroll_)
            scroll_->touchUp();
    }

private:
    QPointer<UIScrollView> scroll_;
    QPointF start_;
};

UIScrollView::UIScrollView(const QRectF &frame) : UIView(frame)
{
    setClipsToBounds(true);
    x_.decelerationRate = y_.decelerationRate = decelerationRate_;
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(16);
    indicatorHide_.setSingleShot(true);
    indicatorHide_.setInterval(300);
    updateRanges();
}

void UIScrollView::makePanGestureRecognizer()
{
    auto *pan = new UIScrollViewPanRecognizer(this);
    pan->addTarget(this, [this](UIGestureRecognizer *g) {
        auto *p = static_cast<UIPanGestureRecognizer *>(g);
        switch (p->state()) {
        case UIGestureRecognizerState::Began:
            beginDragging();
            dragBy(p->translationInView(this));
            break;
        case UIGestureRecognizerState::Changed:
            if (dragging_)
                dragBy(p->translationInView(this));
            break;
        case UIGestureRecognizerState::Ended:
            if (dragging_)
                endDragging(p->velocityInView(this));
            break;
        case UIGestureRecognizerState::Cancelled:
        case UIGestureRecognizerState::Failed:
            if (dragging_)
                endDragging(QPointF());
            break;
        default:
            break;
        }
    });
    if (!scrollEnabled_)
        pan->setEnabled(false);
    pan_ = pan;
    addGestureRecognizer(pan_);
}

UIPanGestureRecognizer *UIScrollView::panGestureRecognizer() const
{
    if (!pan_)
        const_cast<UIScrollView *>(this)->makePanGestureRecognizer();
    return pan_;
}

QList<UIGestureRecognizer *> UIScrollView::gestureRecognizers() const
{
    UIPanGestureRecognizer *pan = panGestureRecognizer();
    QList<UIGestureRecognizer *> all = UIView::gestureRecognizers();
    // Recognisers added before the pan was made still come after it.
    if (!all.isEmpty() && all.first() != pan && all.removeOne(pan))
        all.prepend(pan);
    return all;
}

UIScrollView::~UIScrollView()
{
    movingViews().removeAll(QPointer<UIScrollView>(this));
}

// --- content ------------------------------------------------------------------------------------

QPointF UIScrollView::minimumContentOffset() const
{
    return QPointF(-contentInset_.left(), -contentInset_.top());
}

QPointF UIScrollView::maximumContentOffset() const
{
    const QPointF lo = minimumContentOffset();
    const QSizeF size = bounds().size();
    return QPointF(std::max(lo.x(), contentSize_.width() + contentInset_.right() - size.width()),
                   std::max(lo.y(), contentSize_.height() + contentInset_.bottom() - size.height()));
}

QPointF UIScrollView::offsetWithinContent(const QPointF &offset, const UIEdgeInsets &inset) const
{
    const QSizeF size = bounds().size();
    const QPointF lo(-inset.left(), -inset.top());
    const QPointF hi(std::max(lo.x(), contentSize_.width() + inset.right() - size.width()),
                     std::max(lo.y(), contentSize_.height() + inset.bottom() - size.height()));
    return QPointF(std::clamp(offset.x(), lo.x(), hi.x()), std::clamp(offset.y(), lo.y(), hi.y()));
}

void UIScrollView::updateRanges()
{
    const QPointF lo = minimumContentOffset(), hi = maximumContentOffset();
    x_.setRange(lo.x(), hi.x());
    y_.setRange(lo.y(), hi.y());
    x_.bounces = bounces_ && (alwaysBounceHorizontal_ || scrollsHorizontally());
    y_.bounces = bounces_ && (alwaysBounceVertical_ || scrollsVertically());
}

void UIScrollView::setContentOffset(const QPointF &offset)
{
    // A placement after the content changed is where the content goes: the next pass keeps it.
    keepOffsetPending_ = false;
    if (animatingOffset_) {
        // A direct placement replaces a running animated move.
        x_.stop();
        y_.stop();
        animatingOffset_ = false;
    }
    x_.position = offset.x();
    y_.position = offset.y();
    applyAxes();
}

void UIScrollView::setContentOffset(const QPointF &offset, bool animated)
{
    setContentOffset(offset, animated ? kOffsetAnimationSeconds : 0.0);
}

void UIScrollView::setContentOffset(const QPointF &offset, double duration)
{
    if (duration <= 0) {
        // A placement without animation ends the motion going on, a deceleration too (the
        // wheel's included): the content stays where it is put. The plain setter keeps a
        // deceleration going, for the endless strips that move their content while it coasts.
        stopMotionAt(offset);
        return;
    }
    if (contentOffset() == offset) {
        // Nothing to move: the animation still "ends" so callers waiting for it go on.
        animatingOffset_ = true;
        finishAnimation();
        return;
    }
    decelerating_ = false;
    x_.animateTo(offset.x(), duration);
    y_.animateTo(offset.y(), duration);
    animatingOffset_ = true;
    animationTarget_ = offset;
    startTicking();
}

void UIScrollView::setContentSize(const QSizeF &size)
{
    if (size == contentSize_)
        return;
    contentSize_ = size;
    updateRanges();
    updateIndicators();
    emit contentSizeChanged(size);
    scheduleOffsetCheck();
}

void UIScrollView::stopMotionAt(const QPointF &offset)
{
    const QPointer<UIScrollView> self(this);
    const bool wasDecelerating = decelerating_;
    if (wheelIdle_)
        wheelIdle_->stop();
    x_.stop();
    y_.stop();
    animatingOffset_ = false;
    decelerating_ = false;
    stopTicking();
    setContentOffset(offset);
    if (self && wasDecelerating)
        finishDeceleration();
}

void UIScrollView::scheduleOffsetCheck()
{
    if (keepOffsetPending_)
        return;
    keepOffsetPending_ = true;
    setNeedsLayout();
}

// Content that shrank under the offset (a reload with fewer rows, rows deleted, a larger frame or
// a smaller inset) brings the offset back at the layout pass after the change, as UIKit does: a
// shrink and a regrowth in one turn (a footer taken away, then a page of rows added) leave the
// place alone. What still moves is not cut short where it goes back inside the content by itself:
// - a finger holding the content (its release springs back);
// - a spring back from past an edge (a pull let go, the refresh control's inset growing under
//   it): it springs to the new edge;
// - an animated move whose target lies within the content: it runs on to its target; one that
//   starts past the new end goes on from that end, so that it tells the delegate of no scroll
//   past an end the content no longer has.
// Anything else past the new end (the content at rest, coasting, or in the wheel's short rest)
// comes to rest at once, as a placement without animation puts it: at the new end, or at the
// start when nothing of what the view showed is left (a new, short list is read from its top).
void UIScrollView::keepOffsetWithinContent()
{
    keepOffsetPending_ = false;
    if (dragging_ || tracking_)
        return;
    updateRanges();
    const QPointF at = contentOffset();
    const QPointF within = offsetWithinContent(at, contentInset_);
    if (within == at)
        return;
    if (animatingOffset_ && offsetWithinContent(animationTarget_, contentInset_) == animationTarget_) {
        if (!pastTheEnd(at))
            return;
        const QPointF target = animationTarget_;
        const QPointer<UIScrollView> self(this);
        setContentOffset(QPointF(at.x() > x_.maximum ? within.x() : at.x(), at.y() > y_.maximum ? within.y() : at.y()));
        if (self)
            setContentOffset(target, true);
        return;
    }
    const bool xHeld = at.x() == within.x() || x_.isSpringingBack();
    const bool yHeld = at.y() == within.y() || y_.isSpringingBack();
    if (decelerating_ && xHeld && yHeld)
        return;
    stopMotionAt(restingOffsetFor(at));
}

// Where content that shrank under `offset` comes to rest: on each axis the nearest offset within
// the content, or the start when the offset lies wholly past the new content.
QPointF UIScrollView::restingOffsetFor(const QPointF &offset) const
{
    const QPointF within = offsetWithinContent(offset, contentInset_);
    const QPointF lo = minimumContentOffset();
    const double endX = contentSize_.width() + contentInset_.right();
    const double endY = contentSize_.height() + contentInset_.bottom();
    return QPointF(offset.x() > within.x() && offset.x() >= endX ? lo.x() : within.x(),
                   offset.y() > within.y() && offset.y() >= endY ? lo.y() : within.y());
}

bool UIScrollView::pastTheEnd(const QPointF &offset) const
{
    const QPointF hi = maximumContentOffset();
    return offset.x() > hi.x() || offset.y() > hi.y();
}

void UIScrollView::setContentInset(const UIEdgeInsets &inset)
{
    insetAnimation_.active = false;
    insetAnimation_.completion = nullptr;
    applyContentInset(inset);
}

void UIScrollView::applyContentInset(const UIEdgeInsets &inset)
{
    if (inset == contentInset_)
        return;
    contentInset_ = inset;
    updateRanges();
    emit contentInsetChanged(inset);
    scheduleOffsetCheck();
}

// As a property set inside a UIKit animation block: the inset takes its new value at once, so
// the edge a spring back heads for and the range a drag or the wheel reaches move with it from
// the first frame (a pull let go past the edge springs back to the new edge, not to one half
// grown). An inset alone moves nothing on screen; what does (the offset) is animated by its own
// setter. Only the completion waits for the duration, on the scroll view's clock.
void UIScrollView::setContentInset(const UIEdgeInsets &inset, double duration, std::function<void()> completion)
{
    setContentInset(inset);
    if (duration <= 0) {
        if (completion)
            completion();
        return;
    }
    insetAnimation_.active = true;
    insetAnimation_.elapsed = 0;
    insetAnimation_.duration = duration;
    insetAnimation_.completion = std::move(completion);
    startTicking();
}

bool UIScrollView::stepInsetAnimation(double dt)
{
    if (!insetAnimation_.active)
        return false;
    insetAnimation_.elapsed += dt;
    if (insetAnimation_.elapsed < insetAnimation_.duration - 1e-9)
        return true;
    insetAnimation_.active = false;
    auto done = std::move(insetAnimation_.completion);
    insetAnimation_.completion = nullptr;
    if (done)
        done();
    return insetAnimation_.active;
}

void UIScrollView::setScrollEnabled(bool e)
{
    scrollEnabled_ = e;
    if (pan_)
        pan_->setEnabled(e);
}

bool UIScrollView::scrollsHorizontally() const
{
    return contentSize_.width() + contentInset_.left() + contentInset_.right() > bounds().width() + 1e-9;
}

bool UIScrollView::scrollsVertically() const
{
    return contentSize_.height() + contentInset_.top() + contentInset_.bottom() > bounds().height() + 1e-9;
}

void UIScrollView::setBounds(const QRectF &b)
{
    const QPointF before = bounds().topLeft();
    UIView::setBounds(b);
    if (bounds().topLeft() != before) {
        if (!applyingAxes_) {
            x_.position = bounds().left();
            y_.position = bounds().top();
        }
        contentOffsetDidChange();
        updateIndicators();
        emit contentOffsetChanged(bounds().topLeft());
        if (auto *d = delegate_.get())
            d->scrollViewDidScroll(this);
    }
}

void UIScrollView::boundsSizeChanged(const QSizeF &oldSize)
{
    UIView::boundsSizeChanged(oldSize);
    updateRanges();
    scheduleOffsetCheck();
}

void UIScrollView::layoutSubviews()
{
    UIView::layoutSubviews();
    if (keepOffsetPending_)
        keepOffsetWithinContent();
}

UIView *UIScrollView::hitTest(const QPointF &point, UIEvent *event)
{
    UIView *hit = UIView::hitTest(point, event);
    if (hit && event && event->type() == UIEventType::Touches && isMovingByItself() && pointInside(point, event))
        return this;
    return hit;
}

void UIScrollView::applyAxes()
{
    const QRectF b = bounds();
    const QPointF p(x_.position, y_.position);
    if (p == b.topLeft())
        return;
    applyingAxes_ = true;
    setBounds(QRectF(p, b.size()));
    applyingAxes_ = false;
}

// --- dragging -----------------------------------------------------------------------------------

void UIScrollView::touchDown()
{
    tracking_ = true;
    touchStoppedScrolling_ = decelerating_ || animatingOffset_;
    if (decelerating_ || animatingOffset_) {
        // The finger catches the moving content where it is; past an edge it springs back.
        const bool wasDecelerating = decelerating_;
        x_.stop();
        y_.stop();
        decelerating_ = false;
        animatingOffset_ = false;
        stopTicking();
        if (wasDecelerating)
            if (auto *d = delegate_.get())
                d->scrollViewDidEndDecelerating(this);
    }
}

// A finger lifted without a drag: content it caught past an edge springs back, and a pager it
// caught between two pages settles on the nearer one.
void UIScrollView::touchUp()
{
    tracking_ = false;
    if (dragging_ || decelerating_ || animatingOffset_)
        return;
    if (x_.isOutOfRange() || y_.isOutOfRange()) {
        x_.release(0);
        y_.release(0);
        decelerating_ = true;
        startTicking();
        return;
    }
    if (pagingEnabled_ && touchStoppedScrolling_) {
        const QPointF page = pageTarget(QPointF());
        if (page == contentOffset())
            return;
        x_.settleTo(page.x());
        y_.settleTo(page.y());
        decelerating_ = true;
        startTicking();
    }
}

void UIScrollView::beginDragging()
{
    if (!scrollEnabled_)
        return;
    updateRanges();
    x_.stop();
    y_.stop();
    animatingOffset_ = false;
    decelerating_ = false;
    stopTicking();
    x_.position = contentOffset().x();
    y_.position = contentOffset().y();
    x_.beginDrag();
    y_.beginDrag();
    dragStart_ = QPointF(x_.unconstrainedPosition(), y_.unconstrainedPosition());
    dragging_ = true;
    tracking_ = true;
    indicatorHide_.stop();
    if (auto *d = delegate_.get())
        d->scrollViewWillBeginDragging(this);
}

void UIScrollView::dragBy(const QPointF &translation)
{
    if (!dragging_)
        return;
    QPointF t = translation;
    if (directionalLock_) {
        if (std::abs(t.x()) > std::abs(t.y()))
            t.setY(0);
        else
            t.setX(0);
    }
    if (scrollsHorizontally() || alwaysBounceHorizontal_)
        x_.dragTo(dragStart_.x() - t.x());
    if (scrollsVertically() || alwaysBounceVertical_)
        y_.dragTo(dragStart_.y() - t.y());
    applyAxes();
}

QPointF UIScrollView::pageTarget(const QPointF &velocity) const
{
    auto page = [](const UIScrollViewAxis &a, double size, double v) {
        if (size <= 0)
            return a.position;
        const double p = a.position / size;
        double index;
        if (v > kPagingFlickVelocity)
            index = std::ceil(p);
        else if (v < -kPagingFlickVelocity)
            index = std::floor(p);
        else
            index = std::round(p);
        return a.clamp(index * size);
    };
    return QPointF(page(x_, bounds().width(), velocity.x()), page(y_, bounds().height(), velocity.y()));
}

void UIScrollView::endDragging(const QPointF &fingerVelocity)
{
    if (!dragging_)
        return;
    dragging_ = false;
    tracking_ = false;
    QPointF v(-fingerVelocity.x(), -fingerVelocity.y());
    if (!(scrollsHorizontally() || alwaysBounceHorizontal_))
        v.setX(0);
    if (!(scrollsVertically() || alwaysBounceVertical_))
        v.setY(0);

    bool willDecelerate;
    if (pagingEnabled_) {
        const QPointF target = pageTarget(v);
        x_.settleTo(target.x());
        y_.settleTo(target.y());
        willDecelerate = x_.isMoving() || y_.isMoving();
        applyAxes();
    } else {
        const bool mx = x_.release(v.x());
        const bool my = y_.release(v.y());
        willDecelerate = mx || my;
    }
    if (willDecelerate)
        decelerating_ = true;
    if (auto *d = delegate_.get())
        d->scrollViewDidEndDragging(this, willDecelerate);
    if (!willDecelerate || !decelerating_) {
        // The delegate may have moved the content itself (an animated offset).
        if (!animatingOffset_ && !decelerating_)
            scrollViewStartTimer(indicatorHide_, this, &UIScrollView::hideIndicators);
        return;
    }
    if (auto *d = delegate_.get())
        d->scrollViewWillBeginDecelerating(this);
    if (decelerating_)
        startTicking();
}

// --- time ---------------------------------------------------------------------------------------

void UIScrollView::setManualTicking(bool manual)
{
    g_manualTicking = manual;
}

bool UIScrollView::isManualTicking()
{
    return g_manualTicking;
}

bool UIScrollView::advanceAllAnimations(int maxFrames, double dt)
{
    for (int frame = 0; frame < maxFrames; ++frame) {
        const auto views = movingViews();
        if (views.isEmpty())
            return true;
        for (const auto &v : views)
            if (v)
                v->stepAnimation(dt);
        movingViews().removeAll(QPointer<UIScrollView>());
    }
    return movingViews().isEmpty();
}

void UIScrollView::startTicking()
{
    const QPointer<UIScrollView> self(this);
    if (!movingViews().contains(self))
        movingViews().append(self);
    frameClock_.start();
    if (!g_manualTicking && !timer_.isActive())
        scrollViewStartTimer(timer_, this, &UIScrollView::tick);
    indicatorHide_.stop();
}

void UIScrollView::stopTicking()
{
    timer_.stop();
    movingViews().removeAll(QPointer<UIScrollView>(this));
}

void UIScrollView::tick()
{
    // Real time between frames, bounded so that a stalled loop does not make the content jump.
    double dt = frameClock_.isValid() ? frameClock_.restart() / 1000.0 : 1.0 / 60.0;
    dt = std::clamp(dt, 1.0 / 240.0, 1.0 / 20.0);
    stepAnimation(dt);
}

bool UIScrollView::stepAnimation(double dt)
{
    const QPointer<UIScrollView> self(this);
    // The layout pass comes before the next frame.
    if (keepOffsetPending_)
        keepOffsetWithinContent();
    if (!self)
        return false;
    const bool insetMoving = stepInsetAnimation(dt);
    if (!self)
        return false;
    if (!decelerating_ && !animatingOffset_) {
        if (!insetMoving)
            stopTicking();
        return insetMoving;
    }
    const bool mx = x_.step(dt);
    const bool my = y_.step(dt);
    applyAxes();
    if (mx || my)
        return true;
    if (!insetMoving && !insetAnimation_.active)
        stopTicking();
    if (decelerating_)
        finishDeceleration();
    if (animatingOffset_)
        finishAnimation();
    return insetAnimation_.active;
}

void UIScrollView::finishDeceleration()
{
    decelerating_ = false;
    scrollViewStartTimer(indicatorHide_, this, &UIScrollView::hideIndicators);
    if (auto *d = delegate_.get())
        d->scrollViewDidEndDecelerating(this);
}

void UIScrollView::finishAnimation()
{
    animatingOffset_ = false;
    scrollViewStartTimer(indicatorHide_, this, &UIScrollView::hideIndicators);
    if (auto *d = delegate_.get())
        d->scrollViewDidEndScrollingAnimation(this);
}

// --- wheel --------------------------------------------------------------------------------------

bool UIScrollView::handleWheel(const QPointF &delta, Qt::KeyboardModifiers modifiers)
{
    if (!scrollEnabled_ || dragging_)
        return false;
    QPointF d = delta;
    if (modifiers & Qt::ShiftModifier)
        d = QPointF(d.y(), d.x());
    updateRanges();
    const bool h = d.x() != 0 && scrollsHorizontally();
    const bool v = d.y() != 0 && scrollsVertically();
    if (!h && !v)
        return wheelPullAtEnd(d);
    // One notch (120 eighths of a degree) moves 40 points; the wheel never bounces.
    const QPointF from = contentOffset();
    QPointF target = from;
    if (h)
        target.setX(x_.clamp(target.x() - d.x() / kWheelEighthsPerNotch * kWheelPointsPerNotch));
    if (v)
        target.setY(y_.clamp(target.y() - d.y() / kWheelEighthsPerNotch * kWheelPointsPerNotch));
    if (pagingEnabled_) {
        // A wheel step on a pager turns one page from the page it shows (or nearly shows).
        auto turn = [](const UIScrollViewAxis &a, double size, double wheel) {
            if (size <= 0)
                return a.position;
            return a.clamp((std::round(a.position / size) + (wheel < 0 ? 1 : -1)) * size);
        };
        if (h)
            target.setX(turn(x_, bounds().width(), d.x()));
        if (v)
            target.setY(turn(y_, bounds().height(), d.y()));
    }
    // Content already at its edge in the wheel's direction leaves the wheel to the enclosing
    // scroll view, as desktop scrolling does: a strip or list inside a page never keeps the page
    // from scrolling on to its end. With nothing around it left to move, a notch towards the end
    // pulls past it.
    if (target == from)
        return wheelPullAtEnd(d);
    wheelPullTravel_ = 0;
    if (animatingOffset_) {
        x_.stop();
        y_.stop();
        animatingOffset_ = false;
        stopTicking();
    }
    // The wheel behaves as a short deceleration, so that screens which load content when the
    // content comes to rest (did end decelerating) see the wheel like a flick.
    if (!decelerating_) {
        decelerating_ = true;
        if (auto *dg = delegate_.get())
            dg->scrollViewWillBeginDecelerating(this);
    }
    x_.position = target.x();
    y_.position = target.y();
    applyAxes();
    if (!wheelIdle_) {
        wheelIdle_ = new QTimer(this);
        wheelIdle_->setSingleShot(true);
        wheelIdle_->setInterval(kWheelIdleMs);
        connect(wheelIdle_, &QTimer::timeout, this, [this] {
            if (decelerating_ && !x_.isMoving() && !y_.isMoving())
                finishDeceleration();
        });
    }
    wheelIdle_->start();
    return true;
}

// A notch towards the end of content that stands there pulls it kWheelPullDepth points past its
// end and lets it come back, so that lists which ask their next page on a pull, a drag's end, a
// deceleration or a scroll near their end hear what they wait for: the scroll out, did end
// dragging (will decelerate), will begin decelerating, the scroll back, did end decelerating.
// It is no drag: no finger holds the content (isDragging stays false) and no drag begins, so what
// screens do when a finger takes hold of a list (a form ending its editing, a search box giving
// up its focus, a list moving to its top) does not happen under the wheel. Only content that the
// wheel scrolls has an end to pull past: a list shorter than its view, or one that does not
// take the pull (a picker column), is left alone. The content is back at its end before the notch
// returns: a desktop list does not bounce under the wheel, and an answer arriving later finds no
// spring back going on to ask again. A touchpad's small steps pull once for each notch's worth
// of travel.
bool UIScrollView::wheelPullAtEnd(const QPointF &wheel)
{
    const QPointF pull = wheelPointsPastEnd(wheel);
    if (pull.isNull() || !takesWheelPull() || enclosingScrollViewCanMove(wheel)) {
        wheelPullTravel_ = 0;
        return false;
    }
    wheelPullTravel_ += std::abs(pull.y() != 0 ? wheel.y() : wheel.x());
    if (wheelPullTravel_ < kWheelEighthsPerNotch - 1e-9)
        return true;
    wheelPullTravel_ = 0;
    const QPointer<UIScrollView> self(this);
    if (wheelIdle_)
        wheelIdle_->stop();
    // The wheel's own run to the end comes to rest first, as under a finger landing on it.
    comeToRestAtOnce();
    if (self)
        pullPastEndAndBack(pull);
    return true;
}

void UIScrollView::pullPastEndAndBack(const QPointF &depth)
{
    const QPointer<UIScrollView> self(this);
    updateRanges();
    if (!bounces_) {
        // Content that does not bounce stays at its end: only the release is told.
        if (auto *d = delegate_.get())
            d->scrollViewDidEndDragging(this, false);
        return;
    }
    x_.position += depth.x();
    y_.position += depth.y();
    applyAxes();
    if (!self)
        return;
    decelerating_ = true;
    if (auto *d = delegate_.get())
        d->scrollViewDidEndDragging(this, true);
    if (self && decelerating_)
        if (auto *d = delegate_.get())
            d->scrollViewWillBeginDecelerating(this);
    if (self && decelerating_) {
        // Back at the end at once, told as a deceleration's natural end.
        x_.position = x_.clamp(x_.position);
        y_.position = y_.clamp(y_.position);
        applyAxes();
        if (self && decelerating_)
            finishDeceleration();
    }
}

// Ends any motion at once, the content where it may rest (back at an edge it was pulled past),
// with the end of a deceleration told as it would be at its natural end.
void UIScrollView::comeToRestAtOnce()
{
    if (!decelerating_ && !animatingOffset_)
        return;
    const QPointer<UIScrollView> self(this);
    updateRanges();
    x_.stop();
    y_.stop();
    x_.position = x_.clamp(x_.position);
    y_.position = y_.clamp(y_.position);
    animatingOffset_ = false;
    stopTicking();
    applyAxes();
    if (self && decelerating_)
        finishDeceleration();
}

// How far a notch pulls past the end the wheel turns towards, or none when the content does not
// stand at that end or the wheel does not scroll it that way.
QPointF UIScrollView::wheelPointsPastEnd(const QPointF &wheel) const
{
    const bool x = wheel.x() < 0 && scrollsHorizontally() && x_.position >= x_.maximum - 0.5;
    const bool y = wheel.y() < 0 && scrollsVertically() && y_.position >= y_.maximum - 0.5;
    return QPointF(x ? kWheelPullDepth : 0, y ? kWheelPullDepth : 0);
}

// True when a scroll view around this one can still move the way the wheel turns.
bool UIScrollView::enclosingScrollViewCanMove(const QPointF &wheel) const
{
    for (UIView *v = superview(); v; v = v->superview()) {
        auto *s = qobject_cast<UIScrollView *>(v);
        if (!s || !s->isScrollEnabled())
            continue;
        const QPointF at = s->contentOffset(), lo = s->minimumContentOffset(), hi = s->maximumContentOffset();
        if (s->scrollsHorizontally() && ((wheel.x() < 0 && at.x() < hi.x() - 0.5) || (wheel.x() > 0 && at.x() > lo.x() + 0.5)))
            return true;
        if (s->scrollsVertically() && ((wheel.y() < 0 && at.y() < hi.y() - 0.5) || (wheel.y() > 0 && at.y() > lo.y() + 0.5)))
            return true;
    }
    return false;
}

// --- indicators ---------------------------------------------------------------------------------

void UIScrollView::flashScrollIndicators()
{
    updateIndicators();
    scrollViewStartTimer(indicatorHide_, this, &UIScrollView::hideIndicators, 600);
}

void UIScrollView::updateIndicators()
{
    const bool moving = dragging_ || decelerating_ || animatingOffset_;
    if (!moving && !indicatorHide_.isActive())
        return;
    const QRectF b = bounds();
    const QColor colour = indicatorStyle_ == UIScrollViewIndicatorStyle::White ? QColor(255, 255, 255, 128)
                                                                                : QColor(0, 0, 0, 128);
    auto place = [&](QPointer<UIView> &ind, bool show, const QRectF &r) {
        if (!show) {
            if (ind)
                ind->setHidden(true);
            return;
        }
        if (!ind || ind->superview() != this) {
            ind = new UIScrollIndicatorBar(r);
            ind->setUserInteractionEnabled(false);
            ind->layer()->setCornerRadius(kIndicatorThickness / 2);
            addSubview(ind);
        }
        if (ind->backgroundColor() != colour)
            ind->setBackgroundColor(colour);
        ind->setFrame(r);
        ind->setAlpha(1.0);
        ind->setHidden(false);
        if (subviews().last() != ind)
            bringSubviewToFront(ind);
    };

    // Length: the visible fraction of the content, shortened by any overshoot.
    auto bar = [](double visible, double content, double offset, double lo, double hi, double track) {
        double len = track * std::min(1.0, visible / std::max(content, 1.0));
        double over = offset < lo ? lo - offset : (offset > hi ? offset - hi : 0);
        len = std::max(kIndicatorMinimumLength, len - over);
        const double progress = hi > lo ? std::clamp((offset - lo) / (hi - lo), 0.0, 1.0) : 0.0;
        return std::pair<double, double>((track - len) * progress, len);
    };

    const double contentH = contentSize_.height() + contentInset_.top() + contentInset_.bottom();
    const double contentW = contentSize_.width() + contentInset_.left() + contentInset_.right();
    const bool showV = showsVertical_ && scrollsVertically();
    const bool showH = showsHorizontal_ && scrollsHorizontally();
    if (showV) {
        const double track = b.height() - indicatorInsets_.top() - indicatorInsets_.bottom() - 2 * kIndicatorMargin -
                             (showH ? kIndicatorThickness + kIndicatorMargin : 0);
        auto [pos, len] = bar(b.height(), contentH, b.top(), y_.minimum, y_.maximum, track);
        place(vIndicator_, true,
              QRectF(b.right() - kIndicatorMargin - kIndicatorThickness - indicatorInsets_.right(),
                     b.top() + indicatorInsets_.top() + kIndicatorMargin + pos, kIndicatorThickness, len));
    } else {
        place(vIndicator_, false, {});
    }
    if (showH) {
        const double track = b.width() - indicatorInsets_.left() - indicatorInsets_.right() - 2 * kIndicatorMargin -
                             (showV ? kIndicatorThickness + kIndicatorMargin : 0);
        auto [pos, len] = bar(b.width(), contentW, b.left(), x_.minimum, x_.maximum, track);
        place(hIndicator_, true,
              QRectF(b.left() + indicatorInsets_.left() + kIndicatorMargin + pos,
                     b.bottom() - kIndicatorMargin - kIndicatorThickness - indicatorInsets_.bottom(), len,
                     kIndicatorThickness));
    } else {
        place(hIndicator_, false, {});
    }
}

void UIScrollView::hideIndicators()
{
    if (dragging_ || decelerating_ || animatingOffset_)
        return;
    for (UIView *ind : {hIndicator_.data(), vIndicator_.data()})
        if (ind && ind->superview() == this)
            ind->setHidden(true);
}

// --- zoom ---------------------------------------------------------------------------------------

UIView *UIScrollView::zoomView() const
{
    auto *d = delegate_.get();
    return d ? d->viewForZoomingInScrollView(const_cast<UIScrollView *>(this)) : nullptr;
}

void UIScrollView::setMinimumZoomScale(double s)
{
    minZoom_ = s;
    pinchChanged();
}

void UIScrollView::setMaximumZoomScale(double s)
{
    maxZoom_ = s;
    pinchChanged();
}

void UIScrollView::pinchChanged()
{
    if (pinch_ || maxZoom_ <= minZoom_)
        return;
    pinch_ = new UIPinchGestureRecognizer();
    pinch_->addTarget(this, [this](UIGestureRecognizer *g) {
        auto *p = static_cast<UIPinchGestureRecognizer *>(g);
        UIView *view = zoomView();
        if (!view)
            return;
        switch (p->state()) {
        case UIGestureRecognizerState::Began:
            zooming_ = true;
            pinchStartScale_ = zoomScale_;
            if (auto *d = delegate_.get())
                d->scrollViewWillBeginZooming(this, view);
            applyZoom(std::clamp(pinchStartScale_ * p->scale(), minZoom_, maxZoom_));
            break;
        case UIGestureRecognizerState::Changed:
            applyZoom(std::clamp(pinchStartScale_ * p->scale(), minZoom_, maxZoom_));
            break;
        case UIGestureRecognizerState::Ended:
        case UIGestureRecognizerState::Cancelled:
            zooming_ = false;
            if (auto *d = delegate_.get())
                d->scrollViewDidEndZooming(this, view, zoomScale_);
            break;
        default:
            break;
        }
    });
    addGestureRecognizer(pinch_);
}

void UIScrollView::applyZoom(double scale)
{
    UIView *view = zoomView();
    if (!view)
        return;
    // Keep the point under the middle of the view where it is.
    const QRectF b = bounds();
    const QPointF middle = b.center();
    const double ratio = zoomScale_ > 0 ? scale / zoomScale_ : 1.0;
    zoomScale_ = scale;
    const QSizeF size = view->bounds().size() * scale;
    view->setTransform(QTransform::fromScale(scale, scale));
    view->setCenter(QPointF(size.width() / 2, size.height() / 2));
    setContentSize(size);
    const QPointF offset(middle.x() * ratio - b.width() / 2, middle.y() * ratio - b.height() / 2);
    setContentOffset(QPointF(x_.clamp(offset.x()), y_.clamp(offset.y())));
    if (auto *d = delegate_.get())
        d->scrollViewDidZoom(this);
}

void UIScrollView::setZoomScale(double scale, bool animated)
{
    Q_UNUSED(animated); // zoom changes apply at once
    applyZoom(std::clamp(scale, minZoom_, std::max(minZoom_, maxZoom_)));
}

void UIScrollView::zoomToRect(const QRectF &rect, bool animated)
{
    if (rect.isEmpty())
        return;
    const QRectF b = bounds();
    const double scale = std::clamp(std::min(b.width() / rect.width(), b.height() / rect.height()), minZoom_,
                                    std::max(minZoom_, maxZoom_));
    applyZoom(scale);
    const QPointF target(x_.clamp(rect.center().x() * scale - b.width() / 2),
                         y_.clamp(rect.center().y() * scale - b.height() / 2));
    setContentOffset(target, animated);
}

// --- moving -------------------------------------------------------------------------------------

void UIScrollView::scrollRectToVisible(const QRectF &rect, bool animated)
{
    updateRanges();
    const QRectF b = bounds();
    QPointF target = b.topLeft();
    auto axis = [](double lo, double hi, double viewLo, double size) {
        if (hi - lo > size || lo < viewLo)
            return lo;
        if (hi > viewLo + size)
            return hi - size;
        return viewLo;
    };
    target.setX(x_.clamp(axis(rect.left(), rect.right(), b.left(), b.width())));
    target.setY(y_.clamp(axis(rect.top(), rect.bottom(), b.top(), b.height())));
    if (target != b.topLeft())
        setContentOffset(target, animated);
}

bool UIScrollView::scrollToTop(bool animated)
{
    if (!scrollsToTop_)
        return false;
    if (auto *d = delegate_.get())
        if (!d->scrollViewShouldScrollToTop(this))
            return false;
    updateRanges();
    setContentOffset(QPointF(contentOffset().x(), y_.minimum), animated);
    if (auto *d = delegate_.get())
        d->scrollViewDidScrollToTop(this);
    return true;
}

void UIScrollView::setDelegate(UIScrollViewDelegate *delegate)
{
    delegate_.set(delegate);
}
