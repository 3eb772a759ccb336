// The flash-kill page's two hot paths, each to the painted frame:
// - a countdown tick (the banner's runs set and the banner strip, all a tick changes, painted)
//   with 300 tiles in the grid must cost within 1.1 times a tick with 3 tiles: the tick
//   touches the banner only;
// - one frame of scrolling 300 flash-kill tiles must cost within 1.2 times one of 30 tiles:
//   the grid holds views for the tiles near the visible area only.
#include "PXBenchMain.h"
#include "PXBenchScrollTravel.h"

#include "Classes/Home/PXCmsService.h"
#include "Classes/Ruzuzurroveriv/FlashSale/KillListViewController.h"
#include "MallServer.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXClock.h"
#include "platform/uikit/UIWindow.h"
#include "support/PXTestSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>

namespace {

constexpr qint64 kBenchNow = 1700000000;

// A flash-kill page answer whose first tab holds `products` products of a running sale.
PXModelPtr benchKillPage(int products)
{
    boost::json::array items;
    for (int i = 0; i < products; ++i) {
        items.push_back(boost::json::object{{"product_id", std::to_string(1001 + i % 10)},
                                            {"product_name", "限时抢购 " + std::to_string(i)},
                                            {"sale_price", "59.00"},
                                            {"original_price", "99.00"},
                                            {"label_word", "正在疯抢"},
                                            {"banner_url", "本场掌上绝杀"},
                                            {"section_type", "1"},
                                            {"advance_date", std::to_string(kBenchNow + 3725)},
                                            {"stock_status", std::to_string(i % 3)}});
    }
    boost::json::object component{{"component_id", "97"}, {"page_count", "1"},
                                  {"content", boost::json::object{{"value", items}}}};
    boost::json::object page{{"ret", boost::json::array{component}},
                             {"originalURL", "http://127.0.0.1/index.php?action=list_cms_info&page_no=1"}};
    return PXCmsService::assembledCmsInfo(PXJson::fromValue(page));
}

// The page in a window, filled with the answer, its own requests held by the server.
struct BenchKillScreen {
    explicit BenchKillScreen(int products)
    {
        server.armFault(MallFault::delay(MallFault::kHeld, QString(), -1));
        server.start();
        NSUserDefaults::standardUserDefaults()->setObject(server.apiPrefix(), QStringLiteral("API_PREFIX"));
        window = std::make_unique<UIWindow>(QRectF(0, 0, 1024, 768));
        list = new KillListViewController();
        window->addSubview(list->view());
        list->dataDidLoad(benchKillPage(products));
        list->updateTime();
        list->headerTimer()->stop();  // the bench ticks by itself
        UIView::flushPendingPasses();
        QCoreApplication::processEvents();
    }
    ~BenchKillScreen()
    {
        window.reset();
        delete list;
        server.releaseHeldAnswers();
        server.stop();
    }
    MallServer server;
    std::unique_ptr<UIWindow> window;
    KillListViewController *list = nullptr;
};

void BM_KillCountdownTick(benchmark::State &state)
{
    BenchKillScreen screen(int(state.range(0)));
    UIView *strip = screen.list->labelTip()->superview();
    for (auto _ : state) {
        PXClock::advance(1000);
        screen.list->timerHandler();
        const QImage painted = strip->snapshotImage();
        benchmark::DoNotOptimize(painted.constBits());
    }
    state.counters["tiles"] = double(state.range(0));
}
BENCHMARK(BM_KillCountdownTick)->Arg(3)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_KillScrollFrame(benchmark::State &state)
{
    UIScrollView::setManualTicking(true);
    BenchKillScreen screen(int(state.range(0)));
    QImage image(1024, 768, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QGraphicsScene *scene = screen.window->graphicsScene();
    // 30 tiles make 10 rows of 275 points; both grids travel over the same 1,500 points.
    PXBenchScrollTravel travel(1500, 7);
    UIScrollView *content = screen.list->tablelistView()->contentView();
    for (auto _ : state) {
        content->setContentOffset(QPointF(0, travel.next()));
        UIView::flushPendingPasses();
        QCoreApplication::processEvents();
        scene->render(&painter, QRectF(0, 0, 1024, 768), QRectF(0, 0, 1024, 768));
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["tiles"] = double(state.range(0));
    painter.end();
}
BENCHMARK(BM_KillScrollFrame)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pxInitTestProcess();
    PXTestEnvironment env;
    PXClock::setFixed(kBenchNow * 1000);
    return pxRunBenchmarks(argc, argv);
}
