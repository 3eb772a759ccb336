#pragma once

// A run-loop timer: fires on the thread that scheduled it (the main thread in the app), in
// every mode of the event loop, so it keeps firing while a scroll view is dragged or
// decelerates. The run loop keeps a scheduled timer alive until it is invalidated; holders keep
// a shared pointer. Not thread-safe: schedule, fire and invalidate on one thread.

#include <QDateTime>
#include <QTimer>

#include <functional>
#include <memory>

class NSTimer : public std::enable_shared_from_this<NSTimer>
{
public:
    using Callback = std::function<void(NSTimer &)>;

    // Schedules a timer that fires `seconds` from now (and every `seconds` after that when
    // `repeats`), calling `callback` with the timer.
    static std::shared_ptr<NSTimer> scheduledTimerWithTimeInterval(double seconds, Callback callback, bool repeats);

    ~NSTimer();
    NSTimer(const NSTimer &) = delete;
    NSTimer &operator=(const NSTimer &) = delete;

    bool isValid() const { return m_valid; }
    bool repeats() const { return m_repeats; }
    double timeInterval() const { return m_interval; }
    // Fires now: the callback runs synchronously; a repeating timer keeps its schedule, a
    // one-shot timer is finished by it. Nothing happens on an invalidated timer.
    void fire();
    // Stops the timer for good and lets go of its callback and user block.
    void invalidate();
    // The next firing (invalid QDateTime once invalidated).
    QDateTime fireDate() const;
    // Moves the next firing; a repeating timer keeps its interval after that firing.
    void setFireDate(const QDateTime &date);

    // A block carried by the timer (the block-timer category keeps its block here).
    const std::function<void()> &userBlock() const { return m_userBlock; }
    void setUserBlock(std::function<void()> block) { m_userBlock = std::move(block); }

    // Timers the run loop holds (scheduled and still valid).
    static int scheduledCount();

private:
    NSTimer(double seconds, Callback callback, bool repeats);
    void onTimeout();
    void arm(qint64 delayMs);

    QTimer m_qtimer;
    Callback m_callback;
    std::function<void()> m_userBlock;
    double m_interval = 0;
    bool m_repeats = false;
    bool m_valid = true;
    qint64 m_nextFireMs = 0;
};
