/*
 * Puts pictures fetched by URL onto image views. Each public setter clears the view, or shows a
 * placeholder, only when the URL has no cache file. It then hands the request to
 * requestImageViewImage, which adds an optional spinner and asks PXWebImageEngine for the picture,
 * with the view as the target. A delivery reaches the view only while the view still exists. The
 * normal and highlighted setters use different control states, so they take different engine slots
 * and do not cancel each other.
 */
#include "PXDevLib/PXUILib/PXWebImage/UIImageView+PXWebImageEngine.h"

#include "PXDevLib/PXFuncLib/PXFunction/UIImage+Resize.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageEngine.h"
#include "PXDevLib/PXUILib/PXWebImage/UIView+PXWebImageSpinner.h"

#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIImageView.h"

namespace {
void plainSetter(UIImageView *view, const UIImage &image)
{
    view->setImage(image);
}

// `shownAsDelivered`: the view shows the picture as it comes (not a part of it), so its drawn
// copy can be made on the decoding thread.
void requestImageViewImage(UIImageView *view, const QString &url, QObject *page, bool withAnimation, unsigned state,
             std::function<void(UIImageView *, const UIImage &)> onDelivery, bool shownAsDelivered = true)
{
    QPointer<UIActivityIndicatorView> spinner;
    if (withAnimation)
        spinner = pxAddImageLoadingSpinner(view);
    QPointer<UIImageView> weakView(view);
    // The view is held weakly. A delivery for a view that has since been destroyed is dropped
    // before the setter runs.
    auto delivered = [weakView, spinner, onDelivery](const UIImage &image) {
        if (!weakView)
            return;
        onDelivery(weakView.data(), image);
        pxRemoveImageLoadingSpinner(spinner);
    };
    // The ForImageView call passes the view's shown size, so the copy the view draws is made on
    // the decoding thread. The cut-out setter passes false because it shows only a part of the
    // picture.
    if (shownAsDelivered)
        PXWebImageEngine::downloadImageFromUrlForImageView(url, view, state, page, std::move(delivered));
    else
        PXWebImageEngine::downloadImageFromUrl(url, view, state, page, std::move(delivered));
}
} // namespace

void setImageWithUrl(UIImageView *view, const QString &url, QObject *page, bool withAnimation,
                     const PXImageSetter &setter)
{
    if (!view)
        return;
    // A null setter falls back to plainSetter, so the delivery lambda always has a setter to call.
    const PXImageSetter set = setter ? setter : PXImageSetter(&plainSetter);
    view->setExclusiveTouch(true);
    // The view is cleared only on a cache miss. A cached picture arrives on the next turn of the
    // loop, and clearing it first would flash an empty view.
    if (!PXWebImageEngine::existCachedImageWithUrl(url))
        set(view, UIImage());
    requestImageViewImage(view, url, page, withAnimation, UIControlStateNormal,
            [set](UIImageView *v, const UIImage &image) { set(v, image); });
}

void setImageWithUrl(UIImageView *view, const QString &url, const UIImage &placeholderImage, QObject *page,
                     bool withAnimation)
{
    if (!view)
        return;
    view->setExclusiveTouch(true);
    if (!PXWebImageEngine::existCachedImageWithUrl(url))
        view->setImage(placeholderImage);
    // The placeholder stays unless a non-null picture arrives.
    requestImageViewImage(view, url, page, withAnimation, UIControlStateNormal, [](UIImageView *v, const UIImage &image) {
        if (!image.isNull())
            v->setImage(image);
    });
}

void setHighlightedImageWithUrl(UIImageView *view, const QString &url, QObject *page, bool withAnimation)
{
    if (!view)
        return;
    if (!PXWebImageEngine::existCachedImageWithUrl(url))
        view->setHighlightedImage(UIImage());
    // The highlighted state maps to its own engine slot, so this request does not supersede the
    // normal image request on the same view.
    requestImageViewImage(view, url, page, withAnimation, UIControlStateHighlighted,
            [](UIImageView *v, const UIImage &image) { v->setHighlightedImage(image); });
}

void setCutOutImageWithUrl(UIImageView *view, const QString &url, QObject *page, bool withAnimation)
{
    if (!view)
        return;
    view->setExclusiveTouch(true);
    if (!PXWebImageEngine::existCachedImageWithUrl(url))
        view->setImage(UIImage());
    requestImageViewImage(view, url, page, withAnimation, UIControlStateNormal, [](UIImageView *v, const UIImage &image) {
        // The rectangle is in the pixels of the full delivered picture, which is why this request
        // skips resampling to the view's size.
        v->setImage(getImageFromImage(image, QRectF(71, 0, 358, 500)));
    }, false);
}
