/*
 * Draws the price row of the filter panel: a title, a two-knob slider, fixed "0" and "∞" end
 * labels, and one tick with a price label per inner stop. setValueArray sets the stops, and
 * setPriceValue rebuilds the ticks and sets the slider's step to match. When the knobs move,
 * setLowValueUperValue maps their positions back to stop texts through boundsFor and reports them
 * to the delegate. priArray_ holds the inner stop texts in slider order and must match the ticks
 * drawn.
 */
#include "Classes/Filter/PriceView.h"

#include "platform/uikit/UIFont.h"

#include <cmath>

namespace {
const QColor kPriceTitleGrey(50, 50, 50);
const QColor kPriceLabelGrey(150, 150, 150);
const QColor kPriceTickGrey(200, 200, 200);
constexpr double kPriceLabelFont = 12;
// The price labels stand 30 points above the track; the end label "∞" has a shorter frame.
constexpr double kPriceLabelRise = 30;
constexpr double kPriceLabelWidth = 40;
constexpr double kPriceLabelHeight = 10;
constexpr double kPriceInfinityHeight = 6;

// The label's top sits kPriceLabelRise points above the slider's top edge, so it reads as a
// caption over the track.
QRectF priceLabelFrame(double x, double sliderY, double height = kPriceLabelHeight)
{
    return QRectF(x, sliderY - kPriceLabelRise, kPriceLabelWidth, height);
}

UILabel *priceSmallLabel(const QRectF &frame, const QString &text, NSTextAlignment alignment)
{
    auto *label = new UILabel(frame);
    label->setText(text);
    label->setFont(UIFont::systemFontOfSize(kPriceLabelFont));
    label->setTextColor(kPriceLabelGrey);
    label->setTextAlignment(alignment);
    label->setBackgroundColor(Qt::transparent);
    return label;
}
} // namespace

const QRectF &PriceView::sliderFrame()
{
    // One fixed frame, used both to place the slider and to compute tick positions, so the ticks
    // stay aligned with it.
    static const QRectF frame(105, 35, 350, 13);
    return frame;
}

PriceView::PriceView(const QRectF &frame) : UIView(frame)
{
    auto *title = new UILabel(QRectF(15, 20, 90, 20));
    title->setText(QStringLiteral("价格区间"));
    title->setFont(UIFont::boldSystemFontOfSize(14));
    title->setTextColor(kPriceTitleGrey);
    title->setBackgroundColor(Qt::transparent);
    addSubview(title);

    const QRectF s = sliderFrame();
    testSlider_ = new TwinKnobSlider(s);
    testSlider_->setBackgroundColor(Qt::transparent);
    testSlider_->setAdelegate(this);
    addSubview(testSlider_);
    // Both end labels are shifted 8 points left of the track ends so they center roughly on the
    // knobs' extremes.
    addSubview(priceSmallLabel(priceLabelFrame(s.x() - 8, s.y()), QStringLiteral("0"), NSTextAlignment::Center));
    addSubview(priceSmallLabel(priceLabelFrame(s.x() + s.width() - 8, s.y(), kPriceInfinityHeight), QStringLiteral("∞"), NSTextAlignment::Left));
}

void PriceView::setValueArray(const QStringList &values)
{
    // Skips the rebuild when the values are unchanged and ticks already exist. An empty list
    // always passes through and simply clears.
    if (values == valueArray_ && !labelArray_.isEmpty())
        return;
    valueArray_ = values;
    setPriceValue(int(values.size()));
}

void PriceView::setPriceValue(int stops)
{
    // QPointer turns null if a label was already destroyed elsewhere, so only live views are
    // detached.
    for (const QPointer<UIView> &v : std::as_const(labelArray_)) {
        if (v)
            v->removeFromSuperview();
    }
    labelArray_.clear();
    priArray_.clear();
    // With no stops, the slider keeps its previous step setting.
    if (stops <= 0)
        return;
    // One step per value. For example, 4 values give a step of 0.25, and the knobs snap to 0,
    // 0.25, 0.5, 0.75 and 1.
    testSlider_->setStepValue(1.0f / float(stops));
    testSlider_->setStepValueContinuously(false);
    const QRectF s = sliderFrame();
    // Ticks exist only for k = 1 … stops-1. valueArray_[0] is never drawn, and priArray_[k-1]
    // holds valueArray_[k]. With the slider at x 105 and width 350, stops 4, k 1 gives x = 105 +
    // 320·1/4 + 15 = 200.
    for (int k = 1; k < stops; ++k) {
        const double x = s.x() + (s.width() - 30) * k / stops + 15;
        auto *tick = new UIView(QRectF(x, s.y() - 20, 1, 25));
        tick->setBackgroundColor(kPriceTickGrey);
        const QString text = valueArray_.value(k);
        UILabel *label = priceSmallLabel(priceLabelFrame(x - 18, s.y()), text, NSTextAlignment::Center);
        priArray_.append(text);
        for (UIView *v : {static_cast<UIView *>(tick), static_cast<UIView *>(label)}) {
            // Inserted below the slider so the knobs stay drawn over ticks and labels.
            insertSubviewBelow(v, testSlider_);
            labelArray_.append(v);
        }
    }
}

QPair<QString, QString> PriceView::boundsFor(float a, float b, const QStringList &innerTexts, float step)
{
    // Both knobs at 0, or the upper knob at 1 with the lower at either end, means no price limit.
    // Both bounds are then null texts.
    if ((a == 0 && b == 0) || (b == 1 && (a == 0 || a == 1)))
        return {QString(), QString()};
    const auto textAt = [&](float v) {
        // Rounds the position to a stop index k and reads innerTexts[k-1], which is
        // valueArray_[k]. For example, step 0.25 and v 0.5 give k 2, so innerTexts[1]. A zero step
        // gives k 0, and value(-1) returns an empty text.
        const int k = step > 0 ? int(std::lround(v / step)) : 0;
        return innerTexts.value(k - 1);
    };
    const QString low = a == 0 ? QStringLiteral("0") : textAt(a);
    // An upper knob at the right end reports "0" as the high bound, the same text the lower knob
    // reports at the left end.
    const QString high = b == 1 ? QStringLiteral("0") : textAt(b);
    return {low, high};
}

void PriceView::setLowValueUperValue(float lowerValue, float upperValue)
{
    const auto bounds = boundsFor(lowerValue, upperValue, priArray_, testSlider_->stepValue());
    // Without a delegate, knob movements are computed but not reported.
    if (delegate_)
        delegate_->valueChangeValue(bounds.first, bounds.second);
}
