/*
 * Draws and drives an on/off switch of a fixed 51 x 31 points. The constructor and setFrame both
 * keep only the given origin. A touch that ends on or near the switch flips the state and sends
 * ValueChanged. Painting places the knob by knob_, which setOn sets straight to 0 or 1, so the
 * animated flag changes nothing.
 */
#include "platform/uikit/UISwitch.h"

#include <QPainter>

UISwitch::UISwitch(const QRectF &frame) : UIControl(QRectF(frame.topLeft(), QSizeF(kWidth, kHeight))) {}

void UISwitch::setFrame(const QRectF &frame)
{
    // The switch keeps its own size.
    UIControl::setFrame(QRectF(frame.topLeft(), QSizeF(kWidth, kHeight)));
}

void UISwitch::setOn(bool on, bool animated)
{
    Q_UNUSED(animated);
    on_ = on;
    knob_ = on ? 1.0 : 0.0;
    update();
}

void UISwitch::endTrackingWithTouch(UITouch *touch, UIEvent *event)
{
    // A touch that ends more than kTouchSlop outside the bounds is not a tap: nothing flips and no
    // action is sent.
    if (!bounds().adjusted(-kTouchSlop, -kTouchSlop, kTouchSlop, kTouchSlop).contains(touch->locationInView(this)))
        return;
    setOn(!on_, true);
    sendActionsForControlEvents(UIControlEventValueChanged, event);
}

void UISwitch::paintContent(QPainter *p)
{
    const QRectF b = presentation().bounds;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const double r = b.height() / 2;
    QColor track = on_ ? onTint_ : QColor(229, 229, 229);
    if (!isEnabled())
        track.setAlphaF(0.5f);
    p->setPen(Qt::NoPen);
    p->setBrush(track);
    p->drawRoundedRect(b, r, r);
    if (!on_) {
        p->setBrush(Qt::white);
        p->drawRoundedRect(b.adjusted(1.5, 1.5, -1.5, -1.5), r - 1.5, r - 1.5);
    }
    const double d = b.height() - 2;
    // The knob slides from 1 point inside the left edge (knob_ 0) to 1 point inside the right edge
    // (knob_ 1). At 51 x 31 the diameter d is 29, so x runs from left+1 to left+21.
    const double x = b.left() + 1 + (b.width() - d - 2) * knob_;
    p->setBrush(QColor(0, 0, 0, 40));
    p->drawEllipse(QRectF(x, b.top() + 2, d, d));
    p->setBrush(thumbTint_);
    p->drawEllipse(QRectF(x, b.top() + 1, d, d));
    p->restore();
}
