#pragma once

// The frame probe of one start-up launch, shared by the start-up bench's child programs (the bare
// Qt window, the app program and the bench's own in-process children). Qt only, so the bare
// window links nothing of ours.
//
// A child prints its figures as "name value" lines on standard output; the parent reads them:
//   application_monotonic_ns  CLOCK_MONOTONIC when the application object's start-up functions
//                             run (inside its constructor, once the platform is connected)
//   first_frame_monotonic_ns  the same at the end of the window's first painted frame
//   frame_monotonic_ns        the same at the end of the frame the launch waits for
//   process_cpu_ns            the process's CPU time (every thread, from process start) then
//   startup_ns, startup_cpu_ns  wall and CPU time from the launch clock's start to that frame
// The parent reads CLOCK_MONOTONIC just before it starts the child, so the monotonic figures
// count library loading and static set-up too.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <functional>

// A child ends with this code when it never reached its frame.
constexpr int kPXLaunchTimeoutExit = 3;
constexpr int kPXLaunchTimeoutMs = 60000;

inline double pxLaunchClockNs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) * 1e9 + double(ts.tv_nsec);
}

// The clocks of one launch, started together (just before the application object, or at its
// creation).
struct PXLaunchClock {
    PXLaunchClock() : cpuStart(pxLaunchClockNs(CLOCK_PROCESS_CPUTIME_ID)) { wall.start(); }
    QElapsedTimer wall;
    double cpuStart;
};

// Prints application_monotonic_ns; a child registers it with Q_COREAPP_STARTUP_FUNCTION.
inline void pxLaunchPrintApplicationReached()
{
    std::printf("application_monotonic_ns %.0f\n", pxLaunchClockNs(CLOCK_MONOTONIC));
}

// Watches the paint events of one window's viewport. The first one is noted; the first for which
// `shows` holds is painted at once, its figures are printed and the program quits. `afterFrame`
// may print more lines about the launch once that frame is painted.
class PXLaunchFrameProbe : public QObject
{
public:
    PXLaunchFrameProbe(const PXLaunchClock &clock, std::function<QWidget *()> viewport, std::function<bool()> shows,
                       std::function<void()> afterFrame = {})
        : clock_(clock), viewport_(std::move(viewport)), shows_(std::move(shows)), afterFrame_(std::move(afterFrame))
    {
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(kPXLaunchTimeoutMs, this, [] { QCoreApplication::exit(kPXLaunchTimeoutExit); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (done_ || painting_ || event->type() != QEvent::Paint)
            return false;
        QWidget *viewport = viewport_();
        if (!viewport || watched != viewport)
            return false;
        const bool awaited = shows_();
        // Each frame is painted here so that its end is the moment counted.
        painting_ = true;
        QCoreApplication::sendEvent(watched, event);
        painting_ = false;
        if (!firstFrameSeen_) {
            firstFrameSeen_ = true;
            std::printf("first_frame_monotonic_ns %.0f\n", pxLaunchClockNs(CLOCK_MONOTONIC));
        }
        if (awaited)
            finish();
        return true;
    }

private:
    void finish()
    {
        done_ = true;
        std::printf("startup_ns %lld\n", static_cast<long long>(clock_.wall.nsecsElapsed()));
        std::printf("frame_monotonic_ns %.0f\n", pxLaunchClockNs(CLOCK_MONOTONIC));
        const double cpu = pxLaunchClockNs(CLOCK_PROCESS_CPUTIME_ID);
        std::printf("startup_cpu_ns %.0f\n", cpu - clock_.cpuStart);
        std::printf("process_cpu_ns %.0f\n", cpu);
        if (afterFrame_)
            afterFrame_();
        std::fflush(stdout);
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    }

    PXLaunchClock clock_;
    std::function<QWidget *()> viewport_;
    std::function<bool()> shows_;
    std::function<void()> afterFrame_;
    bool firstFrameSeen_ = false;
    bool done_ = false;
    bool painting_ = false;
};
