/*
 * A template button whose normal-state background is downloaded through the image engine, while
 * the selected and highlighted pictures are set directly and applied by updateLayer. A
 * touch-up-inside reports the link to the target. The waiting spinner is created lazily by
 * CMSWaitSpinner and only used when bShowSpinner is on.
 */
#include "Classes/Home/CMSTemplete/CMSButton.h"

#include "PXDevLib/PXFuncLib/PXFunction/UIImage+Resize.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageEngine.h"
#include "platform/uikit/UIActivityIndicatorView.h"

namespace {
constexpr double kCMSButtonSpinnerSide = 20;
}

CMSButton::CMSButton(const QRectF &frame)
    : UIButton(frame), spinner_(UIActivityIndicatorViewStyle::White, kCMSButtonSpinnerSide, frame.size())
{
    setExclusiveTouch(true);
    setBackgroundColor(Qt::transparent);
    addTarget(this, [this](UIControl *, UIEvent *) { touchUpAction(); }, UIControlEventTouchUpInside);
}

void CMSButton::startLoading(const QString &url)
{
    const QString &cleaned = keepCleanedUrl(url);
    if (cleaned.isEmpty()) {
        // With no usable address, all three pictures are cleared so a previous load's images do
        // not stay on the button.
        photo_ = photoSel_ = photoHigh_ = UIImage();
        updateLayer();
        return;
    }
    // The download can finish after the button is gone; the guarded pointer makes the callback do
    // nothing then.
    QPointer<CMSButton> weak(this);
    PXWebImageEngine::downloadImageFromUrlRelyOnDevice(cleaned, this, UIControlStateNormal, this, [weak](const UIImage &image) {
        if (!weak)
            return;
        weak->photo_ = image;
        weak->updateLayer();
    }, relyOnDevice());
}

void CMSButton::updateLayer()
{
    if (bRoundRect()) {
        layer()->setCornerRadius(kCornerRadius);
        layer()->setMasksToBounds(true);
    }
    setBackgroundImage(photo_, UIControlStateNormal);
    setBackgroundImage(photoSel_, UIControlStateSelected);
    // Disabled shares the selected picture, and highlighted falls back to it when no highlight
    // picture is set.
    setBackgroundImage(photoSel_, UIControlStateDisabled);
    setBackgroundImage(!photoHigh_.isNull() ? photoHigh_ : photoSel_, UIControlStateHighlighted);
}

void CMSButton::touchUpAction()
{
    reportTap(target(), linkURL());
}

void CMSButton::startWait()
{
    if (!bShowSpinner())
        return;
    spinner()->setHidden(false);
    spinner()->startAnimating();
}

void CMSButton::stopWait()
{
    if (!bShowSpinner())
        return;
    // made() does not create the spinner, so stopping a button that never waited builds nothing.
    if (UIActivityIndicatorView *made = spinner_.made()) {
        made->stopAnimating();
        made->setHidden(true);
    }
}

void CMSButton::setCMSButtonFrame(const QRectF &frame)
{
    setFrame(frame);
    // The spinner is centred in the button's own bounds; for example, a 100×40 frame puts it at
    // (50, 20).
    spinner_.setCenter(QPointF(frame.width() / 2, frame.height() / 2));
}

UIImage CMSButton::imageWithImage(const UIImage &image, const QSizeF &scaledToSize)
{
    return scaleImage(image, scaledToSize);
}
