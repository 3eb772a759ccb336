/*
 * Makes one shared full-screen view with three layers: a snapshot of the key window, a blurred
 * copy above it that fades to 0.67, and a black mask that fades to 0.1. showEffectWithin captures
 * and blurs the window before adding the view, so the view itself is not in the image.
 * closeEffectWithin fades the blur and mask out and removes the view. fixEffectByPercent sets the
 * blur alpha directly and detaches the view at 0.
 */
#include "PXDevLib/PXUILib/PXActionSheet/PXEffectView.h"

#include "PXDevLib/PXFuncLib/PXFunction/UIImage+ImageEffects.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"

PXEffectView::PXEffectView() : UIView(UIScreen::mainScreen()->bounds())
{
    setBackgroundColor(Qt::transparent);
    const QRectF screen = UIScreen::mainScreen()->bounds();
    backView_ = new UIImageView(screen);
    backView_->setBackgroundColor(Qt::transparent);
    effectView_ = new UIImageView(screen);
    effectView_->setBackgroundColor(Qt::transparent);
    // The blur and the mask start invisible so that showEffectWithin's animation fades them in.
    effectView_->setAlpha(0);
    maskView_ = new UIView(screen);
    maskView_->setBackgroundColor(Qt::black);
    maskView_->setAlpha(0);
    // The order of the layers is snapshot at the bottom, then blur, then mask on top.
    addSubview(backView_);
    addSubview(effectView_);
    addSubview(maskView_);
}

PXEffectView *PXEffectView::sharedView()
{
    // Kept for the process; a view that a window took along when it went is made again.
    static QPointer<PXEffectView> shared;
    // The QPointer turns null if the view is deleted, which makes the next call build a new one.
    if (!shared)
        shared = new PXEffectView;
    return shared;
}

QImage PXEffectView::capture()
{
    UIWindow *window = UIApplication::sharedApplication()->keyWindow();
    if (!window)
        return QImage();
    const double scale = UIScreen::mainScreen()->scale();
    QImage shot = window->snapshotImage(scale);
    // The pixel ratio is recorded so that blurredCopy knows how far to shrink the image.
    shot.setDevicePixelRatio(scale);
    return shot;
}

QImage PXEffectView::blurredCopy(const QImage &snapshot)
{
    // A blur of 30 points leaves nothing that a pixel per point would lose, so the copy is
    // made from the snapshot at one pixel per point: a quarter of the work of a 2x snapshot.
    QImage points = snapshot;
    const double scale = snapshot.devicePixelRatio();
    // At scale 2, a 750×1334 pixel snapshot becomes 375×667. Scale 1 or lower is blurred as it is.
    if (scale > 1) {
        points = snapshot.scaled(QSize(qRound(snapshot.width() / scale), qRound(snapshot.height() / scale)),
                                 Qt::IgnoreAspectRatio, Qt::FastTransformation);
        points.setDevicePixelRatio(1);
    }
    return applyBlurWithRadius(points, kBlurRadius, QColor::fromRgbF(1, 1, 1, 0.3), kSaturation);
}

void PXEffectView::showEffectWithin(double seconds)
{
    // The capture happens before addSubview, so the snapshot shows the window without this view.
    const QImage snapshot = capture();
    const QImage blurred = blurredCopy(snapshot);
    if (UIWindow *window = UIApplication::sharedApplication()->keyWindow())
        window->addSubview(this);
    backView_->setImage(snapshot);
    effectView_->setImage(blurred);
    // The alpha is reset on each show, so the fade always starts from clear.
    effectView_->setAlpha(0);
    QPointer<PXEffectView> self(this);
    UIView::animate(seconds, [self] {
        if (!self)
            return;
        self->effectView_->setAlpha(kEffectAlpha);
        self->maskView_->setAlpha(kMaskAlpha);
    });
}

void PXEffectView::closeEffectWithin(double seconds)
{
    // Nothing happens when the view is not showing, meaning the blur is at 0 or the view is
    // detached.
    if (effectView_->alpha() == 0 || !superview())
        return;
    QPointer<PXEffectView> self(this);
    UIView::animate(
        seconds, 0, UIViewAnimationOptionCurveEaseOut,
        [self] {
            if (!self)
                return;
            self->effectView_->setAlpha(0);
            self->maskView_->setAlpha(0);
        },
        [self](bool) {
            if (self)
                self->removeFromSuperview();
        });
}

void PXEffectView::fixEffectByPercent(float fraction)
{
    if (effectView_->alpha() == 0 || !superview())
        return;
    // A fraction of 0.5 gives an alpha of 0.335. A fraction of exactly 0 also detaches the view.
    // The mask alpha is left as it is.
    effectView_->setAlpha(fraction * kEffectAlpha);
    if (fraction == 0)
        removeFromSuperview();
}
