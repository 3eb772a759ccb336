// Shop category panel and grid. Opening a section of a 50-category shop must cost within 1.2
// times opening one of a 5-category shop (BM_ShopPanelOpenSection/50 against /5): the list
// swaps the rows of the open section and keeps its headers. A load-more of the category grid
// at page 50 (490 tiles shown) must cost within 1.2 times one at page 2 (BM_ShopGridLoadMore/50
// against /2): a later page places only its own tiles. Both time the work up to the next
// painted frame (the pending layout and drawing passes).

#include "PXBenchMain.h"
#include "Classes/Shopstore/PXShopService.h"
#include "Classes/Shopstore/StoreFiterDetailViewCtrler.h"
#include "Classes/Shopstore/StoreFiterView.h"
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

// Ten rows a category: the open section and its headers fill the 698-point list in both shops
// (5 headers and 10 rows; 15 of 50 headers and rows), so both sides show as much and the ratio
// measures what the category count adds.
constexpr int kShopBenchSubs = 10;
constexpr int kShopBenchPageSize = 10;

std::shared_ptr<PXShopstore> shopBenchStore(int categories)
{
    boost::json::array list;
    for (int i = 0; i < categories; ++i) {
        boost::json::array subs;
        for (int k = 0; k < kShopBenchSubs; ++k)
            subs.push_back(boost::json::object{{"Name", "子类" + std::to_string(k)}, {"shopID", "77"},
                                               {"Category", std::to_string(i) + "-" + std::to_string(k)}});
        list.push_back(boost::json::object{{"Name", "分类" + std::to_string(i)}, {"shopID", "77"},
                                           {"Category", std::to_string(i)}, {"sub_cat", std::move(subs)}});
    }
    boost::json::object root{{"shop_name", "测试店"}, {"categories", std::move(list)}};
    return PXShopService::assembledShopstoreUpdateInfoModel(PXJson::parse(boost::json::serialize(root)));
}

std::shared_ptr<PXSearchstore> shopBenchPage(int page, int pages)
{
    boost::json::array products;
    for (int i = 0; i < kShopBenchPageSize; ++i) {
        const int id = 40001 + (page - 1) * kShopBenchPageSize + i;
        products.push_back(boost::json::object{{"product_id", std::to_string(id)}, {"product_name", "紫砂壶 " + std::to_string(id)},
                                                {"price", "88.00"}, {"image_url", ""}, {"stock", "5"}, {"shop_id", "77"}});
    }
    boost::json::object root{{"page", boost::json::object{{"pagecount", std::to_string(pages)}, {"pageindex", std::to_string(page)}}},
                             {"products", std::move(products)}};
    return PXShopService::assembledSearchShopstoreModel(PXJson::parse(boost::json::serialize(root)));
}

void BM_ShopPanelOpenSection(benchmark::State &state)
{
    const int categories = int(state.range(0));
    UIWindow window(QRectF(0, 0, 1024, 768));
    auto *panel = new StoreFiterView(QRectF(0, 0, 950, 748));
    panel->setShopStore(shopBenchStore(categories));
    window.addSubview(panel);
    panel->showfilterview(QRectF());
    UIView::flushPendingPasses();
    int section = 0;
    for (auto _ : state) {
        // Each tap opens the next of the first four sections (closing the one before).
        panel->listtableview()->headerTapped(section);
        UIView::flushPendingPasses();
        section = (section + 1) % 4;
    }
    delete panel;
}

// A grid screen in a window; its requests go nowhere (no server is set).
struct ShopBenchGrid {
    std::unique_ptr<UIWindow> window = std::make_unique<UIWindow>(QRectF(0, 0, 1024, 768));
    StoreFiterDetailViewCtrler *screen = new StoreFiterDetailViewCtrler();
    ShopBenchGrid()
    {
        screen->setStorecategoriteValues({{QStringLiteral("shopID"), QStringLiteral("77")}, {QStringLiteral("category"), QStringLiteral("9903")}});
        window->addSubview(screen->view());
        UIView::flushPendingPasses();
    }
    ~ShopBenchGrid() { delete screen; }
};

void BM_ShopGridLoadMore(benchmark::State &state)
{
    const int page = int(state.range(0));
    std::vector<std::shared_ptr<PXSearchstore>> pages;
    for (int p = 1; p <= page; ++p)
        pages.push_back(shopBenchPage(p, page + 1));
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<ShopBenchGrid>();
        bench->screen->SearchLoadData(pages.front());
        for (int p = 1; p + 1 < page; ++p) {
            bench->screen->tilesViewDidTrigger(PXListTriggerLoadMore);
            bench->screen->SearchLoadData(pages.at(size_t(p)));
        }
        bench->screen->tilesViewDidTrigger(PXListTriggerLoadMore);
        UIView::flushPendingPasses();
        state.ResumeTiming();
        bench->screen->SearchLoadData(pages.back());
        UIView::flushPendingPasses();
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_ShopPanelOpenSection)->Arg(5)->Arg(50);
BENCHMARK(BM_ShopGridLoadMore)->Arg(2)->Arg(50);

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
