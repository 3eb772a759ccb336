/*
 * Keeps a 25-point check button centred in the view. The constructor builds it with its normal and
 * selected pictures, and every setFrame centres it again.
 */
#include "Classes/Cart/NewCart/View/PXCartSelectButton.h"

#include "platform/uikit/UIButton.h"

PXCartSelectButton::PXCartSelectButton(const QRectF &frame) : UIView(frame)
{
    btn_ = new UIButton(QRectF(0, 0, kButtonSide, kButtonSide));
    btn_->setImage(UIImage::imageNamed(QStringLiteral("select_normal")));
    btn_->setImage(UIImage::imageNamed(QStringLiteral("select_select")), UIControlStateSelected);
    addSubview(btn_);
    centreButton();
}

void PXCartSelectButton::setFrame(const QRectF &frame)
{
    UIView::setFrame(frame);
    centreButton();
}

void PXCartSelectButton::centreButton()
{
    if (!btn_)
        return;
    const QRectF b = bounds();
    // For bounds of 40 x 60 the button sits at (7.5, 17.5).
    btn_->setFrame(QRectF(b.center().x() - kButtonSide / 2, b.center().y() - kButtonSide / 2, kButtonSide, kButtonSide));
}
