#include "PXDevLib/PXUILib/PXWebImage/UIButton+PXWebImageEngine.h"

#include "PXDevLib/PXFuncLib/PXFunction/UIImage+Resize.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageEngine.h"
#include "PXDevLib/PXUILib/PXWebImage/UIView+PXWebImageSpinner.h"

#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"

namespace {
void requestButtonImage(UIButton *button, const QString &url, unsigned state, QObject *page, bool withAnimation,
             std::function<void(UIButton *, const UIImage &)> onDelivery)
{
    QPointer<UIActivityIndicatorView> spinner;
    if (withAnimation)
        spinner = pxAddImageLoadingSpinner(button);
    QPointer<UIButton> weak(button);
    PXWebImageEngine::downloadImageFromUrl(url, button, state, page, [weak, spinner, onDelivery](const UIImage &image) {
        if (!weak)
            return;
        onDelivery(weak.data(), image);
        pxRemoveImageLoadingSpinner(spinner);
    });
}
} // namespace

namespace {
// One light grey picture, shared by every button waiting for its background.
const UIImage &loadingBackground()
{
    static const UIImage grey = imageWithColor(QColor::fromRgbF(220 / 255.f, 220 / 255.f, 220 / 255.f), QSizeF(1, 1));
    return grey;
}

// Whether a button's current picture should give way to the placeholder while `url` loads: a
// button showing nothing (or the placeholder) has nothing to keep, so the disk is looked at
// only when a reused button would otherwise blank a picture about to come from the cache.
bool showsPlaceholder(const UIImage &current, const QString &url)
{
    return current.isNull() || current == loadingBackground() || !PXWebImageEngine::existCachedImageWithUrl(url);
}
} // namespace

void setImageWithUrl(UIButton *button, const QString &url, unsigned state, QObject *page, bool withAnimation)
{
    if (!button)
        return;
    button->setExclusiveTouch(true);
    if (showsPlaceholder(button->imageForState(state), url))
        button->setImage(UIImage(), state);
    requestButtonImage(button, url, state, page, withAnimation,
            [state](UIButton *b, const UIImage &image) { b->setImage(image, state); });
}

void setImageWithUrlString(UIButton *button, const QString &url, unsigned state, QObject *page, bool withAnimation)
{
    if (!button)
        return;
    button->setExclusiveTouch(true);
    requestButtonImage(button, url, state, page, withAnimation,
            [state](UIButton *b, const UIImage &image) { b->setImage(image, state); });
}

void setBackgroundImageWithUrl(UIButton *button, const QString &url, unsigned state, QObject *page,
                               bool withAnimation)
{
    if (!button)
        return;
    button->setExclusiveTouch(true);
    if (showsPlaceholder(button->backgroundImageForState(state), url))
        button->setBackgroundImage(loadingBackground(), state);
    requestButtonImage(button, url, state, page, withAnimation,
            [state](UIButton *b, const UIImage &image) { b->setBackgroundImage(image, state); });
}
