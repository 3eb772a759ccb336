/*
 * Checks the timer label, which shows the time left until an end date as head text, days, hours,
 * minutes, seconds and tail text. It counts from a server timestamp rather than the device clock.
 * Each tick adds the tick length to that stored timestamp and rebuilds the text. The tests cover
 * formatting, clamping to zero, the default 60-second tick, taking the start from PXClock when no
 * timestamp was set, and pausing while the label is covered by an opaque view.
 */
#include "PXDevLib/PXUILib/PXTimerLabel/PXTimerLabel.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/foundation/PXClock.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIWindow.h"

namespace {
// T is a fixed base time in seconds. at() turns seconds into a UTC QDateTime with millisecond
// precision.
const double T = 1'700'000'000;
QDateTime at(double seconds) { return QDateTime::fromMSecsSinceEpoch(qint64(seconds * 1000), Qt::UTC); }
}

TEST(Widgets2TimerLabel, CountsFromServerTimeByTicks)
{
    PXTimerLabel label(QRectF(0, 0, 200, 20));
    label.setHeadText(QStringLiteral("还剩"));
    label.setTailText(QStringLiteral("结束"));
    label.setTimerDuration(1);
    label.setServerTimestamp(T);
    // The end is one day, one hour, one minute and one second after T, so every unit reads 1.
    label.setAdvanceDate(at(T + 86400 + 3600 + 60 + 1));
    label.displayIfNeeded();
    EXPECT_EQ(label.textLabel()->text(), QStringLiteral("还剩1天1小时1分1秒结束"));
    EXPECT_DOUBLE_EQ(label.timer()->timeInterval(), 1);
    // A single manual tick of 1 s moves the timestamp to T + 1 and the seconds to 0.
    label.timer()->fireTimer();
    EXPECT_EQ(label.textLabel()->text(), QStringLiteral("还剩1天1小时1分0秒结束"));
    EXPECT_DOUBLE_EQ(label.serverTimestamp(), T + 1);
    // the timer really runs
    EXPECT_TRUE(pxRunLoopUntil([&] { return label.serverTimestamp() >= T + 2; }, 3000));
}

TEST(Widgets2TimerLabel, ZerosAndDefaults)
{
    struct Case { QDateTime end; QString text; };
    // No end date, a past end, the same moment and 0.9 s ahead all show zeros, so fractions of a
    // second are dropped. 3 days 59 s shows exactly those units.
    const Case cases[] = {
        {QDateTime(), QStringLiteral("0天0小时0分0秒")},
        {at(T - 5), QStringLiteral("0天0小时0分0秒")},
        {at(T), QStringLiteral("0天0小时0分0秒")},
        {at(T + 0.9), QStringLiteral("0天0小时0分0秒")},
        {at(T + 3 * 86400 + 59), QStringLiteral("3天0小时0分59秒")},
    };
    for (const Case &c : cases) {
        PXTimerLabel label(QRectF(0, 0, 200, 20));
        label.setServerTimestamp(T);
        label.setAdvanceDate(c.end);
        label.refreshText();
        EXPECT_EQ(label.textLabel()->text(), c.text);
    }
    // The default tick of 60 s: seconds stay, minutes drop by one per tick.
    PXTimerLabel label(QRectF(0, 0, 200, 20));
    EXPECT_DOUBLE_EQ(label.timerDuration(), 60);
    label.setServerTimestamp(T);
    label.setAdvanceDate(at(T + 10 * 60 + 17));
    label.refreshText();
    EXPECT_EQ(label.textLabel()->text(), QStringLiteral("0天0小时10分17秒"));
    // One 60-second tick turns 10 min 17 s into 9 min 17 s.
    label.pxTimerDidFired(label.timer());
    EXPECT_EQ(label.textLabel()->text(), QStringLiteral("0天0小时9分17秒"));
}

TEST(Widgets2TimerLabel, UnsetTimestampStartsFromTheClock)
{
    // The clock is fixed at T in milliseconds, and refreshText takes serverTimestamp from it when
    // none was set.
    PXClock::setFixed(qint64(T) * 1000);
    PXTimerLabel label(QRectF(0, 0, 200, 20));
    label.setAdvanceDate(at(T + 120));
    label.refreshText();
    EXPECT_DOUBLE_EQ(label.serverTimestamp(), T);
    PXClock::advance(50'000);  // the device clock no longer matters
    // The tick adds 60 to the stored T and ignores the 50 s clock advance, leaving 120 − 60 = 60
    // s.
    label.pxTimerDidFired(label.timer());
    EXPECT_EQ(label.textLabel()->text(), QStringLiteral("0天0小时1分0秒"));
    PXClock::useSystemClock();
}

// Under an opaque panel the label's timer rests (no ticks); once the panel has gone the label
// shows the time that passed meanwhile and its timer runs again.
TEST(Widgets2TimerLabel, OutOfSightRestsAndCountsTheRestWhenSeenAgain)
{
    PXClock::setFixed(qint64(T) * 1000);
    const auto window = pxui::makeWindow();
    auto *label = new PXTimerLabel(QRectF(10, 10, 300, 20));
    window->addSubview(label);
    label->setTimerDuration(1);
    label->setServerTimestamp(T);
    label->setAdvanceDate(at(T + 100));
    label->refreshText();
    // A white panel covering the whole window hides the label from view.
    auto *panel = new UIView(QRectF(0, 0, 1024, 768));
    panel->setBackgroundColor(Qt::white);
    window->addSubview(panel);
    label->displayIfNeeded();   // starts the timer
    const auto ticking = [label] { return label->timer()->_timer() && label->timer()->_timer()->isValid(); };
    // After a manual tick while covered, the inner timer is not running.
    label->timer()->fireTimer();
    EXPECT_FALSE(ticking());
    PXClock::advance(7'000);
    // Uncovering the label lets its timer resume; pxRunLoopUntil polls ticking for up to 1 s. The
    // 7 clock seconds spent covered are then taken off the remaining time.
    panel->setHidden(true);
    EXPECT_TRUE(pxRunLoopUntil(ticking, 1000));
    EXPECT_EQ(label->textLabel()->text(), QStringLiteral("0天0小时1分32秒"));   // 100 - 1 tick - 7 s
    PXClock::useSystemClock();
}
