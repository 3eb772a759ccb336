/*
 * A tappable value chip. Touch down paints it red. Touch up marks it selected and sends
 * kPXAttrThumbClickEvent, unless it was already selected, in which case it stays red and sends
 * nothing. setIsSelecting(false) from the list restores the white, black-bordered look.
 */
#include "Classes/Cart/NewCart/View/PXCartProductAttrListThumbView.h"

#include "Classes/Cart/NewCart/View/PXCartViewStyle.h"
#include "platform/uikit/CALayer.h"

PXCartProductAttrListThumbView::PXCartProductAttrListThumbView(const QRectF &frame, const QString &attr)
    : UIControl(frame), attrKey_(attr)
{
    setBackgroundColor(Qt::white);
    layer()->setBorderColor(Qt::black);
    layer()->setBorderWidth(0.5);
    layer()->setCornerRadius(4);
    // The label covers the whole chip and ignores touches, so they reach the control.
    title_ = cartLabel(QRectF(QPointF(0, 0), frame.size()), 12, cartGrey(50), Qt::transparent);
    title_->setTextAlignment(NSTextAlignment::Center);
    title_->setUserInteractionEnabled(false);
    title_->setText(attr);
    addSubview(title_);
}

double PXCartProductAttrListThumbView::thumbWidthWithText(const QString &text)
{
    // Text 12 points wide gives max(32, 40) = 40; text 60 points wide gives 80.
    return std::max(PXTextMeasure::widthOfText(text, UIFont::systemFontOfSize(16)) + 20, 40.0);
}

void PXCartProductAttrListThumbView::setIsSelecting(bool selecting)
{
    isSelecting_ = selecting;
    setBackgroundColor(selecting ? cartRed() : QColor(Qt::white));
    layer()->setBorderColor(selecting ? QColor(Qt::transparent) : QColor(Qt::black));
}

void PXCartProductAttrListThumbView::touchesBegan(const UITouchSet &touches, UIEvent *event)
{
    UIControl::touchesBegan(touches, event);
    layer()->setBorderColor(Qt::transparent);
    setBackgroundColor(cartRed());
}

void PXCartProductAttrListThumbView::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    UIControl::touchesEnded(touches, event);
    if (isSelecting_)
        return;
    setIsSelecting(true);
    sendActionsForControlEvents(kPXAttrThumbClickEvent);
}
