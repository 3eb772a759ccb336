/*
 * Shows a picture downloaded from a URL and reports its link when tapped once with one finger.
 * startLoading clears the old picture when needed and hands the cleaned URL to the image engine.
 * The engine's callback goes through updateLayer, which stores the photo, rounds the corners and
 * sets the image.
 */
#include "Classes/Home/CMSTemplete/CMSImageView.h"

#include "PXDevLib/PXFuncLib/PXFunction/UIImage+Resize.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageEngine.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIControl.h"

namespace {
constexpr double kCMSImageSpinnerSide = 25;
}

CMSImageView::CMSImageView(const QRectF &frame)
    : UIImageView(frame), spinner_(UIActivityIndicatorViewStyle::Gray, kCMSImageSpinnerSide, frame.size())
{
    setExclusiveTouch(true);
    setBackgroundColor(Qt::transparent);
    setUserInteractionEnabled(true);
}

void CMSImageView::startLoading(const QString &url)
{
    // A view that shows nothing yet and has no rounded frame to set has nothing to clear: the
    // cache folder is looked at only when clearing would change what shows.
    const bool showsNothing = photo_.isNull() && image().isNull() && !bRoundRect();
    // When the new URL has no cached picture, the old one is cleared so it does not show while the
    // new one loads.
    if (!showsNothing && !PXWebImageEngine::existCachedImageWithUrl(url))
        updateLayer(UIImage());
    const QString &cleaned = keepCleanedUrl(url);
    // An empty cleaned URL starts no download.
    if (cleaned.isEmpty())
        return;
    // The callback may come after the view is gone; the guarded pointer skips it then.
    QPointer<CMSImageView> weak(this);
    PXWebImageEngine::downloadImageFromUrlRelyOnDevice(cleaned, this, UIControlStateNormal, this, [weak](const UIImage &image) {
        if (weak)
            weak->updateLayer(image);
    }, relyOnDevice());
}

void CMSImageView::updateLayer(const UIImage &image)
{
    if (photo_ != image)
        photo_ = image;
    // The layer is clipped to rounded corners only while bRoundRect holds.
    if (bRoundRect()) {
        layer()->setCornerRadius(kCornerRadius);
        layer()->setMasksToBounds(true);
    }
    setImage(photo_);
}

void CMSImageView::tapActionAtPoint(const QPointF &point)
{
    Q_UNUSED(point);
    reportTap(target(), linkURL());
}

void CMSImageView::startWait()
{
    if (!bShowSpinner())
        return;
    spinner()->startAnimating();
}

void CMSImageView::stopWait()
{
    if (!bShowSpinner())
        return;
    // Stops a spinner only when made() returns one, so stopWait creates none.
    if (UIActivityIndicatorView *made = spinner_.made())
        made->stopAnimating();
}

void CMSImageView::setCMSImageViewFrame(const QRectF &frame)
{
    setFrame(frame);
    // The spinner's centre is in the view's own coordinates, at half the width and height.
    spinner_.setCenter(QPointF(frame.width() / 2, frame.height() / 2));
}

UIImage CMSImageView::imageWithImage(const UIImage &image, const QSizeF &scaledToSize)
{
    return scaleImage(image, scaledToSize);
}

// Began and moved touches are kept here: the picture is the end of the road for them.
void CMSImageView::touchesBegan(const UITouchSet &touches, UIEvent *event)
{
    Q_UNUSED(touches);
    Q_UNUSED(event);
}

void CMSImageView::touchesMoved(const UITouchSet &touches, UIEvent *event)
{
    Q_UNUSED(touches);
    Q_UNUSED(event);
}

void CMSImageView::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    // Counts every touch of the event when there is one, so a second finger cancels the tap; the
    // second touch of a double tap has tap count 2 and is ignored.
    const UITouchSet all = event ? event->allTouches() : touches;
    if (all.size() == 1 && all.first()->tapCount() == 1)
        tapActionAtPoint(all.first()->locationInView(this));
}
