// How evenly product grids scroll: a list scrolled 12 points a frame for 400 frames, each frame
// timed from the offset's step to the end of its one paint in a shown window (the pending passes,
// the main thread's other work that arrived - answers, decoded pictures - and the viewport's paint),
// each list in a process of its own (this program starts itself as the child).
// - category: a category grid of 1,000 products (25 pages of 40), the next page asked for in the
//   frame that comes within two screens of the grid's end; its answer is parsed into the page's
//   model on the global pool, as the services parse answers, and shown in the frame it arrives
//   in. The products' pictures come from the local mall (in a process of its own), so loading and
//   decoding them is part of the frames.
// - search: the keyword results of 1,000 products the same way (a did-you-mean row above them).
// - home: the home page loaded from the local mall with its pictures, scrolled down its floors
//   and back.
// Counters per list: median_ms, p95_ms, worst_ms, and p95_ratio = p95 / median (goal at most
// 1.5) and worst_ratio = worst / median (goal at most 3). PX_BENCH_VERBOSE=1 lists the slow frames
// of each list on standard error (=2: every frame) with the main thread's processor time per
// frame and its median, p95 and worst, the main thread's page faults per frame (fresh memory the
// kernel hands over and zeroes, processor time that instruction counts do not show) and its
// voluntary and involuntary context switches per frame (where a frame's wall time exceeds its
// processor time: blocked, or its processor taken). Run one list alone with
// --bench-child category|search|home.
// PX_BENCH_GRABS=folder saves the window every 40 frames (from frame 20), after letting pictures
// arrive, as fNNN.png: grabs of two builds compare what the lists look like while scrolling.
#include "Classes/Category/CategoryFilterViewController.h"
#include "Classes/Category/PXCategoryService.h"
#include "Classes/Search/PXSearchService.h"
#include "Classes/Search/SearchFilterViewController.h"
#include "Classes/Home/PXHomeVC.h"
#include "Classes/Main/MainViewController.h"
#include "PXBenchHome.h"
#include "PXBenchLocalMall.h"
#include "PXBenchScrollTravel.h"
#include "shell/PXShellFixture.h"
#include "support/PXTestSupport.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWindow.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <string>
#include <vector>

namespace {

constexpr int kSmoothFrames = 400;
constexpr double kSmoothStep = 12;
constexpr int kSmoothPageSize = 40;
constexpr int kSmoothPages = 25;

// The local mall's product pictures: ten products at three sizes (300, 160 and 800 pixels).
QString smoothPictureUrl(int id)
{
    static const char *const sizes[] = {"", "_160", "_800"};
    const QString base = NSUserDefaults::standardUserDefaults()->stringForKey(QStringLiteral("API_PREFIX")).section(QLatin1Char('/'), 0, -2);
    return QStringLiteral("%1/images/p%2%3.jpg").arg(base).arg(1001 + id % 10).arg(QLatin1String(sizes[(id / 10) % 3]));
}

// Page `page` of a list of 1,000 products: the answer's "page" and "products".
boost::json::object smoothAnswerPage(int page, int firstId, const std::string &name)
{
    boost::json::object root{{"errorCode", 0}, {"errorMsg", ""}};
    root["page"] = boost::json::object{{"total_num", "1000"}, {"page_total", std::to_string(kSmoothPages)},
                                       {"current_page", std::to_string(page)}, {"pagesize", "40"}};
    boost::json::array products;
    for (int i = 0; i < kSmoothPageSize; ++i) {
        const int id = firstId + (page - 1) * kSmoothPageSize + i;
        products.push_back(boost::json::object{
            {"product_id", std::to_string(id)}, {"product_name", name + std::to_string(id) + "号 益智玩具"},
            {"price", "39.00"}, {"original_price", "59.00"}, {"img_url", smoothPictureUrl(id).toStdString()},
            {"stock", "5"}, {"total_review_count", "12"}, {"score", "4.5"}, {"shop_id", "0"},
            {"stars", boost::json::object{{"full_star", "4"}, {"has_half_star", "1"}}}});
    }
    root["products"] = std::move(products);
    return root;
}

std::shared_ptr<PXCategory> smoothCategoryPage(int page)
{
    boost::json::object root = smoothAnswerPage(page, 30001, "千片拼图 第");
    root["current_cat"] = boost::json::object{{"Name", "拼图"}, {"id", "8103"}};
    return PXCategoryService::assembledPXCategoryModel(PXJson::parse(boost::json::serialize(root)));
}

std::shared_ptr<PXSearch> smoothSearchPage(int page)
{
    boost::json::object root = smoothAnswerPage(page, 40001, "北极绒 经典款毛衣 第");
    root["search_relate_keywords"] = boost::json::array{"毛衣", "羊绒衫"};
    root["brands"] = boost::json::array{};
    return PXSearchService::assembledPXNewSearchModel(PXJson::parse(boost::json::serialize(root)));
}

// The scroll view of `root` with the tallest content: the list the shopper scrolls.
UIScrollView *smoothTallestScroll(UIView *root)
{
    UIScrollView *best = nullptr;
    std::function<void(UIView *)> visit = [&](UIView *v) {
        if (auto *s = qobject_cast<UIScrollView *>(v); s && (!best || s->contentSize().height() > best->contentSize().height()))
            best = s;
        for (UIView *sub : v->subviews())
            visit(sub);
    };
    visit(root);
    return best;
}

// Counts the paints of the widget it watches, and the rectangles the last one repainted.
class SmoothPaintCounter : public QObject
{
public:
    int paints = 0;
    int lastRects = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            lastRects = static_cast<QPaintEvent *>(event)->region().rectCount();
        }
        return false;
    }
};

// One frame, painted once as the event loop paints it: the step (with what it triggers), the
// passes, then the main thread's pending work - answers, decoded pictures and the view's own
// update request, which paints the viewport; a frame whose events painted nothing is painted at
// its end. (Painting at once after the events as well painted every frame twice.) Its
// milliseconds, and in `cpuMs` the main thread's processor time in it (less than the frame where
// the main thread waited: on other threads, or for the processor), in `faults` the main thread's
// page faults in it and in `switches` its context switches: [0] voluntary (it blocked: a lock, a
// wait), [1] involuntary (another thread took its processor).
double smoothFrame(QWidget *viewport, const std::function<void()> &step, double *cpuMs, int *rects, double *phases,
                   long *faults, long *switches)
{
    static SmoothPaintCounter counter;
    static QPointer<QWidget> watched;
    if (watched != viewport) {
        watched = viewport;
        viewport->installEventFilter(&counter);
    }
    const auto threadMs = [] {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
    };
    const auto threadUsage = [] {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        return usage;
    };
    const rusage usageStart = threadUsage();
    const double cpuStart = threadMs();
    timespec mono{};
    clock_gettime(CLOCK_MONOTONIC, &mono);
    phases[2] = double(mono.tv_sec) + double(mono.tv_nsec) / 1e9;
    QElapsedTimer t;
    t.start();
    const int before = counter.paints;
    step();
    phases[0] = double(t.nsecsElapsed()) / 1e6;
    UIView::flushPendingPasses();
    phases[1] = double(t.nsecsElapsed()) / 1e6 - phases[0];
    QCoreApplication::processEvents();
    if (counter.paints == before) {
        UIView::flushPendingPasses();
        viewport->repaint();
    }
    *cpuMs = threadMs() - cpuStart;
    const rusage usageEnd = threadUsage();
    *faults = usageEnd.ru_minflt + usageEnd.ru_majflt - usageStart.ru_minflt - usageStart.ru_majflt;
    switches[0] = usageEnd.ru_nvcsw - usageStart.ru_nvcsw;
    switches[1] = usageEnd.ru_nivcsw - usageStart.ru_nivcsw;
    *rects = counter.lastRects;
    return double(t.nsecsElapsed()) / 1e6;
}

// What the frames of one list took: milliseconds, the main thread's processor milliseconds, the
// content offset after the step and the rectangles of the frame's last paint.
struct SmoothFrames {
    std::vector<double> wall, cpu, offsets, steps, passes, starts;
    std::vector<int> rects;
    std::vector<long> faults, voluntary, involuntary;
    void add(double ms, double cpuMs, double offset, int paintRects, const double *phases, long pageFaults,
             const long *switches)
    {
        faults.push_back(pageFaults);
        voluntary.push_back(switches[0]);
        involuntary.push_back(switches[1]);
        steps.push_back(phases[0]);
        starts.push_back(phases[2]);
        passes.push_back(phases[1]);
        wall.push_back(ms);
        cpu.push_back(cpuMs);
        offsets.push_back(offset);
        rects.push_back(paintRects);
    }
};

// Prints median, 95th percentile and worst of the frames for the parent; with PX_BENCH_VERBOSE
// set, every frame over twice the median with its number, content offset and processor time as
// well (standard error), to find what the slow ones do.
void smoothReport(const SmoothFrames &f)
{
    const std::vector<double> &frames = f.wall;
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&](double q) { return sorted[std::min(sorted.size() - 1, size_t(q * double(sorted.size())))]; };
    if (qEnvironmentVariableIsSet("PX_BENCH_VERBOSE")) {
        const bool every = qgetenv("PX_BENCH_VERBOSE") == "2";
        for (size_t i = 0; i < frames.size(); ++i)
            if (frames[i] > 2 * at(0.5) || every)
                std::fprintf(stderr,
                             "slow frame %zu at %.0f: %.3f ms (%.3f ms processor; step %.3f, passes %.3f; %d rectangles painted; "
                             "%ld page faults; %ld voluntary and %ld involuntary switches; from %.6f s)\n",
                             i, f.offsets[i], frames[i], f.cpu[i], f.steps[i], f.passes[i], f.rects[i], f.faults[i],
                             f.voluntary[i], f.involuntary[i], f.starts[i]);
        std::fprintf(stderr, "frames painting more than one rectangle: %zu of %zu\n",
                     size_t(std::count_if(f.rects.begin(), f.rects.end(), [](int r) { return r > 1; })), frames.size());
        // The main thread's own work per frame, apart from waiting on a busy machine.
        std::vector<double> cpu = f.cpu;
        std::sort(cpu.begin(), cpu.end());
        const auto cpuAt = [&](double q) { return cpu[std::min(cpu.size() - 1, size_t(q * double(cpu.size())))]; };
        std::fprintf(stderr, "processor ms: median %.3f p95 %.3f worst %.3f (p95 %.2fx, worst %.2fx)\n", cpuAt(0.5),
                     cpuAt(0.95), cpu.back(), cpuAt(0.95) / cpuAt(0.5), cpu.back() / cpuAt(0.5));
    }
    std::printf("%.3f %.3f %.3f\n", at(0.5), at(0.95), sorted.back());
}


// With PX_BENCH_GRABS set, saves the window at every 40th frame once pictures had time to arrive.
void smoothGrab(QWidget *viewport, int frame)
{
    const QByteArray dir = qgetenv("PX_BENCH_GRABS");
    if (dir.isEmpty() || frame % 40 != 20)
        return;
    pxRunLoopFor(700);
    UIView::flushPendingPasses();
    QCoreApplication::processEvents();
    viewport->window()->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/f%1.png").arg(frame, 3, 10, QLatin1Char('0')));
}

// Page `page` of a paged list, made by `make` on the global pool and handed to `show` on the main
// thread, as a service delivers a parsed answer; `arrived` is set then.
template <class Page>
void smoothAnswerLater(int page, const std::function<Page(int)> &make, const std::function<void(const Page &)> &show,
                       bool *arrived)
{
    dispatch_global_async([page, make, show, arrived] {
        Page model = make(page);
        dispatch_main_async([model, show, arrived] {
            show(model);
            *arrived = true;
        });
    });
}

// Scrolls the paged grid of `screen` (shown by `showPage(1)`) down 400 frames, asking for the
// next page (`askPage`, which sets its flag once the page is shown) in the frame that comes within
// two screens of the grid's end.
int smoothPagedGrid(UIViewController *screen, const std::function<void(int page)> &showPage,
                    const std::function<void(int page, bool *arrived)> &askPage)
{
    UIWindow window(QRectF(0, 0, 1024, 768));
    window.makeKeyAndVisible();
    window.addSubview(screen->view());
    int shown = 1;
    showPage(shown);
    UIScrollView *grid = smoothTallestScroll(screen->view());
    if (!grid)
        return 1;
    // The bench's pages stand for the answers: the grid's own load-more requests stay unsent.
    if (auto *tiles = qobject_cast<PXTilesView *>(grid->superview()))
        tiles->setDelegate(nullptr);
    UIView::flushPendingPasses();
    pxRunLoopFor(300);
    QWidget *viewport = window.screenView()->viewport();
    SmoothFrames frames;
    double y = 0;
    bool arrived = true;
    for (int i = 0; i < kSmoothFrames; ++i) {
        double cpu = 0, phases[3] = {};
        int rects = 0;
        long faults = 0, switches[2] = {};
        const double ms = smoothFrame(viewport, [&] {
            y += kSmoothStep;
            grid->setContentOffset(QPointF(0, y));
            if (arrived && shown < kSmoothPages && y + 2 * grid->bounds().height() > grid->contentSize().height()) {
                arrived = false;
                askPage(++shown, &arrived);
            }
        }, &cpu, &rects, phases, &faults, switches);
        frames.add(ms, cpu, y, rects, phases, faults, switches);
        smoothGrab(viewport, i);
        QThread::msleep(4);   // the rest of a 16 ms frame: threads deliver
    }
    // A page still on its way lands before the screen goes.
    while (!arrived)
        pxRunLoopFor(10);
    smoothReport(frames);
    return 0;
}

int smoothCategory()
{
    PXTestEnvironment env;
    const auto server = pxBenchStartLocalMall();
    if (!server)
        return 1;
    auto *screen = new CategoryFilterViewController();
    screen->setStr_cid(QStringLiteral("8103"));
    screen->view();
    screen->categoryService()->cancelService();   // the bench's pages stand for its answers
    using Page = std::shared_ptr<PXCategory>;
    const std::function<void(const Page &)> show = [screen](const Page &page) { screen->overListCategory(page); };
    const int rc = smoothPagedGrid(screen, [screen](int page) { screen->overListCategory(smoothCategoryPage(page)); },
                                   [show](int page, bool *arrived) {
                                       smoothAnswerLater<Page>(page, &smoothCategoryPage, show, arrived);
                                   });
    delete screen;
    return rc;
}

int smoothSearch()
{
    PXTestEnvironment env;
    const auto server = pxBenchStartLocalMall();
    if (!server)
        return 1;
    auto *screen = new SearchFilterViewController();   // no keyword: it asks nothing itself
    using Page = std::shared_ptr<PXSearch>;
    const std::function<void(const Page &)> show = [screen](const Page &page) { screen->showAnswer(page); };
    const int rc = smoothPagedGrid(screen, [screen](int page) { screen->showAnswer(smoothSearchPage(page)); },
                                   [show](int page, bool *arrived) {
                                       smoothAnswerLater<Page>(page, &smoothSearchPage, show, arrived);
                                   });
    delete screen;
    return rc;
}

int smoothHome()
{
    PXTestEnvironment env;
    const auto server = pxBenchStartLocalMall();
    if (!server)
        return 1;
    PXShellFixture shell;
    PXHomeVC *home = pxBenchLoadedHome(shell);
    UIScrollView *page = home ? home->contentView() : nullptr;
    if (!page)
        return 1;
    const double span = std::max(0.0, page->contentSize().height() - page->bounds().height());
    PXBenchScrollTravel travel(span, kSmoothStep);
    QWidget *viewport = shell.window->screenView()->viewport();
    SmoothFrames frames;
    for (int i = 0; i < kSmoothFrames; ++i) {
        double cpu = 0, phases[3] = {};
        int rects = 0;
        long faults = 0, switches[2] = {};
        const double ms = smoothFrame(viewport, [&] { page->setContentOffset(QPointF(0, travel.next())); }, &cpu, &rects,
                                      phases, &faults, switches);
        frames.add(ms, cpu, page->contentOffset().y(), rects, phases, faults, switches);
        smoothGrab(viewport, i);
        QThread::msleep(4);
    }
    smoothReport(frames);
    return 0;
}

int smoothChild(const QString &kind)
{
    UIScrollView::setManualTicking(true);
    if (kind == QLatin1String("category"))
        return smoothCategory();
    if (kind == QLatin1String("search"))
        return smoothSearch();
    if (kind == QLatin1String("home"))
        return smoothHome();
    return 2;
}

void smoothBench(benchmark::State &state, const char *kind)
{
    for (auto _ : state) {
        const QList<double> f = pxBenchRunChild(QString::fromLatin1(kind));
        if (f.size() != 3 || f.at(0) <= 0) {
            state.SkipWithError("the child did not report");
            return;
        }
        state.counters["median_ms"] = f.at(0);
        state.counters["p95_ms"] = f.at(1);
        state.counters["worst_ms"] = f.at(2);
        state.counters["p95_ratio"] = f.at(1) / f.at(0);
        state.counters["worst_ratio"] = f.at(2) / f.at(0);
    }
}

void BM_SmoothCategoryGrid(benchmark::State &state) { smoothBench(state, "category"); }
BENCHMARK(BM_SmoothCategoryGrid)->Unit(benchmark::kSecond)->Iterations(1);

void BM_SmoothSearchResults(benchmark::State &state) { smoothBench(state, "search"); }
BENCHMARK(BM_SmoothSearchResults)->Unit(benchmark::kSecond)->Iterations(1);

void BM_SmoothHomePage(benchmark::State &state) { smoothBench(state, "home"); }
BENCHMARK(BM_SmoothHomePage)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return pxBenchMainWithChildren(argc, argv, smoothChild);
}
