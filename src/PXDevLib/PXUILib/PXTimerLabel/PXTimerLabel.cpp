/*
 * Keeps a label showing the time left until advanceDate_, counted against serverTimestamp_, which
 * each tick of a repeating timer moves forward by timerDuration_ seconds. The constructor makes
 * the inner label and the timer, with this object as the timer's delegate. drawRect refreshes the
 * text and starts the timer with the current interval. Each tick then advances the stamp and
 * either redraws at once or lets the timer rest while the label is out of sight.
 */
#include "PXDevLib/PXUILib/PXTimerLabel/PXTimerLabel.h"

#include "platform/foundation/PXClock.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewVisibility.h"

PXTimerLabel::PXTimerLabel(const QRectF &frame)
    : UIView(frame)
{
    setBackgroundColor(clearColor());
    auto *label = new UILabel(QRectF(0, 0, frame.width(), frame.height()));
    label->setBackgroundColor(clearColor());
    addSubview(label);
    textLabel_ = label;
    timer_ = std::make_unique<PXTimer>();
    timer_->setBRepeat(true);
    // The destructor clears this delegate before stopping the timer, so the timer holds no pointer
    // to this object while it is destroyed.
    timer_->setDelegate(this);
}

PXTimerLabel::~PXTimerLabel()
{
    timer_->setDelegate(nullptr);
    timer_->stopTimer();
}

void PXTimerLabel::setTextLabel(UILabel *label)
{
    textLabel_ = label;
}

void PXTimerLabel::drawRect(const QRectF &rect)
{
    UIView::drawRect(rect);
    refreshText();
    // The interval is read again on every draw, so a new timerDuration_ takes effect only from the
    // next drawRect.
    timer_->setTimeInterval(timerDuration_);
    timer_->startTimer();
}

void PXTimerLabel::pxTimerDidFired(PXTimer *timer)
{
    Q_UNUSED(timer);
    // With the default of 60, each tick adds one minute to the stamp.
    serverTimestamp_ += timerDuration_;
    // Out of sight the timer rests; the time it rested is taken from the clock when the label
    // can be seen again, so the count keeps with the server's time.
    const auto seenAgain = [this, restedFrom = PXClock::nowMSecs()] {
        serverTimestamp_ += double(PXClock::nowMSecs() - restedFrom) / 1000.0;
        refreshText();
    };
    // When the timer does not rest, the text is redrawn now; when it does, seenAgain redraws
    // later.
    if (!timer_->stopWhileOutOfSight(textLabel_, seenAgain))
        refreshText();
}

void PXTimerLabel::refreshText()
{
    // A stamp of zero or below counts as unset, and the device clock in seconds stands in for it.
    if (serverTimestamp_ <= 0)
        serverTimestamp_ = double(PXClock::nowMSecs()) / 1000.0;
    long days = 0, hours = 0, minutes = 0, seconds = 0;
    if (advanceDate_.isValid()) {
        // For example, r = 90061.5 gives s = 90061, which is 1 day, 1 hour, 1 minute and 1 second.
        // An invalid date or an end date already passed (r of zero or less) leaves all four at 0.
        const double r = double(advanceDate_.toMSecsSinceEpoch()) / 1000.0 - serverTimestamp_;
        if (r > 0) {
            const qint32 s = qint32(r);
            days = s / 86400;
            hours = (s / 3600) % 24;
            minutes = (s / 60) % 60;
            seconds = s % 60;
        }
    }
    const QString text = headText_
                         + QStringLiteral("%1天%2小时%3分%4秒").arg(days).arg(hours).arg(minutes).arg(seconds)
                         + tailText_;
    // textLabel_ is a QPointer, so it is null once the label is deleted or is replaced by
    // setTextLabel(nullptr).
    if (textLabel_)
        textLabel_->setText(text);
}
