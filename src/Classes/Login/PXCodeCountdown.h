#pragma once

// The resend wait of every screen that sends a one-time code (registration and retrieval: 60
// seconds; identity verification and phone binding: 120): a count of seconds that goes down by
// one on every tick of a one-second timer. start() begins a full wait; stop() ends it and parks
// the timer; pause() parks it keeping the count and resume() lets it run again, as the screens
// do when they are covered and shown again. When the count reaches 0 it goes back to the full
// wait, the timer parks and onFinished runs; every tick before that calls onTick with the
// seconds left.
//
// Where the first tick of a start or a resume comes is each screen's own rule (FirstTick): on
// the next pass of the event loop, at once (inside the call), or a whole second later.
//
// Tests replace the clock: with setManualTicks(true) no timer runs and only tick() counts (a
// FirstTick::Now tick still happens, it is part of the call). Main thread only.

#include <QObject>
#include <QTimer>

#include <functional>

class PXCodeCountdown : public QObject
{
public:
    enum class FirstTick { NextPass, Now, AfterASecond };

    PXCodeCountdown(int seconds, QObject *parent);

    std::function<void(int secondsLeft)> onTick;
    std::function<void()> onFinished;

    int seconds() const { return seconds_; }
    // Seconds left; the full wait when none runs.
    int step() const { return step_; }
    // The timer is scheduled (not parked).
    bool isRunning() const { return running_; }

    void start(FirstTick first = FirstTick::NextPass);
    void stop();
    void pause();
    void resume(FirstTick first = FirstTick::NextPass);
    // One second passes.
    void tick();

    static void setManualTicks(bool manual);
    static bool manualTicks();

private:
    void schedule(FirstTick first);

    const int seconds_;
    int step_;
    bool running_ = false;
    QTimer timer_;
};
