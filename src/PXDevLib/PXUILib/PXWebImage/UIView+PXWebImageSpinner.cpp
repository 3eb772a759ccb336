/*
 * Adds and removes the image loading spinner. The spinner comes back as a QPointer, so removing it
 * after it is gone does nothing.
 */
#include "PXDevLib/PXUILib/PXWebImage/UIView+PXWebImageSpinner.h"

#include "platform/uikit/UIActivityIndicatorView.h"

QPointer<UIActivityIndicatorView> pxAddImageLoadingSpinner(UIView *view)
{
    auto *spinner = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    const QRectF b = view->bounds();
    // The spinner is centred in the view's own bounds, and its flexible left and top margins keep
    // it there as the view resizes.
    spinner->setCenter(QPointF(b.width() / 2, b.height() / 2));
    spinner->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleTopMargin);
    spinner->setUserInteractionEnabled(false);
    spinner->setAlpha(0.5);
    view->addSubview(spinner);
    spinner->startAnimating();
    return spinner;
}

void pxRemoveImageLoadingSpinner(const QPointer<UIActivityIndicatorView> &spinner)
{
    if (spinner)
        spinner->removeFromSuperview();
}
