// The rank lists and the rewards grid: one frame of scrolling (move the offset, lay out reusing
// rows, render the screen) with a 500-product rank list against a 20-product one, and with a
// 400-item points grid against a 20-item one; each long list must cost at most 1.2x its short
// one per frame. Parsing and filling a 100-product recommendation answer must cost at most 3x
// parsing it alone.
//
// Both lists of a pair travel over the same span with rows under the whole table, so each
// frame shows the same number of rows. Picture addresses point at a closed local port: pictures
// load on the image thread, outside the measured work, and fail quietly.
#include "PXBenchMain.h"
#include "PXBenchScrollTravel.h"
#include "Classes/Home/PXCmsService.h"
#include "Classes/Ruzuzurroveriv/Bang/BandsellViewController.h"
#include "Classes/Ruzuzurroveriv/Rewards/RuzuzurListViewController.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/OldService/PXBangService/PXBangService.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIWindow.h"
#include "support/PXTestSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <memory>

namespace {

constexpr QSizeF kRankBenchScreen(1024, 768);
// How far each list scrolls: the short list's rows must still cover the table over it.
constexpr double kRankBenchTravel = 1800;
constexpr double kPointsBenchTravel = 900;
const QByteArray kRankBenchPictures = "http://127.0.0.1:9/images/p";

QByteArray rankBenchProducts(int count, const char *nameKey)
{
    QByteArray items;
    for (int i = 0; i < count; ++i)
        items += QByteArray(i ? "," : "") + "{\"product_id\":\"" + QByteArray::number(10000 + i) + "\",\"" + nameKey +
                 "\":\"排行商品 " + QByteArray::number(i) + "\",\"img_url\":\"" + kRankBenchPictures + QByteArray::number(i) +
                 ".jpg\",\"price\":\"12.50\",\"sale_price\":\"39.00\",\"discount\":\"8.5\",\"benefits_price\":\"29\","
                 "\"consume_yb\":\"300\",\"is_soldout\":\"0\",\"page_id\":\"-1003\",\"stars\":{\"full_star\":\"4\"},"
                 "\"score\":\"5\",\"total_review_count\":\"12\",\"stock\":\"1\"}";
    return items;
}

// A window with one screen view, rendered into an image each frame.
struct RankBenchWindow {
    RankBenchWindow()
    {
        UIScrollView::setManualTicking(true);
        window = std::make_unique<UIWindow>(QRectF(QPointF(0, 0), kRankBenchScreen));
        painter.begin(&image);
    }
    ~RankBenchWindow() { painter.end(); }
    void frame()
    {
        UIView::flushPendingPasses();
        window->graphicsScene()->render(&painter, QRectF(QPointF(0, 0), kRankBenchScreen), QRectF(QPointF(0, 0), kRankBenchScreen));
        benchmark::DoNotOptimize(image.constBits());
    }
    std::unique_ptr<UIWindow> window;
    QImage image{int(kRankBenchScreen.width()), int(kRankBenchScreen.height()), QImage::Format_ARGB32_Premultiplied};
    QPainter painter;
};

void rankBenchScroll(benchmark::State &state, RankBenchWindow &world, UITableView *table, double span)
{
    if (table->contentSize().height() < table->frame().height() + span)
        state.SkipWithError("the list does not cover the table over the travel");
    PXBenchScrollTravel travel(span, 7);
    for (auto _ : state) {
        table->setContentOffset(QPointF(0, travel.next()));
        world.frame();
    }
    state.counters["rows"] = double(table->visibleCells().size() + table->queuedCellCount());
}

void BM_RankListScrollFrame(benchmark::State &state)
{
    RankBenchWindow world;
    auto screen = std::make_unique<BandsellViewController>();
    world.window->addSubview(screen->view());
    // The tab list asks a closed port; its failure toast goes before the measured frames.
    pxRunLoopFor(300);
    PXPadToast::closeToastFromView(screen->view());
    const PXJson answer = PXJson::parse("{\"list\":[" + rankBenchProducts(int(state.range(0)), "product_name") + "]}");
    screen->dataContentDidLoad(PXBangService::assembleBang2nd(answer));
    world.frame();
    rankBenchScroll(state, world, screen->tableview(), kRankBenchTravel);
}

void BM_PointsGridScrollFrame(benchmark::State &state)
{
    RankBenchWindow world;
    auto *list = new RuzuzurListViewController();
    world.window->addSubview(list);
    const PXJson answer = PXJson::parse("{\"originalURL\":\"http://127.0.0.1:9/index.php\",\"ret\":[{\"component_id\":\"106\",\"page_count\":\"1\",\"content\":{\"value\":[" +
                                        rankBenchProducts(int(state.range(0)), "product_name") + "]}}]}");
    list->cmsContentDidLoad(PXCmsService::assembledCmsInfo(answer));
    world.frame();
    rankBenchScroll(state, world, list->tablelistView(), kPointsBenchTravel);
    delete list;
}

const QByteArray &rankBenchRecoAnswer()
{
    static const QByteArray text =
        "{\"page\":{\"page\":\"1\",\"pagesize\":\"100\"},\"products\":[" + rankBenchProducts(100, "name") + "]}";
    return text;
}

void BM_RecoParse(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PXJson::parse(rankBenchRecoAnswer()));
}

void BM_RecoParseAndFill(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PXBangService::assembleReco(PXJson::parse(rankBenchRecoAnswer())));
}

BENCHMARK(BM_RankListScrollFrame)->Arg(20)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PointsGridScrollFrame)->Arg(20)->Arg(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecoParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecoParseAndFill)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pxInitTestProcess();
    NSUserDefaults::standardUserDefaults()->setObject(QStringLiteral("http://127.0.0.1:9/index.php"), QStringLiteral("API_PREFIX"));
    return pxRunBenchmarks(argc, argv);
}
