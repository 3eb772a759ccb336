#pragma once

// The resend wait of the code screens: a count of seconds that goes down by one on every tick
// of a one-second timer. start() begins a new wait (the first tick comes on the next pass of
// the event loop); stop() ends it and parks the timer; pause() parks it keeping the count and
// resume() lets it run again with a tick at once, as the screens do when they are covered and
// shown again. When the count reaches 0 it goes back to the full wait, the timer parks and
// onFinished runs; every tick before that calls onTick with the seconds left.
//
// Tests replace the clock: with setManualTicks(true) no timer runs and only tick() counts.
// Main thread only.

#include <QObject>
#include <QTimer>

#include <functional>

class PXCodeCountdown : public QObject
{
public:
    PXCodeCountdown(int seconds, QObject *parent);

    std::function<void(int secondsLeft)> onTick;
    std::function<void()> onFinished;

    int seconds() const { return seconds_; }
    // Seconds left; the full wait when none runs.
    int step() const { return step_; }
    // The timer is scheduled (not parked).
    bool isRunning() const { return running_; }

    void start();
    void stop();
    void pause();
    void resume();
    // One second passes.
    void tick();

    static void setManualTicks(bool manual);
    static bool manualTicks();

private:
    void schedule(int delayMs);

    const int seconds_;
    int step_;
    bool running_ = false;
    QTimer timer_;
};
