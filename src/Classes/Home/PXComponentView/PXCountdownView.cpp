/*
 * Shows a live countdown as a row of four number labels, each followed by its unit label, all made
 * here as subviews. A repeating one-second PXTimer, with this view as its delegate, calls
 * pxTimerDidFired, which goes through configView. configView splits the time between PXClock and
 * the end time with remaining and writes the numbers. layoutRow then measures every label and
 * resizes the view to the row. Until setEndTime gives a non-null end time, configView does
 * nothing.
 */
#include "Classes/Home/PXComponentView/PXCountdownView.h"

#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "platform/foundation/PXClock.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewVisibility.h"

namespace {
// Extra room a number gets beyond its text, and the space between neighbouring labels.
constexpr double kNumberPadding = 15;
constexpr double kSpacing = 5;
} // namespace

PXCountdownView::PXCountdownView(const QRectF &frame)
    : UIView(frame)
{
    dayLbl_ = makeNumberLabel();
    hourLbl_ = makeNumberLabel();
    minuteLbl_ = makeNumberLabel();
    secondLbl_ = makeNumberLabel();
    dayTextLbl_ = makeUnitLabel(QStringLiteral("天"));
    hourTextLbl_ = makeUnitLabel(QStringLiteral("时"));
    minuteTextLbl_ = makeUnitLabel(QStringLiteral("分"));
    secondTextLbl_ = makeUnitLabel(QStringLiteral("秒"));

    // Started here, before any end time exists: its fires change nothing until setEndTime.
    timer_ = std::make_unique<PXTimer>();
    timer_->setBRepeat(true);
    timer_->setTimeInterval(1);
    timer_->setDelegate(this);
    timer_->startTimer();
}

PXCountdownView::~PXCountdownView()
{
    // The delegate is cleared before the timer stops, so no further fire reaches this view while
    // it is being destroyed.
    timer_->setDelegate(nullptr);
    timer_->stopTimer();
}

UILabel *PXCountdownView::makeNumberLabel()
{
    auto *label = new UILabel;
    label->setFont(UIFont::systemFontOfSize(19));
    label->setTextColor(Qt::white);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setBackgroundColor(clearColor());
    addSubview(label);
    return label;
}

UILabel *PXCountdownView::makeUnitLabel(const QString &unit)
{
    auto *label = new UILabel;
    label->setText(unit);
    label->setFont(UIFont::systemFontOfSize(16));
    label->setTextColor(QColor(50, 50, 50));
    label->setBackgroundColor(clearColor());
    addSubview(label);
    return label;
}

void PXCountdownView::setEndTime(const QString &endTime)
{
    endTime_ = endTime;
    configView();
}

void PXCountdownView::pxTimerDidFired(PXTimer *timer)
{
    Q_UNUSED(timer);
    // The time left is read from the clock: a countdown out of sight stops ticking, and shows
    // the right time the moment it can be seen again.
    if (!timer_->stopWhileOutOfSight(this, [this] { configView(); }))
        configView();
}

PXCountdownView::Parts PXCountdownView::remaining(const QString &endTime, qint64 nowSecs)
{
    // Example: 100000 seconds left gives 1 day, 27 % 24 = 3 hours, 1666 % 60 = 46 minutes and 40
    // seconds. An end already past clamps to zero instead of going negative.
    qint64 left = pxIntegerValue(endTime) - nowSecs;
    if (left < 0)
        left = 0;
    Parts p;
    p.days = left / 86400;
    p.hours = (left / 3600) % 24;
    p.minutes = (left / 60) % 60;
    p.seconds = left % 60;
    return p;
}

void PXCountdownView::configView()
{
    // A null end time leaves the number labels empty, as they were made.
    if (endTime_.isNull())
        return;
    const Parts p = remaining(endTime_, PXClock::nowSecs());
    dayLbl_->setText(QString::number(p.days));
    hourLbl_->setText(QString::number(p.hours));
    minuteLbl_->setText(QString::number(p.minutes));
    secondLbl_->setText(QString::number(p.seconds));
    layoutRow();
}

void PXCountdownView::layoutRow()
{
    const QList<QPair<UILabel *, double>> row = {
        {dayLbl_, kNumberPadding},    {dayTextLbl_, 0},    {hourLbl_, kNumberPadding},   {hourTextLbl_, 0},
        {minuteLbl_, kNumberPadding}, {minuteTextLbl_, 0}, {secondLbl_, kNumberPadding}, {secondTextLbl_, 0},
    };
    double x = 0;
    for (const auto &[label, padding] : row) {
        // Widths follow the current text, so a number going from 10 to 9 narrows its label and
        // shifts every label after it. Unit labels get no padding.
        const double width = PXFunction::getWidthForString(label->text(), label->font(), float(height_)) + padding;
        label->setFrame(QRectF(x, 0, width, height_));
        x += width + kSpacing;
    }
    const QRectF f = frame();
    // The view keeps its origin and takes the last unit label's right edge as its width, so the
    // trailing 5-point gap is not counted.
    setFrame(QRectF(f.x(), f.y(), secondTextLbl_->frame().right(), height_));
}
