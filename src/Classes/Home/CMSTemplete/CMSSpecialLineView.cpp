/*
 * Draws one template line: when the line type is 1, drawRect strokes a dashed line in strokeColor_
 * over the painted background. setLineType stores the type and asks for a redraw.
 */
#include "Classes/Home/CMSTemplete/CMSSpecialLineView.h"

#include <QPainter>
#include <QPen>

CMSSpecialLineView::CMSSpecialLineView(const QRectF &frame) : UIView(frame) {}

void CMSSpecialLineView::setLineType(int type)
{
    lineType_ = type;
    setNeedsDisplay();
}

void CMSSpecialLineView::drawRect(const QRectF &rect)
{
    UIView::drawRect(rect);
    QPainter *p = UIView::currentContext();
    if (lineType_ != 1 || !p)
        return;
    QPen pen(strokeColor_, kDashWidth);
    // Dashes of 3 points with gaps of 3, starting one point into the pattern (pen units).
    pen.setDashPattern({3 / kDashWidth, 3 / kDashWidth});
    pen.setDashOffset(1 / kDashWidth);
    pen.setCapStyle(Qt::FlatCap);
    p->setPen(pen);
    // The line runs from the top-left of the rectangle being drawn to the point (width, height) of
    // it.
    p->drawLine(rect.topLeft(), QPointF(rect.width(), rect.height()));
}
