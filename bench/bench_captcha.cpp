// The captcha picture of the account screens, as the shopper waits for it.
//
// 1. From the captcha's bytes arriving (the local mall's picture, as the app's HTTP client hands
//    it over on the main thread) to the picture painted in its row: the main thread's CPU time
//    only (decoding runs on the global pool, by PXCaptchaLoader), against
// 2. showing an already decoded picture of the same size in the same row and painting it, and
// 3. decoding the bytes alone.
// Goals: (1) within 1.5 times (2), and within 0.2 times (3). (4) is the floor of (1): the main
// thread's CPU for handing a job to the pool and being woken with its answer, nothing else.
//
// The frame is the captcha row where the sign-in card shows it, painted by paint() on both sides;
// the window is not shown, so no desktop repaint runs inside (1)'s event loop that (2) never pays.
#include "Classes/Login/PXCaptchaLoader.h"
#include "MallAccountActions.h"
#include "MallServer.h"
#include "PXEngine/OldService/PXService/PXHTTPClient.h"
#include "PXBenchMain.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIWindow.h"
#include "support/PXTestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGraphicsScene>
#include <QPainter>

#include <ctime>

namespace {

// The sign-in card (384 x 500) centred on the 1024 x 768 screen; its captcha row at (12, 167).
const QRectF kCaptchaBenchRow(332, 301, 360, 45);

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
        imageView = new UIImageView(QRectF(208, 5, 90, 35));
        row->addSubview(imageView);
        frame = QImage(kCaptchaBenchRow.size().toSize(), QImage::Format_ARGB32_Premultiplied);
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
    void paint()
    {
        UIView::flushPendingPasses();
        QPainter painter(&frame);
        window->graphicsScene()->render(&painter, QRectF(QPointF(), kCaptchaBenchRow.size()), kCaptchaBenchRow);
        benchmark::DoNotOptimize(frame.constBits());
    }
    MallServer server;
    QString url;
    std::unique_ptr<UIWindow> window;
    UIImageView *imageView = nullptr;
    QImage frame;
};

CaptchaBenchWorld &captchaWorld()
{
    static CaptchaBenchWorld world;
    return world;
}

void BM_CaptchaArrivalToPainted(benchmark::State &state)
{
    CaptchaBenchWorld &w = captchaWorld();
    PXCaptchaLoader loader;
    const QByteArray bytes = w.pictureBytes();
    for (auto _ : state) {
        QEventLoop loop;
        const double cpu0 = captchaThreadCpuNs();
        loader.decode(bytes, [&](const QImage &image) {
            w.imageView->setImage(UIImage(image));
            w.paint();
            loop.quit();
        });
        // The main thread sleeps while the pool decodes; only its own CPU time counts.
        loop.exec();
        state.SetIterationTime((captchaThreadCpuNs() - cpu0) / 1e9);
    }
}
BENCHMARK(BM_CaptchaArrivalToPainted)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_CaptchaHandOffRoundTrip(benchmark::State &state)
{
    for (auto _ : state) {
        QEventLoop loop;
        const double cpu0 = captchaThreadCpuNs();
        dispatch_global_async([&loop] { dispatch_main_async([&loop] { loop.quit(); }); });
        loop.exec();
        state.SetIterationTime((captchaThreadCpuNs() - cpu0) / 1e9);
    }
}
BENCHMARK(BM_CaptchaHandOffRoundTrip)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_CaptchaShowDecoded(benchmark::State &state)
{
    CaptchaBenchWorld &w = captchaWorld();
    PXCaptchaLoader loader;
    QImage decoded;
    loader.load(w.url, [&](const QImage &image) { decoded = image; });
    while (decoded.isNull())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    int i = 0;
    for (auto _ : state) {
        // A fresh copy each time, as a new captcha would be.
        QImage copy = decoded.copy();
        copy.setPixel(0, 0, uint(i++));
        w.imageView->setImage(UIImage(copy));
        w.paint();
    }
}
BENCHMARK(BM_CaptchaShowDecoded)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_CaptchaDecode(benchmark::State &state)
{
    CaptchaBenchWorld &w = captchaWorld();
    const QByteArray bytes = w.pictureBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(QImage::fromData(bytes));
}
BENCHMARK(BM_CaptchaDecode)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PXTestEnvironment env;
    return pxRunBenchmarks(argc, argv);
}
