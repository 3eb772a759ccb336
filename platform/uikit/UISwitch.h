#pragma once

#include "platform/uikit/UIControl.h"

// An on/off switch (51 x 31 points). A tap flips it and sends ValueChanged.
class UISwitch : public UIControl
{
    Q_OBJECT
public:
    static constexpr double kWidth = 51.0;
    static constexpr double kHeight = 31.0;
    explicit UISwitch(const QRectF &frame = QRectF());
    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);
    QColor onTintColor() const { return onTint_; }
    void setOnTintColor(const QColor &c) { onTint_ = c; update(); }
    QColor thumbTintColor() const { return thumbTint_; }
    void setThumbTintColor(const QColor &c) { thumbTint_ = c; update(); }
    QSizeF sizeThatFits(const QSizeF &) const override { return QSizeF(kWidth, kHeight); }
    void setFrame(const QRectF &frame) override;
    void endTrackingWithTouch(UITouch *touch, UIEvent *event) override;
    // Knob position between 0 (off) and 1 (on), as drawn now.
    double knobPosition() const { return knob_; }

protected:
    void paintContent(QPainter *p) override;

private:
    bool on_ = false;
    double knob_ = 0;
    QColor onTint_ = QColor(76, 217, 100);
    QColor thumbTint_ = Qt::white;
};
