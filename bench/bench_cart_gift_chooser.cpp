// The gift and exchange chooser of a cart line: one frame of scrolling (move the offset, lay
// out reusing rows, render) and one choice (check another offer, which unchecks the others,
// then lay out and render). Rows are reused, so a long list must cost at most 1.2x per scrolled
// frame and 1.5x per choice of a short one.
//
// The scroll compares equal visible work: the short list is the shortest whose rows cover the
// panel over the whole travel (12 offers), against 100 offers; a list that fits the panel
// shows empty space while it travels and draws fewer rows per frame. The choice compares 5
// offers against 100.
#include "PXBenchMain.h"
#include "PXBenchScrollTravel.h"
#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/View/PXCartCheckbox.h"
#include "Classes/Cart/NewCart/View/PXCartGiftExchangeCell.h"
#include "Classes/Cart/NewCart/View/PXCartGiftExchangeView.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIWindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>

namespace {

constexpr double kGiftChooserTravel = 600;

PXJson giftChooserLine(int offers)
{
    QByteArray list;
    for (int i = 0; i < offers; ++i)
        list += QByteArray(i ? "," : "") + R"({"cart_gift_item_id":"c)" + QByteArray::number(i) + R"(","gift_id":")" +
                QByteArray::number(500 + i) + R"(","gift_name":"赠品 )" + QByteArray::number(i) +
                R"(","stock":"9","is_selected":")" + (i == 0 ? "1" : "0") +
                R"(","price":{"original_price":"29.00","pelora_price":"0.00"}})";
    return PXJson::parse(R"({"cart_product_item_id":"1","product_id":"1001","single_promotions":[{"promotion_id":"3",)"
                         R"("promotion_type":3,"gifts":[)" + list + "]}]}");
}

struct GiftChooserWorld {
    explicit GiftChooserWorld(int offers) : line(giftChooserLine(offers))
    {
        UIScrollView::setManualTicking(true);
        window = std::make_unique<UIWindow>(QRectF(0, 0, 1024, 768));
        panel = new PXCartGiftExchangeView(QRectF(0, 0, 512, 748), &line);
        window->addSubview(panel);
        UIView::flushPendingPasses();
        painter.begin(&image);
    }
    ~GiftChooserWorld() { painter.end(); }
    void frame()
    {
        UIView::flushPendingPasses();
        window->graphicsScene()->render(&painter, QRectF(0, 0, 512, 748), QRectF(0, 0, 512, 748));
        benchmark::DoNotOptimize(image.constBits());
    }
    PXCartProduct line;
    std::unique_ptr<UIWindow> window;
    PXCartGiftExchangeView *panel = nullptr;
    QImage image{512, 748, QImage::Format_ARGB32_Premultiplied};
    QPainter painter;
};

// One frame of each case, out of line so a profiler can count them alone
// (valgrind --tool=callgrind --toggle-collect='*giftChooser*Step*').
[[gnu::noinline]] void giftChooserScrollStep(GiftChooserWorld &world, UITableView *table, PXBenchScrollTravel &travel)
{
    table->setContentOffset(QPointF(0, travel.next()));
    world.frame();
}

[[gnu::noinline]] void giftChooserChooseStep(GiftChooserWorld &world, UITableView *table, int row)
{
    auto *cell = qobject_cast<PXCartGiftExchangeCell *>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    cell->checkbox()->setIsChecked(true);
    world.frame();
}

void BM_GiftChooserScrollFrame(benchmark::State &state)
{
    GiftChooserWorld world(int(state.range(0)));
    UITableView *table = world.panel->tableView();
    // Both panels travel over the same 600 points with rows under the whole panel.
    PXBenchScrollTravel travel(kGiftChooserTravel, 7);
    if (table->contentSize().height() < table->frame().height() + kGiftChooserTravel)
        state.SkipWithError("the list does not cover the panel over the travel");
    for (auto _ : state)
        giftChooserScrollStep(world, table, travel);
    state.counters["cells"] = table->visibleCells().size() + table->queuedCellCount();
}

void BM_GiftChooserChoose(benchmark::State &state)
{
    GiftChooserWorld world(int(state.range(0)));
    UITableView *table = world.panel->tableView();
    int row = 0;
    for (auto _ : state) {
        row = 1 - row;
        giftChooserChooseStep(world, table, row);
    }
}

BENCHMARK(BM_GiftChooserScrollFrame)->Arg(12)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GiftChooserChoose)->Arg(5)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return pxRunBenchmarks(argc, argv);
}
