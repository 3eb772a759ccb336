// The settings panel's cache work.
// - Clearing: from the tap on "清除" until the success HUD is fully shown, while 2,000 picture
//   files lying in the caches folder are removed, the main thread's longest event-loop turn
//   must stay within 2x of its longest turn over the same time with the same panel on screen
//   and no clearing (BM_LongestTurnWhileClearing against BM_LongestTurnIdle; each iteration's
//   time is that longest turn). On both sides every turn paints the panel, as a shown screen
//   that is being looked at does, so a turn's figure is a frame, not an empty loop.
// - Measuring: the cache size of a 2,000-file folder (a tenth one level down) must cost within
//   1.5x of the toolkit's bare directory walk doing the same job, reading the size of each
//   file (BM_CacheSize against BM_BareWalk); BM_NamesOnlyWalk is the same walk asking the files
//   nothing, the floor of any walk.
#include "Classes/MyPelora/MySelfPelo/PXCacheFolder.h"
#include "Classes/MyPelora/MySelfPelo/SetupTableViewController.h"
#include "MallServer.h"
#include "PXBenchMain.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXPaths.h"
#include "platform/uikit/MBProgressHUD.h"
#include "platform/uikit/UIWindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGraphicsScene>
#include <QTemporaryDir>
#include <QTimer>

#include <ctime>
#include <memory>

namespace {

constexpr int kBenchSettingsFiles = 2000;

// 2,000 small pictures in the caches folder; with `nested`, a tenth of them one level down.
void benchSettingsFillCaches(bool nested)
{
    const QString caches = PXPaths::cachesDirectory();
    QDir(caches).removeRecursively();
    QDir().mkpath(caches + QStringLiteral("/sub"));
    const QByteArray bytes(4096, 'p');
    for (int i = 0; i < kBenchSettingsFiles; ++i) {
        QFile f(caches + (nested && i % 10 == 0 ? QStringLiteral("/sub/%1.jpg") : QStringLiteral("/%1.jpg")).arg(i));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
}

double benchSettingsThreadCpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Each iteration's time is its longest wall-clock turn; the counters give the quickest of them
// and the longest turn in processor time (both in ms), the figures a busy machine stretches least.
struct BenchSettingsTurnCounters {
    double quickestWall = 0;
    double longestCpu = 0;
    void add(double wall, double cpu)
    {
        quickestWall = quickestWall == 0 ? wall : std::min(quickestWall, wall);
        longestCpu = std::max(longestCpu, cpu);
    }
    void report(benchmark::State &state) const
    {
        state.counters["quickest_ms"] = quickestWall * 1e3;
        state.counters["cpu_ms"] = longestCpu * 1e3;
    }
};

struct BenchSettingsScreen {
    BenchSettingsScreen()
    {
        window = std::make_unique<UIWindow>(QRectF(0, 0, 1024, 768));
        window->makeKeyAndVisible();
        panel = new SetupTableViewController();
        panel->view()->setFrame(QRectF(512, 20, 512, 748));
        window->addSubview(panel->view());
        runLoopFor(300);
    }
    ~BenchSettingsScreen()
    {
        delete panel;
        window.reset();
    }
    // The longest turn of a run, on the wall clock and in the main thread's own processor time
    // (what other programs on a busy machine cannot stretch), in seconds.
    struct Turns {
        double wall = 0;
        double cpu = 0;
    };
    // Runs the event loop until `done` (or `ms` pass), the panel painted at every turn: a zero
    // timer fires once per turn.
    Turns runLoopFor(int ms, const std::function<bool()> &done = {})
    {
        QEventLoop loop;
        QElapsedTimer clock;
        clock.start();
        qint64 last = clock.nsecsElapsed();
        double lastCpu = benchSettingsThreadCpu();
        Turns longest;
        QTimer turn;
        turn.setInterval(0);
        QObject::connect(&turn, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            const double nowCpu = benchSettingsThreadCpu();
            longest.wall = std::max(longest.wall, double(now - last) / 1e9);
            longest.cpu = std::max(longest.cpu, nowCpu - lastCpu);
            last = now;
            lastCpu = nowCpu;
            if (clock.elapsed() >= ms || (done && done()))
                loop.quit();
            else
                window->graphicsScene()->update(panel->view()->sceneBoundingRect());
        });
        turn.start();
        loop.exec();
        return longest;
    }
    // The clearing has ended and its success HUD is fully shown.
    bool clearedHudShown() const
    {
        if (panel->isClearing())
            return false;
        for (MBProgressHUD *hud : MBProgressHUD::allHUDsForView(panel->tableView()))
            if (hud->labelText() == SetupTableViewController::kClearedText && hud->isShowing() && hud->opacity() >= 1)
                return true;
        return false;
    }
    std::unique_ptr<UIWindow> window;
    SetupTableViewController *panel = nullptr;
};

// How long the clearing takes (tap to the shown success HUD), for the idle run's length.
int g_benchSettingsClearMs = 300;

void BM_LongestTurnWhileClearing(benchmark::State &state)
{
    BenchSettingsScreen screen;
    BenchSettingsTurnCounters counters;
    for (auto _ : state) {
        state.PauseTiming();
        benchSettingsFillCaches(false);
        state.ResumeTiming();
        QElapsedTimer took;
        took.start();
        screen.panel->clickedButtonAtIndex(nullptr, 1);
        const auto longest = screen.runLoopFor(20000, [&] { return screen.clearedHudShown(); });
        g_benchSettingsClearMs = std::max<int>(50, int(took.elapsed()));
        state.SetIterationTime(longest.wall);
        counters.add(longest.wall, longest.cpu);
        // The success HUD goes before the next round.
        screen.runLoopFor(1800);
    }
    counters.report(state);
    state.counters["files"] = kBenchSettingsFiles;
}
BENCHMARK(BM_LongestTurnWhileClearing)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_LongestTurnIdle(benchmark::State &state)
{
    BenchSettingsScreen screen;
    BenchSettingsTurnCounters counters;
    for (auto _ : state) {
        const auto longest = screen.runLoopFor(g_benchSettingsClearMs);
        state.SetIterationTime(longest.wall);
        counters.add(longest.wall, longest.cpu);
    }
    counters.report(state);
}
BENCHMARK(BM_LongestTurnIdle)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_CacheSize(benchmark::State &state)
{
    benchSettingsFillCaches(true);
    const QString caches = PXPaths::cachesPath();
    for (auto _ : state)
        benchmark::DoNotOptimize(PXCacheFolder::sizeOfFolder(caches));
    state.counters["files"] = kBenchSettingsFiles;
}
BENCHMARK(BM_CacheSize)->Unit(benchmark::kMicrosecond);

// The toolkit's walk over every level of the folder; with `sizes`, it adds up the size of each
// regular file (links not followed), the job the cache size does.
std::uint64_t benchSettingsToolkitWalk(const QString &folder, bool sizes)
{
    std::uint64_t total = 0;
    QDirIterator it(folder, QDir::Files | QDir::NoSymLinks | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += sizes ? std::uint64_t(it.fileInfo().size()) : 1;
    }
    return total;
}

void BM_BareWalk(benchmark::State &state)
{
    benchSettingsFillCaches(true);
    const QString caches = PXPaths::cachesPath();
    std::uint64_t bytes = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(bytes = benchSettingsToolkitWalk(caches, true));
    // The same total as the cache size, or the two sides do different jobs.
    if (bytes != PXCacheFolder::sizeOfFolder(caches))
        state.SkipWithError("the walk and the cache size disagree");
}
BENCHMARK(BM_BareWalk)->Unit(benchmark::kMicrosecond);

void BM_NamesOnlyWalk(benchmark::State &state)
{
    benchSettingsFillCaches(true);
    const QString caches = PXPaths::cachesPath();
    for (auto _ : state)
        benchmark::DoNotOptimize(benchSettingsToolkitWalk(caches, false));
}
BENCHMARK(BM_NamesOnlyWalk)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    PXPaths::setDataRoot(root.path());
    // The panel asks for its switches: the local mall answers.
    MallServer server;
    if (!server.start())
        return 1;
    NSUserDefaults::standardUserDefaults()->setObject(server.apiPrefix(), QStringLiteral("API_PREFIX"));
    return pxRunBenchmarks(argc, argv);
}
