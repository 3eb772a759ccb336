#pragma once

#include <QColor>
#include <QRectF>

class CALayer;
class UIView;

// Thin edge lines of the cart's blocks, drawn as solid layers on the view's own layer and
// sized from the view's frame at the time of the call (they do not follow later resizing).
// Bit 0: left and bottom lines; bit 1: right and bottom lines (one bottom line for both).
enum PXBoundLineEdge : unsigned { PXBoundLineLeft = 1u << 0, PXBoundLineRight = 1u << 1 };

void addBoundLineWith(UIView *view, unsigned edges, const QColor &color, float width);

// CALayer(SperatorLine): a grey-230 line layer of the frame, added to `layer`; the layer tree
// owns it.
CALayer *separatorLineWithFrame(const QRectF &frame, CALayer *layer);

// The grey of the cart's edge and separator lines.
inline QColor cartLineGrey()
{
    return QColor(230, 230, 230);
}
