#pragma once

#include "Classes/Filter/TwinKnobSlider.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

#include <QList>
#include <QPointer>
#include <QStringList>

// Hears the chosen price bounds: two texts ("0" an open end), or two null texts for the whole
// range.
class priceValueChangeDelegate
{
public:
    virtual ~priceValueChangeDelegate() = default;
    virtual void valueChangeValue(const QString &low, const QString &high) = 0;
};

// The price row of the filter panel: "价格区间", a two-knob slider whose stops are the lower
// bounds of the answer's price intervals, the end labels "0" and "∞" and a tick with its price
// over each inner stop. Turns the settled knob positions into price texts for the panel's body.
// Main thread.
class PriceView : public UIView, public rangeSliderDelegate
{
    Q_OBJECT
public:
    static const QRectF &sliderFrame();

    explicit PriceView(const QRectF &frame);

    void setDelegate(priceValueChangeDelegate *delegate) { delegate_ = delegate; }
    // The stop values (each interval's lower bound); rebuilds the stops when the list changes.
    void setValueArray(const QStringList &values);
    const QStringList &valueArray() const { return valueArray_; }
    void setPriceValue(int stops);
    const QStringList &priArray() const { return priArray_; }
    const QList<QPointer<UIView>> &labelArray() const { return labelArray_; }
    TwinKnobSlider *testSlider() const { return testSlider_; }

    // The texts the knob values a and b stand for, from the inner stop texts and the step;
    // two null texts for the whole range.
    static QPair<QString, QString> boundsFor(float a, float b, const QStringList &innerTexts, float step);

    void setLowValueUperValue(float lowerValue, float upperValue) override;

private:
    priceValueChangeDelegate *delegate_ = nullptr;
    QPointer<TwinKnobSlider> testSlider_;
    QStringList valueArray_;
    QStringList priArray_;
    QList<QPointer<UIView>> labelArray_;
};
