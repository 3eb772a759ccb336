#pragma once

#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"

#include <QPointer>

// Hears where the knobs settled after a drag (one report per knob that snapped).
class rangeSliderDelegate
{
public:
    virtual ~rangeSliderDelegate() = default;
    virtual void setLowValueUperValue(float lowerValue, float upperValue) = 0;
};

// A slider with two knobs (lower and upper value) on one track; the part of the track between
// the knobs is coloured. With a step, the knobs move freely while dragged and snap to the
// nearest stop when the drag ends, each snap a 0.25 s animation after which the delegate hears
// the pair as it then stands. Used by the price filter; main thread only.
class TwinKnobSlider : public UIControl
{
    Q_OBJECT
public:
    static constexpr double kHitSlop = 5;
    static constexpr double kSnapSeconds = 0.25;

    explicit TwinKnobSlider(const QRectF &frame = QRectF());

    float minimumValue() const { return minimumValue_; }
    void setMinimumValue(float v) { minimumValue_ = v; setNeedsLayout(); }
    float maximumValue() const { return maximumValue_; }
    void setMaximumValue(float v) { maximumValue_ = v; setNeedsLayout(); }
    float lowerValue() const { return lowerValue_; }
    float upperValue() const { return upperValue_; }
    float minimumRange() const { return minimumRange_; }
    void setMinimumRange(float v) { minimumRange_ = v; }
    float stepValue() const { return stepValue_; }
    void setStepValue(float v) { stepValue_ = v; }
    bool stepValueContinuously() const { return stepValueContinuously_; }
    void setStepValueContinuously(bool v) { stepValueContinuously_ = v; }
    bool continuous() const { return continuous_; }
    void setContinuous(bool v) { continuous_ = v; }
    bool isend() const { return isend_; }
    rangeSliderDelegate *adelegate() const { return adelegate_; }
    void setAdelegate(rangeSliderDelegate *d) { adelegate_ = d; }

    // Values snap to the step in force and are held inside their knob's range.
    void setLowerValue(float value);
    void setUpperValue(float value);
    void setLowerValue(float value, bool animated);
    void setUpperValue(float value, bool animated);
    // A NaN leaves that side as it is. Animated, the delegate hears the pair afterwards.
    void setLowerValueUpperValue(float lower, float upper, bool animated);

    QPointF lowerCenter() const;
    QPointF upperCenter() const;
    // The value of a knob centred at x, before holding it in range.
    float valueForX(double x) const;
    // The knob's x for value v.
    double xForValue(float v) const;

    UIImageView *lowerHandle() const { return lowerHandle_; }
    UIImageView *upperHandle() const { return upperHandle_; }
    UIImageView *track() const { return track_; }
    UIImageView *trackBackground() const { return trackBackground_; }

    void layoutSubviews() override;
    bool beginTrackingWithTouch(UITouch *touch, UIEvent *event) override;
    bool continueTrackingWithTouch(UITouch *touch, UIEvent *event) override;
    void endTrackingWithTouch(UITouch *touch, UIEvent *event) override;

    // The touch steps at a point in the slider's coordinates (the overrides call these).
    bool beginTrackingAt(const QPointF &point);
    void continueTrackingAt(const QPointF &point);
    void endTracking();

private:
    float snapped(float value) const;
    QSizeF knobSize() const;
    void addSubviewsOnce();

    float minimumValue_ = 0;
    float maximumValue_ = 1;
    float lowerValue_ = 0;
    float upperValue_ = 1;
    float minimumRange_ = 0;
    float stepValue_ = 0;
    bool stepValueContinuously_ = false;
    bool continuous_ = true;
    bool isend_ = false;
    rangeSliderDelegate *adelegate_ = nullptr;

    float stepValueInternal_ = 0;
    double lowerTouchOffset_ = 0;
    double upperTouchOffset_ = 0;
    bool haveAddedSubviews_ = false;
    QPointer<UIImageView> lowerHandle_;
    QPointer<UIImageView> upperHandle_;
    QPointer<UIImageView> track_;
    QPointer<UIImageView> trackBackground_;
};
