/*
 * Tests PXTimer, which schedules a platform NSTimer and reports each firing to a PXTimerDelegate.
 * Counter records firings and can run a callback, and pxRunLoopUntil and pxRunLoopFor drive the
 * run loop so timers actually fire. NSTimer::scheduledCount shows whether start, restart, stop and
 * destruction leave the expected number of scheduled platform timers. The last test checks block
 * timers directly.
 */
#include "PXDevLib/PXFuncLib/PXTimer/PXTimer.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWindow.h"
#include "support/PXTestSupport.h"

#include <QElapsedTimer>

#include <memory>
#include <vector>

namespace {

// Delegate that counts firings, remembers which timer fired last and runs onFire inside the
// callback, so a test can sample other state at the moment of firing.
struct Counter : PXTimerDelegate {
    int fired = 0;
    PXTimer *last = nullptr;
    std::function<void()> onFire;
    void pxTimerDidFired(PXTimer *timer) override
    {
        ++fired;
        last = timer;
        if (onFire)
            onFire();
    }
};

// Overrides nothing, to check that firing works against a delegate with only the default
// operation.
struct Silent : PXTimerDelegate {};

} // namespace

TEST(TimerTest, OneShotFiresOnceAfterItsInterval)
{
    Counter counter;
    PXTimer timer;
    timer.setTimeInterval(0.05);
    timer.setBRepeat(false);
    timer.setIsInmediately(true);  // stored only
    EXPECT_TRUE(timer.isInmediately());
    timer.setDelegate(&counter);

    QElapsedTimer clock;
    clock.start();
    timer.startTimer();
    EXPECT_EQ(counter.fired, 0);  // never at once
    ASSERT_TRUE(pxRunLoopUntil([&] { return counter.fired == 1; }, 3000));
    // 45 rather than 50 ms leaves room for timer granularity.
    EXPECT_GE(clock.elapsed(), 45);
    EXPECT_EQ(counter.last, &timer);
    pxRunLoopFor(150);
    EXPECT_EQ(counter.fired, 1);
    // After a one-shot firing the platform timer is kept but is no longer valid.
    ASSERT_TRUE(timer._timer());
    EXPECT_FALSE(timer._timer()->isValid());
}

TEST(TimerTest, RestartLeavesOneScheduleAndStopEndsIt)
{
    const int before = NSTimer::scheduledCount();
    Counter counter;
    PXTimer timer;
    timer.setTimeInterval(0.04);
    timer.setBRepeat(true);
    timer.setDelegate(&counter);
    timer.stopTimer();  // never started: nothing happens
    EXPECT_FALSE(timer._timer());

    timer.startTimer();
    std::shared_ptr<NSTimer> first = timer._timer();
    // A second start invalidates the first platform timer and schedules a fresh one, so only one
    // extra schedule exists.
    timer.startTimer();
    EXPECT_FALSE(first->isValid());
    EXPECT_NE(timer._timer(), first);
    EXPECT_EQ(NSTimer::scheduledCount(), before + 1);

    ASSERT_TRUE(pxRunLoopUntil([&] { return counter.fired >= 3; }, 3000));
    const std::shared_ptr<NSTimer> current = timer._timer();
    timer.stopTimer();
    EXPECT_EQ(timer._timer(), current);  // kept, invalidated
    EXPECT_FALSE(current->isValid());
    // Stopping unschedules the timer, bringing the count back, and no more firings arrive.
    EXPECT_EQ(NSTimer::scheduledCount(), before);
    const int atStop = counter.fired;
    pxRunLoopFor(150);
    EXPECT_EQ(counter.fired, atStop);
}

TEST(TimerTest, FireNowAndNextFireDate)
{
    Counter counter;
    PXTimer timer;
    // A ten-second interval keeps scheduled firings out of the test, so every firing here comes
    // from fireTimer.
    timer.setTimeInterval(10);
    timer.setBRepeat(true);
    timer.setDelegate(&counter);
    timer.fireTimer();  // no timer yet: nothing
    timer.startTimer();
    const QDateTime scheduled = timer._timer()->fireDate();

    timer.fireTimer();
    EXPECT_EQ(counter.fired, 1);  // synchronously
    EXPECT_TRUE(timer._timer()->isValid());
    EXPECT_EQ(timer._timer()->fireDate(), scheduled);  // a repeating timer keeps its schedule

    // The next firing moved to 50 ms from now; the interval applies after it.
    timer.fireTimer(0.05);
    const qint64 ahead = QDateTime::currentDateTimeUtc().msecsTo(timer._timer()->fireDate());
    // 60 ms is the requested 50 plus slack for elapsed time.
    EXPECT_LE(ahead, 60);
    ASSERT_TRUE(pxRunLoopUntil([&] { return counter.fired == 2; }, 3000));
    // After the delayed firing, the next date is a full interval out, over 9000 ms once slack is
    // allowed for.
    EXPECT_GT(QDateTime::currentDateTimeUtc().msecsTo(timer._timer()->fireDate()), 9000);
    timer.stopTimer();

    // A one-shot timer fired by hand is finished.
    timer.setBRepeat(false);
    timer.startTimer();
    timer.fireTimer();
    EXPECT_EQ(counter.fired, 3);
    EXPECT_FALSE(timer._timer()->isValid());
    pxRunLoopFor(50);
    EXPECT_EQ(counter.fired, 3);
}

TEST(TimerTest, NoDelegateCallOrKeepAliveAfterDestruction)
{
    // A delegate without the operation, and no delegate at all, are fine.
    {
        // The timer keeps firing, first against a delegate with no handler and then against none;
        // both must pass without a crash.
        Silent silent;
        PXTimer timer;
        timer.setTimeInterval(0.01);
        timer.setBRepeat(true);
        timer.setDelegate(&silent);
        timer.startTimer();
        pxRunLoopFor(50);
        timer.setDelegate(nullptr);
        pxRunLoopFor(30);
    }

    // A destroyed delegate is not called.
    auto counter = std::make_unique<Counter>();
    int calls = 0;
    counter->onFire = [&] { ++calls; };
    PXTimer timer;
    timer.setTimeInterval(0.01);
    timer.setBRepeat(true);
    timer.setDelegate(counter.get());
    timer.startTimer();
    ASSERT_TRUE(pxRunLoopUntil([&] { return calls >= 1; }, 3000));
    // Destroying the delegate clears the timer's delegate pointer, so later firings have no one to
    // call.
    counter.reset();
    EXPECT_EQ(timer.delegate(), nullptr);
    pxRunLoopFor(50);  // would crash or count on a dangling delegate

    // A PXTimer destroyed while running: its platform timer is gone with it.
    const int before = NSTimer::scheduledCount();
    std::weak_ptr<NSTimer> platformTimer;
    Counter c2;
    {
        // Destroying a running PXTimer unschedules its platform timer and drops the last reference
        // to it, so the weak pointer expires and c2 is never called.
        auto owned = std::make_unique<PXTimer>();
        owned->setTimeInterval(0.01);
        owned->setBRepeat(true);
        owned->setDelegate(&c2);
        owned->startTimer();
        platformTimer = owned->_timer();
        EXPECT_EQ(NSTimer::scheduledCount(), before + 1);
    }
    EXPECT_EQ(NSTimer::scheduledCount(), before);
    EXPECT_TRUE(platformTimer.expired());
    pxRunLoopFor(50);
    EXPECT_EQ(c2.fired, 0);
    timer.stopTimer();
}

TEST(TimerTest, FiresWhileAScrollViewIsDraggedAndDecelerates)
{
    // The timer must keep firing while a scroll view tracks a touch and while it decelerates, not
    // only when the run loop is idle.
    UIWindow window(QRectF(0, 0, 1024, 768));
    auto *scroll = new UIScrollView(QRectF(100, 100, 400, 300));
    window.addSubview(scroll);
    scroll->setContentSize(QSizeF(400, 6000));

    int duringDrag = 0;
    int duringDeceleration = 0;
    Counter counter;
    counter.onFire = [&] {
        if (scroll->isDragging())
            ++duringDrag;
        if (scroll->isDecelerating())
            ++duringDeceleration;
    };
    PXTimer timer;
    timer.setTimeInterval(0.015);
    timer.setBRepeat(true);
    timer.setDelegate(&counter);
    timer.startTimer();

    // A slow drag with the finger held down between moves.
    QPointF p(300, 380);
    window.dispatchTouch(1, UITouchPhase::Began, p);
    for (int i = 0; i < 12; ++i) {
        p.ry() -= 12;
        window.dispatchTouch(1, UITouchPhase::Moved, p);
        // Running the loop between moves keeps the finger down long enough for firings to land
        // mid-drag.
        pxRunLoopFor(20);
    }
    EXPECT_TRUE(scroll->isDragging());
    EXPECT_GT(duringDrag, 0);

    // A flick at the end: quick moves, then let go.
    for (int i = 0; i < 4; ++i) {
        p.ry() -= 25;
        window.dispatchTouch(1, UITouchPhase::Moved, p);
        // Short waits between larger steps give a high release speed, so the scroll view
        // decelerates after Ended.
        pxRunLoopFor(4);
    }
    window.dispatchTouch(1, UITouchPhase::Ended, p);
    ASSERT_TRUE(scroll->isDecelerating());
    // The wait also ends if deceleration stops early, so a deceleration that is too short fails on
    // the count below instead of timing out.
    ASSERT_TRUE(pxRunLoopUntil([&] { return duringDeceleration >= 2 || !scroll->isDecelerating(); }, 5000));
    EXPECT_GE(duringDeceleration, 2);
    timer.stopTimer();
}

TEST(TimerTest, BlockTimerRunsItsBlockUntilInvalidated)
{
    int runs = 0;
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    // The block captures token by value, so the timer's copy of the block keeps it alive after the
    // local reference is reset.
    std::shared_ptr<NSTimer> t = NSTimerBlockSupport::scheduledTimerWithTimeInterval(
        0.01, [&runs, token] { ++runs; }, true);
    token.reset();
    EXPECT_FALSE(watch.expired());  // the timer holds the block's copy
    ASSERT_TRUE(pxRunLoopUntil([&] { return runs >= 3; }, 3000));
    // Invalidation releases the block, which expires the token, and a later blockInvoke finds
    // nothing to run.
    t->invalidate();
    EXPECT_TRUE(watch.expired());  // released once, at invalidation
    const int atStop = runs;
    pxRunLoopFor(50);
    EXPECT_EQ(runs, atStop);
    NSTimerBlockSupport::blockInvoke(*t);  // no block left: nothing
    EXPECT_EQ(runs, atStop);
}
