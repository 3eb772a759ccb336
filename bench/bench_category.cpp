// Category product list: appending page 25 of a category (960 tiles already shown, 1,000
// after) must cost within 1.5 times showing page 1 (BM_CategoryShowPage/25 against
// BM_CategoryShowPage/1): a later page places only its own tiles.

#include "PXBenchMain.h"
#include "Classes/Category/CategoryFilterViewController.h"
#include "Classes/Category/PXCategoryService.h"
#include "platform/foundation/PXJson.h"
#include "platform/foundation/PXPaths.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <QApplication>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace {

// Forty tiles per page, the same as the "pagesize" written into each page and the step between
// page ids.
constexpr int kCategoryBenchPageSize = 40;

// Builds page `page` through the same model assembly that reads an answer; e.g. page 25 holds ids
// 30961 (30001 + 24 * 40) to 31000, and page 1 holds 30001 to 30040.
std::shared_ptr<PXCategory> categoryBenchPage(int page)
{
    boost::json::object root;
    root["errorCode"] = 0;
    root["errorMsg"] = "";
    // 25 pages of 40 make the 1,000 in "total_num".
    root["page"] = boost::json::object{{"total_num", "1000"}, {"page_total", "25"},
                                       {"current_page", std::to_string(page)}, {"pagesize", "40"}};
    boost::json::array products;
    for (int i = 0; i < kCategoryBenchPageSize; ++i) {
        const int id = 30001 + (page - 1) * kCategoryBenchPageSize + i;
        products.push_back(boost::json::object{
            {"product_id", std::to_string(id)}, {"product_name", "千片拼图 第" + std::to_string(id) + "号"},
            {"price", "39.00"}, {"original_price", "59.00"}, {"img_url", ""}, {"stock", "5"},
            {"total_review_count", "12"}, {"score", "4.5"}, {"shop_id", "0"},
            {"stars", boost::json::object{{"full_star", "4"}, {"has_half_star", "1"}}}});
    }
    root["products"] = std::move(products);
    root["current_cat"] = boost::json::object{{"Name", "拼图"}, {"id", "8103"}};
    root["parrent_cat"] = boost::json::array{boost::json::object{{"Name", "母婴玩具"}}, boost::json::object{{"Name", "玩具"}}};
    return PXCategoryService::assembledPXCategoryModel(PXJson::parse(boost::json::serialize(root)));
}

// A category list in a window; its own first request goes nowhere (no server is set).
struct CategoryBenchScreen {
    // The window is declared first, so it exists before the screen and is still alive when the
    // destructor deletes the screen.
    std::unique_ptr<UIWindow> window = std::make_unique<UIWindow>(QRectF(0, 0, 1024, 768));
    CategoryFilterViewController *screen = new CategoryFilterViewController();
    CategoryBenchScreen()
    {
        // The category id is set before the view enters the window.
        screen->setStr_cid(QStringLiteral("8103"));
        window->addSubview(screen->view());
        UIView::flushPendingPasses();
    }
    ~CategoryBenchScreen() { delete screen; }
};

void BM_CategoryShowPage(benchmark::State &state)
{
    const int page = int(state.range(0));
    std::vector<std::shared_ptr<PXCategory>> pages;
    // All pages are built before timing starts, so model assembly never counts.
    for (int p = 1; p <= page; ++p)
        pages.push_back(categoryBenchPage(p));
    for (auto _ : state) {
        // Setup is untimed: a fresh screen gets pages 1 to page - 1 and its layout is flushed; for
        // page 1 the inner loop runs zero times.
        state.PauseTiming();
        auto bench = std::make_unique<CategoryBenchScreen>();
        for (int p = 0; p + 1 < page; ++p)
            bench->screen->overListCategory(pages.at(p));
        UIView::flushPendingPasses();
        state.ResumeTiming();
        // Only the last page and the flush of the layout it causes are timed, which is what the
        // 1.5x check compares.
        bench->screen->overListCategory(pages.back());
        UIView::flushPendingPasses();
        // Teardown is untimed, so deleting screens of different sizes does not skew the
        // comparison.
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_CategoryShowPage)->Arg(1)->Arg(25);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The temporary directory lives until main returns, so the data root stays valid for every
    // benchmark and is removed afterwards.
    QTemporaryDir root;
    PXPaths::setDataRoot(root.path());
    // Manual ticking is set once for the whole process, before any screen is made.
    UIScrollView::setManualTicking(true);
    return pxRunBenchmarks(argc, argv);
}
