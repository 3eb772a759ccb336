// The product page's reviews tab.
//  - One frame of the scrolled reviews tab (offset step, layout passes, render) with 500 rows
//    must stay within 1.2 times the frame with 20 rows: row heights are measured once, when a
//    row arrives, and a frame lays out and draws only the rows it shows.
//  - BM_ReviewsTabPage: a tab built and its first page of 10 reviews turned into rows and
//    shown, for comparison.
#include "PXBenchMain.h"
#include "PXBenchScrollTravel.h"
#include "Classes/ProductPage/ProductCommonsView.h"
#include "support/PXTestSupport.h"
#include "platform/uikit/UIWindow.h"

#include <benchmark/benchmark.h>

#include <boost/json.hpp>

#include <QApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <memory>

namespace {

// An answer of `count` reviews of varying length, some unrated, some untitled.
PXModelPtr reviewsBenchAnswer(int count)
{
    boost::json::array list;
    for (int i = 0; i < count; ++i) {
        boost::json::object review{{"title", i % 7 == 0 ? "" : "值得一读"},
                                   {"body", std::string(size_t(3 * (1 + i % 9)), 'x') + "这本书讲得很清楚，例子也多。"},
                                   {"creation_date", "2026-11-01 10:00:00"}};
        if (i % 5 != 0)
            review["stars"] = boost::json::object{{"full_star", i % 2 ? "4.5" : "5"}};
        list.push_back(std::move(review));
    }
    auto model = std::make_shared<PXModel>();
    model->setDictOriginalData(PXJson::fromValue(boost::json::object{
        {"review_list", std::move(list)}, {"summary", boost::json::object{{"total_score_count", "25"}, {"total_crazy_count", "22"}}}}));
    return model;
}

// A reviews tab in the window, built, showing the answer's reviews.
ProductCommonsView *reviewsBenchTab(UIWindow *window, const PXModelPtr &answer)
{
    auto *tab = new ProductCommonsView(QRectF(60, 0, 588, 748));
    // No product id: the tab sends no request; the rows come from the answer given here.
    tab->setInfoDic(PXJson::parse(R"({"product_info_new": {"is_support_mobile_buying": 1}})"));
    window->addSubview(tab);
    tab->drawRect(tab->bounds());
    tab->overLoadReview(answer);
    UIView::flushPendingPasses();
    QCoreApplication::processEvents();
    return tab;
}

void BM_ReviewsTabFrame(benchmark::State &state)
{
    const int rows = int(state.range(0));
    UIScrollView::setManualTicking(true);
    auto window = std::make_unique<UIWindow>(QRectF(0, 0, 1024, 768));
    ProductCommonsView *tab = reviewsBenchTab(window.get(), reviewsBenchAnswer(rows));
    UITableView *table = tab->listTable()->tableView();
    QImage image(588, 748, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QGraphicsScene *scene = window->graphicsScene();
    // Both lists travel over the same 1,500 points from the top, which 20 rows fill.
    PXBenchScrollTravel travel(1500, 13);
    for (auto _ : state) {
        table->setContentOffset(QPointF(0, travel.next()));
        UIView::flushPendingPasses();
        QCoreApplication::processEvents();
        scene->render(&painter, QRectF(0, 0, 588, 748), QRectF(60, 0, 588, 748));
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["rows"] = tab->rowCount();
    painter.end();
    window.reset();
}
BENCHMARK(BM_ReviewsTabFrame)->Arg(20)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_ReviewsTabPage(benchmark::State &state)
{
    auto window = std::make_unique<UIWindow>(QRectF(0, 0, 1024, 768));
    const PXModelPtr page = reviewsBenchAnswer(10);
    for (auto _ : state) {
        ProductCommonsView *tab = reviewsBenchTab(window.get(), page);
        state.PauseTiming();
        delete tab;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReviewsTabPage)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pxInitTestProcess();
    return pxRunBenchmarks(argc, argv);
}
