#pragma once

#include <QPen>
#include <QRectF>

class QPainter;

// The square border of a layer (borderWidth and borderColor without corner radius), drawn as
// QPainter::drawRect draws it, at a fraction of the cost where that is safe. Qt strokes a thin
// outline pixel by pixel (about a hundred instructions a pixel: a picture's border costs more
// than the picture put down under it); the outline of one size, pen and sub-pixel position is
// the same set of pixels wherever it lies, so it is stroked once into a scratch image, its
// pixels are kept as a few rectangles, and later borders fill those rectangles. With an opaque
// colour, no antialiasing, no clip and full opacity a filled rectangle writes exactly what the
// stroke wrote; any other border (and any position not a whole number of 1/64 pixels, where
// arithmetic could round differently) is stroked as before.
//
// UIView::paint calls it on the main thread; the rectangles found are kept for the program's
// life (a few shapes: one per border size and sub-pixel phase).
namespace UIViewBorder {

// Draws the outline of `rect` with `pen` and no brush, the same pixels as
// painter->drawRect(rect) would draw.
void drawSquare(QPainter *painter, const QRectF &rect, const QPen &pen);

// Off, every border is stroked (comparisons of the two ways in tests).
void setShortcutEnabled(bool enabled);

} // namespace UIViewBorder
