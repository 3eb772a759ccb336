// The cart screen's table: one frame of scrolling (move the offset, lay out reusing rows,
// render) with a 300-line cart full of gift blocks against a 20-line one, and a reload of an
// unchanged cart. The 300-line frame must cost at most 1.2x the 20-line frame; a reload that
// changes nothing must make no new row views (the "rowsMade" counter stays 0).
//
// Both carts travel over the same span with rows under the whole table, so each frame shows
// the same kind and number of rows. The lines come from the local mall's generated cart (the
// buyable sample lines in turn: a gift, an exchange offer, several gifts).
#include "PXBenchMain.h"
#include "PXBenchScrollTravel.h"
#include "Classes/Cart/NewCart/Common/PXCartStorage.h"
#include "Classes/Cart/NewCart/Controllers/PXCartViewController.h"
#include "Classes/Cart/NewCart/View/PXCartShopCell.h"
#include "MallCartActions.h"
#include "MallServer.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIWindow.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>

namespace {

constexpr double kCartTableTravel = 1500;
constexpr QSizeF kCartTableScreen(984, 748);

PXJson cartTableAnswer(int lines)
{
    MallServer server;
    const boost::json::object answer = mallCartListAnswer(MallCartStore::of(&server)->generatedLines(lines));
    return PXJson::parse(QByteArray::fromStdString(boost::json::serialize(answer)));
}

// The rows alive in the table: on screen and waiting for reuse.
int cartTableRows(UITableView *table)
{
    return int(table->visibleCells().size()) + table->queuedCellCount();
}

struct CartTableWorld {
    explicit CartTableWorld(int lines) : answer(cartTableAnswer(lines))
    {
        UIScrollView::setManualTicking(true);
        window = std::make_unique<UIWindow>(QRectF(QPointF(0, 0), kCartTableScreen));
        screen = std::make_unique<PXCartViewController>();
        screen->view()->setFrame(QRectF(QPointF(0, 0), kCartTableScreen));
        window->addSubview(screen->view());
        reload();
        painter.begin(&image);
    }
    ~CartTableWorld() { painter.end(); }
    // What a reload does with the same answer: rebuild the lines and groups, tell the screen.
    void reload()
    {
        screen->cartStorage()->rebuild(answer);
        screen->cartStorageDidReload(screen->cartStorage(), {});
        UIView::flushPendingPasses();
    }
    void frame()
    {
        UIView::flushPendingPasses();
        window->graphicsScene()->render(&painter, QRectF(QPointF(0, 0), kCartTableScreen), QRectF(QPointF(0, 0), kCartTableScreen));
        benchmark::DoNotOptimize(image.constBits());
    }
    UITableView *table() const { return screen->tableView(); }

    PXJson answer;
    std::unique_ptr<UIWindow> window;
    std::unique_ptr<PXCartViewController> screen;
    QImage image{int(kCartTableScreen.width()), int(kCartTableScreen.height()), QImage::Format_ARGB32_Premultiplied};
    QPainter painter;
};

void BM_CartTableScrollFrame(benchmark::State &state)
{
    CartTableWorld world(int(state.range(0)));
    UITableView *table = world.table();
    if (table->contentSize().height() < table->frame().height() + kCartTableTravel)
        state.SkipWithError("the cart does not cover the table over the travel");
    PXBenchScrollTravel travel(kCartTableTravel, 7);
    for (auto _ : state) {
        table->setContentOffset(QPointF(0, travel.next()));
        world.frame();
    }
    state.counters["rows"] = cartTableRows(table);
}

void BM_CartTableReloadUnchanged(benchmark::State &state)
{
    CartTableWorld world(int(state.range(0)));
    UITableView *table = world.table();
    table->setContentOffset(QPointF(0, 800));
    world.frame();
    const int before = cartTableRows(table);
    for (auto _ : state) {
        world.reload();
        world.frame();
    }
    const int made = cartTableRows(table) - before;
    state.counters["rowsMade"] = made;
    if (made > 0)
        state.SkipWithError("an unchanged reload made new rows");
}

BENCHMARK(BM_CartTableScrollFrame)->Arg(20)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CartTableReloadUnchanged)->Arg(300)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return pxRunBenchmarks(argc, argv);
}
