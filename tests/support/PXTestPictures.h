#pragma once

// Pictures the decoding tests write and read back: a pattern whose every pixel differs from its
// neighbours, so a decoder that shifts, drops or blends lines shows it.

#include <QColor>
#include <QImage>

inline QImage pxTestPatternPicture(int w, int h, QImage::Format format)
{
    QImage img(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixelColor(x, y, QColor((x * 13) % 256, (y * 7 + x) % 256, (x * y) % 256));
    return img;
}
