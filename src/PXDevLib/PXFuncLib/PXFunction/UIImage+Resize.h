#pragma once

// UIImage(Resize) and UIImage(ColorImage): cropping and redrawing pictures, solid-colour images.
// Safe to call off the main thread (they work on QImage).

#include "platform/uikit/UIImage.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>

// The part of the image in `frame` (pixels of its bitmap; what lies outside is dropped) as an
// upright image of scale 1; a null image when the rectangle misses the bitmap or the image is
// null.
UIImage getImageFromImage(const UIImage &image, const QRectF &frame);
QImage getImageFromImage(const QImage &image, const QRectF &frame);
// The image stretched into a new transparent bitmap of `size` at scale 1.
UIImage scaleImage(const UIImage &image, const QSizeF &size);
QImage scaleImage(const QImage &image, const QSizeF &size);
UIImage scaleToSize(const UIImage &image, const QSizeF &size);
// The image redrawn at 0.6 of its size (whole points).
UIImage cmsCompressedImage(const UIImage &image);

// UIImage(ColorImage): a bitmap of `size` at scale 1 filled with the colour.
UIImage imageWithColor(const QColor &color, const QSizeF &size);
