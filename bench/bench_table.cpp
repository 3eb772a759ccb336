// Cost of one frame of table scrolling: move the offset one step, lay out (reusing cells as
// rows come and go, running their pending layout and drawing) and render what is visible.
// The same visible work at 100 and at 10,000 rows: the frame must not grow with the row count.
#include "PXBenchMain.h"
#include "PXBenchScrollTravel.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIWindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>

namespace {

class Rows : public UITableViewDataSource, public UITableViewDelegate
{
public:
    explicit Rows(int count) : count_(count) {}
    int tableViewNumberOfRowsInSection(UITableView *, int) override { return count_; }
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *t, const NSIndexPath &p) override
    {
        auto *cell = t->dequeueReusableCellWithIdentifier(QStringLiteral("row"));
        if (!cell) {
            cell = new UITableViewCell(UITableViewCellStyle::Subtitle, QStringLiteral("row"));
            cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
        }
        cell->textLabel()->setText(QStringLiteral("商品 %1").arg(p.row));
        cell->detailTextLabel()->setText(QStringLiteral("¥%1.00").arg(p.row * 7 % 1000));
        return cell;
    }
    // Heights vary a little, so the table keeps real cumulative offsets.
    double tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &p) override
    {
        return 60 + (p.row % 3) * 4;
    }

private:
    int count_;
};

void BM_TableFrame(benchmark::State &state)
{
    const int rows = int(state.range(0));
    UIScrollView::setManualTicking(true);
    auto window = std::make_unique<UIWindow>(QRectF(0, 0, 1024, 768));
    auto *table = new UITableView(QRectF(0, 0, 1024, 768));
    window->addSubview(table);
    Rows source(rows);
    table->setDataSource(&source);
    table->setDelegate(&source);
    table->reloadData();
    UIView::flushPendingPasses();

    QImage image(1024, 768, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QGraphicsScene *scene = window->graphicsScene();

    // Both tables travel back and forth over the same 3000 points, so that the visible work
    // per frame is the same and only the row count differs.
    const double span = 3000;
    PXBenchScrollTravel travel(span, 7);
    for (auto _ : state) {
        table->setContentOffset(QPointF(0, travel.next()));
        UIView::flushPendingPasses();
        scene->render(&painter, QRectF(0, 0, 1024, 768), QRectF(0, 0, 1024, 768));
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["rows"] = rows;
    state.counters["cells"] = table->visibleCells().size() + table->queuedCellCount();
    painter.end();
    window.reset();
}

BENCHMARK(BM_TableFrame)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return pxRunBenchmarks(argc, argv);
}
