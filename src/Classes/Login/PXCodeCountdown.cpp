/*
 * Counts down with one single-shot precise timer that is armed again before each tick runs. If a
 * tick finishes the wait, or a handler pauses or stops the countdown inside onTick or onFinished,
 * timer_.stop() cancels that armed shot. running_ guards the timeout, and the static manual flag
 * keeps the timer from being armed at all.
 */
#include "Classes/Login/PXCodeCountdown.h"

#include <atomic>

namespace {

// Shared by every countdown; while it is set, schedule never arms the timer.
std::atomic<bool> countdownManualTicks{false};
constexpr int kCountdownTickMs = 1000;

}  // namespace

PXCodeCountdown::PXCodeCountdown(int seconds, QObject *parent) : QObject(parent), seconds_(seconds), step_(seconds)
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (!running_)
            return;
        timer_.start(kCountdownTickMs);
        tick();
    });
}

void PXCodeCountdown::setManualTicks(bool manual)
{
    countdownManualTicks = manual;
}

bool PXCodeCountdown::manualTicks()
{
    return countdownManualTicks;
}

void PXCodeCountdown::schedule(FirstTick first)
{
    running_ = true;
    // NextPass arms a 0 ms shot, so the first tick comes from the event loop. Now arms a full
    // second and also ticks at once inside this call. AfterASecond only arms the second.
    if (!countdownManualTicks)
        timer_.start(first == FirstTick::NextPass ? 0 : kCountdownTickMs);
    if (first == FirstTick::Now)
        tick();
}

void PXCodeCountdown::start(FirstTick first)
{
    step_ = seconds_;
    schedule(first);
}

void PXCodeCountdown::stop()
{
    step_ = seconds_;
    pause();
}

void PXCodeCountdown::pause()
{
    running_ = false;
    timer_.stop();
}

void PXCodeCountdown::resume(FirstTick first)
{
    schedule(first);
}

void PXCodeCountdown::tick()
{
    // With 60 seconds, the ticks report 59 down to 1; the 60th tick puts step_ back to 60, parks
    // the timer and calls onFinished.
    --step_;
    if (step_ > 0) {
        if (onTick)
            onTick(step_);
        return;
    }
    step_ = seconds_;
    pause();
    if (onFinished)
        onFinished();
}
