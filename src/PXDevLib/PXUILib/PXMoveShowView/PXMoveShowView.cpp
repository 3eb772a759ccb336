/*
 * A slide-in panel: a black backdrop and a white canvas that animates between a hidden and a shown
 * rectangle along one edge, carrying a content view. callInView adds the panel to a parent, tells
 * the delegate and animates in. close tells the delegate and animates out. When an animation
 * stops, animationDidStop marks the phase and notifies the delegate; after closing, it detaches
 * the content and then the panel itself. Right-edge panels can also be dragged: handleGesture
 * moves the canvas, reports the visible share, and on release a flick or the settle rule picks
 * show or close.
 */
#include "PXDevLib/PXUILib/PXMoveShowView/PXMoveShowView.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIScreen.h"

#include <typeinfo>

const char *PXMoveShowView::kDidCloseNotification = "lib notification pxmoveshowview did close";

namespace {
// These two identifiers are how animationDidStop tells the end of showing from the end of closing.
const QString kShowAnimation = QStringLiteral("show_moveshow");
const QString kCloseAnimation = QStringLiteral("close_moveshow");
}

PXMoveShowView::PXMoveShowView(const QRectF &frame, int contentPosition, const QSizeF &contentSize)
    : UIView(frame)
{
    setBackgroundColor(clearColor());
    setClipsToBounds(true);
    contentPosition_ = contentPosition;

    auto *back = new UIView(QRectF(0, 0, frame.width(), frame.height()));
    back->setBackgroundColor(Qt::black);
    // The backdrop starts invisible; the show animation takes it to 0.5 and closing takes it back
    // to 0.
    back->setAlpha(0);
    addSubview(back);
    backView_ = back;

    // The rectangles must exist before the canvas is made, because the canvas starts at the hidden
    // one.
    confirmContentRectsForPosition(contentPosition, contentSize);

    auto *canvas = new UIView(canvasHideRect_);
    canvas->setBackgroundColor(Qt::white);
    canvas->setTag(kCanvasTag);
    addSubview(canvas);
    canvasView_ = canvas;
}

PXMoveShowView::~PXMoveShowView()
{
    // The content view is ours while it sits outside any view tree; a view that was placed
    // elsewhere or belongs to a controller is left to its new owner.
    if (contentView_ && !contentView_->superview() && !contentView_->viewController()) {
        contentView_->setRetainedWhenDetached(false);
        contentView_->deleteLater();
    }
}

// Computes both canvas rectangles along the chosen edge. Top and bottom panels span the full width
// with the content's height; left and right panels span the full height with its width. Example: a
// 320×480 panel with 200-high content at position 1 shows at (0,280,320,200) and hides at
// (0,480,320,200). Any other position leaves both rectangles as they were.
void PXMoveShowView::confirmContentRectsForPosition(int position, const QSizeF &size)
{
    const double W = frame().width();
    const double H = frame().height();
    const double cw = size.width();
    const double ch = size.height();
    switch (position) {
    case 0:
        canvasShowRect_ = QRectF(0, 0, W, ch);
        canvasHideRect_ = QRectF(0, -ch, W, ch);
        break;
    case 1:
        canvasShowRect_ = QRectF(0, H - ch, W, ch);
        canvasHideRect_ = QRectF(0, H, W, ch);
        break;
    case 2:
        canvasShowRect_ = QRectF(0, 0, cw, H);
        canvasHideRect_ = QRectF(-cw, 0, cw, H);
        break;
    case 3:
        canvasShowRect_ = QRectF(W - cw, 0, cw, H);
        canvasHideRect_ = QRectF(W, 0, cw, H);
        break;
    default:
        break;
    }
}

void PXMoveShowView::setContentView(UIView *view)
{
    if (view == contentView_)
        return;
    // The old content loses its retained flag. It is removed if it sits in a view tree, or deleted
    // if it also has no controller.
    if (contentView_) {
        UIView *old = contentView_;
        contentView_ = nullptr;
        old->setRetainedWhenDetached(false);
        if (old->superview())
            old->removeFromSuperview();
        else if (!old->viewController())
            old->deleteLater();
    }
    contentView_ = view;
    if (!view)
        return;
    // The panel keeps the content view when it takes it out of the canvas on closing.
    view->setRetainedWhenDetached(true);
    // With the size locked, the content is stretched to the canvas. Otherwise the canvas is
    // resized to the content and kept at the rectangle of the current phase.
    if (sizeLocked_) {
        view->setFrame(QRectF(0, 0, canvasShowRect_.width(), canvasShowRect_.height()));
    } else {
        confirmContentRectsForPosition(contentPosition_, view->frame().size());
        if (canvasView_)
            canvasView_->setFrame(showing_ ? canvasShowRect_ : canvasHideRect_);
    }
    if (canvasView_)
        canvasView_->addSubview(view);
}

void PXMoveShowView::setUseBackGround(bool use)
{
    useBackGround_ = use;
    if (backView_)
        backView_->setHidden(!use);
}

void PXMoveShowView::setPanEnabled(bool enabled)
{
    panEnabled_ = enabled;
    // Only a right-edge panel gets a pan recogniser, and only when enabling.
    if (enabled && contentPosition_ == 3) {
        auto *pan = new UIPanGestureRecognizer(this, [this](UIGestureRecognizer *r) { handleGesture(r); });
        addGestureRecognizer(pan);
    }
}

void PXMoveShowView::callInView(UIView *view)
{
    if (!view)
        return;
    view->addSubview(this);
    if (auto *d = delegate_.get())
        d->pxMoveShowViewWillShow(this);
    showCanvasView();
}

void PXMoveShowView::close()
{
    if (!superview())
        return;
    if (auto *d = delegate_.get())
        d->pxMoveShowViewWillClose(this);
    closeCanvasView();
}

void PXMoveShowView::runAnimation(const QString &identifier, double backAlpha, const QRectF &canvasRect)
{
    // The stop callback may run after this view is gone, so it goes through a guarded pointer.
    QPointer<PXMoveShowView> self(this);
    UIView::beginAnimations(identifier);
    UIView::setAnimationDuration(kAnimationDuration);
    UIView::setAnimationCurve(UIViewAnimationCurve::EaseInOut);
    UIView::setAnimationDelegate(this);
    UIView::setAnimationDidStopSelector([self](const QString &animationID, bool finished, const QVariant &) {
        if (self)
            self->animationDidStop(animationID, finished);
    });
    if (backView_)
        backView_->setAlpha(backAlpha);
    if (canvasView_)
        canvasView_->setFrame(canvasRect);
    UIView::commitAnimations();
}

void PXMoveShowView::showCanvasView()
{
    runAnimation(kShowAnimation, 0.5, canvasShowRect_);
}

void PXMoveShowView::closeCanvasView()
{
    runAnimation(kCloseAnimation, 0.0, canvasHideRect_);
}

void PXMoveShowView::animationDidStop(const QString &animationID, bool finished)
{
    Q_UNUSED(finished);  // an interrupted animation ends its phase like a finished one
    if (animationID == kShowAnimation) {
        showing_ = true;
        if (auto *d = delegate_.get())
            d->pxMoveShowViewDidShow(this);
    } else if (animationID == kCloseAnimation) {
        showing_ = false;
        QPointer<PXMoveShowView> self(this);
        if (auto *d = delegate_.get())
            d->pxMoveShowViewDidClose(this);
        // The delegate may delete the panel while handling DidClose; if it did, nothing below
        // runs.
        if (!self)
            return;
        // The content view leaves the canvas before the panel leaves its parent.
        if (contentView_ && contentView_->superview())
            contentView_->removeFromSuperview();
        if (superview())
            removeFromSuperview();
    }
}

void PXMoveShowView::touchesBegan(const UITouchSet &, UIEvent *) {}
void PXMoveShowView::touchesMoved(const UITouchSet &, UIEvent *) {}
void PXMoveShowView::touchesCancelled(const UITouchSet &, UIEvent *) {}

void PXMoveShowView::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    // Only a lone touch ending a single tap counts. Taps inside the shown canvas rectangle, or any
    // tap while lockBlank is set, keep the panel open.
    const UITouchSet &all = event ? event->allTouches() : touches;
    if (all.size() != 1)
        return;
    UITouch *touch = all.first();
    if (!touch || touch->tapCount() != 1 || lockBlank_)
        return;
    if (canvasShowRect_.contains(touch->locationInView(this)))
        return;
    // The notification is posted before close, so observers get it even when close returns early
    // because the panel has no parent.
    NSNotificationCenter::defaultCenter()->postNotificationName(QString::fromLatin1(kDidCloseNotification));
    close();
}

void PXMoveShowView::handleGesture(UIGestureRecognizer *recognizer)
{
    // Only the platform's own pan recogniser drives the canvas, not a subclass of it.
    if (!recognizer || typeid(*recognizer) != typeid(UIPanGestureRecognizer))
        return;
    if (!panEnabled_ || lockBlank_ || !canvasView_)
        return;
    auto *pan = static_cast<UIPanGestureRecognizer *>(recognizer);
    switch (pan->state()) {
    case UIGestureRecognizerState::Began:
        // The start of the drag records where the canvas was, so each change is added to that
        // position instead of being accumulated.
        currentX_ = float(canvasView_->frame().x());
        break;
    case UIGestureRecognizerState::Changed: {
        float x = currentX_ + float(pan->translationInView(this).x());
        // The canvas may not move left of its shown position, only back toward the right edge.
        if (x <= canvasShowRect_.x())
            x = float(canvasShowRect_.x());
        QRectF f = canvasView_->frame();
        f.moveLeft(x);
        canvasView_->setFrame(f);
        const double w = f.width();
        // The percent is the visible share of the canvas. Example: a panel 320 wide with a canvas
        // 240 wide, dragged to x=200, gives (320−200)/240 = 0.5, and the backdrop goes to 0.25.
        handleShowPercent(w > 0 ? float((frame().width() - x) / w) : 0.f);
        break;
    }
    case UIGestureRecognizerState::Ended:
        releaseWithVelocity(pan->velocityInView(this));
        break;
    default:
        break;
    }
}

void PXMoveShowView::releaseWithVelocity(const QPointF &v)
{
    // Flicks faster than 1000 decide at once: to the right closes, to the left shows.
    if (v.x() > 1000)
        closeCanvasView();
    else if (v.x() < -1000)
        showCanvasView();
    else
        fixUrlsTablePosition(v);
}

void PXMoveShowView::fixUrlsTablePosition(const QPointF &velocity)
{
    // A leftward speed over 100 shows the canvas. Otherwise it closes once its left edge passes
    // panel width + margin − canvas width. Example on a phone: a 320 panel, 240 canvas and margin
    // 50 give 130, so x=150 closes and x=120 shows.
    const double margin = UI_USER_INTERFACE_IDIOM() == UIUserInterfaceIdiom::Pad ? 100 : 50;
    if (velocity.x() < -100) {
        showCanvasView();
        return;
    }
    const QRectF f = canvasView_ ? canvasView_->frame() : QRectF();
    if (f.x() > frame().width() + margin - f.width())
        closeCanvasView();
    else
        showCanvasView();
}

void PXMoveShowView::handleShowPercent(float percent)
{
    // Halving the percent keeps the dragged backdrop in step with the 0.5 that the show animation
    // reaches.
    if (useBackGround_ && backView_)
        backView_->setAlpha(percent * 0.5);
    if (auto *d = delegate_.get())
        d->pxMoveShowViewChangeShowPercent(this, percent);
}
