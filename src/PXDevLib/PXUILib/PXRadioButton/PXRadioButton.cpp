/*
 * Draws a ring and an inner dot as two shape layers over the view's bounds. setState hides the dot
 * at 0. A touch ending calls btnClick, which runs the action only while its target still exists.
 */
#include "PXDevLib/PXUILib/PXRadioButton/PXRadioButton.h"

#include <QtMath>

PXRadioButton::PXRadioButton(const QRectF &frame)
    : UIView(frame)
{
    setBackgroundColor(clearColor());
    setUserInteractionEnabled(true);
    const double w = frame.width();
    const QRectF b(0, 0, frame.width(), frame.height());
    const QPointF c = b.center();

    trackLayer_ = CAShapeLayer::layer();
    trackLayer_->setFrame(b);
    trackLayer_->setFillColor(QColor());
    trackLayer_->setStrokeColor(Qt::white);
    trackLayer_->setLineWidth(2);
    // Both radii follow the width only and are centred in the bounds. For width 20, the ring
    // radius is 9.5 and the dot radius about 6.67.
    const double r1 = (w - 0.05 * w) * 0.5;
    trackPath_.addEllipse(c, r1, r1);
    trackLayer_->setPath(trackPath_);
    layer()->addSublayer(trackLayer_);

    progressLayer_ = CAShapeLayer::layer();
    progressLayer_->setFrame(b);
    progressLayer_->setFillColor(Qt::white);
    const double r2 = (w - w / 3) * 0.5;
    progressPath_.addEllipse(c, r2, r2);
    progressLayer_->setPath(progressPath_);
    layer()->addSublayer(progressLayer_);

    setState(0);
}

PXRadioButton::PXRadioButton(const QRectF &frame, int style)
    : PXRadioButton(frame)
{
    Q_UNUSED(style);  // every style is the red one
    trackLayer_->setStrokeColor(Qt::red);
    progressLayer_->setFillColor(Qt::red);
}

void PXRadioButton::addTarget(QObject *target, Action action)
{
    delegate_ = target;
    method_ = std::move(action);
}

void PXRadioButton::setState(int state)
{
    state_ = state;
    progressLayer_->setHidden(state == 0);
}

void PXRadioButton::btnClick()
{
    // delegate_ is a QPointer, so a destroyed target silences the action.
    if (delegate_ && method_)
        method_(this);
}

void PXRadioButton::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    Q_UNUSED(touches);
    Q_UNUSED(event);
    btnClick();
}
