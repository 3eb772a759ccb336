/*
 * A two-knob range slider control: the constructor builds four image views, layout places them
 * from the current values, and the touch steps move the knobs and snap them at the end.
 * beginTrackingAt marks the touched knobs as highlighted, continueTrackingAt moves only
 * highlighted knobs, and endTracking clears the marks, so the three must run in that order.
 * stepValueInternal_ is the step actually applied by snapped(): it is zero during a free drag and
 * becomes stepValue_ when the drag ends. Only animated value changes report to the delegate, after
 * their animation completes.
 */
#include "Classes/Filter/TwinKnobSlider.h"

#include "platform/uikit/UIResponder.h"

#include <cmath>

namespace {
const QString kSliderTrackImage = QStringLiteral("bgpriceline.png");
const QString kSliderRangeImage = QStringLiteral("bgprice_orangeline.png");
const QString kSliderKnobImage = QStringLiteral("price_section.png");
} // namespace

TwinKnobSlider::TwinKnobSlider(const QRectF &frame) : UIControl(frame)
{
    trackBackground_ = new UIImageView(QRectF());
    // Left and right caps of 5 keep the track ends from stretching; with no top or bottom cap,
    // layoutSubviews draws the track at the image's own height.
    trackBackground_->setImage(UIImage::imageNamed(kSliderTrackImage).resizableImage(UIEdgeInsetsMake(0, 5, 0, 5)));
    track_ = new UIImageView(QRectF());
    track_->setImage(UIImage::imageNamed(kSliderRangeImage).resizableImage(UIEdgeInsetsMake(0, 7, 0, 7)));
    const UIImage knob = UIImage::imageNamed(kSliderKnobImage);
    lowerHandle_ = new UIImageView(QRectF());
    lowerHandle_->setImage(knob);
    lowerHandle_->setHighlightedImage(knob);
    upperHandle_ = new UIImageView(QRectF());
    upperHandle_->setImage(knob);
    upperHandle_->setHighlightedImage(knob);
    // None of the parts takes touches, so every touch reaches the control's own tracking methods.
    for (UIImageView *v : {trackBackground_.data(), track_.data(), lowerHandle_.data(), upperHandle_.data()})
        v->setUserInteractionEnabled(false);
}

// Rounds to the nearest multiple of the step in force: with step 1, 2.6 gives 3 and 2.5 gives 3,
// because std::round rounds halves away from zero. With no step in force, the value passes through
// unchanged.
float TwinKnobSlider::snapped(float value) const
{
    if (stepValueInternal_ > 0)
        return stepValueInternal_ * std::round(value / stepValueInternal_);
    return value;
}

void TwinKnobSlider::setLowerValue(float value)
{
    // Snapping comes before the clamp, so a clamped value can sit off the step: with upper 3,
    // minimum range 1 and step 1, the value 2.6 snaps to 3 and is then held at 2.
    lowerValue_ = std::min(std::max(snapped(value), minimumValue_), upperValue_ - minimumRange_);
    setNeedsLayout();
}

void TwinKnobSlider::setUpperValue(float value)
{
    upperValue_ = std::max(std::min(snapped(value), maximumValue_), lowerValue_ + minimumRange_);
    setNeedsLayout();
}

void TwinKnobSlider::setLowerValue(float value, bool animated)
{
    setLowerValueUpperValue(value, NAN, animated);
}

void TwinKnobSlider::setUpperValue(float value, bool animated)
{
    setLowerValueUpperValue(NAN, value, animated);
}

void TwinKnobSlider::setLowerValueUpperValue(float lower, float upper, bool animated)
{
    // The lower side is applied first, so the upper value is clamped against the new lower value.
    const auto apply = [this, lower, upper] {
        if (!std::isnan(lower))
            setLowerValue(lower);
        if (!std::isnan(upper))
            setUpperValue(upper);
    };
    if (!animated) {
        // Unanimated changes never reach the delegate.
        if (std::isnan(lower) && std::isnan(upper))
            return;
        apply();
        return;
    }
    // The animation and its completion can run after the slider is gone; the guarded pointer makes
    // both do nothing in that case.
    QPointer<TwinKnobSlider> self(this);
    UIView::animate(kSnapSeconds, [self, apply] {
        if (!self)
            return;
        apply();
        // Laying out inside the animation block makes the knobs and the range track glide to their
        // new frames.
        self->layoutIfNeeded();
    }, [self](bool) {
        if (self && self->adelegate_)
            self->adelegate_->setLowValueUperValue(self->lowerValue_, self->upperValue_);
    });
}

QSizeF TwinKnobSlider::knobSize() const
{
    return lowerHandle_->image().size();
}

// Gives the knob's left edge, spreading the value over the width minus one knob: with width 300,
// knob 20 and range 0 to 10, the value 5 gives 280 × 5 / 10 = 140. A zero span returns 0 so
// nothing is divided by zero.
double TwinKnobSlider::xForValue(float v) const
{
    const double span = maximumValue_ - minimumValue_;
    if (span == 0)
        return 0;
    return (frame().width() - knobSize().width()) * (v - minimumValue_) / span;
}

// The inverse of xForValue with x taken as the knob's centre: x 150 with knob 20 gives (150 − 10)
// / 280 × 10 = 5, which is the centre of the knob placed at 140.
float TwinKnobSlider::valueForX(double x) const
{
    const double usable = frame().width() - knobSize().width();
    if (usable <= 0)
        return minimumValue_;
    return float(minimumValue_ + (x - knobSize().width() / 2) / usable * (maximumValue_ - minimumValue_));
}

QPointF TwinKnobSlider::lowerCenter() const
{
    return lowerHandle_->center();
}

QPointF TwinKnobSlider::upperCenter() const
{
    return upperHandle_->center();
}

// The subviews are added at the first layout, not in the constructor. The order stacks the
// background, then the range track, then the knobs on top, and the flag keeps them from being
// added again.
void TwinKnobSlider::addSubviewsOnce()
{
    if (haveAddedSubviews_)
        return;
    haveAddedSubviews_ = true;
    addSubview(trackBackground_);
    addSubview(track_);
    addSubview(lowerHandle_);
    addSubview(upperHandle_);
}

void TwinKnobSlider::layoutSubviews()
{
    const double h = frame().height();
    const double w = frame().width();
    const UIImage trackImage = trackBackground_->image();
    const bool capped = trackImage.capInsets().top() > 0 || trackImage.capInsets().bottom() > 0;
    const double trackHeight = capped ? h : trackImage.size().height();
    // The background is inset 2 on each side and centred vertically.
    trackBackground_->setFrame(QRectF(2, (h - trackHeight) / 2, w - 4, trackHeight));

    const QSizeF knob = knobSize();
    lowerHandle_->setFrame(QRectF(xForValue(lowerValue_), (h - knob.height()) / 2, knob.width(), knob.height()));
    upperHandle_->setFrame(QRectF(xForValue(upperValue_), (h - knob.height()) / 2, knob.width(), knob.height()));

    const double rangeHeight = track_->image().size().height();
    // These centres come from the frames just set, so the knobs must be placed before the range
    // track that spans them.
    const double left = lowerHandle_->center().x();
    const double right = upperHandle_->center().x();
    track_->setFrame(QRectF(left, (h - rangeHeight) / 2, std::max(0.0, right - left), rangeHeight));
    addSubviewsOnce();
}

bool TwinKnobSlider::beginTrackingAt(const QPointF &point)
{
    const QMarginsF slop(kHitSlop, kHitSlop, kHitSlop, kHitSlop);
    // Each knob's hit area is grown by kHitSlop on every side. When the knobs overlap, both can be
    // highlighted, and continueTrackingAt then picks one by the drag direction.
    if (lowerHandle_->frame().marginsAdded(slop).contains(point)) {
        lowerHandle_->setHighlighted(true);
        // The offset between the finger and the knob centre keeps the knob from jumping under the
        // finger.
        lowerTouchOffset_ = point.x() - lowerHandle_->center().x();
    }
    if (upperHandle_->frame().marginsAdded(slop).contains(point)) {
        upperHandle_->setHighlighted(true);
        upperTouchOffset_ = point.x() - upperHandle_->center().x();
    }
    // This returns true even for a touch that misses both knobs; later moves then return early.
    stepValueInternal_ = stepValueContinuously_ ? stepValue_ : 0;
    return true;
}

void TwinKnobSlider::continueTrackingAt(const QPointF &point)
{
    const bool lowerOn = lowerHandle_->isHighlighted();
    const bool upperOn = upperHandle_->isHighlighted();
    if (!lowerOn && !upperOn)
        return;
    if (lowerOn) {
        // When both knobs are held, the lower knob keeps the drag only if the value moves left
        // (below lowerValue_); otherwise it gives the drag to the upper knob.
        const float v = std::min(std::max(valueForX(point.x() - lowerTouchOffset_), minimumValue_), upperValue_ - minimumRange_);
        if (!upperOn || v < lowerValue_) {
            upperHandle_->setHighlighted(false);
            bringSubviewToFront(lowerHandle_);
            // This animates, and so reports to the delegate, only when the knobs step during the
            // drag.
            setLowerValue(v, stepValueContinuously_);
        } else {
            lowerHandle_->setHighlighted(false);
        }
    }
    // The highlight is read again because the lower branch may just have cleared it.
    if (upperHandle_->isHighlighted()) {
        const float v = std::max(std::min(valueForX(point.x() - upperTouchOffset_), maximumValue_), lowerValue_ + minimumRange_);
        if (!lowerHandle_->isHighlighted() || v > upperValue_) {
            lowerHandle_->setHighlighted(false);
            bringSubviewToFront(upperHandle_);
            setUpperValue(v, stepValueContinuously_);
        } else {
            upperHandle_->setHighlighted(false);
        }
    }
    if (continuous_)
        sendActionsForControlEvents(UIControlEventValueChanged);
    setNeedsLayout();
}

void TwinKnobSlider::endTracking()
{
    lowerHandle_->setHighlighted(false);
    upperHandle_->setHighlighted(false);
    isend_ = true;
    // With a step, each knob snaps in its own animated call, so the delegate hears the pair once
    // per knob. Without a step, it hears nothing from the drag's end.
    if (stepValue_ > 0) {
        stepValueInternal_ = stepValue_;
        setLowerValue(lowerValue_, true);
        setUpperValue(upperValue_, true);
    }
    sendActionsForControlEvents(UIControlEventValueChanged);
}

bool TwinKnobSlider::beginTrackingWithTouch(UITouch *touch, UIEvent *)
{
    return beginTrackingAt(touch->locationInView(this));
}

bool TwinKnobSlider::continueTrackingWithTouch(UITouch *touch, UIEvent *)
{
    continueTrackingAt(touch->locationInView(this));
    return true;
}

void TwinKnobSlider::endTrackingWithTouch(UITouch *, UIEvent *)
{
    endTracking();
}
