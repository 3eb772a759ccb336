/*
 * Draws edge and separator lines as solid coloured sublayers; both public functions share one
 * helper.
 */
#include "Classes/Cart/NewCart/View/UIView+BoundLine.h"

#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIView.h"

namespace {
CALayer *boundLineAdd(CALayer *parent, const QRectF &frame, const QColor &color)
{
    auto line = CALayer::layer();
    line->setFrame(frame);
    line->setBackgroundColor(color);
    parent->addSublayer(line);
    return line.get();
}
} // namespace

void addBoundLineWith(UIView *view, unsigned edges, const QColor &color, float width)
{
    if (!view)
        return;
    const double w = view->frame().width();
    const double h = view->frame().height();
    // Example: a 100 by 40 view with width 1 and edges 3 gets a bottom line (0, 39, 100, 1), a
    // left line (0, 0, 1, 40) and a right line (99, 0, 1, 40).
    if (edges & (PXBoundLineLeft | PXBoundLineRight))
        boundLineAdd(view->layer(), QRectF(0, h - width, w, width), color);
    if (edges & PXBoundLineLeft)
        boundLineAdd(view->layer(), QRectF(0, 0, width, h), color);
    if (edges & PXBoundLineRight)
        boundLineAdd(view->layer(), QRectF(w - width, 0, width, h), color);
}

CALayer *separatorLineWithFrame(const QRectF &frame, CALayer *layer)
{
    return layer ? boundLineAdd(layer, frame, cartLineGrey()) : nullptr;
}
