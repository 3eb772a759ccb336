/*
 * Builds the two-layer swipe body and drives its drag. The pan recogniser calls handlePan, which
 * sends each phase of the drag to panBegan, panChanged or panEnded. Those methods move the front
 * layer between 0 and minus the panel's width, and past that point they shift the content inside
 * the front layer. previousX_ carries the last finger x from one call to the next, while editing_
 * and the last-settle fields record how a release ended. setContainerEditing and moveFront place
 * the front layer from code, through an animation.
 */
#include "Classes/Cart/NewCart/View/PXCellSwipedContainer.h"

#include <algorithm>
#include <cmath>

PXCellSwipedContainer::PXCellSwipedContainer(const QRectF &frame) : UIView(frame)
{
    // Both containers fill the container's own coordinates; the back one is added first so the
    // front one covers it.
    const QRectF inside(QPointF(0, 0), frame.size());
    bottomContainer_ = new UIView(inside);
    bottomContainer_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(bottomContainer_);
    topContainer_ = new UIView(inside);
    topContainer_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(topContainer_);
    // Every pan phase goes to handlePan; gestureRecognizerShouldBegin, through the delegate set
    // next, lets only mostly horizontal drags start.
    pan_ = new UIPanGestureRecognizer(this, [this](UIGestureRecognizer *g) { handlePan(static_cast<UIPanGestureRecognizer *>(g)); });
    pan_->setDelegate(this);
    addGestureRecognizer(pan_);
}

void PXCellSwipedContainer::setContentView(UIView *view)
{
    if (contentView_ == view)
        return;
    if (contentView_) {
        contentView_->removeFromSuperview();
        // The replaced view is scheduled for deletion, so callers must not go on using it.
        contentView_->deleteLater();
    }
    contentView_ = view;
    if (!view)
        return;
    view->setFrame(topContainer_->bounds());
    view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    topContainer_->addSubview(view);
}

void PXCellSwipedContainer::setBottomView(UIView *view)
{
    if (bottomView_ == view)
        return;
    if (bottomView_) {
        bottomView_->removeFromSuperview();
        bottomView_->deleteLater();
    }
    bottomView_ = view;
    if (!view)
        return;
    const double w = view->frame().width();
    // The panel keeps its own width and is pinned to the right edge: an 80-point panel in a
    // 375-point container sits at x 295.
    view->setFrame(QRectF(frame().width() - w, 0, w, frame().height()));
    view->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    bottomContainer_->addSubview(view);
}

void PXCellSwipedContainer::setBottomViewWidth(double width)
{
    if (bottomView_)
        bottomView_->setFrame(QRectF(frame().width() - width, 0, width, frame().height()));
}

double PXCellSwipedContainer::panelWidth() const
{
    return bottomView_ ? bottomView_->frame().width() : 0;
}

void PXCellSwipedContainer::moveFront(double x, double seconds)
{
    QPointer<UIView> front = topContainer_;
    // Closing uses the full bounds, so the front also takes back the container's size rather than
    // only its x.
    const QRectF target = x == 0 ? bounds() : QRectF(QPointF(x, 0), topContainer_->frame().size());
    // The guarded pointer lets the animation block do nothing if the front layer is gone before it
    // runs.
    UIView::animate(seconds, [front, target] {
        if (front)
            front->setFrame(target);
    });
}

void PXCellSwipedContainer::setContainerEditing(bool editing, bool animated)
{
    editing_ = editing;
    moveFront(editing ? -panelWidth() : 0, animated ? kSettleSeconds : 0);
}

void PXCellSwipedContainer::handlePan(UIPanGestureRecognizer *pan)
{
    if (!bottomView_ || !swipedEnable_ || !pan)
        return;
    const double x = pan->locationInView(this).x();
    switch (pan->state()) {
    case UIGestureRecognizerState::Began:
        panBegan(x);
        break;
    case UIGestureRecognizerState::Changed:
        panChanged(x);
        break;
    case UIGestureRecognizerState::Ended:
    case UIGestureRecognizerState::Cancelled:
        panEnded(pan->velocityInView(this).x());
        break;
    default:
        break;
    }
}

void PXCellSwipedContainer::panBegan(double x)
{
    if (!bottomView_ || !swipedEnable_)
        return;
    bottomView_->setHidden(false);
    previousX_ = x;
}

void PXCellSwipedContainer::panChanged(double x)
{
    if (!bottomView_ || !swipedEnable_)
        return;
    // The step is measured from the previous event rather than from the start of the drag, so each
    // call moves the front by only the new distance.
    const double dx = x - previousX_;
    previousX_ = x;
    const double bw = panelWidth();
    double fx = topContainer_->frame().x();
    // The front moves only while the content sits at x 0 and the front is within [-bw, 0]; with bw
    // 80, fx -30 and dx -60, the clamp stops it at -80.
    if ((!contentView_ || contentView_->frame().x() == 0) && fx >= -bw && fx <= 0) {
        fx = std::clamp(fx + dx, -bw, 0.0);
        topContainer_->setFrame(QRectF(QPointF(fx, 0), topContainer_->frame().size()));
    }
    if (!contentView_)
        return;
    // reach is minus half the width left of the panel: a 375-point container with an 80-point
    // panel gives -147.5.
    const double reach = (frame().width() - bw) * -0.5;
    const double cx = contentView_->frame().x();
    // Content moves only once the front is fully open; a rightward step past 0 snaps it home, and
    // a leftward one stops at reach.
    if (fx == -bw && cx >= reach && cx <= 0) {
        const double moved = cx + dx;
        if (moved > 0)
            contentView_->setFrame(topContainer_->bounds());
        else
            contentView_->setFrame(QRectF(QPointF(std::max(moved, reach), 0), contentView_->frame().size()));
    }
}

void PXCellSwipedContainer::panEnded(double velocity)
{
    if (!bottomView_ || !swipedEnable_)
        return;
    const double bw = panelWidth();
    const double fx = topContainer_->frame().x();
    // A fast rightward release closes and a fast leftward one opens, each only when the front is
    // not already at that end.
    if (velocity > kFlickSpeed && fx != 0) {
        editing_ = false;
        lastSettleSeconds_ = kFlickSeconds;
    } else if (velocity < -kFlickSpeed && fx != -bw) {
        editing_ = true;
        lastSettleSeconds_ = kFlickSeconds;
    } else {
        // A slow release opens when more than half the panel is uncovered: with bw 80, fx -50
        // opens and fx -30 closes.
        editing_ = fx < bw * -0.5;
        lastSettleSeconds_ = kSettleSeconds;
    }
    moveFront(editing_ ? -bw : 0, lastSettleSeconds_);
    // Reads the front's frame as it stands right after the settle was started.
    const double settled = topContainer_->frame().x();
    lastSettleSprangBack_ = false;
    // The content is animated home only when the front sits at one end and the content was dragged
    // past its place.
    if (contentView_ && (settled == -bw || settled == 0) && contentView_->frame().x() != 0) {
        lastSettleSprangBack_ = true;
        QPointer<UIView> content = contentView_;
        const QRectF home = topContainer_->bounds();
        UIView::animate(kSpringBackSeconds, [content, home] {
            if (content)
                content->setFrame(home);
        });
    }
}

bool PXCellSwipedContainer::gestureRecognizerShouldBegin(UIGestureRecognizer *recognizer)
{
    auto *pan = dynamic_cast<UIPanGestureRecognizer *>(recognizer);
    if (!pan)
        return true;
    // Compares the whole translation so far: a drag of 10 across and 10 down does not begin.
    const QPointF t = pan->translationInView(this);
    return std::abs(t.x()) > std::abs(t.y());
}
