#include "platform/uikit/PXBoxBlur.h"

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The blur by its definition, one division per channel and pixel: each pass averages every row,
// then every column, over the 2r + 1 pixels around each pixel, those outside the image as 0.
void boxBlurTestReference(QImage &image, int r)
{
    const int w = image.width();
    const int h = image.height();
    auto blurLine = [&](auto pixelAt) {
        const int count = pixelAt.count;
        std::vector<quint32> in(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            in[size_t(i)] = *pixelAt(i);
        for (int i = 0; i < count; ++i) {
            quint32 px = 0;
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int k = i - r; k <= i + r; ++k)
                    if (k >= 0 && k < count)
                        sum += int((in[size_t(k)] >> (c * 8)) & 0xff);
                px |= quint32(sum / (2 * r + 1)) << (c * 8);
            }
            *pixelAt(i) = px;
        }
    };
    struct Line {
        quint32 *start;
        qsizetype step;
        int count;
        quint32 *operator()(int i) const { return start + i * step; }
    };
    auto *bits = reinterpret_cast<quint32 *>(image.bits());
    const qsizetype stride = image.bytesPerLine() / 4;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            blurLine(Line{bits + y * stride, 1, w});
        for (int x = 0; x < w; ++x)
            blurLine(Line{bits + x, stride, h});
    }
}

QImage boxBlurTestNoise(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    QRandomGenerator random(w * 1000 + h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, random.generate());
    return img;
}

// A shadow's shape: a rounded rectangle of a translucent colour, antialiased, inside a margin.
QImage boxBlurTestShape(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(7.5, 7.5, w - 15, h - 15), 6, 6);
    p.fillPath(path, QColor(30, 60, 90, 128));
    return img;
}

} // namespace

// The blur gives every pixel the value its definition gives, on lines longer and shorter than
// the window, rows longer than columns and the other way round, noise and shadow shapes.
TEST(BoxBlurTest, EveryPixelIsTheMeanOfItsWindowOverThreePasses)
{
    struct Case {
        QImage image;
        int radius;
    };
    const Case cases[] = {
        {boxBlurTestShape(964, 58), 2},
        {boxBlurTestShape(58, 300), 3},
        {boxBlurTestShape(40, 40), 10},
        {boxBlurTestNoise(1, 1), 1},
        {boxBlurTestNoise(3, 50), 4},
        {boxBlurTestNoise(70, 9), 1},
        {boxBlurTestNoise(17, 23), 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 radius %3").arg(c.image.width()).arg(c.image.height()).arg(c.radius).toStdString());
        QImage blurred = c.image.copy();
        QImage expected = c.image.copy();
        pxBoxBlurThreePasses(blurred, c.radius);
        boxBlurTestReference(expected, c.radius);
        EXPECT_EQ(blurred, expected);
    }
}
