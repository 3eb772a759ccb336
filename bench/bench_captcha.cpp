// The captcha picture of the account screens, as the shopper waits for it.
//
// 1. A captcha picture loaded by PXCaptchaLoader, from the load's start to the picture painted in
//    its row: the main thread's CPU time only. The fetch, the decoding and the making of the
//    drawn pixmap run on the loader's network thread, so the main thread pays posting the fetch,
//    one wake-up, the show and the paint; whatever the show leaves queued (the scene's repaint
//    bookkeeping) runs in the next wait and is counted there. Against
// 2. showing an already decoded picture of the same size in the same row and painting it, and
// 3. decoding the bytes alone, as the network thread does.
// Goals: (1) within 1.5 times (2), and within 0.2 times (3). (2b) shows what part of (1) any
// picture handed over by another thread pays, whatever its source, and (4) the floor of any such
// design on this machine: a queued call out to a thread and one back that sets nothing.
//
// The frame painted on every side is the captcha picture's own rectangle (its border included),
// the region the screen repaints for a new captcha; the window is not shown, so no desktop repaint
// runs inside (1)'s wait that (2) never pays. The main thread waits as the app's event loop does
// (no loop to quit per picture). The local mall answers on its own thread.
#include "Classes/Login/PXCaptchaLoader.h"
#include "MallAccountActions.h"
#include "MallServer.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageDownloadCenter.h"
#include "PXEngine/OldService/PXService/PXHTTPClient.h"
#include "PXBenchMain.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIWindow.h"
#include "support/PXTestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGraphicsScene>
#include <QPainter>
#include <QThread>

#include <cmath>

#include <ctime>

namespace {

// The sign-in card (384 x 500) centred on the 1024 x 768 screen; its captcha row at (12, 167),
// the picture in it with its one-point border.
const QRectF kCaptchaBenchRow(332, 301, 360, 45);
const QRectF kCaptchaBenchPicture(208, 5, 90, 35);
const QColor kCaptchaBenchBorder(225, 225, 225);
// About as long as the local mall's captcha takes to arrive on the loader's thread.
constexpr unsigned long kCaptchaBenchFetchUs = 1000;

double captchaThreadCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e9 + double(ts.tv_nsec);
}

struct CaptchaBenchWorld {
    CaptchaBenchWorld()
    {
        server.start();
        pxUseLocalMall(server.apiPrefix());
        MallAccountStore *store = MallAccountStore::of(&server);
        url = server.baseUrl() + QStringLiteral("/images/captcha/") + store->newCaptcha() + QStringLiteral(".png");
        // The scene is painted by paint() alone: no desktop window paints it a second time.
        window = std::make_unique<UIWindow>();
        window->setBackgroundColor(Qt::white);
        // The captcha row where the sign-in card shows it, the picture at its place in the row.
        auto *row = new UIView(kCaptchaBenchRow);
        window->addSubview(row);
        imageView = new UIImageView(kCaptchaBenchPicture);
        imageView->layer()->setBorderWidth(1);
        imageView->layer()->setBorderColor(kCaptchaBenchBorder);
        imageView->setCacheMode(QGraphicsItem::NoCache);
        row->addSubview(imageView);
        // The captcha's own rectangle on the screen, border included, in whole pixels.
        const QRectF shown = imageView->sceneBoundingRect();
        paintedRect = QRectF(std::floor(shown.left()), std::floor(shown.top()), std::ceil(shown.width()),
                             std::ceil(shown.height()));
        frame = QImage(paintedRect.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    }
    // The local mall's captcha picture, as the network hands it over.
    QByteArray pictureBytes()
    {
        QByteArray bytes;
        PXHTTPClient *client = PXHTTPClient::sharedClient();
        bool done = false;
        client->start(client->getRequestWithPath(url), [&](const PXHTTPClient::Result &result) {
            bytes = result.body;
            done = true;
        });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        return bytes;
    }
    // The local mall's captcha picture as the loader delivers it.
    QImage decodedPicture()
    {
        return PXWebImageDownloadCenter::decodeImageData(pictureBytes());
    }
    // The pixels the picture covers (the window is not shown: one pixel per point).
    QSize pixels() const { return kCaptchaBenchPicture.size().toSize(); }
    void paint()
    {
        UIView::flushPendingPasses();
        QPainter painter(&frame);
        window->graphicsScene()->render(&painter, QRectF(QPointF(), paintedRect.size()), paintedRect);
        benchmark::DoNotOptimize(frame.constBits());
    }
    MallServer server;
    QString url;
    std::unique_ptr<UIWindow> window;
    UIImageView *imageView = nullptr;
    QRectF paintedRect;
    QImage frame;
};

CaptchaBenchWorld &captchaWorld()
{
    static CaptchaBenchWorld world;
    return world;
}

void BM_CaptchaLoadToPainted(benchmark::State &state)
{
    CaptchaBenchWorld &w = captchaWorld();
    PXCaptchaLoader loader;
    for (auto _ : state) {
        bool shown = false;
        const double cpu0 = captchaThreadCpuNs();
        loader.load(w.url, [&](const UIImage &picture) {
            w.imageView->showImageNow(picture);
            w.paint();
            shown = true;
        }, w.pixels());
        // The main thread sleeps while the network thread fetches and decodes; only its own CPU
        // time counts.
        while (!shown)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime((captchaThreadCpuNs() - cpu0) / 1e9);
    }
}
BENCHMARK(BM_CaptchaLoadToPainted)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_CaptchaShowDecoded(benchmark::State &state)
{
    CaptchaBenchWorld &w = captchaWorld();
    const QImage decoded = w.decodedPicture();
    int i = 0;
    for (auto _ : state) {
        // A fresh copy each time, as a new captcha would be.
        QImage copy = decoded.copy();
        copy.setPixel(0, 0, uint(i++));
        w.imageView->showImageNow(UIImage(copy));
        w.paint();
    }
}
BENCHMARK(BM_CaptchaShowDecoded)->Unit(benchmark::kMicrosecond)->Iterations(300);

// 2b. The same decoded picture handed to the main thread by another thread after about as long
// as the fetch takes, then shown and painted: what any picture arriving from elsewhere costs the
// main thread once it has slept (a wake-up, and caches gone cold meanwhile).
void BM_CaptchaHandedDecoded(benchmark::State &state)
{
    CaptchaBenchWorld &w = captchaWorld();
    const QImage decoded = w.decodedPicture();
    for (auto _ : state) {
        bool shown = false;
        const double cpu0 = captchaThreadCpuNs();
        dispatch_global_async([&] {
            QThread::usleep(kCaptchaBenchFetchUs);
            // A new picture each time, drawn form made where it was decoded.
            const UIImage picture(QPixmap::fromImage(decoded.copy(), Qt::NoFormatConversion));
            dispatch_main_async([&, picture] {
                w.imageView->showImageNow(picture);
                w.paint();
                shown = true;
            });
        });
        while (!shown)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime((captchaThreadCpuNs() - cpu0) / 1e9);
    }
}
BENCHMARK(BM_CaptchaHandedDecoded)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_CaptchaDecode(benchmark::State &state)
{
    CaptchaBenchWorld &w = captchaWorld();
    const QByteArray bytes = w.pictureBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(PXWebImageDownloadCenter::decodeImageData(bytes));
}
BENCHMARK(BM_CaptchaDecode)->Unit(benchmark::kMicrosecond)->Iterations(300);

// 4. The floor: a queued call to a thread of its own that answers about a fetch later with a
// queued call back that sets nothing but the wait's end; the main thread's CPU time only.
void BM_CaptchaWakeFloor(benchmark::State &state)
{
    QThread worker;
    worker.start();
    QObject onWorker;
    onWorker.moveToThread(&worker);
    for (auto _ : state) {
        bool answered = false;
        const double cpu0 = captchaThreadCpuNs();
        QMetaObject::invokeMethod(&onWorker, [&] {
            QThread::usleep(kCaptchaBenchFetchUs);
            dispatch_main_async([&] { answered = true; });
        }, Qt::QueuedConnection);
        while (!answered)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime((captchaThreadCpuNs() - cpu0) / 1e9);
    }
    worker.quit();
    worker.wait();
}
BENCHMARK(BM_CaptchaWakeFloor)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PXTestEnvironment env;
    return pxRunBenchmarks(argc, argv);
}
