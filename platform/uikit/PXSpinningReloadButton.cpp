/*
 * A button whose arrow image turns while spinning. A 33 ms timer calls turn, which adds a fixed
 * step to angle_ and rotates the image view. stopSpinning stops the timer and resets both the
 * angle and the transform. setStyle reloads the arrow and recolours it grey for style 0.
 */
#include "platform/uikit/PXSpinningReloadButton.h"

#include "platform/uikit/UIImageView.h"

namespace {

// One turn a second, in steps of a 30th of a second.
constexpr int kSpinStepMs = 33;
// 360 * 33 / 1000 = 11.88 degrees per step, so about 30 steps make one full turn.
constexpr double kSpinStepDegrees = 360.0 * kSpinStepMs / 1000.0;

}  // namespace

PXSpinningReloadButton::PXSpinningReloadButton(const QRectF &frame, int style) : UIButton(frame)
{
    timer_.setInterval(kSpinStepMs);
    connect(&timer_, &QTimer::timeout, this, [this] { turn(); });
    setStyle(style);
}

void PXSpinningReloadButton::setStyle(int style)
{
    style_ = style;
    UIImage arrow = UIImage::imageNamed(QStringLiteral("reload_captcha"));
    // Only the colour is replaced; each pixel keeps its alpha, so the arrow keeps its shape and
    // soft edges.
    if (style_ == 0 && !arrow.isNull()) {
        // The grey face: the red arrow drawn in grey.
        QImage grey = arrow.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < grey.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(grey.scanLine(y));
            for (int x = 0; x < grey.width(); ++x)
                line[x] = qRgba(150, 150, 150, qAlpha(line[x]));
        }
        // Keeps the source's device pixel ratio, so the grey copy draws at the same size as the
        // original arrow.
        grey.setDevicePixelRatio(arrow.scale());
        arrow = UIImage(grey);
    }
    setImage(arrow);
}

void PXSpinningReloadButton::startSpinning()
{
    if (!timer_.isActive())
        timer_.start();
}

void PXSpinningReloadButton::stopSpinning()
{
    timer_.stop();
    angle_ = 0;
    if (UIImageView *image = imageView())
        image->setTransform(QTransform());
}

void PXSpinningReloadButton::turn()
{
    angle_ += kSpinStepDegrees;
    // Keeps the angle within [0, 360), so spinAngle never grows without bound.
    if (angle_ >= 360)
        angle_ -= 360;
    if (UIImageView *image = imageView())
        image->setTransform(QTransform().rotate(angle_));
}
