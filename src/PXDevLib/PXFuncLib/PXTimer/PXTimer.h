#pragma once

#include "platform/foundation/NSTimer.h"
#include "platform/uikit/UIViewVisibility.h"

#include <QObject>

#include <functional>
#include <memory>

class PXTimer;

// Told about each firing. Not owned by the timer: a delegate that is destroyed is simply no
// longer called.
class PXTimerDelegate
{
public:
    PXTimerDelegate() = default;
    PXTimerDelegate(const PXTimerDelegate &) {}
    PXTimerDelegate &operator=(const PXTimerDelegate &) { return *this; }
    virtual ~PXTimerDelegate() = default;

    virtual void pxTimerDidFired(PXTimer *timer) { Q_UNUSED(timer); }

private:
    friend class PXTimer;
    std::shared_ptr<char> m_pxTimerDelegateAlive = std::make_shared<char>(0);
};

// The periodic timer behind banners, carousels, countdowns and strips. Set timeInterval,
// bRepeat and a delegate, then startTimer; it fires on the main thread, also while the user
// drags or a scroll view decelerates. Destroying it stops it; the platform timer never keeps
// the PXTimer or its delegate alive.
class PXTimer : public QObject
{
public:
    explicit PXTimer(QObject *parent = nullptr);
    ~PXTimer() override;

    // Stops the running timer and schedules a fresh one from timeInterval and bRepeat.
    void startTimer();
    // Invalidates the current timer when it is still valid; _timer keeps pointing at it.
    void stopTimer();
    // Fires the current timer now (the delegate is called synchronously).
    void fireTimer();
    // Moves the current timer's next firing to now plus `seconds`.
    void fireTimer(double seconds);
    // For a timer that only changes what `view` shows: while the view is out of sight, stops
    // the timer and returns true; once a change brings it into sight, `refresh` runs (when set)
    // and the timer starts afresh. Returns false, doing nothing, while it can be seen. A start
    // or stop in between, or the timer's end, drops the wait.
    bool stopWhileOutOfSight(UIView *view, std::function<void()> refresh);

    PXTimerDelegate *delegate() const;
    void setDelegate(PXTimerDelegate *delegate);
    const std::shared_ptr<NSTimer> &_timer() const { return m_timer; }
    void set_timer(std::shared_ptr<NSTimer> timer) { m_timer = std::move(timer); }
    double timeInterval() const { return m_timeInterval; }
    void setTimeInterval(double seconds) { m_timeInterval = seconds; }
    bool bRepeat() const { return m_bRepeat; }
    void setBRepeat(bool repeat) { m_bRepeat = repeat; }
    // Stored only: firing is never immediate.
    bool isInmediately() const { return m_isInmediately; }
    void setIsInmediately(bool v) { m_isInmediately = v; }

private:
    void timerFired();
    void cancelWake();

    std::shared_ptr<NSTimer> m_timer;
    int m_wakeId = 0;   // the wait of stopWhileOutOfSight, 0 when none
    double m_timeInterval = 0;
    bool m_bRepeat = false;
    PXTimerDelegate *m_delegate = nullptr;
    std::weak_ptr<char> m_delegateAlive;
    bool m_isInmediately = false;
};

// NSTimer(BlockSupport): a platform timer that runs a block (default run-loop mode).
class NSTimerBlockSupport
{
public:
    static std::shared_ptr<NSTimer> scheduledTimerWithTimeInterval(double seconds, std::function<void()> block,
                                                                   bool repeats);
    // The firing target of such timers: runs the timer's block when it has one.
    static void blockInvoke(NSTimer &timer);
};
