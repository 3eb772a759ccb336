#include "Classes/Home/CMSTemplete/CMSStrikeLabel.h"

#include "platform/uikit/UIFont.h"

#include <QPainter>

CMSStrikeLabel::CMSStrikeLabel(const QRectF &frame) : UILabel(frame) {}

QRectF CMSStrikeLabel::strikeRect(const QSizeF &size, double textWidth, NSTextAlignment alignment)
{
    double x = 0;
    if (alignment == NSTextAlignment::Right)
        x = size.width() - textWidth;
    else if (alignment == NSTextAlignment::Center)
        x = (size.width() - textWidth) / 2;
    return QRectF(x, size.height() / 2, textWidth, 1);
}

void CMSStrikeLabel::drawTextInRect(const QRectF &rect)
{
    UILabel::drawTextInRect(rect);
    QPainter *p = UIView::currentContext();
    if (!strikeThroughEnabled_ || !p)
        return;
    // The line takes the text's colour: what the text drawing leaves as the fill colour.
    const double tw = PXTextMeasure::widthOfText(text(), font());
    p->fillRect(strikeRect(rect.size(), tw, textAlignment()), textColor());
}

void CMSStrikeLabel::setStrikeThroughEnabled(bool enabled)
{
    strikeThroughEnabled_ = enabled;
    const QString old = text();
    setText(QString());
    setText(old);
}
