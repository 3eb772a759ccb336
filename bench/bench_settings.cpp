// The settings panel's cache work.
// - Clearing: while 2,000 picture files of the caches folder are removed, the main thread's
//   longest event-loop turn (the panel on screen, each turn painted) must stay within 2x of its
//   longest turn over the same time without the clearing (compare BM_LongestTurnWhileClearing
//   with BM_LongestTurnIdle: each iteration's time is that longest turn).
// - Measuring: the cache size of a 2,000-file folder must cost within 1.5x of a bare walk of the
//   same folder with the toolkit's directory iterator (BM_CacheSize against BM_BareWalk);
//   BM_NamesOnlyWalk shows the floor of a walk that asks the files nothing.
#include "Classes/MyPelora/MySelfPelo/PXCacheFolder.h"
#include "Classes/MyPelora/MySelfPelo/SetupTableViewController.h"
#include "MallServer.h"
#include "PXBenchMain.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXPaths.h"
#include "platform/uikit/UIWindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <filesystem>
#include <memory>

namespace {

constexpr int kBenchSettingsFiles = 2000;

// 2,000 small pictures in the caches folder (a tenth of them one level down).
void benchSettingsFillCaches()
{
    const QString caches = PXPaths::cachesDirectory();
    QDir(caches).removeRecursively();
    QDir().mkpath(caches + QStringLiteral("/sub"));
    const QByteArray bytes(4096, 'p');
    for (int i = 0; i < kBenchSettingsFiles; ++i) {
        QFile f(caches + (i % 10 == 0 ? QStringLiteral("/sub/%1.jpg") : QStringLiteral("/%1.jpg")).arg(i));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
}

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
    // Runs the event loop until `done` (or `ms` pass) and returns the longest gap between two
    // turns, in seconds: a zero timer fires once per turn.
    static double runLoopFor(int ms, const std::function<bool()> &done = {})
    {
        QEventLoop loop;
        QElapsedTimer clock;
        clock.start();
        qint64 last = clock.nsecsElapsed();
        qint64 longest = 0;
        QTimer turn;
        turn.setInterval(0);
        QObject::connect(&turn, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
            if (clock.elapsed() >= ms || (done && done()))
                loop.quit();
        });
        turn.start();
        loop.exec();
        return double(longest) / 1e9;
    }
    std::unique_ptr<UIWindow> window;
    SetupTableViewController *panel = nullptr;
};

// How long the clearing of the 2,000 files takes, for the idle run's length.
int g_benchSettingsClearMs = 200;

void BM_LongestTurnWhileClearing(benchmark::State &state)
{
    BenchSettingsScreen screen;
    for (auto _ : state) {
        state.PauseTiming();
        benchSettingsFillCaches();
        state.ResumeTiming();
        QElapsedTimer took;
        took.start();
        screen.panel->clickedButtonAtIndex(nullptr, 1);
        const double longest = BenchSettingsScreen::runLoopFor(20000, [&] { return !screen.panel->isClearing(); });
        g_benchSettingsClearMs = std::max<int>(50, int(took.elapsed()));
        state.SetIterationTime(longest);
        // The success HUD goes before the next round.
        BenchSettingsScreen::runLoopFor(1800);
    }
    state.counters["files"] = kBenchSettingsFiles;
}
BENCHMARK(BM_LongestTurnWhileClearing)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_LongestTurnIdle(benchmark::State &state)
{
    BenchSettingsScreen screen;
    for (auto _ : state)
        state.SetIterationTime(BenchSettingsScreen::runLoopFor(g_benchSettingsClearMs));
}
BENCHMARK(BM_LongestTurnIdle)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_CacheSize(benchmark::State &state)
{
    benchSettingsFillCaches();
    const QString caches = PXPaths::cachesPath();
    for (auto _ : state)
        benchmark::DoNotOptimize(PXCacheFolder::sizeOfFolder(caches));
    state.counters["files"] = kBenchSettingsFiles;
}
BENCHMARK(BM_CacheSize)->Unit(benchmark::kMicrosecond);

// Visits every entry of the folder, all levels, with the toolkit's directory walk (names only).
void BM_BareWalk(benchmark::State &state)
{
    benchSettingsFillCaches();
    const QString caches = PXPaths::cachesPath();
    for (auto _ : state) {
        std::size_t entries = 0;
        QDirIterator it(caches, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            ++entries;
        }
        benchmark::DoNotOptimize(entries);
    }
}
BENCHMARK(BM_BareWalk)->Unit(benchmark::kMicrosecond);

// The same walk by entry type only, without asking the files anything (the lower bound).
void BM_NamesOnlyWalk(benchmark::State &state)
{
    benchSettingsFillCaches();
    const std::string caches = QFile::encodeName(PXPaths::cachesPath()).toStdString();
    for (auto _ : state) {
        std::size_t entries = 0;
        for (const auto &entry : std::filesystem::recursive_directory_iterator(caches)) {
            benchmark::DoNotOptimize(&entry);
            ++entries;
        }
        benchmark::DoNotOptimize(entries);
    }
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
