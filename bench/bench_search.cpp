// Keyword results: an all_search answer of 40 products read into its model and shown (the list
// updated and the visible tiles built) must cost at most three times reading it alone
// (BM_SearchAnswerShown against BM_SearchAnswerParsed); appending page 10 must cost within 1.2
// times appending page 2 (the "ratio" of BM_SearchAppendPage10Against2). The history
// record each answer also writes is a file write of its own and is left out of both.

#include "PXBenchMain.h"
#include "Classes/Search/PXSearchService.h"
#include "Classes/Search/SearchFilterViewController.h"
#include "platform/foundation/PXJson.h"
#include "platform/foundation/PXPaths.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <string>

namespace {

std::string searchBenchAnswer(int page)
{
    boost::json::object root;
    root["errorCode"] = 0;
    root["errorMsg"] = "";
    // Twenty pages: page 10 is a middle page like page 2 (the last page also builds the grid's
    // end-of-list footer, which is not what the two appends compare).
    root["page"] = boost::json::object{{"total_num", "800"}, {"page_total", "20"},
                                       {"current_page", std::to_string(page)}, {"pagesize", "40"}};
    boost::json::array products;
    for (int i = 0; i < 40; ++i) {
        const int id = 20001 + (page - 1) * 40 + i;
        products.push_back(boost::json::object{
            {"product_id", std::to_string(id)},
            {"product_name", "北极绒 经典款毛衣 " + std::to_string(id)},
            {"price", "129.00"},
            {"original_price", "199.00"},
            {"img_url", ""},
            {"stock", "5"},
            {"total_review_count", "120"},
            {"score", "4.5"},
            {"shop_id", "0"},
            {"stars", boost::json::object{{"full_star", "4"}, {"has_half_star", "1"}}}});
    }
    root["products"] = std::move(products);
    root["search_relate_keywords"] = boost::json::array{"毛衣", "羊绒衫"};
    root["brands"] = boost::json::array{};
    return boost::json::serialize(root);
}

std::shared_ptr<PXSearch> searchBenchRead(const std::string &text)
{
    return PXSearchService::assembledPXNewSearchModel(PXJson::parse(text));
}

void searchBenchSettle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// A results screen in a window, its first page shown, without a request of its own.
struct SearchBenchScreen {
    std::unique_ptr<UIWindow> window = std::make_unique<UIWindow>(QRectF(0, 0, 1024, 768));
    SearchFilterViewController *screen = new SearchFilterViewController();
    SearchBenchScreen()
    {
        window->addSubview(screen->view());
        UIView::flushPendingPasses();
    }
    ~SearchBenchScreen() { delete screen; }
};

void BM_SearchAnswerParsed(benchmark::State &state)
{
    const std::string text = searchBenchAnswer(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(searchBenchRead(text));
}

void BM_SearchAnswerShown(benchmark::State &state)
{
    const std::string text = searchBenchAnswer(1);
    SearchBenchScreen bench;
    for (auto _ : state) {
        bench.screen->showAnswer(searchBenchRead(text));
        UIView::flushPendingPasses();
        // The event loop runs between two answers in the program (the views of the last page
        // go then); without it they pile up in the scene and every later page pays for them.
        state.PauseTiming();
        searchBenchSettle();
        state.ResumeTiming();
    }
}

// A screen that has shown pages 1 .. `shown` of the answers, ready for its next append.
std::unique_ptr<SearchBenchScreen> searchBenchScreenAt(const std::vector<std::shared_ptr<PXSearch>> &pages, int shown)
{
    auto bench = std::make_unique<SearchBenchScreen>();
    for (int p = 0; p < shown; ++p)
        bench->screen->showAnswer(pages.at(std::size_t(p)));
    UIView::flushPendingPasses();
    return bench;
}

double searchBenchTimedAppend(SearchBenchScreen &bench, const std::shared_ptr<PXSearch> &page)
{
    QElapsedTimer t;
    t.start();
    bench.screen->showAnswer(page);
    UIView::flushPendingPasses();
    return double(t.nsecsElapsed()) / 1e3;
}

double searchBenchMedian(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Both appends in one iteration, taking turns going first: a page-2 append onto a screen that shows
// page 1 and a page-10 append onto one that shows pages 1-9. The figures are medians over every
// append, so a slow turn of a shared machine (a page fault, another process) does not decide them.
void BM_SearchAppendPage10Against2(benchmark::State &state)
{
    std::vector<std::shared_ptr<PXSearch>> pages;
    for (int p = 1; p <= 10; ++p)
        pages.push_back(searchBenchRead(searchBenchAnswer(p)));
    std::vector<double> page2Us, page10Us;
    bool shortFirst = true;
    for (auto _ : state) {
        auto onPage1 = searchBenchScreenAt(pages, 1);
        auto onPage9 = searchBenchScreenAt(pages, 9);
        if (shortFirst) {
            page2Us.push_back(searchBenchTimedAppend(*onPage1, pages.at(1)));
            page10Us.push_back(searchBenchTimedAppend(*onPage9, pages.at(9)));
        } else {
            page10Us.push_back(searchBenchTimedAppend(*onPage9, pages.at(9)));
            page2Us.push_back(searchBenchTimedAppend(*onPage1, pages.at(1)));
        }
        shortFirst = !shortFirst;
        state.SetIterationTime(page10Us.back() / 1e6);
        onPage1.reset();
        onPage9.reset();
        searchBenchSettle();
    }
    const double two = searchBenchMedian(page2Us), ten = searchBenchMedian(page10Us);
    state.counters["page2_us"] = two;
    state.counters["page10_us"] = ten;
    state.counters["ratio"] = two > 0 ? ten / two : 0;
}

} // namespace

BENCHMARK(BM_SearchAnswerParsed);
BENCHMARK(BM_SearchAnswerShown);
BENCHMARK(BM_SearchAppendPage10Against2)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    PXPaths::setDataRoot(root.path());
    UIScrollView::setManualTicking(true);
    return pxRunBenchmarks(argc, argv);
}
