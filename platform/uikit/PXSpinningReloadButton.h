#pragma once

#include "platform/uikit/UIButton.h"

#include <QTimer>

// The reload button of the captcha rows: a button with a circular arrow that turns while
// something loads. Tap it through target-action like any button; startSpinning() turns the
// arrow until stopSpinning(); isSpinning() tells which. Style 0 draws the arrow grey, style 1 in
// the theme red. With showsTouchWhenHighlighted (the button's own flag) it glows when touched.
class PXSpinningReloadButton : public UIButton
{
    Q_OBJECT
public:
    explicit PXSpinningReloadButton(const QRectF &frame = QRectF(), int style = 0);

    int style() const { return style_; }
    void setStyle(int style);

    void startSpinning();
    void stopSpinning();
    bool isSpinning() const { return timer_.isActive(); }
    // The arrow's current turn in degrees (0 at rest).
    double spinAngle() const { return angle_; }

private:
    void turn();

    int style_ = 0;
    double angle_ = 0;
    QTimer timer_;
};
