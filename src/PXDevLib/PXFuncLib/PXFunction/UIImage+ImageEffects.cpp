#include "UIImage+ImageEffects.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// One horizontal box pass over premultiplied ARGB rows, written transposed so that the second
// call blurs the columns.
void boxPassTransposed(const QImage &src, QImage &dst, int r)
{
    const int w = src.width(), h = src.height();
    dst = QImage(h, w, QImage::Format_ARGB32_Premultiplied);
    const int span = 2 * r + 1;
    std::vector<int> acc(4);
    for (int y = 0; y < h; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        auto px = [&](int x) { return row[std::clamp(x, 0, w - 1)]; };
        int a = 0, rr = 0, g = 0, b = 0;
        for (int x = -r; x <= r; ++x) {
            const QRgb p = px(x);
            a += qAlpha(p); rr += qRed(p); g += qGreen(p); b += qBlue(p);
        }
        for (int x = 0; x < w; ++x) {
            reinterpret_cast<QRgb *>(dst.scanLine(x))[y] = qRgba(rr / span, g / span, b / span, a / span);
            const QRgb out = px(x - r), in = px(x + r + 1);
            a += qAlpha(in) - qAlpha(out);
            rr += qRed(in) - qRed(out);
            g += qGreen(in) - qGreen(out);
            b += qBlue(in) - qBlue(out);
        }
    }
}
} // namespace

QImage applyBlurWithRadius(const QImage &image, double blurRadius, const QColor &tintColor,
                           double saturationDeltaFactor, const QImage &maskImage)
{
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return QImage();
    QImage input = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage effect = input;
    const double scale = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    const double radiusPx = blurRadius * scale;
    if (radiusPx > 0.1) {
        // Three box passes of this size approximate a Gaussian of the given radius.
        const int r = std::max(1, int(std::floor(radiusPx * 3.0 * std::sqrt(2 * M_PI) / 4 + 0.5) / 2));
        for (int pass = 0; pass < 3; ++pass) {
            QImage t;
            boxPassTransposed(effect, t, r);
            boxPassTransposed(t, effect, r);
        }
    }
    if (std::abs(saturationDeltaFactor - 1.0) > 1e-4) {
        const double s = saturationDeltaFactor;
        for (int y = 0; y < effect.height(); ++y) {
            QRgb *row = reinterpret_cast<QRgb *>(effect.scanLine(y));
            for (int x = 0; x < effect.width(); ++x) {
                const QRgb p = row[x];
                const double lum = 0.2126 * qRed(p) + 0.7152 * qGreen(p) + 0.0722 * qBlue(p);
                auto adj = [&](int c) { return std::clamp(int(std::lround(lum + (c - lum) * s)), 0, qAlpha(p)); };
                row[x] = qRgba(adj(qRed(p)), adj(qGreen(p)), adj(qBlue(p)), qAlpha(p));
            }
        }
    }
    QImage out(input.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.drawImage(0, 0, input);
    if (!maskImage.isNull()) {
        QImage masked = effect;
        QPainter mp(&masked);
        mp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        mp.drawImage(masked.rect(), maskImage);
        mp.end();
        p.drawImage(0, 0, masked);
    } else {
        p.drawImage(0, 0, effect);
    }
    if (tintColor.isValid() && tintColor.alpha() > 0)
        p.fillRect(out.rect(), tintColor);
    p.end();
    out.setDevicePixelRatio(scale);
    return out;
}
