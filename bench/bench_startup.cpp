// Start-up: the app launched against the local mall server to its first frame and to the first
// frame that shows the home page's floors, next to a bare Qt program's first frame, in the same
// run. Each launch is a process of its own; the children report their frames as PXLaunchProbe.h
// says. The parent reads the machine's monotonic clock just before it starts a child, so the
// figures "from start" count library loading and static set-up.
//
// The two sides of the goal (from_start_ratio, at most 1.3):
//   app:  bench_startup_app, the app program linked as the shipped one is (its main() and code),
//         started as scripts/run starts it, with a frame probe added;
//   bare: bench_startup_bare, a program that links Qt Widgets only: a QGraphicsView window showing
//         one picture and one line of text in the app's CJK font.
// from_start_app_ms (the floors' frame), first_frame_app_ms (the app's first frame: the splash
// over the root screen), from_start_bare_ms (medians), from_start_ratio = floors' frame / bare and
// first_frame_ratio = first frame / bare; app_cpu_ms and bare_cpu_ms: the child's CPU time (every
// thread, from process start) at that frame, and cpu_ratio; application_app_ms and
// application_bare_ms: from start to the application object (library loading, static set-up and
// the platform's connection). On a shared machine the wall clock
// also counts the waits for a core; the CPU time does not. The two programs take turns going first.
//
// The floors are drawn under the splash, which covers the root screen for its fixed two seconds
// by design; the frame counted is the first in which the home stack's floors are placed with
// their on-screen content built and painted into the window. They must be painted before the
// splash starts to fade: floors_before_fade is the share of the app program's launches whose
// floors' frame came while the splash was still whole (goal 1); the label says so when one
// came later.
//
// The earlier pair is kept beside it (old_*): both sides are this bench program itself, linked
// with the app's shared libraries, as the children "--startup-child bare|app"; the bare side
// shows the picture only. old_app_ms and old_bare_ms count from just before the application
// object, parse_ms is the home answer's own parse (as the home layout bench measures it) and
// old_ratio = app / (bare + parse); the same by CPU time in old_app_cpu_ms, old_bare_cpu_ms,
// parse_cpu_ms and old_cpu_ratio; old_from_start_app_ms, old_from_start_bare_ms and
// old_from_start_ratio from process start, and old_floors_before_fade.
//
// All launches of one kind share one data folder, so the first is a first launch and the rest
// are the everyday start of an installed app; the first of each kind is left out of the medians.
//
// PX_STARTUP_OTHER_APP=<program> names another build of the app program (an earlier commit's,
// say): it is launched too in each round, next to the app program (the two take turns going
// first) and with its own data folder, and its figures come as other_first_frame_app_ms,
// other_from_start_app_ms, other_first_frame_ratio and other_from_start_ratio (against the same
// bare launches) and other_floors_before_fade. Launches side by side share the machine's load,
// so the two builds compare within one run where two runs' figures would not.
//
// PX_STARTUP_TRACE=<file> makes each app launch append the moments between its first frame and
// its floors' frame (frames, the home answer, the end of the launch work) to that file, as
// bench/startup/app_probe.cpp says.
#include "AppDelegate/AppDelegate.h"
#include "Classes/Home/PXCmsService.h"
#include "Classes/Main/Global.h"
#include "MallServer.h"
#include "PXLaunchProbe.h"
#include "PXStartupHome.h"
#include "support/PXTestSupport.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXKeychain.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIFont.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr const char *kChildFlag = "--startup-child";
// Launches of each kind per run. One launch's figures swing by tens of milliseconds with the
// machine's load; this many a side keep a few slow launches from moving the medians.
constexpr int kStartupLaunches = 24;

// ---- the in-process children of the earlier pair --------------------------------------------

QString benchResourcePicture()
{
    return QStringLiteral(PX_SOURCE_RESOURCES_DIR "/images/splash_imag.png");
}

int runBareWindow(int argc, char **argv)
{
    const PXLaunchClock clock;
    QApplication app(argc, argv);
    QGraphicsScene scene(0, 0, 1024, 768);
    scene.addItem(new QGraphicsPixmapItem(QPixmap(benchResourcePicture())));
    QGraphicsView view(&scene);
    view.resize(1024, 768);
    PXLaunchFrameProbe probe(clock, [&view] { return view.viewport(); }, [] { return true; });
    view.show();
    return app.exec();
}

int runApp(int argc, char **argv, const QString &apiPrefix)
{
    const PXLaunchClock clock;
    // What the program's main() does before the launch, with --api-prefix and --no-guide; the
    // client values the local mall expects and the in-memory keychain (no desktop secret store
    // here), as in the tests.
    QApplication app(argc, argv);
    QApplication::setApplicationName("mall");
    QApplication::setApplicationVersion("3.4.5");
    PXKeychain::setBackend(PXKeychain::makeInMemoryBackend());
    pxUseLocalMall(apiPrefix);
    NSUserDefaults::standardUserDefaults()->synchronize();
    Global::sharedGlobal()->saveClientVersion();

    PXLaunchFrameProbe probe(clock, pxStartupViewport, pxStartupHomeFloorsShown, pxStartupPrintSplashWhole);
    std::shared_ptr<AppDelegate> delegate = AppDelegate::launchApplication();
    const int rc = app.exec();
    UIApplication::sharedApplication()->setDelegate(nullptr);
    delegate.reset();
    return rc;
}

// ---- the parent: launches side by side ------------------------------------------------------

// One launch's figures: negative when it failed.
struct LaunchTimes {
    double wallNs = -1;        // from the child's launch clock to the awaited frame
    double cpuNs = -1;         // the same in CPU time
    double processCpuNs = -1;  // CPU time from process start to the awaited frame
    double fromStartNs = -1;   // from the child's start to the awaited frame
    double firstFrameNs = -1;  // from the child's start to its first frame
    double applicationNs = -1; // from the child's start to its application object
    bool splashWhole = false;
    bool ok() const { return fromStartNs >= 0; }
};

// Runs one child launch of `program`.
LaunchTimes launchChild(const QString &program, const QStringList &args, const QProcessEnvironment &env)
{
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    const double startedNs = pxLaunchClockNs(CLOCK_MONOTONIC);
    child.start(program, args);
    if (!child.waitForFinished(kPXLaunchTimeoutMs + 5000)) {
        child.kill();
        child.waitForFinished();
        return {};
    }
    std::map<QByteArray, double> figures;
    LaunchTimes out;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const qsizetype space = line.indexOf(' ');
        if (space > 0)
            figures[line.left(space)] = line.mid(space + 1).trimmed().toDouble();
    }
    auto figure = [&figures](const char *name) {
        auto it = figures.find(QByteArray(name));
        return it == figures.end() ? -1.0 : it->second;
    };
    if (figure("frame_monotonic_ns") < 0)
        return out;
    out.wallNs = figure("startup_ns");
    out.cpuNs = figure("startup_cpu_ns");
    out.processCpuNs = figure("process_cpu_ns");
    out.fromStartNs = figure("frame_monotonic_ns") - startedNs;
    out.firstFrameNs = figure("first_frame_monotonic_ns") - startedNs;
    out.applicationNs = figure("application_monotonic_ns") - startedNs;
    out.splashWhole = figure("splash_whole") == 1;
    return out;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The sample home page's answer as the server sends it (its picture addresses point nowhere:
// only the parse is measured here).
QByteArray homeAnswerText()
{
    QFile f(MallServer().dataDir() + QStringLiteral("/cms/page_0.json"));
    QByteArray text = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    text.replace("{{base}}", "http://127.0.0.1:9");
    return text;
}

struct ParseTimes {
    double wallNs = 0;
    double cpuNs = 0;
};

ParseTimes homeParseNs()
{
    const QByteArray text = homeAnswerText();
    constexpr int kRounds = 200;
    QElapsedTimer t;
    t.start();
    const double cpu = pxLaunchClockNs(CLOCK_THREAD_CPUTIME_ID);
    for (int i = 0; i < kRounds; ++i) {
        PXCmsInfoPtr info = PXCmsService::assembledCmsInfo(PXJson::parse(text));
        benchmark::DoNotOptimize(info);
    }
    return {double(t.nsecsElapsed()) / kRounds, (pxLaunchClockNs(CLOCK_THREAD_CPUTIME_ID) - cpu) / kRounds};
}

// The figures of one kind of launch, the first left out.
struct LaunchSeries {
    std::vector<double> wall, cpu, processCpu, fromStart, firstFrame, application;
    int launches = 0;
    int splashWhole = 0;

    void add(const LaunchTimes &t)
    {
        splashWhole += t.splashWhole ? 1 : 0;
        // The first launch of each kind warms the disk caches and makes the data folder.
        if (launches++ == 0)
            return;
        wall.push_back(t.wallNs);
        cpu.push_back(t.cpuNs);
        processCpu.push_back(t.processCpuNs);
        fromStart.push_back(t.fromStartNs);
        firstFrame.push_back(t.firstFrameNs);
        application.push_back(t.applicationNs);
    }
    double wholeShare() const { return launches > 0 ? double(splashWhole) / launches : 0; }
};

double startupRatio(double a, double b)
{
    return b > 0 ? a / b : 0;
}

// The environment of one kind of launch: its own data folder, offscreen without a display.
QProcessEnvironment startupChildEnvironment(const QString &dataRoot)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")) && !env.contains(QStringLiteral("DISPLAY")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("MALL_DATA_ROOT"), dataRoot);
    env.insert(QStringLiteral("MALL_SETTINGS_FILE"), QString::fromLocal8Bit(qgetenv("MALL_SETTINGS_FILE")));
    return env;
}

// The app program's command line as scripts/run gives it, the first-run guide already seen.
QStringList startupAppArguments(const MallServer &server)
{
    const QString base = server.baseUrl();
    return {QStringLiteral("--api-prefix"), server.apiPrefix(), QStringLiteral("--no-guide"),
            QStringLiteral("--push-prefix"), base + QStringLiteral("/push/index.php"),
            QStringLiteral("--checkout-page"), base + QStringLiteral("/h5_checkout.php"),
            QStringLiteral("--pay-prefix"), base + QStringLiteral("/"),
            QStringLiteral("--shop-prefix"), base + QStringLiteral("/h5/shop.php")};
}

void setOldPairCounters(benchmark::State &state, const LaunchSeries &app, const LaunchSeries &bare)
{
    const ParseTimes parse = homeParseNs();
    const double appNs = median(app.wall), bareNs = median(bare.wall);
    const double appCpuNs = median(app.cpu), bareCpuNs = median(bare.cpu);
    state.counters["old_app_ms"] = appNs / 1e6;
    state.counters["old_bare_ms"] = bareNs / 1e6;
    state.counters["parse_ms"] = parse.wallNs / 1e6;
    state.counters["old_ratio"] = appNs / (bareNs + parse.wallNs);
    state.counters["old_app_cpu_ms"] = appCpuNs / 1e6;
    state.counters["old_bare_cpu_ms"] = bareCpuNs / 1e6;
    state.counters["parse_cpu_ms"] = parse.cpuNs / 1e6;
    state.counters["old_cpu_ratio"] = appCpuNs / (bareCpuNs + parse.cpuNs);
    const double appFromStartNs = median(app.fromStart), bareFromStartNs = median(bare.fromStart);
    state.counters["old_from_start_app_ms"] = appFromStartNs / 1e6;
    state.counters["old_from_start_bare_ms"] = bareFromStartNs / 1e6;
    state.counters["old_from_start_ratio"] = startupRatio(appFromStartNs, bareFromStartNs);
    state.counters["old_floors_before_fade"] = app.wholeShare();
}

void setCounters(benchmark::State &state, const LaunchSeries &app, const LaunchSeries &bare)
{
    const double appNs = median(app.fromStart), firstNs = median(app.firstFrame), bareNs = median(bare.fromStart);
    state.counters["from_start_app_ms"] = appNs / 1e6;
    state.counters["first_frame_app_ms"] = firstNs / 1e6;
    state.counters["from_start_bare_ms"] = bareNs / 1e6;
    state.counters["from_start_ratio"] = startupRatio(appNs, bareNs);
    state.counters["first_frame_ratio"] = startupRatio(firstNs, bareNs);
    const double appCpuNs = median(app.processCpu), bareCpuNs = median(bare.processCpu);
    state.counters["application_app_ms"] = median(app.application) / 1e6;
    state.counters["application_bare_ms"] = median(bare.application) / 1e6;
    state.counters["app_cpu_ms"] = appCpuNs / 1e6;
    state.counters["bare_cpu_ms"] = bareCpuNs / 1e6;
    state.counters["cpu_ratio"] = startupRatio(appCpuNs, bareCpuNs);
    state.counters["floors_before_fade"] = app.wholeShare();
    if (app.splashWhole < app.launches)
        state.SetLabel("floors painted after the splash began to fade");
}

void setOtherAppCounters(benchmark::State &state, const LaunchSeries &other, const LaunchSeries &bare)
{
    const double appNs = median(other.fromStart), firstNs = median(other.firstFrame), bareNs = median(bare.fromStart);
    state.counters["other_from_start_app_ms"] = appNs / 1e6;
    state.counters["other_first_frame_app_ms"] = firstNs / 1e6;
    state.counters["other_from_start_ratio"] = startupRatio(appNs, bareNs);
    state.counters["other_first_frame_ratio"] = startupRatio(firstNs, bareNs);
    state.counters["other_floors_before_fade"] = other.wholeShare();
}

void BM_StartUpToHomeFloors(benchmark::State &state)
{
    static MallServer server;
    if (!server.isRunning() && !server.start()) {
        state.SkipWithError("the local mall server did not start");
        return;
    }
    QTemporaryDir appData, oldAppData, otherAppData;
    const QProcessEnvironment appEnv = startupChildEnvironment(appData.path());
    const QProcessEnvironment otherEnv = startupChildEnvironment(otherAppData.path());
    const QString otherProgram = qEnvironmentVariable("PX_STARTUP_OTHER_APP");
    const QProcessEnvironment oldEnv = startupChildEnvironment(oldAppData.path());
    const QString self = QCoreApplication::applicationFilePath();
    const QString appProgram = QStringLiteral(PX_STARTUP_APP_PROGRAM);
    const QString bareProgram = QStringLiteral(PX_STARTUP_BARE_PROGRAM);
    const QStringList appArgs = startupAppArguments(server);
    const QStringList bareArgs = {benchResourcePicture(), UIFont::systemFontFamily()};
    const QString child = QString::fromLatin1(kChildFlag);
    LaunchSeries app, bare, oldApp, oldBare, other;
    bool appFirst = false;
    for (auto _ : state) {
        // The two programs take turns going first.
        appFirst = !appFirst;
        LaunchTimes a, b, o;
        if (appFirst)
            a = launchChild(appProgram, appArgs, appEnv);
        if (!otherProgram.isEmpty())
            o = launchChild(otherProgram, appArgs, otherEnv);
        b = launchChild(bareProgram, bareArgs, appEnv);
        if (!appFirst)
            a = launchChild(appProgram, appArgs, appEnv);
        const LaunchTimes ob = launchChild(self, {child, QStringLiteral("bare")}, oldEnv);
        const LaunchTimes oa = launchChild(self, {child, QStringLiteral("app"), server.apiPrefix()}, oldEnv);
        if (!a.ok() || !b.ok() || !oa.ok() || !ob.ok() || (!otherProgram.isEmpty() && !o.ok())) {
            state.SkipWithError("a launch did not reach its frame");
            return;
        }
        state.SetIterationTime(a.fromStartNs / 1e9);
        app.add(a);
        bare.add(b);
        oldApp.add(oa);
        oldBare.add(ob);
        if (!otherProgram.isEmpty())
            other.add(o);
    }
    setCounters(state, app, bare);
    if (!otherProgram.isEmpty())
        setOtherAppCounters(state, other, bare);
    setOldPairCounters(state, oldApp, oldBare);
}
BENCHMARK(BM_StartUpToHomeFloors)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kStartupLaunches);

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kChildFlag) != 0 || i + 1 >= argc)
            continue;
        if (std::strcmp(argv[i + 1], "bare") == 0)
            return runBareWindow(argc, argv);
        if (std::strcmp(argv[i + 1], "app") == 0 && i + 2 < argc)
            return runApp(argc, argv, QString::fromLocal8Bit(argv[i + 2]));
        return 2;
    }
    // Without a display the parent runs offscreen too (its children are told the same below).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pxInitTestProcess();
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
