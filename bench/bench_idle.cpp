// What the app costs while the shopper looks and touches nothing: CPU time (every thread of the
// process) and window repaints over an idle spell, each state in a process of its own (this
// program starts itself as the child), against a bare window showing a line of CJK text.
// - BM_IdleHomePage: the home page loaded with its pictures; "ratio" = home CPU / bare CPU,
//   goal 10 or less.
// - BM_IdleProductOverHome: a product panel open over the home page; "ratio" against the same
//   bare window.
// - BM_IdleScreenOverHome: a plain screen pushed on the home stack covers the page whole (its
//   carousel, ticker and countdowns are out of sight); "ratio" against the same bare window.
// Counters: *_cpu_ms, *_repaints (paints of the window), *_wakeups (times a thread of the
// process slept and was woken; PX_BENCH_IDLE_THREADS=1 lists them by thread on standard error
// of the child); bare_cpu_ms is the median of
// PX_BENCH_IDLE_BARE_RUNS runs (default 3), with their min and max. PX_BENCH_IDLE_S sets the
// spell (default 30 s). `bench_idle --bench-child KIND` runs one state alone and prints its CPU
// ms, repaints and wake-ups (KIND: bare, home, product, covered; still: the home page with its
// banners stopped, what it costs between turns; turns: the median CPU ms of one banner turn
// over 20 turns, with the paints and wake-ups of all 24 and the pixels a paint repainted on
// average; PX_BENCH_IDLE_RECTS=1 lists each paint's rectangles on standard error, and
// PX_BENCH_GRAB=folder saves the window's own pixels at rest and at offsets part of the way into
// a turn, for comparing two builds: another build's libraries can be run under this program
// through LD_LIBRARY_PATH). Measuring aids for the home, still and turns children:
// PX_BENCH_IDLE_TURN_MS sets the turns' spacing (default 600 ms; the banner's own timer turns
// every 5 s); PX_BENCH_PERF_CTL=fifo writes "enable" and "disable" to the control fifo of a
// `perf record -D -1 --control fifo:FIFO` around the measured spell, so its samples hold the
// spell alone; under callgrind, `--toggle-collect='*benchIdleSpell*'` collects the same;
// PX_BENCH_EMPTY_VIEWS_UNMARKED=1 leaves views that draw nothing unmarked for Qt (what the
// marking saves, on one build).
#include "Classes/Home/PXHomeVC.h"
#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/ProductPage/ProductViewCtrlor.h"
#include "PXDevLib/PXUILib/PXImagePageScrollView/PXImagePageScrollView.h"
#include "PXBenchHome.h"
#include "PXBenchLocalMall.h"
#include "PXBenchMain.h"
#include "shell/PXShellFixture.h"
#include "support/PXTestSupport.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UINavigationController.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QPaintEvent>
#include <QScreen>
#include <QWindow>
#include <QEventLoop>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>

namespace {


int idleSeconds()
{
    const int s = qEnvironmentVariableIntValue("PX_BENCH_IDLE_S");
    return s > 0 ? s : 30;
}

double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Times each thread of the process went to sleep waiting and was woken (its voluntary context
// switches), by thread id, with the thread's name: each costs kernel time however little the
// thread then does.
QMap<QString, QPair<QString, qint64>> wakeUpsByThread()
{
    QMap<QString, QPair<QString, qint64>> out;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(tid + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        QPair<QString, qint64> &entry = out[tid];
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Name:"))
                entry.first = QString::fromUtf8(line.mid(5).trimmed());
            else if (line.startsWith("voluntary_ctxt_switches:"))
                entry.second = line.mid(24).trimmed().toLongLong();
        }
    }
    return out;
}

// Wake-ups since `before` of the threads alive now (a thread that ended meanwhile is not
// counted; one made meanwhile counts whole).
qint64 wakeUpsSince(const QMap<QString, QPair<QString, qint64>> &before, bool printByThread)
{
    qint64 total = 0;
    QMap<QString, qint64> byName;
    const auto after = wakeUpsByThread();
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const qint64 n = it.value().second - before.value(it.key()).second;
        total += n;
        byName[it.value().first] += n;
    }
    if (printByThread)
        for (auto it = byName.cbegin(); it != byName.cend(); ++it)
            std::fprintf(stderr, "wake-ups %s: %lld\n", qPrintable(it.key()), static_cast<long long>(it.value()));
    return total;
}

// Counts the paints of a window's viewport and the pixels they repaint (PX_BENCH_IDLE_RECTS=1
// lists each paint's rectangles on standard error).
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *viewport) { viewport->installEventFilter(this); }
    int paints = 0;
    qint64 pixels = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        ++paints;
        static const bool listRects = qEnvironmentVariableIsSet("PX_BENCH_IDLE_RECTS");
        for (const QRect &r : static_cast<QPaintEvent *>(event)->region()) {
            pixels += qint64(r.width()) * r.height();
            if (listRects)
                std::fprintf(stderr, "paint %d: %d,%d %dx%d\n", paints, r.x(), r.y(), r.width(), r.height());
        }
        return false;
    }
};

// Tells a profiler waiting on PX_BENCH_PERF_CTL's fifo to sample from now until destroyed.
class IdlePerfWindow
{
public:
    IdlePerfWindow() { send("enable\n"); }
    ~IdlePerfWindow() { send("disable\n"); }
    IdlePerfWindow(const IdlePerfWindow &) = delete;
    IdlePerfWindow &operator=(const IdlePerfWindow &) = delete;

private:
    static void send(const char *command)
    {
        static const QByteArray fifo = qgetenv("PX_BENCH_PERF_CTL");
        if (fifo.isEmpty())
            return;
        if (std::FILE *f = std::fopen(fifo.constData(), "w")) {
            std::fputs(command, f);
            std::fclose(f);
        }
    }
};

// Runs the measured part of a child: the frame a profiler is pointed at (see the header).
Q_NEVER_INLINE void benchIdleSpell(const std::function<void()> &spell)
{
    IdlePerfWindow window;
    spell();
}

// CPU milliseconds and paints over the idle spell, printed for the parent.
// Lets the last change finish before a measured spell.
void settleBeforeSpell()
{
    pxRunLoopFor(2000);   // what the last change left to finish
    // The shared pool's idle threads left over from start-up (font and picture work) end 30 s
    // after their last task, inside the spell or not depending on start-up's timing: their
    // exits belong to start-up, so each side begins the spell without them. A thread the
    // idle spell needs is made again and counted.
    QThreadPool::globalInstance()->waitForDone();
}

void idleAndReport(QWidget *viewport)
{
    settleBeforeSpell();
    PaintCounter counter(viewport);
    const auto wakeUps = wakeUpsByThread();
    const double start = cpuMs();
    // A plain event loop: it sleeps until something is due, as the app's own does.
    benchIdleSpell([] {
        QEventLoop loop;
        QTimer::singleShot(idleSeconds() * 1000, &loop, &QEventLoop::quit);
        loop.exec();
    });
    const double spent = cpuMs() - start;
    const qint64 woken = wakeUpsSince(wakeUps, qEnvironmentVariableIsSet("PX_BENCH_IDLE_THREADS"));
    std::printf("%.2f %d %lld\n", spent, counter.paints, static_cast<long long>(woken));
}

int childBare()
{
    QGraphicsScene scene(0, 0, 1024, 768);
    auto *text = scene.addSimpleText(QStringLiteral("青花瓷茶具六件套 ¥ 268.00 朗阅自营 购买本商品可以选择一件赠品"),
                                     UIFont::systemFontOfSize(16));
    text->setPos(20, 20);
    QGraphicsView view(&scene);
    view.resize(1024, 768);
    view.show();
    idleAndReport(view.viewport());
    return 0;
}

// What lies over the loaded home page while it idles; Still is the bare home page with its
// banners' auto-play stopped (what the page costs between turns), Turns the same with its
// first banner turned by timeTurns.
enum class IdleOver { Nothing, ProductPanel, PushedScreen, Still, Turns };

void stopBanners(UIView *view)
{
    if (auto *banner = dynamic_cast<PXImagePageScrollView *>(view))
        banner->timer()->stopTimer();
    for (UIView *sub : view->subviews())
        stopBanners(sub);
}

PXImagePageScrollView *firstBanner(UIView *view)
{
    if (auto *banner = dynamic_cast<PXImagePageScrollView *>(view))
        return banner;
    for (UIView *sub : view->subviews())
        if (PXImagePageScrollView *banner = firstBanner(sub))
            return banner;
    return nullptr;
}

// With PX_BENCH_GRAB naming a folder, saves what the window shows (its own pixels, as its
// repaints left them) at rest and with the banner's strip held at offsets part of the way into a
// turn, for comparing the pixels two builds draw.
void grabTurnOffsets(PXImagePageScrollView *banner, QWidget *viewport)
{
    const QString folder = qEnvironmentVariable("PX_BENCH_GRAB");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const auto save = [&](const QString &name) {
        pxRunLoopFor(100);
        viewport->screen()->grabWindow(viewport->window()->winId()).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    };
    save(QStringLiteral("home-rest"));
    UIScrollView *strip = banner->scrollView();
    const QPointF rest = strip->contentOffset();
    const double width = banner->frame().width();
    for (const double part : {0.125, 0.37, 0.5, 0.81, 1.0}) {
        strip->setContentOffset(QPointF(rest.x() + part * width, rest.y()), false);
        save(QStringLiteral("home-turn-%1").arg(part));
    }
    strip->setContentOffset(rest, false);
    save(QStringLiteral("home-back"));
}

// What one turn of the home page's banner costs: the banner's own timer stopped, turns are
// driven as its timer drives them, one every PX_BENCH_IDLE_TURN_MS (600 ms) in a plain event
// loop, and the median CPU ms of a turn is printed with the paints and wake-ups of all turns and
// the pixels a paint repainted on average. The first turns, which draw pages seen for the first time, are
// left out of the median.
int timeTurns(PXImagePageScrollView *banner, QWidget *viewport)
{
    constexpr int kTurns = 24;
    constexpr int kWarmTurns = 4;
    constexpr int kDefaultTurnSpacingMs = 600;
    const int asked = qEnvironmentVariableIntValue("PX_BENCH_IDLE_TURN_MS");
    const int turnSpacingMs = asked > 0 ? asked : kDefaultTurnSpacingMs;
    if (!banner)
        return 1;
    settleBeforeSpell();
    grabTurnOffsets(banner, viewport);
    PaintCounter counter(viewport);
    const auto wakeUps = wakeUpsByThread();
    QList<double> turns;
    benchIdleSpell([&] {
        for (int i = 0; i < kTurns; ++i) {
            const double start = cpuMs();
            banner->pxTimerDidFired(banner->timer());
            QEventLoop loop;
            QTimer::singleShot(turnSpacingMs, &loop, &QEventLoop::quit);
            loop.exec();
            if (i >= kWarmTurns)
                turns.append(cpuMs() - start);
        }
    });
    std::sort(turns.begin(), turns.end());
    const qint64 woken = wakeUpsSince(wakeUps, qEnvironmentVariableIsSet("PX_BENCH_IDLE_THREADS"));
    std::printf("%.2f %d %lld %lld\n", turns.at(turns.size() / 2), counter.paints, static_cast<long long>(woken),
                static_cast<long long>(counter.paints > 0 ? counter.pixels / counter.paints : 0));
    return 0;
}

int childApp(IdleOver over)
{
    if (qEnvironmentVariableIsSet("PX_BENCH_EMPTY_VIEWS_UNMARKED"))
        UIView::setEmptyViewsMarked(false);
    PXTestEnvironment env;
    const auto server = pxBenchStartLocalMall();
    if (!server)
        return 1;
    PXShellFixture shell;
    if (!pxBenchLoadedHome(shell))
        return 1;
    if (over == IdleOver::PushedScreen) {
        // A plain white screen pushed on the home stack covers the page whole.
        auto *screen = new UIViewController();
        screen->view()->setBackgroundColor(Qt::white);
        shell.main->homeNav()->pushViewController(screen, false);
    }
    if (over == IdleOver::ProductPanel) {
        PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=2001"));
        if (!pxRunLoopUntil([] {
                auto *page = qobject_cast<ProductViewCtrlor *>(PXSlideLayer::sharedLayer()->visibleSlideLayer());
                return page && page->detailView();
            }, 15000))
            return 1;
    }
    if (over == IdleOver::Still || over == IdleOver::Turns)
        stopBanners(shell.window.get());
    if (over == IdleOver::Turns)
        return timeTurns(firstBanner(shell.window.get()), shell.window->screenView()->viewport());
    idleAndReport(shell.window->screenView()->viewport());
    return 0;
}

int runChild(const QString &kind)
{
    if (kind == QLatin1String("turns"))
        return childApp(IdleOver::Turns);
    if (kind == QLatin1String("bare"))
        return childBare();
    if (kind == QLatin1String("product"))
        return childApp(IdleOver::ProductPanel);
    if (kind == QLatin1String("covered"))
        return childApp(IdleOver::PushedScreen);
    if (kind == QLatin1String("still"))
        return childApp(IdleOver::Still);
    return childApp(IdleOver::Nothing);
}

// Runs of the bare window per state: a few milliseconds of CPU over the spell move a lot with
// the machine's load, so the ratio takes the median of several (PX_BENCH_IDLE_BARE_RUNS).
int bareRuns()
{
    const int n = qEnvironmentVariableIntValue("PX_BENCH_IDLE_BARE_RUNS");
    return n > 0 ? n : 3;
}

void idleBench(benchmark::State &state, const char *kind, const char *label)
{
    for (auto _ : state) {
        // The app runs after the first bare run, the others follow it: a change of load meets
        // both sides.
        QList<double> bareCpu;
        QList<double> bareRepaints;
        QList<double> bareWakeUps;
        QList<double> app;
        for (int i = 0; i < bareRuns(); ++i) {
            const QList<double> bare = pxBenchRunChild(QStringLiteral("bare"));
            if (bare.size() == 3) {
                bareCpu.append(bare.at(0));
                bareRepaints.append(bare.at(1));
                bareWakeUps.append(bare.at(2));
            }
            if (i == 0)
                app = pxBenchRunChild(QString::fromLatin1(kind));
        }
        if (bareCpu.size() != bareRuns() || app.size() != 3) {
            state.SkipWithError("a child did not report");
            return;
        }
        std::sort(bareCpu.begin(), bareCpu.end());
        const double bareMedian = bareCpu.at(bareCpu.size() / 2);
        state.counters["bare_cpu_ms"] = bareMedian;
        state.counters["bare_cpu_ms_min"] = bareCpu.first();
        state.counters["bare_cpu_ms_max"] = bareCpu.last();
        state.counters["bare_repaints"] = *std::max_element(bareRepaints.begin(), bareRepaints.end());
        state.counters["bare_wakeups"] = *std::max_element(bareWakeUps.begin(), bareWakeUps.end());
        state.counters[std::string(label) + "_cpu_ms"] = app.at(0);
        state.counters[std::string(label) + "_repaints"] = app.at(1);
        state.counters[std::string(label) + "_wakeups"] = app.at(2);
        state.counters["ratio"] = bareMedian > 0 ? app.at(0) / bareMedian : 0;
    }
}

void BM_IdleHomePage(benchmark::State &state) { idleBench(state, "home", "home"); }
BENCHMARK(BM_IdleHomePage)->Unit(benchmark::kSecond)->Iterations(1);

void BM_IdleProductOverHome(benchmark::State &state) { idleBench(state, "product", "product"); }
BENCHMARK(BM_IdleProductOverHome)->Unit(benchmark::kSecond)->Iterations(1);

void BM_IdleScreenOverHome(benchmark::State &state) { idleBench(state, "covered", "covered"); }
BENCHMARK(BM_IdleScreenOverHome)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return pxBenchMainWithChildren(argc, argv, runChild);
}
