// Start-up: from the application object's creation to the first frame that shows the home
// page's floors, the app launched against the local mall server, next to a bare QGraphicsView
// window showing one picture, in the same run. Each launch is a process of its own (one
// application object per process): this program starts itself as the child, which reports the
// nanoseconds from just before its application object to the end of that frame.
//
// The floors are drawn under the splash, which covers the root screen for its fixed two
// seconds by design; the frame counted is the first in which the home stack's floors are
// placed with their on-screen content built and painted into the window.
//
// From process start: the parent reads the machine's monotonic clock just before it starts a
// child and the child reads it at the end of that frame, so library loading and static set-up
// count too: from_start_app_ms and from_start_bare_ms (medians) and from_start_ratio = app /
// bare, goal at most 1.3.
//
// The floors must be painted before the splash starts to fade: floors_before_fade is the share of
// launches whose floors' frame came while the splash was still whole (goal 1); the bench's label
// says so when one came later.
//
// Counters: app_ms and bare_ms (medians), parse_ms (the home answer's own parse, as the
// home layout bench measures it) and ratio = app / (bare + parse); the goal is at most 3.
// The same by CPU time (every thread of the child from the same start to the same frame, and
// the parse's): app_cpu_ms, bare_cpu_ms, parse_cpu_ms and cpu_ratio. On a shared machine the
// wall clock also counts the waits for a core; the CPU time does not.
// All launches share one data folder, so the first is a first launch and the rest are the
// everyday start of an installed app; the first of each kind is left out of the medians.
#include "AppDelegate/AppDelegate.h"
#include "Classes/Home/PXCmsService.h"
#include "Classes/Home/PXComponentView/PXComponentView.h"
#include "Classes/Home/PXHomeVC.h"
#include "Classes/Main/Global.h"
#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXPadSplashView.h"
#include "MallServer.h"
#include "support/PXTestSupport.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXKeychain.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr const char *kChildFlag = "--startup-child";
constexpr int kChildTimeoutMs = 60000;

// ---- the child: one launch -----------------------------------------------------------------

double startupCpuNs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) * 1e9 + double(ts.tv_nsec);
}

// The clocks of one launch, started together just before the application object.
struct LaunchClock {
    LaunchClock() : cpuStart(startupCpuNs(CLOCK_PROCESS_CPUTIME_ID)) { wall.start(); }
    QElapsedTimer wall;
    double cpuStart;
};

// Watches the paint events of one window's viewport; the first frame for which `shows` holds
// is painted at once and ends the launch with its time.
class FrameProbe : public QObject
{
public:
    // `afterFrame` may print more lines about the launch once its frame is painted.
    FrameProbe(const LaunchClock &clock, std::function<QWidget *()> viewport, std::function<bool()> shows,
               std::function<void()> afterFrame = {})
        : clock_(clock), viewport_(std::move(viewport)), shows_(std::move(shows)), afterFrame_(std::move(afterFrame))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (done_ || painting_ || event->type() != QEvent::Paint)
            return false;
        QWidget *viewport = viewport_();
        if (!viewport || watched != viewport || !shows_())
            return false;
        // The frame is painted here so that its end is the moment counted.
        painting_ = true;
        QCoreApplication::sendEvent(watched, event);
        painting_ = false;
        done_ = true;
        std::printf("startup_ns %lld\n", static_cast<long long>(clock_.wall.nsecsElapsed()));
        std::printf("frame_monotonic_ns %lld\n", static_cast<long long>(startupCpuNs(CLOCK_MONOTONIC)));
        std::printf("startup_cpu_ns %lld\n",
                    static_cast<long long>(startupCpuNs(CLOCK_PROCESS_CPUTIME_ID) - clock_.cpuStart));
        if (afterFrame_)
            afterFrame_();
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        return true;
    }

private:
    LaunchClock clock_;
    std::function<QWidget *()> viewport_;
    std::function<bool()> shows_;
    std::function<void()> afterFrame_;
    bool done_ = false;
    bool painting_ = false;
};

QString benchResourcePicture()
{
    return QStringLiteral(PX_SOURCE_RESOURCES_DIR "/images/splash_imag.png");
}

int runBareWindow(int argc, char **argv)
{
    const LaunchClock clock;
    QApplication app(argc, argv);
    QGraphicsScene scene(0, 0, 1024, 768);
    scene.addItem(new QGraphicsPixmapItem(QPixmap(benchResourcePicture())));
    QGraphicsView view(&scene);
    view.resize(1024, 768);
    FrameProbe probe(clock, [&view] { return view.viewport(); }, [] { return true; });
    view.show();
    QTimer::singleShot(kChildTimeoutMs, &app, [] { QCoreApplication::exit(3); });
    return app.exec();
}

MainViewController *startupRootScreen()
{
    AppDelegate *delegate = AppDelegate::sharedDelegate();
    return delegate ? delegate->mainViewCtrlor() : nullptr;
}

// The home stack's page with at least one floor placed and its content built.
bool homeFloorsShown()
{
    MainViewController *main = startupRootScreen();
    UINavigationController *nav = main ? main->homeNav() : nullptr;
    auto *home = nav ? qobject_cast<PXHomeVC *>(nav->viewControllers().value(0)) : nullptr;
    if (!home || !home->isViewLoaded() || !home->contentView())
        return false;
    for (UIView *v : home->contentView()->subviews())
        if (auto *floor = qobject_cast<PXComponentView *>(v); floor && floor->isContentLoaded())
            return true;
    return false;
}

// The splash still covers the root screen whole: its fade has not begun.
bool splashStillWhole()
{
    MainViewController *main = startupRootScreen();
    if (!main || !main->isViewLoaded())
        return false;
    for (UIView *v : main->view()->subviews())
        if (auto *splash = qobject_cast<PXPadSplashView *>(v))
            return !splash->isHidden() && splash->alpha() >= 1.0;
    return false;
}

int runApp(int argc, char **argv, const QString &apiPrefix)
{
    const LaunchClock clock;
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

    std::shared_ptr<AppDelegate> delegate;
    FrameProbe probe(
        clock,
        [&delegate]() -> QWidget * {
            UIWindow *window = delegate ? delegate->window() : nullptr;
            return window && window->screenView() ? window->screenView()->viewport() : nullptr;
        },
        homeFloorsShown, [] { std::printf("splash_whole %d\n", splashStillWhole() ? 1 : 0); });
    delegate = AppDelegate::launchApplication();
    QTimer::singleShot(kChildTimeoutMs, &app, [] { QCoreApplication::exit(3); });
    const int rc = app.exec();
    UIApplication::sharedApplication()->setDelegate(nullptr);
    delegate.reset();
    return rc;
}

// ---- the parent: launches side by side ------------------------------------------------------

// One launch's figures: negative when it failed.
struct LaunchTimes {
    double wallNs = -1;
    double cpuNs = -1;
    double fromStartNs = -1;
    bool splashWhole = false;
};

// Runs one child launch.
LaunchTimes launchChild(const QStringList &args, const QProcessEnvironment &env)
{
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    const double startedNs = startupCpuNs(CLOCK_MONOTONIC);
    child.start(QCoreApplication::applicationFilePath(), args);
    if (!child.waitForFinished(kChildTimeoutMs + 5000)) {
        child.kill();
        child.waitForFinished();
        return {};
    }
    LaunchTimes out;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (line.startsWith("startup_ns "))
            out.wallNs = line.mid(11).toDouble();
        else if (line.startsWith("startup_cpu_ns "))
            out.cpuNs = line.mid(15).toDouble();
        else if (line.startsWith("frame_monotonic_ns "))
            out.fromStartNs = line.mid(19).toDouble() - startedNs;
        else if (line.startsWith("splash_whole "))
            out.splashWhole = line.mid(13).trimmed() == "1";
    }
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
    const double cpu = startupCpuNs(CLOCK_THREAD_CPUTIME_ID);
    for (int i = 0; i < kRounds; ++i) {
        PXCmsInfoPtr info = PXCmsService::assembledCmsInfo(PXJson::parse(text));
        benchmark::DoNotOptimize(info);
    }
    return {double(t.nsecsElapsed()) / kRounds, (startupCpuNs(CLOCK_THREAD_CPUTIME_ID) - cpu) / kRounds};
}

void BM_StartUpToHomeFloors(benchmark::State &state)
{
    static MallServer server;
    if (!server.isRunning() && !server.start()) {
        state.SkipWithError("the local mall server did not start");
        return;
    }
    QTemporaryDir data;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")) && !env.contains(QStringLiteral("DISPLAY")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("MALL_DATA_ROOT"), data.path());
    env.insert(QStringLiteral("MALL_SETTINGS_FILE"), QString::fromLocal8Bit(qgetenv("MALL_SETTINGS_FILE")));
    std::vector<double> app, bare, appCpu, bareCpu, appFromStart, bareFromStart;
    int launches = 0, floorsBeforeFade = 0;
    for (auto _ : state) {
        const LaunchTimes b = launchChild({QString::fromLatin1(kChildFlag), QStringLiteral("bare")}, env);
        const LaunchTimes a =
            launchChild({QString::fromLatin1(kChildFlag), QStringLiteral("app"), server.apiPrefix()}, env);
        if (a.wallNs < 0 || b.wallNs < 0) {
            state.SkipWithError("a launch did not reach its frame");
            return;
        }
        state.SetIterationTime(a.wallNs / 1e9);
        floorsBeforeFade += a.splashWhole ? 1 : 0;
        // The first launch of each kind warms the disk caches and makes the data folder.
        if (launches++ > 0) {
            app.push_back(a.wallNs);
            bare.push_back(b.wallNs);
            appCpu.push_back(a.cpuNs);
            bareCpu.push_back(b.cpuNs);
            appFromStart.push_back(a.fromStartNs);
            bareFromStart.push_back(b.fromStartNs);
        }
    }
    const ParseTimes parse = homeParseNs();
    const double appNs = median(app), bareNs = median(bare);
    const double appCpuNs = median(appCpu), bareCpuNs = median(bareCpu);
    state.counters["app_ms"] = appNs / 1e6;
    state.counters["bare_ms"] = bareNs / 1e6;
    state.counters["parse_ms"] = parse.wallNs / 1e6;
    state.counters["ratio"] = appNs / (bareNs + parse.wallNs);
    state.counters["app_cpu_ms"] = appCpuNs / 1e6;
    state.counters["bare_cpu_ms"] = bareCpuNs / 1e6;
    state.counters["parse_cpu_ms"] = parse.cpuNs / 1e6;
    state.counters["cpu_ratio"] = appCpuNs / (bareCpuNs + parse.cpuNs);
    const double appFromStartNs = median(appFromStart), bareFromStartNs = median(bareFromStart);
    state.counters["from_start_app_ms"] = appFromStartNs / 1e6;
    state.counters["from_start_bare_ms"] = bareFromStartNs / 1e6;
    state.counters["from_start_ratio"] = bareFromStartNs > 0 ? appFromStartNs / bareFromStartNs : 0;
    state.counters["floors_before_fade"] = launches > 0 ? double(floorsBeforeFade) / launches : 0;
    if (floorsBeforeFade < launches)
        state.SetLabel("floors painted after the splash began to fade");
}
BENCHMARK(BM_StartUpToHomeFloors)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(12);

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
