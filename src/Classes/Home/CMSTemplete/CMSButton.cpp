#include "Classes/Home/CMSTemplete/CMSButton.h"

#include "PXDevLib/PXFuncLib/PXFunction/UIImage+Resize.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageEngine.h"
#include "platform/uikit/UIActivityIndicatorView.h"

namespace {
constexpr double kCMSButtonSpinnerSide = 20;
}

CMSButton::CMSButton(const QRectF &frame) : UIButton(frame)
{
    setExclusiveTouch(true);
    setBackgroundColor(Qt::transparent);
    addTarget(this, [this](UIControl *, UIEvent *) { touchUpAction(); }, UIControlEventTouchUpInside);
    spinner_ = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::White);
    spinner_->setFrame(QRectF((frame.width() - kCMSButtonSpinnerSide) / 2, (frame.height() - kCMSButtonSpinnerSide) / 2,
                              kCMSButtonSpinnerSide, kCMSButtonSpinnerSide));
    spinner_->setHidden(true);
    addSubview(spinner_);
}

void CMSButton::startLoading(const QString &url)
{
    const QString &cleaned = keepCleanedUrl(url);
    if (cleaned.isEmpty()) {
        photo_ = photoSel_ = photoHigh_ = UIImage();
        updateLayer();
        return;
    }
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
    spinner_->setHidden(false);
    spinner_->startAnimating();
}

void CMSButton::stopWait()
{
    if (!bShowSpinner())
        return;
    spinner_->stopAnimating();
    spinner_->setHidden(true);
}

void CMSButton::setCMSButtonFrame(const QRectF &frame)
{
    setFrame(frame);
    spinner_->setCenter(QPointF(frame.width() / 2, frame.height() / 2));
}

UIImage CMSButton::imageWithImage(const UIImage &image, const QSizeF &scaledToSize)
{
    return scaleImage(image, scaledToSize);
}
