#include "platform/uikit/CALayer.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A soft shadow's picture with every alpha a blur leaves (0 to 255), in a few greys and a
// colour, premultiplied.
QImage shadowPutDownPicture()
{
    QImage img(64, 24, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int alpha = (x * 4 + y * 11) % 256;
            const QColor c = y % 3 == 2 ? QColor(40, 0, 90, alpha) : QColor(0, 0, 0, alpha);
            img.setPixelColor(x, y, c);
        }
    return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Stripes and ramps for the shadow to fall on.
QImage shadowPutDownBackdrop(QImage::Format format)
{
    QImage img(120, 60, format);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixelColor(x, y, QColor((x * 13) % 256, (y * 29 + x) % 256, ((x + 2 * y) % 7) * 36));
    return img;
}

struct ShadowPutDownCase {
    const char *name;
    QImage::Format format;   // the window's backing store
    double scale;            // device pixels per point of the view painting the shadow
    QPointF corner;          // where the shadow's corner falls on the device
    double opacity;          // the view's opacity
};

class CoreShadowPutDownTest : public ::testing::TestWithParam<ShadowPutDownCase>
{
};

} // namespace

// A shadow put down straight onto the device shows the very pixels that drawing its picture as
// a one-to-one texture at the same whole pixel shows, with the painter a view paints with
// (smooth sampling on, the window's scale), over any backdrop, in both backing-store formats.
TEST_P(CoreShadowPutDownTest, ShowsWhatTheTextureDrawingShows)
{
    const ShadowPutDownCase c = GetParam();
    const QImage shadow = shadowPutDownPicture();
    const auto paint = [&](bool putDown) {
        QImage out = shadowPutDownBackdrop(c.format);
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(c.scale, c.scale);
        p.setOpacity(c.opacity);
        if (putDown) {
            CALayer::putDownShadow(&p, shadow, c.corner);
        } else {
            p.save();
            p.resetTransform();
            p.drawImage(QRectF(QPointF(qRound(c.corner.x()), qRound(c.corner.y())), QSizeF(shadow.size())), shadow,
                        QRectF(shadow.rect()));
            p.restore();
        }
        // The painter comes back as the view left it.
        EXPECT_TRUE(p.testRenderHint(QPainter::SmoothPixmapTransform));
        EXPECT_EQ(p.worldTransform(), QTransform::fromScale(c.scale, c.scale));
        return out;
    };
    EXPECT_TRUE(paint(true) == paint(false));
}

INSTANTIATE_TEST_SUITE_P(
    Devices, CoreShadowPutDownTest,
    ::testing::Values(ShadowPutDownCase{"OnePixelPerPoint", QImage::Format_RGB32, 1, QPointF(20, 30), 1},
                      ShadowPutDownCase{"Premultiplied", QImage::Format_ARGB32_Premultiplied, 1, QPointF(20, 30), 1},
                      ShadowPutDownCase{"ScaledBetweenPixels", QImage::Format_RGB32, 1.25, QPointF(17.4, 9.6), 1},
                      ShadowPutDownCase{"Translucent", QImage::Format_RGB32, 1, QPointF(3, 4), 0.6},
                      ShadowPutDownCase{"TranslucentPremultiplied", QImage::Format_ARGB32_Premultiplied, 0.91,
                                        QPointF(70.5, 44.49), 0.35},
                      ShadowPutDownCase{"HangingOverTheEdge", QImage::Format_RGB32, 1, QPointF(-10, 50), 1}),
    [](const auto &info) { return std::string(info.param.name); });
