#include "PXDevLib/PXUILib/PXWebImage/UIButton+PXWebImageEngine.h"

#include "PXDevLib/PXFuncLib/PXFunction/UIImage+Resize.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageEngine.h"
#include "PXDevLib/PXUILib/PXWebImage/UIView+PXWebImageSpinner.h"

#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"

namespace {
void request(UIButton *button, const QString &url, unsigned state, QObject *page, bool withAnimation,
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

void setImageWithUrl(UIButton *button, const QString &url, unsigned state, QObject *page, bool withAnimation)
{
    if (!button)
        return;
    button->setExclusiveTouch(true);
    if (!PXWebImageEngine::existCachedImageWithUrl(url))
        button->setImage(UIImage(), state);
    request(button, url, state, page, withAnimation,
            [state](UIButton *b, const UIImage &image) { b->setImage(image, state); });
}

void setImageWithUrlString(UIButton *button, const QString &url, unsigned state, QObject *page, bool withAnimation)
{
    if (!button)
        return;
    button->setExclusiveTouch(true);
    request(button, url, state, page, withAnimation,
            [state](UIButton *b, const UIImage &image) { b->setImage(image, state); });
}

void setBackgroundImageWithUrl(UIButton *button, const QString &url, unsigned state, QObject *page,
                               bool withAnimation)
{
    if (!button)
        return;
    button->setExclusiveTouch(true);
    if (!PXWebImageEngine::existCachedImageWithUrl(url))
        button->setBackgroundImage(imageWithColor(QColor::fromRgbF(220 / 255.f, 220 / 255.f, 220 / 255.f), QSizeF(1, 1)),
                                   state);
    request(button, url, state, page, withAnimation,
            [state](UIButton *b, const UIImage &image) { b->setBackgroundImage(image, state); });
}
