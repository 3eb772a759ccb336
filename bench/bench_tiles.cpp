// Cost of one frame of scrolling a tile grid: move the offset one step (the grid gives back the
// views of tiles that left the band and fetches those that came in), run the pending passes
// and render what is visible. The same visible work at 50 and at 5,000 tiles: the frame must
// stay within 1.2 times the small grid's cost.
#include "PXBenchMain.h"
#include "PXBenchScrollTravel.h"
#include "PXDevLib/PXUILib/PXTilesView/PXTilesView.h"

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIWindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>

namespace {

class Tiles : public PXTilesViewDataSource
{
public:
    explicit Tiles(qint64 count) : count_(count) {}
    qint64 numberOfTilesInTilesView(PXTilesView *) override { return count_; }
    UIView *tilesViewViewForIndex(PXTilesView *, qint64 index) override
    {
        auto *tile = new UIView(QRectF(0, 0, 240, 190));
        tile->setBackgroundColor(QColor(250, 250, 250));
        auto *label = new UILabel(QRectF(10, 150, 220, 30));
        label->setText(QStringLiteral("商品 %1").arg(index));
        tile->addSubview(label);
        return tile;
    }

private:
    qint64 count_;
};

void BM_TilesFrame(benchmark::State &state)
{
    const qint64 count = state.range(0);
    UIScrollView::setManualTicking(true);
    auto window = std::make_unique<UIWindow>(QRectF(0, 0, 1024, 768));
    auto *grid = new PXTilesView(QRectF(0, 0, 1024, 768));
    grid->setParams({{"x_offset", 12}, {"y_offset", 10}, {"x_blank", 10}, {"y_blank", 10}});
    Tiles source(count);
    grid->setDataSource(&source);
    window->addSubview(grid);
    grid->reloadTiles();
    UIView::flushPendingPasses();
    QCoreApplication::processEvents();

    QImage image(1024, 768, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QGraphicsScene *scene = window->graphicsScene();

    // 50 tiles make 13 rows of 200 points (2,610 points of content). Both grids travel over
    // the same 1,500 points, where the visible area and the band below it hold full rows in
    // both, so that the visible work per frame is the same and only the tile count differs.
    const double span = 1500;
    PXBenchScrollTravel travel(span, 7);
    for (auto _ : state) {
        grid->contentView()->setContentOffset(QPointF(0, travel.next()));
        UIView::flushPendingPasses();
        QCoreApplication::processEvents();
        scene->render(&painter, QRectF(0, 0, 1024, 768), QRectF(0, 0, 1024, 768));
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["tiles"] = double(count);
    painter.end();
    window.reset();
}

BENCHMARK(BM_TilesFrame)->Arg(50)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return pxRunBenchmarks(argc, argv);
}
