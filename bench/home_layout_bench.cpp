// The home page's work between its answer arriving and its floors laid out (stacking every floor
// of the sample home page on a fresh content view, and taking them down again as a rebuild
// does), next to parsing the same answer (JSON text to the page model). "layout_per_parse" is the
// ratio of the two; the goal is at most 3 for the page as it first shows (every_floor:0), where
// the floors off screen are placed but built only in later turns of the event loop.
// every_floor:1 builds them all at once, for comparison. warm_texts:0 forgets the measured texts
// before each build (the first build of a run); warm_texts:1 is a rebuild (pull to refresh,
// the page's next answer), where the same captions were measured before.
// Both sides are also timed by the main thread's CPU time ("cpu_" counters): on a machine
// shared with other work the wall clock counts the waits for a core as well, which the CPU time
// leaves out. For them each build is followed by one parse, so that both sides run under the
// same conditions (caches, the other programs' load), and the medians are compared.
// "pair_layout_per_parse" compares the same pairs by wall clock (medians of each build and of
// the one parse after it). "layout_per_parse" sets the mean build against the mean of 200 parses
// back to back, each of which finds the caches and the allocator warmed by the one before: the
// page parses its answer once, so the pairs are the like-for-like comparison.
// BM_HomeAnswerToFirstFrame times the whole job once the answer is in, in a shown window: the
// answer parsed, the floors stacked on the page's content view, the pending layout and display
// passes run and the first frame painted; every_floor:0 is the page as it first shows (the
// floors on screen built), every_floor:1 builds every floor's content too. "frame_per_parse"
// sets it against the parse, both the quickest of 30 runs. With PX_BENCH_GRAB=<folder> it first
// saves the painted page at three scroll offsets, to compare the pixels of two builds.
#include "Classes/Home/PXCmsService.h"
#include "Classes/Home/PXComponentView/PXComponentView.h"
#include "Classes/Home/PXComponentView/PXComponentViewManager.h"
#include "MallServer.h"
#include "PXBenchFrame.h"
#include "support/PXTestSupport.h"

#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIScrollView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

namespace {

void ensureApp()
{
    static int argc = 1;
    static char name[] = "home_layout_bench";
    static char *argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        pxInitTestProcess();
    }
}

// The sample home page as the server sends it. Picture addresses point at a closed local port:
// pictures load on the image thread, outside the measured work, and fail quietly.
const QByteArray &homeAnswer()
{
    static const QByteArray answer = [] {
        QByteArray text;
        QFile f(MallServer().dataDir() + QStringLiteral("/cms/page_0.json"));
        if (f.open(QIODevice::ReadOnly))
            text = f.readAll();
        text.replace("{{base}}", "http://127.0.0.1:9");
        return text;
    }();
    return answer;
}

PXJson parseAnswer()
{
    PXJson dic = PXJson::parse(homeAnswer());
    PXCmsInfoPtr info = PXCmsService::assembledCmsInfo(dic);
    benchmark::DoNotOptimize(info);
    return dic;
}

int countViews(const UIView *view)
{
    int n = 1;
    for (const UIView *v : view->subviews())
        n += countViews(v);
    return n;
}

struct Layout {
    int floors = 0;
    int views = 0;
};

// Lets the event loop run what a build queued (picture requests, layout passes), as it does
// between two builds of the page in the program; not part of the measured work.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Stacks the page on a fresh content view the size of the home page's, then takes it down.
// With `everyFloor`, every floor's content is built as well (what the page does in the turns
// of the event loop after it shows).
Layout layoutOnce(const PXJson &ret, bool everyFloor, bool count = false)
{
    auto content = std::make_unique<UIScrollView>(QRectF(0, 44, 950, 724));
    Layout out;
    const QList<PXComponentView *> floors = PXComponentViewManager::defaultManager()->stackFloors(content.get(), ret);
    out.floors = int(floors.size());
    if (everyFloor)
        for (PXComponentView *floor : floors)
            floor->loadContentIfNeeded();
    if (count)
        out.views = countViews(content.get());
    content.reset();
    return out;
}

// CPU time of the calling thread (the page is built on the main thread; pictures load on
// others and are not part of the work measured).
double homeBenchThreadCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e9 + double(ts.tv_nsec);
}

double homeBenchMedian(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

struct Mean {
    double wallNs = 0;
    double cpuNs = 0;
};

Mean meanNs(const std::function<void()> &work, int rounds)
{
    QElapsedTimer t;
    t.start();
    const double cpu = homeBenchThreadCpuNs();
    for (int i = 0; i < rounds; ++i)
        work();
    return {double(t.nsecsElapsed()) / rounds, (homeBenchThreadCpuNs() - cpu) / rounds};
}

void BM_ParseHomeAnswer(benchmark::State &state)
{
    ensureApp();
    if (homeAnswer().isEmpty()) {
        state.SkipWithError("sample home page not found");
        return;
    }
    for (auto _ : state)
        parseAnswer();
}
BENCHMARK(BM_ParseHomeAnswer)->Unit(benchmark::kMicrosecond);

// range(0) == 0: the page as it first shows (every floor placed, the floors on screen built);
// range(0) == 1: every floor built. The goal holds for the first: at most 3 times the parse.
void BM_LayoutHomeFloors(benchmark::State &state)
{
    ensureApp();
    if (homeAnswer().isEmpty()) {
        state.SkipWithError("sample home page not found");
        return;
    }
    const bool everyFloor = state.range(0) != 0;
    const bool warmTexts = state.range(1) != 0;
    const PXJson ret = parseAnswer()["ret"];
    const Layout shape = layoutOnce(ret, everyFloor, true);
    settle();
    double totalNs = 0;
    qint64 iterations = 0;
    std::vector<double> layoutCpu, parseCpu, layoutWall, parseWall;
    for (auto _ : state) {
        if (!warmTexts)
            PXTextMeasure::clearCache();
        QElapsedTimer t;
        t.start();
        double cpu = homeBenchThreadCpuNs();
        benchmark::DoNotOptimize(layoutOnce(ret, everyFloor));
        layoutCpu.push_back(homeBenchThreadCpuNs() - cpu);
        const qint64 ns = t.nsecsElapsed();
        state.SetIterationTime(double(ns) / 1e9);
        totalNs += double(ns);
        layoutWall.push_back(double(ns));
        ++iterations;
        settle();
        t.restart();
        cpu = homeBenchThreadCpuNs();
        parseAnswer();
        parseCpu.push_back(homeBenchThreadCpuNs() - cpu);
        parseWall.push_back(double(t.nsecsElapsed()));
    }
    const double layoutNs = totalNs / double(std::max<qint64>(iterations, 1));
    const double parseNs = meanNs([] { parseAnswer(); }, 200).wallNs;
    const double layoutCpuNs = homeBenchMedian(layoutCpu), parseCpuNs = homeBenchMedian(parseCpu);
    state.counters["floors"] = shape.floors;
    state.counters["views"] = shape.views;
    state.counters["parse_us"] = parseNs / 1000.0;
    state.counters["layout_per_parse"] = parseNs > 0 ? layoutNs / parseNs : 0;
    state.counters["cpu_layout_us"] = layoutCpuNs / 1000.0;
    state.counters["cpu_parse_us"] = parseCpuNs / 1000.0;
    state.counters["cpu_layout_per_parse"] = parseCpuNs > 0 ? layoutCpuNs / parseCpuNs : 0;
    const double pairLayoutNs = homeBenchMedian(layoutWall), pairParseNs = homeBenchMedian(parseWall);
    state.counters["pair_layout_us"] = pairLayoutNs / 1000.0;
    state.counters["pair_parse_us"] = pairParseNs / 1000.0;
    state.counters["pair_layout_per_parse"] = pairParseNs > 0 ? pairLayoutNs / pairParseNs : 0;
}
BENCHMARK(BM_LayoutHomeFloors)->ArgNames({"every_floor", "warm_texts"})->ArgsProduct({{0, 1}, {1, 0}})->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_HomeAnswerToFirstFrame(benchmark::State &state)
{
    ensureApp();
    if (homeAnswer().isEmpty()) {
        state.SkipWithError("sample home page not found");
        return;
    }
    const bool everyFloor = state.range(0) != 0;
    PXBenchWindow frame;
    std::unique_ptr<UIScrollView> content;
    const auto job = [&] {
        const PXJson ret = parseAnswer()["ret"];
        content = std::make_unique<UIScrollView>(QRectF(74, 44, 950, 724));
        frame.window()->addSubview(content.get());
        const QList<PXComponentView *> floors = PXComponentViewManager::defaultManager()->stackFloors(content.get(), ret);
        if (everyFloor)
            for (PXComponentView *floor : floors)
                floor->loadContentIfNeeded();
        frame.paintFirstFrame();
    };
    const auto takeDown = [&] {
        content.reset();
        PXBenchWindow::settle();
    };
    if (PXBenchWindow::grabAsked()) {
        job();
        for (double y : {0.0, 700.0, 1800.0}) {
            content->setContentOffset(QPointF(0, y));
            frame.paintFirstFrame();
            frame.grabIfAsked(QStringLiteral("home_every_floor_%1_%2").arg(int(everyFloor)).arg(int(y)));
        }
        takeDown();
    }
    pxBenchFrameAgainstParse(state, job, takeDown, [] { parseAnswer(); }, 30);
}
BENCHMARK(BM_HomeAnswerToFirstFrame)->ArgName("every_floor")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
