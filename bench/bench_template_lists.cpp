// Template list components. The grid: made by the component factory, its tiles laid out and
// the whole grid painted into a frame, for 30 and for 300 tiles (goal: per tile, 300 within
// 1.3 times 30, "per_tile_300_vs_30"). The countdowns: one tick of a page's 50 countdowns next
// to 50 ticks of a single one (goal: within 1.2 times, "tick_50_vs_single"), with no
// preferences write while the time left stays ("steady_writes" 0).
#include "Classes/Home/CMSTemplete/CMSTilesView.h"
#include "Classes/Home/CMSTemplete/CMSTimerLabel.h"
#include "Classes/Home/CMSTemplete/ComponentCreator.h"
#include "Classes/Home/CMSTemplete/TempleteEngine.h"
#include "PXBenchApp.h"
#include "PXBenchFrame.h"
#include "PXBenchMain.h"
#include "support/PXTestSupport.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXClock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <boost/json.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace {

void listsBenchApp()
{
    pxEnsureBenchApp("bench_template_lists");
}

// A grid of n tiles of 60 by 60 points (a picture from a closed local port and a name), 15 a row.
PXJson listsBenchGrid(int n)
{
    boost::json::array items;
    for (int i = 0; i < n; ++i)
        items.push_back({{"img_url", "http://127.0.0.1:9/t" + std::to_string(i) + ".jpg"}, {"name", "好物 " + std::to_string(i)}});
    const std::string tile = "local.{0,0,25,25}";
    boost::json::object grid{
        {"component_type", "cms_tilesview"}, {"rect", "local.{0,0,395.833,10}"}, {"offsets", "local.{5,5,3,3,5}"},
        {"data_source", "cms.items"},
        {"tile_templete", {{"component_type", "cms_subview"}, {"rect", tile}, {"bg_color", "local.#FFFFFF"},
                           {"compo_templete", {{"layoutInfo", boost::json::array{
                               boost::json::object{{"component_type", "cms_imageview"}, {"rect", "local.{2,2,21,16}"},
                                                   {"image_url", "cms.img_url"}},
                               boost::json::object{{"component_type", "sdk_label"}, {"rect", "local.{2,18,21,6}"},
                                                   {"text", "cms.name"}, {"text_font", "local.{10}"}}}}}}}}};
    return PXJson::fromValue(boost::json::object{{"grid", grid}, {"data", {{"items", items}}}});
}

// Made, laid out and painted: the work between the page data and the grid on screen.
void listsBenchShowGrid(const PXJson &spec)
{
    std::unique_ptr<UIView> grid(ComponentCreator::cmsElementCreatedWithCompoDic(spec["grid"], spec["data"], nullptr));
    grid->setNeedsDisplay();
    grid->displayIfNeeded();
    const QImage frame = grid->snapshotImage();
    benchmark::DoNotOptimize(frame.constBits());
}

double listsBenchQuickest(const std::function<void()> &work, int runs)
{
    return pxBenchQuickestNs(work, [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }, runs);
}

void BM_TemplateGrid(benchmark::State &state)
{
    listsBenchApp();
    const int n = int(state.range(0));
    const PXJson spec = listsBenchGrid(n);
    for (auto _ : state) {
        listsBenchShowGrid(spec);
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    const PXJson small = listsBenchGrid(30);
    const PXJson large = listsBenchGrid(300);
    const double t30 = listsBenchQuickest([&] { listsBenchShowGrid(small); }, 20);
    const double t300 = listsBenchQuickest([&] { listsBenchShowGrid(large); }, 10);
    state.counters["per_tile_300_vs_30"] = (t300 / 300) / (t30 / 30);
}
BENCHMARK(BM_TemplateGrid)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_CountdownTicks(benchmark::State &state)
{
    listsBenchApp();
    const qint64 now = 1800000000;
    PXClock::setFixed(now * 1000);
    std::vector<std::unique_ptr<CMSTimerLabel>> labels;
    for (int i = 0; i < 50; ++i) {
        labels.push_back(std::make_unique<CMSTimerLabel>(QRectF(0, 0, 120, 30), 0));
        labels.back()->setAdvanceDate(now + 86400 * 3 + i);
        labels.back()->refreshSeverTimestamp(double(now));
        labels.back()->timer()->stopTimer();
    }
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    const auto tickAll = [&] {
        PXClock::advance(1000);
        for (auto &label : labels)
            label->pxTimerDidFired(label->timer());
    };
    const auto tickOneFiftyTimes = [&] {
        for (int i = 0; i < 50; ++i) {
            PXClock::advance(1000);
            labels.front()->pxTimerDidFired(labels.front()->timer());
        }
    };
    QFile::remove(defaults->filePath());
    for (auto _ : state)
        tickAll();
    const double page = listsBenchQuickest(tickAll, 60);
    const double single = listsBenchQuickest(tickOneFiftyTimes, 60);
    state.counters["tick_50_vs_single"] = page / single;
    state.counters["steady_writes"] = QFile::exists(defaults->filePath()) ? 1 : 0;
    PXClock::useSystemClock();
}
BENCHMARK(BM_CountdownTicks)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    listsBenchApp();
    return pxRunBenchmarks(argc, argv);
}
