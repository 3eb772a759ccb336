#pragma once

#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UIScrollViewPhysics.h"
#include "platform/uikit/UIView.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

class UIScrollView;
class UIPanGestureRecognizer;
class UIPinchGestureRecognizer;

// Every callback of a scroll view's delegate; each one is optional (no-op default).
class UIScrollViewDelegate
{
public:
    virtual ~UIScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(UIScrollView *) {}
    virtual void scrollViewWillBeginDragging(UIScrollView *) {}
    virtual void scrollViewDidEndDragging(UIScrollView *, bool willDecelerate) { Q_UNUSED(willDecelerate); }
    virtual void scrollViewWillBeginDecelerating(UIScrollView *) {}
    virtual void scrollViewDidEndDecelerating(UIScrollView *) {}
    virtual void scrollViewDidEndScrollingAnimation(UIScrollView *) {}
    virtual UIView *viewForZoomingInScrollView(UIScrollView *) { return nullptr; }
    virtual void scrollViewWillBeginZooming(UIScrollView *, UIView *) {}
    virtual void scrollViewDidZoom(UIScrollView *) {}
    virtual void scrollViewDidEndZooming(UIScrollView *, UIView *, double scale) { Q_UNUSED(scale); }
    virtual bool scrollViewShouldScrollToTop(UIScrollView *) { return true; }
    virtual void scrollViewDidScrollToTop(UIScrollView *) {}
};

constexpr double UIScrollViewDecelerationRateNormal = 0.998;
constexpr double UIScrollViewDecelerationRateFast = 0.99;

enum class UIScrollViewIndicatorStyle { Default, Black, White };

// A view whose bounds origin (the content offset) moves over a larger content area.
//
// Input: a pan recogniser on the view drags the content (a touch landing while the content
// moves stops it); it is made when first asked for, at the latest when a touch begins on the
// view or inside it, so a scroll view that is never touched (a route timeline, a short list)
// never makes one; the mouse wheel scrolls by 40 points a notch, and passes on to the enclosing
// scroll view when the content stands at its edge in the wheel's direction. A notch towards the
// end of content that the wheel scrolls and that already stands there, with no enclosing view
// left to move, is a short pull instead: the content goes kWheelPullDepth points past its end and
// comes back, with the callbacks of a pull's release (did end dragging, the decelerations and the
// scrolls), so that lists which load their next page on a pull, a drag's end, a deceleration or
// a scroll near their end page by the wheel too. It is no drag (no will-begin-dragging, isDragging
// stays false): what a screen does when a finger takes hold does not happen under the wheel. The
// content is back at its end when the notch has been handled. A pinch zooms the view the delegate
// names. Motion after
// a drag follows UIScrollViewAxis (see UIScrollViewPhysics.h): exponential deceleration from
// the release velocity, half-distance rubber band past the edges, spring back. Paging settles on
// a multiple of the bounds size: the page under the middle of the view, or the next one in the
// direction of a flick (over 300 points/second).
//
// Content that shrinks under the offset (fewer rows, a smaller inset, a taller frame) brings the
// offset back at the layout pass after the change, not inside it (see keepOffsetWithinContent).
//
// Motion ticks at 60 Hz from a timer. Tests switch the timers off with setManualTicking(true)
// and advance time with stepAnimation() or advanceAllAnimations().
class UIScrollView : public UIView
{
    Q_OBJECT
public:
    explicit UIScrollView(const QRectF &frame = QRectF());
    ~UIScrollView() override;

    // --- content ------------------------------------------------------------------------------
    QPointF contentOffset() const { return bounds().topLeft(); }
    // The plain setter: a deceleration in progress goes on from the new offset.
    void setContentOffset(const QPointF &offset);
    // Animated: a kOffsetAnimationSeconds ease-out, then scrollViewDidEndScrollingAnimation. Not
    // animated: any motion in progress ends there (a deceleration with
    // scrollViewDidEndDecelerating).
    void setContentOffset(const QPointF &offset, bool animated);
    // The animated move over `duration` seconds instead (the offset set inside a view animation
    // of that length); a duration of 0 or less places it without animation.
    void setContentOffset(const QPointF &offset, double duration);
    static constexpr double kOffsetAnimationSeconds = 0.3;
    QSizeF contentSize() const { return contentSize_; }
    void setContentSize(const QSizeF &size);
    UIEdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(const UIEdgeInsets &inset);
    // The inset set inside an animation of `duration` seconds: it takes its value at once (the
    // edges move now, as in UIKit) and `completion` runs when the duration has passed on the
    // scroll view's clock. A new inset, animated or not, replaces a running animation (whose
    // completion then does not run).
    void setContentInset(const UIEdgeInsets &inset, double duration, std::function<void()> completion = {});
    UIEdgeInsets scrollIndicatorInsets() const { return indicatorInsets_; }
    void setScrollIndicatorInsets(const UIEdgeInsets &i) { indicatorInsets_ = i; }
    // The smallest and largest offsets the content settles at.
    QPointF minimumContentOffset() const;
    QPointF maximumContentOffset() const;
    // The nearest offset to `offset` the content may rest at with `inset` (and the current
    // content size and bounds).
    QPointF offsetWithinContent(const QPointF &offset, const UIEdgeInsets &inset) const;

    // --- behaviour ----------------------------------------------------------------------------
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool e);
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool e) { pagingEnabled_ = e; }
    bool bounces() const { return bounces_; }
    void setBounces(bool b) { bounces_ = b; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool b) { alwaysBounceVertical_ = b; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool b) { alwaysBounceHorizontal_ = b; }
    bool isDirectionalLockEnabled() const { return directionalLock_; }
    void setDirectionalLockEnabled(bool e) { directionalLock_ = e; }
    double decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(double r) { decelerationRate_ = x_.decelerationRate = y_.decelerationRate = r; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool s) { showsHorizontal_ = s; }
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool s) { showsVertical_ = s; }
    UIScrollViewIndicatorStyle indicatorStyle() const { return indicatorStyle_; }
    void setIndicatorStyle(UIScrollViewIndicatorStyle s) { indicatorStyle_ = s; }
    // Shows the indicators briefly.
    void flashScrollIndicators();
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool s) { scrollsToTop_ = s; }
    bool delaysContentTouches() const { return delaysContentTouches_; }
    void setDelaysContentTouches(bool d) { delaysContentTouches_ = d; }
    bool canCancelContentTouches() const { return canCancelContentTouches_; }
    void setCanCancelContentTouches(bool c) { canCancelContentTouches_ = c; }

    // --- state --------------------------------------------------------------------------------
    bool isTracking() const { return tracking_; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }
    bool isZooming() const { return zooming_; }
    bool isZoomBouncing() const { return false; }
    // True when the touch in progress landed on moving content and stopped it (such a touch
    // is no tap on the content).
    bool touchStoppedScrolling() const { return touchStoppedScrolling_; }
    // Any programmatic or physical motion in progress.
    bool isScrollAnimating() const { return animatingOffset_ || decelerating_; }
    // Content that moves by itself after a release: coasting, springing back or settling on a
    // page. The wheel's short rest after a notch, with nothing moving, is not.
    bool isMovingByItself() const { return decelerating_ && (x_.isMoving() || y_.isMoving()); }

    // --- zoom ---------------------------------------------------------------------------------
    double minimumZoomScale() const { return minZoom_; }
    void setMinimumZoomScale(double s);
    double maximumZoomScale() const { return maxZoom_; }
    void setMaximumZoomScale(double s);
    double zoomScale() const { return zoomScale_; }
    void setZoomScale(double scale, bool animated = false);
    // Zooms so that `rect` (in the zoomed view's own coordinates) fills the bounds.
    void zoomToRect(const QRectF &rect, bool animated);
    bool bouncesZoom() const { return bouncesZoom_; }
    void setBouncesZoom(bool b) { bouncesZoom_ = b; }

    // --- moving -------------------------------------------------------------------------------
    void scrollRectToVisible(const QRectF &rect, bool animated);
    // What a tap on the status bar does: asks the delegate, then scrolls to the top.
    bool scrollToTop(bool animated = true);

    // --- delegate -----------------------------------------------------------------------------
    // Not owned; a QObject delegate that is destroyed is forgotten.
    void setDelegate(UIScrollViewDelegate *delegate);
    UIScrollViewDelegate *delegate() const { return delegate_.get(); }

    // Made on first use; it is the first of the view's recognisers, as if made with the view.
    UIPanGestureRecognizer *panGestureRecognizer() const;
    UIPinchGestureRecognizer *pinchGestureRecognizer() const { return pinch_; }

    // --- driving motion (the pan recogniser uses these; tests may too) ------------------------
    // A finger touches down: stops any motion.
    void touchDown();
    void touchUp();
    void beginDragging();
    // Moves the content as a finger translated by `translation` since beginDragging.
    void dragBy(const QPointF &translation);
    // Ends a drag with the finger's velocity (points/second, view coordinates).
    void endDragging(const QPointF &fingerVelocity);

    // --- time ---------------------------------------------------------------------------------
    // Advances this view's motion by dt seconds; returns true while it still moves.
    bool stepAnimation(double dt = 1.0 / 60.0);
    // With manual ticking the 60 Hz timers stay off; tests drive the motion by hand.
    static void setManualTicking(bool manual);
    static bool isManualTicking();
    // Steps every moving scroll view until none moves or `maxFrames` frames have passed;
    // returns true when all came to rest.
    static bool advanceAllAnimations(int maxFrames = 6000, double dt = 1.0 / 60.0);

    // --- UIView -------------------------------------------------------------------------------
    void setBounds(const QRectF &bounds) override;
    void layoutSubviews() override;
    // A touch landing on content that moves by itself (a flick coasting, a spring back, a page
    // settling) is taken by the scroll view: it stops the content and reaches no content view.
    UIView *hitTest(const QPointF &point, UIEvent *event) override;
    QList<UIGestureRecognizer *> gestureRecognizers() const override;
    bool handleWheel(const QPointF &delta, Qt::KeyboardModifiers modifiers) override;

    // How far past its end a wheel notch pulls content that already stands there: deeper than
    // the pulls lists wait for before asking their next page (55 and 60 points), shallower than
    // the deliberate 100-point pull that turns a product page to its reviews.
    static constexpr double kWheelPullDepth = 64.0;

signals:
    // Emitted on every change of the offset (what key-value observers of "contentOffset" saw).
    void contentOffsetChanged(const QPointF &offset);
    void contentSizeChanged(const QSizeF &size);
    void contentInsetChanged(const UIEdgeInsets &inset);

protected:
    // Called after the offset changed, before the delegate hears of it; subclasses lay out
    // content that depends on the visible area here.
    virtual void contentOffsetDidChange() {}
    void boundsSizeChanged(const QSizeF &oldSize) override;
    // Offsets the drag and physics may use, i.e. the settle range widened by the insets.
    void updateRanges();
    // Whether a wheel notch at the end pulls the content past it (see the class comment);
    // controls whose content is no list that pages (a picker's column) say no.
    virtual bool takesWheelPull() const { return true; }

private:
    friend class UIScrollViewPanRecognizer;
    bool scrollsHorizontally() const;
    bool scrollsVertically() const;
    bool wheelPullAtEnd(const QPointF &wheel);
    void pullPastEndAndBack(const QPointF &depth);
    void stopMotionAt(const QPointF &offset);
    void scheduleOffsetCheck();
    void keepOffsetWithinContent();
    QPointF restingOffsetFor(const QPointF &offset) const;
    bool pastTheEnd(const QPointF &offset) const;
    QPointF wheelPointsPastEnd(const QPointF &wheel) const;
    bool enclosingScrollViewCanMove(const QPointF &wheel) const;
    void comeToRestAtOnce();
    void makePanGestureRecognizer();
    void startTicking();
    void stopTicking();
    void tick();
    void finishDeceleration();
    void finishAnimation();
    void applyAxes();
    void updateIndicators();
    void hideIndicators();
    QPointF pageTarget(const QPointF &velocity) const;
    UIView *zoomView() const;
    void applyZoom(double scale);
    void pinchChanged();
    bool stepInsetAnimation(double dt);
    void applyContentInset(const UIEdgeInsets &inset);

    UIDelegateRef<UIScrollViewDelegate> delegate_;
    QSizeF contentSize_;
    UIEdgeInsets contentInset_;
    UIEdgeInsets indicatorInsets_;
    bool scrollEnabled_ = true;
    bool pagingEnabled_ = false;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool directionalLock_ = false;
    double decelerationRate_ = UIScrollViewDecelerationRateNormal;
    bool showsHorizontal_ = true;
    bool showsVertical_ = true;
    UIScrollViewIndicatorStyle indicatorStyle_ = UIScrollViewIndicatorStyle::Default;
    bool scrollsToTop_ = true;
    bool delaysContentTouches_ = true;
    bool canCancelContentTouches_ = true;

    bool tracking_ = false;
    bool dragging_ = false;
    bool decelerating_ = false;
    bool animatingOffset_ = false;
    bool zooming_ = false;
    bool applyingAxes_ = false;
    bool touchStoppedScrolling_ = false;
    double wheelPullTravel_ = 0;   // wheel travel at the end since the last pull, in eighths of a degree
    bool keepOffsetPending_ = false;   // the content may have shrunk under the offset since the last pass
    QPointF animationTarget_;      // where an animated setContentOffset goes

    double minZoom_ = 1.0;
    double maxZoom_ = 1.0;
    double zoomScale_ = 1.0;
    double pinchStartScale_ = 1.0;
    bool bouncesZoom_ = true;

    UIScrollViewAxis x_;
    UIScrollViewAxis y_;
    QPointF dragStart_;   // unconstrained offset at the start of a drag

    UIPanGestureRecognizer *pan_ = nullptr;      // owned by the view, made on first use
    UIPinchGestureRecognizer *pinch_ = nullptr;  // owned by the view, made when zoom is possible
    QTimer timer_;
    QElapsedTimer frameClock_;
    QPointer<UIView> hIndicator_;
    QPointer<UIView> vIndicator_;
    QTimer indicatorHide_;
    QTimer *wheelIdle_ = nullptr;
    struct InsetAnimation {
        bool active = false;
        double elapsed = 0, duration = 0;
        std::function<void()> completion;
    } insetAnimation_;
};
