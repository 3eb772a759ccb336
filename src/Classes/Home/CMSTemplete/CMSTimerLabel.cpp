/*
 * Shows a countdown to advanceDate_ in one of three styles. Style 0 uses a styled label of numbers
 * and units; styles 1 and 2 use six digit labels for hours, minutes and seconds, either flat or
 * framed in boxes, and any other style builds none. The server time set through
 * refreshSeverTimestamp is kept as an offset from the device clock. Each one-second tick
 * recomputes the time left from that clock, stores a running or expired flag in the user defaults
 * and updates the digits. Out of sight the timer rests while a single-shot timer still records the
 * expiry, and nothing updates until a positive server time is set.
 */
#include "Classes/Home/CMSTemplete/CMSTimerLabel.h"

#include "PXDevLib/PXUILib/PXStyleLabel/PXStyleLabel.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXClock.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewVisibility.h"

#include <QTimer>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTimerTickSeconds = 1;
// The longest single wait for the end while resting (a day); a later end is looked at again.
constexpr qint64 kTimerLongestWaitMs = 24LL * 3600 * 1000;
const QColor kTimerFlatInk(37, 67, 87);
const QColor kTimerNumberRed(255, 30, 0);
const QColor kTimerUnitGrey(150, 150, 150);
const QColor kTimerBoxBorder(220, 220, 220);

double timerDeviceNow()
{
    // Seconds are kept as a double with their milliseconds, so the offset to the server time keeps
    // them too.
    return double(PXClock::nowMSecs()) / 1000.0;
}

UILabel *timerDigit(UIView *parent, const QRectF &frame, const QColor &ground, const QColor &ink, double fontSize,
                    const QString &text = QStringLiteral("0"))
{
    auto *label = new UILabel(frame);
    label->setBackgroundColor(ground);
    label->setTextColor(ink);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setText(text);
    parent->addSubview(label);
    return label;
}

QVariantMap timerRun(const QString &text, const QColor &color, double fontSize)
{
    return {{QStringLiteral("text"), text},
            {QStringLiteral("color"), color},
            {QStringLiteral("font"), UIFont::systemFontOfSize(fontSize)}};
}

} // namespace

CMSTimerLabel::CMSTimerLabel(const QRectF &frame, int style) : UIView(frame), timerStyle_(style)
{
    setBackgroundColor(Qt::transparent);
    setExclusiveTouch(true);
    // The countdown takes no touches.
    setUserInteractionEnabled(false);
    if (style == 0) {
        textLabel_ = new PXStyleLabel(QRectF(0, 0, frame.width(), frame.height()));
        textLabel_->setBackgroundColor(Qt::transparent);
        textLabel_->setTextAlignment(1);
        addSubview(textLabel_);
    } else if (style == 1) {
        buildFlatDigits();
    } else if (style == 2) {
        buildFramedDigits();
    }
    // Created here, but started only by the first drawing or by a new server time.
    timer_ = new PXTimer(this);
    timer_->setTimeInterval(kTimerTickSeconds);
    timer_->setBRepeat(true);
    timer_->setDelegate(this);
}

CMSTimerLabel::~CMSTimerLabel()
{
    // The delegate is cleared first, so no tick reaches the label while it is being destroyed.
    timer_->setDelegate(nullptr);
    timer_->stopTimer();
}

void CMSTimerLabel::buildFlatDigits()
{
    const QColor white(Qt::white);
    hourT_ = timerDigit(this, QRectF(0, 0, 10, 16), kTimerFlatInk, white, 14);
    hourB_ = timerDigit(this, QRectF(11, 0, 10, 16), kTimerFlatInk, white, 14);
    // Separators are not kept; only the six digit labels ever change.
    timerDigit(this, QRectF(21, 0, 6, 16), Qt::transparent, kTimerFlatInk, 14, QStringLiteral(":"));
    minT_ = timerDigit(this, QRectF(28, 0, 10, 16), kTimerFlatInk, white, 14);
    minB_ = timerDigit(this, QRectF(39, 0, 10, 16), kTimerFlatInk, white, 14);
    timerDigit(this, QRectF(49, 0, 6, 16), Qt::transparent, kTimerFlatInk, 14, QStringLiteral(":"));
    secT_ = timerDigit(this, QRectF(56, 0, 10, 16), kTimerFlatInk, white, 14);
    secB_ = timerDigit(this, QRectF(67, 0, 10, 16), kTimerFlatInk, white, 14);
}

void CMSTimerLabel::buildFramedDigits()
{
    const QColor white(Qt::white);
    const QColor red(Qt::red);
    auto box = [this](double x) {
        // Each box is 30 by 28 and frames one pair of digits: the boxes at x 0, 38 and 76 hold the
        // digits at x 5 to 26, 43 to 64 and 81 to 102.
        auto *frame = new UIView(QRectF(x, 0, 30, 28));
        frame->setBackgroundColor(Qt::transparent);
        frame->layer()->setBorderWidth(0.5);
        frame->layer()->setBorderColor(kTimerBoxBorder);
        frame->layer()->setCornerRadius(3);
        addSubview(frame);
    };
    hourT_ = timerDigit(this, QRectF(5, 5, 10, 18), white, red, 16);
    hourB_ = timerDigit(this, QRectF(16, 5, 10, 18), white, red, 16);
    box(0);
    timerDigit(this, QRectF(31, 5, 6, 18), white, red, 16, QStringLiteral(":"));
    minT_ = timerDigit(this, QRectF(43, 5, 10, 18), white, red, 16);
    minB_ = timerDigit(this, QRectF(54, 5, 10, 18), white, red, 16);
    box(38);
    timerDigit(this, QRectF(69, 5, 6, 18), Qt::transparent, red, 16, QStringLiteral(":"));
    secT_ = timerDigit(this, QRectF(81, 5, 10, 18), white, red, 16);
    secB_ = timerDigit(this, QRectF(92, 5, 10, 18), white, red, 16);
    box(76);
}

void CMSTimerLabel::drawRect(const QRectF &rect)
{
    UIView::drawRect(rect);
    refreshData();
    // A later drawing keeps the running rhythm.
    if (!timerRunning_)
        startTimer();
}

void CMSTimerLabel::startTimer()
{
    timer_->startTimer();
    timerRunning_ = true;
}

void CMSTimerLabel::refreshSeverTimestamp(double timestamp)
{
    timer_->stopTimer();
    serverTimestamp_ = timestamp;
    // The offset between the server and device clocks: a server time of 1000.0 read at device time
    // 990.5 gives 9.5, which is added to the device clock at each refresh.
    timeDifference_ = timestamp - timerDeviceNow();
    refreshData();
    startTimer();
}

void CMSTimerLabel::pxTimerDidFired(PXTimer *timer)
{
    Q_UNUSED(timer);
    // When refreshData runs it overwrites this value from the clock, so the step by one matters
    // only for the positive test made while resting.
    serverTimestamp_ += 1;
    // refreshData reads the time from the device clock: out of sight the timer rests and the
    // digits are right again the moment the label can be seen; the expiry is still recorded on
    // time.
    if (!timer_->stopWhileOutOfSight(this, [this] { refreshData(); }))
        refreshData();
    else if (serverTimestamp_ > 0)
        recordTimeoutWhileResting();
}

void CMSTimerLabel::recordTimeoutWhileResting()
{
    // The same current server time refreshData computes, but serverTimestamp_ and the digits are
    // left alone.
    const double now = timeDifference_ + timerDeviceNow();
    const Left left = leftBetween(now, advanceDate_);
    recordTimeout(left.running);
    if (!left.running)
        return;
    // One look at the end time (or, for an end far off, after the longest wait a timer takes);
    // ticking again, the label records it itself.
    const qint64 ms = qint64(std::ceil((double(advanceDate_) - now) * 1000));
    QTimer::singleShot(int(std::min<qint64>(ms, kTimerLongestWaitMs)), this, [this] {
        // The test is whether the underlying timer exists and is active; only when it is not does
        // the resting chain continue.
        if (!(timer_->_timer() && timer_->_timer()->isValid()))
            recordTimeoutWhileResting();
    });
}

CMSTimerLabel::Left CMSTimerLabel::leftBetween(double now, qint64 end)
{
    Left left;
    const double remaining = double(end) - now;
    // At or past the end every part stays 0 and running stays false.
    if (remaining <= 0)
        return left;
    left.running = true;
    // Fractions are dropped: 90061.7 seconds left gives 1 day, 1 hour, 1 minute and 1 second.
    const qint64 n = qint64(std::trunc(remaining));
    left.days = n / 86400;
    left.hours = (n / 3600) % 24;
    left.minutes = (n / 60) % 60;
    left.seconds = n % 60;
    return left;
}

qint64 CMSTimerLabel::foldedHours(const Left &left)
{
    // Days are folded into hours for the digit styles, which have no day field: 1 day 5 hours
    // shows as 29.
    return left.hours + (left.days > 0 ? left.days * 24 : 0);
}

void CMSTimerLabel::recordTimeout(bool running)
{
    // Written only when it changes: every countdown of a page refreshes each second, and the
    // store writes itself whole at every synchronize.
    const QString value = running ? QStringLiteral("0") : QStringLiteral("1");
    // The flag is stored as a string, "0" while running and "1" once expired, under kTimeoutKey.
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    const QString key = QString::fromLatin1(kTimeoutKey);
    if (defaults->stringForKey(key) == value)
        return;
    defaults->setObject(value, key);
    defaults->synchronize();
}

void CMSTimerLabel::refreshData()
{
    // With no server time yet, the digits keep their starting text and nothing is recorded.
    if (serverTimestamp_ <= 0)
        return;
    // Recomputed from the device clock rather than counted tick by tick, so late or missed ticks
    // do not make the countdown drift.
    serverTimestamp_ = timeDifference_ + timerDeviceNow();
    const Left left = leftBetween(serverTimestamp_, advanceDate_);
    recordTimeout(left.running);
    showLeft(left);
}

void CMSTimerLabel::showLeft(const Left &left)
{
    // Style 0 rewrites all eight runs each time: four red numbers at size 16, each followed by its
    // grey unit at size 12; days are shown here, not folded.
    if (timerStyle_ == 0 && textLabel_) {
        const auto number = [](qint64 v) { return timerRun(QString::number(v), kTimerNumberRed, 16); };
        const auto unit = [](const QString &u) { return timerRun(u, kTimerUnitGrey, 12); };
        textLabel_->setTextParams({number(left.days), unit(QStringLiteral("天")), number(left.hours),
                                   unit(QStringLiteral("时")), number(left.minutes), unit(QStringLiteral("分")),
                                   number(left.seconds), unit(QStringLiteral("秒"))});
        return;
    }
    // Any other style, or digits that were never built, shows nothing.
    if ((timerStyle_ != 1 && timerStyle_ != 2) || !hourT_)
        return;
    const qint64 hours = foldedHours(left);
    const auto show = [](UILabel *label, qint64 v) {
        const QString text = QString::number(v);
        // Only a digit whose text differs is set.
        if (label->text() != text)
            label->setText(text);
    };
    // Each field is split into tens and units: 29 hours shows 2 and 9, and 123 hours puts 12 in
    // the first label.
    show(hourT_, hours / 10);
    show(hourB_, hours % 10);
    show(minT_, left.minutes / 10);
    show(minB_, left.minutes % 10);
    show(secT_, left.seconds / 10);
    show(secB_, left.seconds % 10);
}
