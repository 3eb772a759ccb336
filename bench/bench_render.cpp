// Rendering cost of a busy full screen: 200 views with text, pictures, borders, corners and
// shadows, drawn into a 1024 x 768 image per frame. Reported next to the cost of one plain fill
// of the same image, the floor of any frame; "fills_per_frame" is their ratio.
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Builds the QApplication on first call only, choosing the offscreen platform unless one is set.
// argc and argv are static because QApplication keeps references to them for its lifetime, and the
// application is never deleted, so it lasts until the process ends.
void ensureApp()
{
    static int argc = 1;
    static char name[] = "bench_render";
    static char *argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

QPixmap makePicture(int i)
{
    QPixmap p(64, 64);
    // The hue steps 37 degrees per picture, wrapping at 360, so neighbouring cells get different
    // colours: picture 10 gets hue 370 % 360 = 10.
    p.fill(QColor::fromHsv((i * 37) % 360, 160, 220));
    QPainter g(&p);
    g.setPen(Qt::white);
    g.drawEllipse(8, 8, 48, 48);
    return p;
}

std::unique_ptr<UIWindow> buildBusyScreen()
{
    auto w = std::make_unique<UIWindow>(QRectF(0, 0, 1024, 768));
    w->setBackgroundColor(QColor(240, 240, 240));
    // A 20 by 10 grid gives the 200 cells, each 51.2 by 76.8 points.
    const int cols = 20, rows = 10;
    const double cw = 1024.0 / cols, ch = 768.0 / rows;
    for (int i = 0; i < cols * rows; ++i) {
        // Example: i = 25 is column 5, row 1, so x = 256 and y = 76.8.
        const double x = (i % cols) * cw, y = (i / cols) * ch;
        // The 3-point inset on every side leaves a gap between cells where the border and shadow
        // can show.
        auto *cell = new UIView(QRectF(x + 3, y + 3, cw - 6, ch - 6));
        cell->setBackgroundColor(Qt::white);
        cell->layer()->setCornerRadius(4);
        cell->layer()->setBorderWidth(1);
        cell->layer()->setBorderColor(QColor(200, 200, 200));
        cell->layer()->setShadowOpacity(0.3);
        cell->layer()->setShadowRadius(2);
        cell->layer()->setShadowOffset(QSizeF(0, 1));
        auto *pic = new UIImageView(QRectF(4, 4, cw - 14, ch - 32));
        pic->setImage(makePicture(i));
        pic->setContentMode(UIViewContentMode::ScaleAspectFit);
        cell->addSubview(pic);
        // The label sits 26 points above the cell's bottom, under the picture, which ends 28
        // points above it.
        auto *label = new UILabel(QRectF(2, ch - 26, cw - 10, 16));
        label->setFont(UIFont::systemFontOfSize(10));
        label->setText(QStringLiteral("商品 %1 Product").arg(i));
        label->setTextAlignment(NSTextAlignment::Center);
        cell->addSubview(label);
        w->addSubview(cell);
    }
    // Layout and drawing passes run here so the timed frames do not pay the first pass.
    UIView::flushPendingPasses();
    return w;
}

double fillSeconds(QImage &img)
{
    QElapsedTimer t;
    t.start();
    // Averages 50 fills to get seconds per fill; the red channel changes with each one, so every
    // fill writes a new value.
    const int n = 50;
    for (int i = 0; i < n; ++i)
        img.fill(QColor(i, 0, 0));
    return double(t.nsecsElapsed()) / 1e9 / n;
}

void BM_RenderBusyScreen(benchmark::State &state)
{
    ensureApp();
    auto w = buildBusyScreen();
    QImage img(1024, 768, QImage::Format_ARGB32_Premultiplied);
    QGraphicsScene *scene = w->graphicsScene();
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        QPainter p(&img);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        scene->render(&p, QRectF(0, 0, 1024, 768), scene->sceneRect());
        p.end();
        benchmark::DoNotOptimize(img.bits());
    }
    // Wall time over the whole loop divided by the iteration count, with a floor of 1 so zero
    // iterations cannot divide by zero.
    const double frame = double(clock.nsecsElapsed()) / 1e9 / std::max<double>(1, double(state.iterations()));
    const double fill = fillSeconds(img);
    state.counters["fill_us"] = fill * 1e6;
    state.counters["frame_us"] = frame * 1e6;
    // Example: a 5 ms frame over a 0.5 ms fill gives 10.
    state.counters["fills_per_frame"] = frame / fill;
}
BENCHMARK(BM_RenderBusyScreen)->Unit(benchmark::kMillisecond);

void BM_FillScreenImage(benchmark::State &state)
{
    QImage img(1024, 768, QImage::Format_ARGB32_Premultiplied);
    int i = 0;
    for (auto _ : state) {
        // The mask keeps the red value within 0 to 255 however high i climbs.
        img.fill(QColor(i++ & 0xff, 0, 0));
        benchmark::DoNotOptimize(img.bits());
    }
}
BENCHMARK(BM_FillScreenImage)->Unit(benchmark::kMillisecond);

// A frame after one label changed: only that label records its drawing again.
void BM_RenderAfterOneChange(benchmark::State &state)
{
    ensureApp();
    auto w = buildBusyScreen();
    QImage img(1024, 768, QImage::Format_ARGB32_Premultiplied);
    QGraphicsScene *scene = w->graphicsScene();
    UILabel *label = findSubview<UILabel>(w.get());
    int n = 0;
    for (auto _ : state) {
        // A new text each iteration means the label really changes every frame, and the flush that
        // follows records it inside the timed work.
        label->setText(QString::number(n++));
        UIView::flushPendingPasses();
        QPainter p(&img);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        scene->render(&p, QRectF(0, 0, 1024, 768), scene->sceneRect());
        p.end();
        benchmark::DoNotOptimize(img.bits());
    }
}
BENCHMARK(BM_RenderAfterOneChange)->Unit(benchmark::kMillisecond);

} // namespace

// Supplies main, which is why each benchmark that draws views calls ensureApp itself.
BENCHMARK_MAIN();
