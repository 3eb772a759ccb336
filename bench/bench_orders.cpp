// The shopper's order list with many big orders.
//
// Scrolling: one frame (move the offset one step, lay out with reused rows, render what is
// visible) of the list holding 100 big orders (about 600 rows) must cost at most 1.2 times the
// frame of the list holding 5. Compare BM_OrderListFrame/100 with BM_OrderListFrame/5. The
// scroll indicator stays up through the frames (no event loop runs its hide timer), as it does
// while a shopper scrolls; on the short list it is a tall bar, so its drawing must not grow
// with its length.
//
// Filling: an "order_list" answer of 50 big orders read into records and turned into table
// rows with convertArray must take at most three times the plain parse of the same bytes.
// Compare BM_FillOrderListAnswer with BM_ParseOrderListAnswer.
//
// The products carry no picture addresses, so no download is started: the frames measure the
// table's own work (picture loading runs on the download threads and is timed by bench_image).

#include "PXBenchMain.h"
#include "PXBenchScrollTravel.h"
#include "Classes/MyPelora/MyOrderList/OrderListViewController.h"
#include "PXEngine/OldService/PXOrderService/OrderList.h"
#include "PXEngine/OldService/PXOrderService/PXOrderService.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIWindow.h"
#include "support/PXTestSupport.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <memory>
#include <string>

namespace {

// A big order of one checkout: one or two orders of two products each, so a header, 3 or 6
// product and action rows and a separator: about 6.5 rows per big order over the list.
boost::json::object orderBenchProduct(int big, int small, int p)
{
    const std::string id = std::to_string(1000 + (big * 7 + small * 3 + p) % 400);
    return boost::json::object{{"product_id", id},
                               {"product_name", "羊毛混纺围巾 经典格纹 加厚保暖款 " + id},
                               {"product_image", ""},
                               {"bargin_price", std::to_string(10 + p * 7) + ".50"},
                               {"order_quantity", std::to_string(1 + p)},
                               {"is_ebook", p == 2 ? "1" : "0"}};
}

boost::json::object orderBenchBig(int big)
{
    static const char *const titles[] = {"等待到款", "已发货", "交易成功", "取消", "配货中"};
    static const char *const codes[] = {"0", "300", "1000", "-100", "200"};
    boost::json::array smalls;
    const int orders = 1 + big % 2;
    for (int s = 0; s < orders; ++s) {
        boost::json::array products;
        const int count = 2;
        for (int p = 0; p < count; ++p)
            products.push_back(orderBenchProduct(big, s, p));
        const int k = (big + s) % 5;
        smalls.push_back(boost::json::object{{"order_id", std::to_string(61200000 + big * 10 + s)},
                                             {"order_price", "123.50"},
                                             {"order_time", "2026-12-01 10:20:30"},
                                             {"status_code", codes[k]},
                                             {"status_title", titles[k]},
                                             {"product_list", products}});
    }
    return boost::json::object{{"shop_id", std::to_string(big % 3 == 0 ? 0 : 7)},
                               {"shop_name", big % 3 == 0 ? "" : "青瓷坊旗舰店"},
                               {"price", "247.00"},
                               {"small_order_list", smalls}};
}

std::string orderBenchAnswer(int bigOrders)
{
    boost::json::array bigs;
    for (int i = 0; i < bigOrders; ++i)
        bigs.push_back(orderBenchBig(i));
    return boost::json::serialize(boost::json::object{
        {"errorCode", 0},
        {"big_order_list", bigs},
        {"pageinfo", boost::json::object{{"total_num", std::to_string(bigOrders)}, {"page", "1"}}}});
}

const std::string &orderBenchFifty()
{
    static const std::string text = orderBenchAnswer(50);
    return text;
}

void BM_ParseOrderListAnswer(benchmark::State &state)
{
    const std::string &text = orderBenchFifty();
    for (auto _ : state) {
        boost::json::value v = boost::json::parse(text);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseOrderListAnswer);

void BM_FillOrderListAnswer(benchmark::State &state)
{
    const std::string &text = orderBenchFifty();
    const QByteArray bytes = QByteArray::fromStdString(text);
    size_t rows = 0;
    for (auto _ : state) {
        const auto list = PXOrderService::assembleOrderList(PXJson::parse(bytes));
        const auto sections = PXOrderRowsController::convertArray(list->big_order_list);
        rows = 0;
        for (const auto &s : sections)
            rows += size_t(s.size());
        benchmark::DoNotOptimize(rows);
    }
    state.counters["items"] = double(rows);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_FillOrderListAnswer);

// The list as the personal centre shows it (768 x 748 in a window), filled from one answer.
void BM_OrderListFrame(benchmark::State &state)
{
    const int bigOrders = int(state.range(0));
    PXTestEnvironment environment;
    UIScrollView::setManualTicking(true);
    auto window = std::make_unique<UIWindow>(QRectF(0, 0, 768, 748));
    auto list = std::make_unique<OrderListViewController>();
    list->view()->setFrame(QRectF(0, 0, 768, 748));
    window->addSubview(list->view());
    list->productOrderListDidLoad(PXOrderService::assembleOrderList(PXJson::parse(QByteArray::fromStdString(orderBenchAnswer(bigOrders)))));
    UITableView *table = list->tableView();
    UIView::flushPendingPasses();

    QImage image(768, 748, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QGraphicsScene *scene = window->graphicsScene();

    // Both lists travel back and forth over the same span, so that the visible work per frame
    // is the same and only the row count differs. Five big orders are about 2,400 points high,
    // so the span keeps both inside their content (748 points shown).
    const double span = 1600;
    PXBenchScrollTravel travel(span, 7);
    for (auto _ : state) {
        table->setContentOffset(QPointF(0, travel.next()));
        UIView::flushPendingPasses();
        scene->render(&painter, QRectF(0, 0, 768, 748), QRectF(0, 0, 768, 748));
        benchmark::DoNotOptimize(image.constBits());
    }
    int rows = 0;
    for (int s = 0; s < table->numberOfSections(); ++s)
        rows += table->numberOfRowsInSection(s);
    state.counters["rows"] = rows;
    state.counters["content"] = table->contentSize().height();
    painter.end();
    list.reset();
    window.reset();
}
BENCHMARK(BM_OrderListFrame)->Arg(5)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pxInitTestProcess();
    return pxRunBenchmarks(argc, argv);
}
