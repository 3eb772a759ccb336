#pragma once

// The first painted frame of a screen in a shown window, for benches that time a page from its
// answer to what the shopper sees: the pending layout and display passes run, the window's
// viewport paints at once (the whole window, as a screen that has just appeared), and while
// that paint left work behind (blocks that build their insides on their first drawing) the
// passes and the paint run again.

#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

// The quickest of `runs` runs of `work` in nanoseconds, `after` run untimed after each: on a
// shared machine other work only ever adds time, so the quickest run is the fairest figure of
// both sides of a ratio.
inline double pxBenchQuickestNs(const std::function<void()> &work, const std::function<void()> &after, int runs)
{
    double best = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        const double ns = double(t.nsecsElapsed());
        if (after)
            after();
        if (i == 0 || ns < best)
            best = ns;
    }
    return best;
}

// Runs a first-frame benchmark: `job` (the answer to its first painted frame) timed in the
// benchmark's loop with `takeDown` untimed after each, then both sides of the ratio as the
// quickest of `runs`: counters parse_us, frame_us and frame_per_parse (frame against `parse`).
// Returns the quickest frame in nanoseconds for further ratios.
inline double pxBenchFrameAgainstParse(benchmark::State &state, const std::function<void()> &job,
                                       const std::function<void()> &takeDown, const std::function<void()> &parse,
                                       int runs)
{
    for (auto _ : state) {
        job();
        state.PauseTiming();
        takeDown();
        state.ResumeTiming();
    }
    const double parseNs = pxBenchQuickestNs(parse, {}, runs);
    const double frameNs = pxBenchQuickestNs(job, takeDown, runs);
    state.counters["parse_us"] = parseNs / 1e3;
    state.counters["frame_us"] = frameNs / 1e3;
    state.counters["frame_per_parse"] = frameNs / parseNs;
    return frameNs;
}

class PXBenchWindow
{
public:
    PXBenchWindow() : window_(std::make_unique<UIWindow>(QRectF(0, 0, 1024, 768)))
    {
        window_->makeKeyAndVisible();
        settle();
    }

    UIWindow *window() const { return window_.get(); }

    // Passes and paints until a paint adds no views; the paints made.
    int paintFirstFrame()
    {
        QWidget *viewport = window_->screenView()->viewport();
        constexpr int kMaxPaints = 4;
        int paints = 0;
        qsizetype items = -1;
        while (paints < kMaxPaints) {
            UIView::flushPendingPasses();
            const qsizetype now = window_->graphicsScene()->items().size();
            if (now == items)
                break;
            items = now;
            viewport->repaint();
            ++paints;
        }
        return paints;
    }

    // With PX_BENCH_GRAB naming a folder, saves what the window shows now as <folder>/<name>.png,
    // for comparing the pixels two builds draw; nothing otherwise.
    void grabIfAsked(const QString &name) const
    {
        const QString folder = qEnvironmentVariable("PX_BENCH_GRAB");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        window_->screenView()->viewport()->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    static bool grabAsked() { return !qEnvironmentVariableIsEmpty("PX_BENCH_GRAB"); }

    // What a frame left for the event loop (deferred deletions, posted paints): run outside the
    // timed work.
    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

private:
    std::unique_ptr<UIWindow> window_;
};
