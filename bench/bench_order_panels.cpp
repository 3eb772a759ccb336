// The order panels of the second personal centre.
//
// Scrolling the order panel: one frame (move the offset one step, lay out with reused rows,
// render what is visible) of the panel holding 100 orders of 3 packages with 4 thumbnails each
// must cost at most 1.3 times the frame of the panel holding 10. Compare BM_OrderPanelFrame/100
// with BM_OrderPanelFrame/10.
//
// Choosing in the merged payment list: one tick or untick of an order's checkbox (the chosen
// set, the summary and the total worked out again, the frame rendered) in a list of 200 orders
// must cost at most 1.5 times the same in a list of 10. Compare BM_MergedPaymentTick/200 with
// BM_MergedPaymentTick/10.
//
// The thumbnails carry no picture addresses, so no download is started. The screens' own
// requests are sent to nowhere and never answered (no event loop runs): the answers are handed
// to them directly.

#include "PXBenchMain.h"
#include "PXBenchScrollTravel.h"
#include "Classes/MyPelora/MyOrderList/MyOrderTyperViewController.h"
#include "Classes/MyPelora/MyOrderList/UIButton+OrderButton.h"
#include "Classes/MyPelora/MyOrderList/WaritPayViewController.h"
#include "PXEngine/OldService/PXOrderService/PXOrderService.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIWindow.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <memory>
#include <string>

namespace {

boost::json::object panelBenchPackage(int order, int package, int packages)
{
    boost::json::array items;
    for (int p = 0; p < 4; ++p) {
        items.push_back(boost::json::object{{"product_id", std::to_string(1000 + (order + p) % 300)},
                                            {"product_img", ""},
                                            {"order_quantity", std::to_string(1 + p)}});
    }
    static const char *const statuses[] = {"已发货", "等待到款", "交易成功", "等待自提"};
    return boost::json::object{{"order_id", std::to_string(61200000 + order * 10 + package)},
                               {"orderdate", "2026-12-01 10:20:30"},
                               {"status", packages == 1 ? "等待到款" : statuses[(order + package) % 4]},
                               {"price", "123.50"},
                               {"is_unread", package == 0 ? "1" : "0"},
                               {"order_items", items}};
}

std::shared_ptr<PXNormalOrderInfos> panelBenchAnswer(int orders, int packages, const char *key, bool toPay)
{
    boost::json::array list;
    for (int i = 0; i < orders; ++i) {
        boost::json::array info;
        for (int k = 0; k < packages; ++k)
            info.push_back(panelBenchPackage(i, k, packages));
        const std::string parent = packages == 1 ? std::to_string(61200000 + i * 10) : std::to_string(91200000 + i * 10);
        list.push_back(boost::json::object{{"parent_id", parent}, {"order_ids", packages == 1 ? parent : "x"},
                                           {"total_payable", "123.50"}, {"order_info", info}});
    }
    const boost::json::object answer{{"record_count", std::to_string(orders)}, {key, list}};
    const PXJson json = PXJson::parse(QByteArray::fromStdString(boost::json::serialize(answer)));
    return toPay ? PXOrderService::assembledListTypePaymentModel(json) : PXOrderService::assembledPXNormalOrderInfosForIPad(json);
}

struct PanelBenchCanvas {
    explicit PanelBenchCanvas(const QRectF &frame) : image(int(frame.width()), int(frame.height()), QImage::Format_ARGB32_Premultiplied), painter(&image), area(frame) {}
    void frame(UIWindow *window)
    {
        UIView::flushPendingPasses();
        window->graphicsScene()->render(&painter, area, area);
        benchmark::DoNotOptimize(image.constBits());
    }
    QImage image;
    QPainter painter;
    QRectF area;
};

void BM_OrderPanelFrame(benchmark::State &state)
{
    const int orders = int(state.range(0));
    PXTestEnvironment environment;
    UIScrollView::setManualTicking(true);
    const QRectF frame(0, 0, 770, 698);
    auto window = std::make_unique<UIWindow>(frame);
    auto panel = std::make_unique<MyOrderTyperViewController>();
    panel->view()->setFrame(frame);
    window->addSubview(panel->view());
    panel->orderTypeCountDidLoad(nullptr);
    panel->orderListDidLoad(panelBenchAnswer(orders, 3, "order_list", false));
    UITableView *table = panel->tableOrderlistView();
    PanelBenchCanvas canvas(frame);
    canvas.frame(window.get());
    // Ten orders of three packages are about 5,000 points high: both panels travel the same span.
    PXBenchScrollTravel travel(3000, 7);
    for (auto _ : state) {
        table->setContentOffset(QPointF(0, travel.next()));
        canvas.frame(window.get());
    }
    state.counters["content"] = table->contentSize().height();
    canvas.painter.end();
    panel.reset();
    window.reset();
}
BENCHMARK(BM_OrderPanelFrame)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_MergedPaymentTick(benchmark::State &state)
{
    const int orders = int(state.range(0));
    PXTestEnvironment environment;
    UIScrollView::setManualTicking(true);
    const QRectF frame(0, 0, 512, 748);
    auto window = std::make_unique<UIWindow>(frame);
    auto list = std::make_unique<WaritPayViewController>();
    list->view()->setFrame(frame);
    window->addSubview(list->view());
    list->orderListDidLoad(panelBenchAnswer(orders, 1, "payment_orders", true));
    PanelBenchCanvas canvas(frame);
    canvas.frame(window.get());
    UIButton *checkbox = nullptr;
    for (UIButton *b : pxui::findAll<UIButton>(list->tableviewlist())) {
        if (!PayOrderButton::orderId(b).isEmpty()) {
            checkbox = b;
            break;
        }
    }
    if (!checkbox) {
        state.SkipWithError("no checkbox");
        return;
    }
    for (auto _ : state) {
        list->selectbtnPress(checkbox);
        canvas.frame(window.get());
    }
    state.counters["chosen"] = list->ileng();
    canvas.painter.end();
    list.reset();
    window.reset();
}
BENCHMARK(BM_MergedPaymentTick)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pxInitTestProcess();
    return pxRunBenchmarks(argc, argv);
}
