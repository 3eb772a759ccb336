/*
 * PXLabelLines works out, in label coordinates, where the text starts for a given alignment and
 * the rectangles for a strike-through or for side lines. PXStrikeLabel and PXSpecialLabel let
 * UILabel draw the text first, then fill those rectangles in the painter's pen colour, shifted by
 * the text rect's origin. Each keeps the last rectangles it drew.
 */
#include "PXDevLib/PXUILib/PXStrikeLabel/PXStrikeLabel.h"

#include "PXEngine/Common/PXMoney.h"

#include <QPainter>

double PXLabelLines::textX(double w, double t, NSTextAlignment alignment)
{
    // Example: w = 100 and t = 40 give 60 for right, 30 for centre and 0 for left.
    if (alignment == NSTextAlignment::Right)
        return w - t;
    if (alignment == NSTextAlignment::Center)
        return (w - t) * 0.5;
    return 0;
}

QRectF PXLabelLines::strikeRect(double w, double h, double t, NSTextAlignment alignment)
{
    // The strike is a one-point bar at half height, spanning the text's width.
    return QRectF(textX(w, t, alignment), h * 0.5, t, 1);
}

QList<QRectF> PXLabelLines::specialLines(double w, double h, double t, double s, NSTextAlignment alignment)
{
    const double y = h * 0.5;
    if (alignment == NSTextAlignment::Right)
        return {QRectF(0, y, w - 5 - t, s)};
    if (alignment == NSTextAlignment::Center) {
        const double g = (w - t) * 0.5;
        const double x2 = g + 5 + t;
        return {QRectF(0, y, g - 5, s), QRectF(x2, y, w - x2, s)};
    }
    return {QRectF(t + 5, y, w - 5 - t, s)};
}

namespace {
// Re-setting the text makes the label draw again with the new flag.
void redrawStrikeLine(UILabel *label)
{
    const QString t = label->text();
    label->setText(QString());
    label->setText(t);
}
}

void PXStrikeLabel::setStrikeThroughEnabled(bool e)
{
    strikeThroughEnabled_ = e;
    redrawStrikeLine(this);
}

void PXStrikeLabel::drawTextInRect(const QRectF &rect)
{
    UILabel::drawTextInRect(rect);
    // Reset before any early return, so lastStrike_ is empty whenever no strike is drawn.
    lastStrike_ = QRectF();
    // A crossed-out price: the unavailable wording shown in place of one is not crossed out.
    if (!strikeThroughEnabled_ || !pxShownIsPrice(text()))
        return;
    const double t = PXTextMeasure::widthOfText(text(), font());
    lastStrike_ = PXLabelLines::strikeRect(rect.width(), rect.height(), t, textAlignment());
    if (QPainter *p = UIView::currentContext())
        p->fillRect(lastStrike_.translated(rect.topLeft()), strikeColor(*p));
}

QColor PXStrikeLabel::strikeColor(const QPainter &painter) const
{
    return painter.pen().color();
}

void PXSpecialLabel::drawTextInRect(const QRectF &rect)
{
    UILabel::drawTextInRect(rect);
    const double t = PXTextMeasure::widthOfText(text(), font());
    // Unlike the strike label, these lines are drawn for any text, price or not.
    lastLines_ = PXLabelLines::specialLines(rect.width(), rect.height(), t, lineSize_, textAlignment());
    if (QPainter *p = UIView::currentContext())
        for (const QRectF &r : lastLines_)
            p->fillRect(r.translated(rect.topLeft()), p->pen().color());
}
