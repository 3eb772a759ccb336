// The image loader's hot paths.
//
// 1. A cached 800 x 800 JPEG delivered to an image view, from the request to the picture set on
//    the main thread, against decoding that file with QImage alone: alternated request by
//    request, and back to back in blocks (goal: at most 1.3 times).
// 2. Scrolling a grid of 200 picture tiles whose pictures are cached: the main thread's work per
//    frame (offset change, cell reuse with picture requests, deliveries, layout and rendering),
//    against a quarter of a 60 Hz frame (4.17 ms).
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageDownloadCenter.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageDownloader.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageEngine.h"
#include "support/PXTestSupport.h"

#include "MallServer.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXPaths.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIWindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QDeadlineTimer>

#include <ctime>
#include <memory>

namespace {
// The local mall server answers the re-check of each cache hit (HEAD) with the same length.
MallServer *server()
{
    static MallServer *s = [] {
        auto *m = new MallServer();
        m->start();
        return m;
    }();
    return s;
}
QString host() { return server()->baseUrl() + QStringLiteral("/images/"); }

QImage photo(int w, int h, int seed)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor::fromHsv(seed * 37 % 360, 160, 220));
    g.setColorAt(1, QColor::fromHsv(seed * 91 % 360, 200, 120));
    p.fillRect(img.rect(), g);
    p.setPen(Qt::white);
    for (int i = 0; i < 40; ++i)
        p.drawEllipse(QPointF((i * 53 + seed) % w, (i * 97) % h), 20 + i % 30, 10 + i % 20);
    p.end();
    return img;
}

// Stores a picture as the cache file of a URL.
QString cachePicture(const QString &name, int w, int h, int seed)
{
    const QString url = host() + name;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    photo(w, h, seed).save(&buffer, "JPEG", 90);
    PXPaths::cachesDirectory();   // made when missing, so the file lands where the loader looks
    QFile file(PXWebImageDownloader::assembleImageFilePathWithUrl(url));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    server()->setPicture(name, bytes, "image/jpeg");
    return url;
}

bool spinUntil(const std::function<bool()> &done, int timeoutMs = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

// CPU time used so far by every thread of the process.
double processCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e9 + double(ts.tv_nsec);
}

// Waits in the event loop as the program's main thread does between events: asleep until
// something is posted to it. A busy loop would hold a core that the threads it waits for need.
bool sleepUntil(const std::function<bool()> &done, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    QTimer wake;   // ends a wait that nothing else would end
    wake.setSingleShot(true);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        wake.start(int(std::max<qint64>(1, deadline.remainingTime())));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void prepare()
{
    static bool once = false;
    if (once)
        return;
    once = true;
    pxInitTestProcess();
    NSUserDefaults::standardUserDefaults()->setInteger(2, QStringLiteral("current_net_work_status"));
}

void BM_DecodeJpegWithQImage(benchmark::State &state)
{
    prepare();
    const QString url = cachePicture(QStringLiteral("big.jpg"), 800, 800, 1);
    const QString path = PXWebImageDownloader::assembleImageFilePathWithUrl(url);
    for (auto _ : state) {
        QImage img(path);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_DecodeJpegWithQImage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CachedJpegToImageView(benchmark::State &state)
{
    prepare();
    const QString url = cachePicture(QStringLiteral("big.jpg"), 800, 800, 1);
    auto window = std::make_unique<UIWindow>(QRectF(0, 0, 1024, 768));
    auto *view = new UIImageView(QRectF(0, 0, 400, 400));
    window->addSubview(view);
    for (auto _ : state) {
        bool delivered = false;
        PXWebImageEngine::downloadImageFromUrl(url, view, 0, view, [&](const UIImage &image) {
            view->setImage(image);
            delivered = true;
        });
        if (!spinUntil([&] { return delivered; }))
            state.SkipWithError("no delivery");
    }
    PXWebImageDownloadCenter::sharedCenter()->waitForBackgroundWork();
}
BENCHMARK(BM_CachedJpegToImageView)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both paths measured alternately in one run, so the ratio does not depend on the machine's
// load drifting between two benchmarks.
void BM_CachedDeliveryRatio(benchmark::State &state)
{
    prepare();
    const QString url = cachePicture(QStringLiteral("big.jpg"), 800, 800, 1);
    const QString path = PXWebImageDownloader::assembleImageFilePathWithUrl(url);
    auto window = std::make_unique<UIWindow>(QRectF(0, 0, 1024, 768));
    auto *view = new UIImageView(QRectF(0, 0, 400, 400));
    window->addSubview(view);
    double decodeNs = 0, deliveryNs = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        QImage img(path);
        benchmark::DoNotOptimize(img.constBits());
        decodeNs += double(t.nsecsElapsed());
        t.start();
        bool delivered = false;
        PXWebImageEngine::downloadImageFromUrl(url, view, 0, view, [&](const UIImage &image) {
            view->setImage(image);
            delivered = true;
        });
        spinUntil([&] { return delivered; });
        deliveryNs += double(t.nsecsElapsed());
    }
    state.counters["decode_ms"] = decodeNs / 1e6 / double(state.iterations());
    state.counters["delivery_ms"] = deliveryNs / 1e6 / double(state.iterations());
    state.counters["ratio"] = deliveryNs / decodeNs;
    PXWebImageDownloadCenter::sharedCenter()->waitForBackgroundWork();
}
BENCHMARK(BM_CachedDeliveryRatio)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60);

// The same two paths each run back to back, as a screen asks for its pictures one after the
// other: per round, a block of plain decodes, then a block of deliveries of the same cached
// file to the image view (each request once the previous one has been delivered). The blocks
// alternate round by round, so both see the same machine load. Goal: ratio at most 1.3.
// Argument: how the main thread waits for a delivery: 1 asleep in its event loop, as the
// program's main thread does; 0 busy, processing events in a loop (it then holds a core the
// decoding thread may have to share).
void BM_CachedBackToBackRatio(benchmark::State &state)
{
    prepare();
    constexpr int kBlock = 10;
    const bool sleeping = state.range(0) != 0;
    const QString url = cachePicture(QStringLiteral("big.jpg"), 800, 800, 1);
    const QString path = PXWebImageDownloader::assembleImageFilePathWithUrl(url);
    auto window = std::make_unique<UIWindow>(QRectF(0, 0, 1024, 768));
    auto *view = new UIImageView(QRectF(0, 0, 400, 400));
    window->addSubview(view);
    double decodeNs = 0, deliveryNs = 0, decodeCpuNs = 0, deliveryCpuNs = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        double cpu = processCpuNs();
        for (int i = 0; i < kBlock; ++i) {
            QImage img(path);
            benchmark::DoNotOptimize(img.constBits());
        }
        decodeNs += double(t.nsecsElapsed());
        decodeCpuNs += processCpuNs() - cpu;
        t.start();
        cpu = processCpuNs();
        for (int i = 0; i < kBlock; ++i) {
            bool delivered = false;
            PXWebImageEngine::downloadImageFromUrl(url, view, 0, view, [&](const UIImage &image) {
                view->setImage(image);
                delivered = true;
            });
            const auto done = [&] { return delivered; };
            if (!(sleeping ? sleepUntil(done) : spinUntil(done)))
                state.SkipWithError("no delivery");
        }
        deliveryNs += double(t.nsecsElapsed());
        deliveryCpuNs += processCpuNs() - cpu;
    }
    const double n = double(state.iterations()) * kBlock;
    state.counters["decode_ms"] = decodeNs / 1e6 / n;
    state.counters["delivery_ms"] = deliveryNs / 1e6 / n;
    state.counters["ratio"] = deliveryNs / decodeNs;
    // The work alone, whatever the machine's load: CPU time of the whole process (every
    // thread) per delivery against per decode. What the wall-clock ratio has beyond it is
    // waiting: for a core, for the wake-ups of the threads that hand the picture on.
    state.counters["cpu_ratio"] = deliveryCpuNs / decodeCpuNs;
    PXWebImageDownloadCenter::sharedCenter()->waitForBackgroundWork();
}
BENCHMARK(BM_CachedBackToBackRatio)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20)->Arg(1)->Arg(0);

// Where a back-to-back cache hit's time goes, beside a plain decode in the same run: from the
// request to the picture decoded on the reading thread (the hand-over to it, the read, the
// decode), then from there to the completion on the main thread (the hand-over back). The
// main thread sleeps in its event loop meanwhile.
void BM_CachedHitStages(benchmark::State &state)
{
    prepare();
    const QString url = cachePicture(QStringLiteral("big.jpg"), 800, 800, 1);
    const QString path = PXWebImageDownloader::assembleImageFilePathWithUrl(url);
    QElapsedTimer clock;
    clock.start();
    double decodeNs = 0, toDecodedNs = 0, toMainNs = 0;
    for (auto _ : state) {
        qint64 start = clock.nsecsElapsed();
        {
            QImage img(path);
            benchmark::DoNotOptimize(img.constBits());
        }
        decodeNs += double(clock.nsecsElapsed() - start);
        std::atomic<qint64> decodedAt{0};
        bool delivered = false;
        start = clock.nsecsElapsed();
        auto request = PXWebImageDownloader::startWithImageUrl(
            url, QStringLiteral("stages"), [&](const UIImage &) { delivered = true; },
            [&](const QImage &image) {
                decodedAt = clock.nsecsElapsed();
                return image;
            });
        if (!sleepUntil([&] { return delivered; }))
            state.SkipWithError("no delivery");
        toDecodedNs += double(decodedAt - start);
        toMainNs += double(clock.nsecsElapsed() - decodedAt);
    }
    const double n = double(state.iterations());
    state.counters["decode_ms"] = decodeNs / 1e6 / n;
    state.counters["to_decoded_ms"] = toDecodedNs / 1e6 / n;
    state.counters["to_main_ms"] = toMainNs / 1e6 / n;
    PXWebImageDownloadCenter::sharedCenter()->waitForBackgroundWork();
}
BENCHMARK(BM_CachedHitStages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

// A grid of 200 tiles: 40 rows of 5 picture tiles, in a table with reused cells.
class Grid : public UITableViewDataSource, public UITableViewDelegate
{
public:
    static constexpr int kColumns = 5;
    static constexpr int kRows = 40;
    static constexpr double kTile = 190;
    QStringList urls;

    int tableViewNumberOfRowsInSection(UITableView *, int) override { return kRows; }
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *t, const NSIndexPath &p) override
    {
        auto *cell = t->dequeueReusableCellWithIdentifier(QStringLiteral("tiles"));
        if (!cell) {
            cell = new UITableViewCell(UITableViewCellStyle::Default, QStringLiteral("tiles"));
            for (int c = 0; c < kColumns; ++c) {
                auto *tile = new PXImageView(QRectF(12 + c * (kTile + 12), 6, kTile, kTile));
                tile->setTag(100 + c);
                cell->contentView()->addSubview(tile);
            }
        }
        for (int c = 0; c < kColumns; ++c) {
            auto *tile = static_cast<PXImageView *>(cell->contentView()->viewWithTag(100 + c));
            tile->setImageURL(urls[p.row * kColumns + c]);
        }
        return cell;
    }
    double tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &) override { return kTile + 12; }
};

void BM_ScrollCachedPictureGrid(benchmark::State &state)
{
    prepare();
    Grid grid;
    for (int i = 0; i < Grid::kColumns * Grid::kRows; ++i)
        grid.urls << cachePicture(QStringLiteral("tile_%1.jpg").arg(i), 300, 300, i);
    UIScrollView::setManualTicking(true);
    auto window = std::make_unique<UIWindow>(QRectF(0, 0, 1024, 768));
    auto *table = new UITableView(QRectF(0, 0, 1024, 768));
    window->addSubview(table);
    table->setDataSource(&grid);
    table->setDelegate(&grid);
    table->reloadData();
    UIView::flushPendingPasses();

    QImage image(1024, 768, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QGraphicsScene *scene = window->graphicsScene();
    const double span = Grid::kRows * (Grid::kTile + 12) - 768;
    double y = 0, step = 12;   // 720 points a second at 60 frames a second
    QElapsedTimer t;
    double mainNs = 0, worstNs = 0;
    for (auto _ : state) {
        t.start();
        y += step;
        if (y > span || y < 0) {
            step = -step;
            y += 2 * step;
        }
        table->setContentOffset(QPointF(0, y));
        QCoreApplication::processEvents(QEventLoop::AllEvents);   // picture deliveries
        UIView::flushPendingPasses();
        scene->render(&painter, QRectF(0, 0, 1024, 768), QRectF(0, 0, 1024, 768));
        benchmark::DoNotOptimize(image.constBits());
        const double ns = double(t.nsecsElapsed());
        mainNs += ns;
        worstNs = std::max(worstNs, ns);
    }
    state.counters["frame_ms"] = mainNs / 1e6 / double(state.iterations());
    state.counters["worst_ms"] = worstNs / 1e6;
    state.counters["budget_ms"] = 1000.0 / 60 / 4;
    painter.end();
    PXWebImageDownloadCenter::sharedCenter()->waitForBackgroundWork();
    window.reset();
}
BENCHMARK(BM_ScrollCachedPictureGrid)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
