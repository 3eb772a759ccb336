// What the app costs while the shopper looks and touches nothing: CPU time (every thread of the
// process) and window repaints over an idle spell, each state in a process of its own (this
// program starts itself as the child), against a bare window showing a line of CJK text.
// - BM_IdleHomePage: the home page loaded with its pictures; "ratio" = home CPU / bare CPU,
//   goal 10 or less.
// - BM_IdleProductOverHome: a product panel open over the home page; "ratio" against the same
//   bare window.
// - BM_IdleScreenOverHome: a plain screen pushed on the home stack covers the page whole (its
//   carousel, ticker and countdowns are out of sight); "ratio" against the same bare window.
// Counters: *_cpu_ms, *_repaints (paints of the window). PX_BENCH_IDLE_S sets the spell
// (default 30 s).
#include "Classes/Home/PXHomeVC.h"
#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/ProductPage/ProductViewCtrlor.h"
#include "PXBenchHome.h"
#include "PXBenchLocalMall.h"
#include "PXBenchMain.h"
#include "shell/PXShellFixture.h"
#include "support/PXTestSupport.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UINavigationController.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <ctime>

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

// Counts the paints of a window's viewport.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *viewport) { viewport->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// CPU milliseconds and paints over the idle spell, printed for the parent.
void idleAndReport(QWidget *viewport)
{
    pxRunLoopFor(2000);   // what the last change left to finish
    PaintCounter counter(viewport);
    const double start = cpuMs();
    // A plain event loop: it sleeps until something is due, as the app's own does.
    QEventLoop loop;
    QTimer::singleShot(idleSeconds() * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    std::printf("%.2f %d\n", cpuMs() - start, counter.paints);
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

// What lies over the loaded home page while it idles.
enum class IdleOver { Nothing, ProductPanel, PushedScreen };

int childApp(IdleOver over)
{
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
    idleAndReport(shell.window->screenView()->viewport());
    return 0;
}

int runChild(const QString &kind)
{
    if (kind == QLatin1String("bare"))
        return childBare();
    if (kind == QLatin1String("product"))
        return childApp(IdleOver::ProductPanel);
    if (kind == QLatin1String("covered"))
        return childApp(IdleOver::PushedScreen);
    return childApp(IdleOver::Nothing);
}

void idleBench(benchmark::State &state, const char *kind, const char *label)
{
    for (auto _ : state) {
        const QList<double> bare = pxBenchRunChild(QStringLiteral("bare"));
        const QList<double> app = pxBenchRunChild(QString::fromLatin1(kind));
        if (bare.size() != 2 || app.size() != 2) {
            state.SkipWithError("a child did not report");
            return;
        }
        state.counters["bare_cpu_ms"] = bare.at(0);
        state.counters["bare_repaints"] = bare.at(1);
        state.counters[std::string(label) + "_cpu_ms"] = app.at(0);
        state.counters[std::string(label) + "_repaints"] = app.at(1);
        state.counters["ratio"] = bare.at(0) > 0 ? app.at(0) / bare.at(0) : 0;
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
