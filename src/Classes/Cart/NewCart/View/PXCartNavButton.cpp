/*
 * A button whose title takes the left 60% of its bounds, with the arrow image beside it.
 * layoutSubviews places both through the two rect methods, and the empty setHighlighted keeps it
 * from drawing a pressed state.
 */
#include "Classes/Cart/NewCart/View/PXCartNavButton.h"

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

PXCartNavButton::PXCartNavButton(const QRectF &frame) : UIButton(frame)
{
    titleLabel()->setTextAlignment(NSTextAlignment::Center);
    titleLabel()->setFont(UIFont::systemFontOfSize(14));
    setTitleColor(QColor(120, 120, 120));
    setImage(UIImage::imageNamed(QStringLiteral("arrow_right.png")));
    imageView()->setContentMode(UIViewContentMode::ScaleAspectFit);
    setAdjustsImageWhenHighlighted(false);
}

void PXCartNavButton::setHighlighted(bool)
{
}

QRectF PXCartNavButton::titleRectForContentRect(const QRectF &contentRect) const
{
    return QRectF(0, 0, contentRect.width() * 0.6, contentRect.height());
}

QRectF PXCartNavButton::imageRectForContentRect(const QRectF &contentRect) const
{
    const double w = contentRect.width();
    const double h = contentRect.height();
    // For a 100 × 40 content rect the arrow gets (55, 14, 40, 12): it starts 5 points before the
    // title's end and keeps the middle 30% of the height.
    return QRectF(w * 0.6 - 5, h * 0.35, w * 0.4, h * 0.3);
}

void PXCartNavButton::layoutSubviews()
{
    UIButton::layoutSubviews();
    const QRectF content = bounds();
    titleLabel()->setFrame(titleRectForContentRect(content));
    imageView()->setFrame(imageRectForContentRect(content));
}
