#pragma once

// Pictures the decoding tests write and read back: a pattern whose every pixel differs from its
// neighbours, so a decoder that shifts, drops or blends lines shows it.

#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QString>

inline QImage pxTestPatternPicture(int w, int h, QImage::Format format)
{
    QImage img(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixelColor(x, y, QColor((x * 13) % 256, (y * 7 + x) % 256, (x * y) % 256));
    return img;
}

// Writes `img` as a JPEG through Qt's writer; false when it could not be written.
inline bool pxTestWriteJpeg(const QString &path, const QImage &img, int quality, bool progressive)
{
    QImageWriter writer(path, "JPEG");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    return writer.write(img);
}
