// The order detail from its answer: a "get_order" answer of 12 products, 6 gifts and 8 route
// steps read into the order record and laid out (every section, the route timeline, the gift
// block, the action bar, then one layout pass). The goal: the first answer of a newly opened
// screen takes at most five times the plain JSON parse of the same bytes (boost::json::parse,
// as the other benches' parse side), with the texts measured before and with fresh ones.
//  - BM_ParseOrderDetailAnswer: reading the bytes into the order record alone.
//  - BM_ParseOrderDetailJson: the plain JSON parse of the bytes.
//  - BM_LayOutOrderDetail: an answer on the open screen (a reload: after a cancel, on coming
//    back to the screen).
//  - BM_LayOutOrderDetailFirst: the first answer of a newly opened screen (its view loaded and
//    in the window before the measure); cold_texts:1 forgets every measured text before each
//    round, as for texts never shown in this run. "first_per_json" (cold_texts:0) and
//    "cold_per_json" (cold_texts:1) set the quickest of 200 answers against the quickest of 200
//    plain JSON parses: the goal, at most 5 each.
//  - BM_OrderDetailAnswerToFirstFrame: the whole job the shopper waits for once the answer is in,
//    on a newly opened screen in a shown window: the answer read into the record, laid out and
//    its first frame painted (texts shaped). Reported beside the goal: "frame_per_parse" sets it
//    against PXJson::parse of the same bytes, "frame_per_record" against reading the bytes into
//    the record. Quickest of 30 runs each.
//
// The products and gifts carry no picture addresses, so no download is started: the bench
// measures the screen's own work. Painting is not part of "laid out" (texts are shaped when
// first painted, as every label does).

#include "PXBenchFrame.h"
#include "PXBenchMain.h"
#include "Classes/MyPelora/MyOrderDetail/MyOrderDetailViewController.h"
#include "PXEngine/OldService/PXOrderService/OrderDetailInfo.h"
#include "PXEngine/OldService/PXOrderService/PXOrderService.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWindow.h"
#include "support/PXTestSupport.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <QApplication>

#include <memory>
#include <string>

namespace {

const std::string &orderDetailBenchAnswer()
{
    static const std::string text = [] {
        boost::json::array products;
        for (int i = 0; i < 12; ++i) {
            const std::string id = std::to_string(1000 + i);
            boost::json::object p{{"product_id", id},
                                  {"product_name", "青花瓷茶具六件套 手工绘制 礼盒装 " + id},
                                  {"bargin_price", std::to_string(20 + i) + ".50"},
                                  {"Quantity", std::to_string(1 + i % 3)}};
            if (i < 3) {
                boost::json::array gifts;
                for (int g = 0; g < 2; ++g)
                    gifts.push_back(boost::json::object{{"gift_product_id", "g" + std::to_string(i * 2 + g)},
                                                        {"gift_product_name", "茶具收纳锦盒 " + std::to_string(g)},
                                                        {"gift_img_path", ""}});
                p["gift_list"] = gifts;
            }
            products.push_back(p);
        }
        boost::json::array route;
        for (int s = 0; s < 8; ++s)
            route.push_back(boost::json::object{{"desc", "步骤 " + std::to_string(s)},
                                                {"time_point", s < 5 ? "2026-12-0" + std::to_string(s + 1) + " 10:00" : ""}});
        boost::json::object root{{"errorCode", 0}, {"errorMsg", ""}, {"OrderId", "61200037"}, {"OrderStatus", "等待到款"},
                                 {"OrderStatusCode", "0"}, {"OrderCreationDate", "2026-12-01 10:00:00"},
                                 {"shop_id", "7"}, {"ShopName", "青瓷坊旗舰店"}, {"products", products},
                                 {"ProductTotal", "1234.00"}, {"ShippingFee", "0.00"}, {"CouponAmount", "20.00"},
                                 {"CustCreditUsed", "0.00"}, {"PointDeductionAmount", "0.00"}, {"TotalActivityFee", "5.00"},
                                 {"payable", "1209.00"}, {"ReceiverName", "张晓明"},
                                 {"ReceiverAddress", "北京市朝阳区建国路88号SOHO现代城2号楼1201室"},
                                 {"ReceiverMobilePhone", "13800138000"}, {"ShipType", "快递送货上门<a href=\"x\">说明</a>"},
                                 {"PayTypeName", "网上支付"}, {"InvoiceTitle", "青瓷坊贸易有限公司"}, {"InvoiceContent", "明细"},
                                 {"ObtainTotalPoints", "1234"}, {"route_info", route}};
        return boost::json::serialize(root);
    }();
    return text;
}

// The quickest of 1000 plain JSON parses of the answer, in nanoseconds: the side of the goal's
// ratio. Measured once, before any screen is made (main asks first): after thousands of screens
// made and dropped the heap is in pieces and the same parse takes up to twice as long.
double orderDetailBenchJsonNs()
{
    static const double ns = pxBenchQuickestNs(
        [] { benchmark::DoNotOptimize(boost::json::parse(orderDetailBenchAnswer())); }, {}, 1000);
    return ns;
}

PXModelPtr orderDetailBenchRecord(PXOrderService &service, const QByteArray &bytes)
{
    return service.assembledModel(PXJson::parse(bytes), PXOrderService::OrderDetailKind);
}

void BM_ParseOrderDetailAnswer(benchmark::State &state)
{
    const QByteArray bytes = QByteArray::fromStdString(orderDetailBenchAnswer());
    PXOrderService service(nullptr, PXServiceAction());
    for (auto _ : state) {
        PXModelPtr record = orderDetailBenchRecord(service, bytes);
        benchmark::DoNotOptimize(record.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_ParseOrderDetailAnswer)->Unit(benchmark::kMicrosecond);

void BM_ParseOrderDetailJson(benchmark::State &state)
{
    const std::string &text = orderDetailBenchAnswer();
    for (auto _ : state) {
        boost::json::value v = boost::json::parse(text);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseOrderDetailJson)->Unit(benchmark::kMicrosecond);

// A detail screen in a window, its view loaded.
struct OrderDetailBenchScreen {
    std::unique_ptr<UIWindow> window = std::make_unique<UIWindow>(QRectF(0, 0, 512, 748));
    std::unique_ptr<MyOrderDetailViewController> detail = std::make_unique<MyOrderDetailViewController>();
    OrderDetailBenchScreen()
    {
        detail->view()->setFrame(QRectF(0, 0, 512, 748));
        window->addSubview(detail->view());
        UIView::flushPendingPasses();
    }
    ~OrderDetailBenchScreen()
    {
        detail.reset();
        window.reset();
        // The views go on the event loop.
        QCoreApplication::processEvents();
    }
};

void BM_LayOutOrderDetail(benchmark::State &state)
{
    PXTestEnvironment environment;
    const QByteArray bytes = QByteArray::fromStdString(orderDetailBenchAnswer());
    OrderDetailBenchScreen screen;
    MyOrderDetailViewController *detail = screen.detail.get();
    PXOrderService service(nullptr, PXServiceAction());
    for (auto _ : state) {
        detail->orderDetailLoadData(orderDetailBenchRecord(service, bytes));
        UIView::flushPendingPasses();
        benchmark::DoNotOptimize(detail->bgscrollview()->contentSize());
        // Whatever the last round left for the event loop goes there, outside the measure.
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["sections"] = double(detail->sectionStarts().size());
    state.counters["height"] = detail->bgscrollview()->contentSize().height();
}
BENCHMARK(BM_LayOutOrderDetail)->Unit(benchmark::kMicrosecond);

void BM_LayOutOrderDetailFirst(benchmark::State &state)
{
    PXTestEnvironment environment;
    constexpr int kQuickestOf = 200;
    const bool coldTexts = state.range(0) != 0;
    const QByteArray bytes = QByteArray::fromStdString(orderDetailBenchAnswer());
    PXOrderService service(nullptr, PXServiceAction());
    std::unique_ptr<OrderDetailBenchScreen> screen;
    // A newly opened screen, untimed.
    const auto open = [&] {
        screen.reset();
        if (coldTexts)
            PXTextMeasure::clearCache();
        screen = std::make_unique<OrderDetailBenchScreen>();
    };
    const auto answer = [&] {
        MyOrderDetailViewController *detail = screen->detail.get();
        detail->orderDetailLoadData(orderDetailBenchRecord(service, bytes));
        UIView::flushPendingPasses();
        benchmark::DoNotOptimize(detail->bgscrollview()->contentSize());
    };
    const double json = orderDetailBenchJsonNs();
    for (auto _ : state) {
        state.PauseTiming();
        open();
        state.ResumeTiming();
        answer();
    }
    open();
    const double first = pxBenchQuickestNs(answer, open, kQuickestOf);
    screen.reset();
    state.counters["json_us"] = json / 1e3;
    state.counters["first_us"] = first / 1e3;
    state.counters[coldTexts ? "cold_per_json" : "first_per_json"] = first / json;
}
BENCHMARK(BM_LayOutOrderDetailFirst)->ArgName("cold_texts")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_OrderDetailAnswerToFirstFrame(benchmark::State &state)
{
    PXTestEnvironment environment;
    const QByteArray bytes = QByteArray::fromStdString(orderDetailBenchAnswer());
    PXOrderService service(nullptr, PXServiceAction());
    PXBenchWindow frame;
    std::unique_ptr<MyOrderDetailViewController> detail;
    const auto open = [&] {
        detail = std::make_unique<MyOrderDetailViewController>();
        detail->view()->setFrame(QRectF(0, 0, 512, 748));
        frame.window()->addSubview(detail->view());
        UIView::flushPendingPasses();
        frame.paintFirstFrame();
        PXBenchWindow::settle();
    };
    const auto job = [&] {
        detail->orderDetailLoadData(orderDetailBenchRecord(service, bytes));
        frame.paintFirstFrame();
    };
    const auto reopen = [&] {
        detail->view()->removeFromSuperview();
        detail.reset();
        PXBenchWindow::settle();
        open();
    };
    open();
    // The parse side is the plain JSON parse of the bytes.
    const double whole = pxBenchFrameAgainstParse(
        state, job, reopen, [&] { benchmark::DoNotOptimize(PXJson::parse(bytes)); }, 30);
    const double record = pxBenchQuickestNs([&] { benchmark::DoNotOptimize(orderDetailBenchRecord(service, bytes)); }, {}, 30);
    state.counters["frame_per_record"] = whole / record;
    detail->view()->removeFromSuperview();
    detail.reset();
}
BENCHMARK(BM_OrderDetailAnswerToFirstFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pxInitTestProcess();
    orderDetailBenchJsonNs();
    return pxRunBenchmarks(argc, argv);
}
