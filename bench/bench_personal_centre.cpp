// The personal centre's hot paths.
// - Wish-list scrolling: one frame (move the offset one step, lay out with reused row cells,
//   render) over a list of 300 products against one of 12: the frame cost must stay within
//   1.2x, since only the visible rows do work.
// - Browsing history: saving a product into a full 40-entry history against writing the same
//   list atomically alone: within 1.5x (the save adds one read and the list edits).
#include "Classes/MyPelora/MyWishlist/MyWishViewController.h"
#include "Classes/MyPelora/PXObject.h"
#include "PXBenchMain.h"
#include "PXBenchScrollTravel.h"
#include "PXEngine/Common/CommonProduct.h"
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXPropertyList.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>

namespace {

std::shared_ptr<PXWishlist> benchWishlist(int products)
{
    QList<std::shared_ptr<CommonProduct>> list;
    for (int i = 0; i < products; ++i) {
        auto p = std::make_shared<CommonProduct>();
        p->setPx_id(QString::number(20001 + i));
        p->setName(QStringLiteral("收藏商品 %1").arg(i));
        p->setPrice(QStringLiteral("%1.00").arg(10 + i % 90));
        p->setOriginal_price(QStringLiteral("%1.00").arg(20 + i % 90));
        list.append(p);
    }
    auto page = std::make_shared<PXWishlist>();
    auto info = std::make_shared<CommonPageInfo>();
    info->setPage(QStringLiteral("1"));
    info->setPagesize(QString::number(products));
    info->setPage_count(QStringLiteral("1"));
    info->setTotal(QString::number(products));
    page->setPageInfo(info);
    page->setList(list);
    return page;
}

void BM_WishlistScrollFrame(benchmark::State &state)
{
    const int products = int(state.range(0));
    UIScrollView::setManualTicking(true);
    auto window = std::make_unique<UIWindow>(QRectF(0, 0, 1024, 768));
    auto *wish = new MyWishViewController();
    wish->view()->setFrame(QRectF(182, 0, 768, 748));
    window->addSubview(wish->view());
    wish->dataDidLoad(benchWishlist(products));
    UIView::flushPendingPasses();

    QImage image(1024, 768, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QGraphicsScene *scene = window->graphicsScene();
    // Both lists travel back and forth over the same 900 points (the 12-product list is 1200
    // high), so the visible work per frame is the same and only the length differs.
    const double span = 450;
    PXBenchScrollTravel travel(span, 9);
    for (auto _ : state) {
        wish->tilesView()->setContentOffset(QPointF(0, travel.next()));
        UIView::flushPendingPasses();
        scene->render(&painter, QRectF(0, 0, 1024, 768), QRectF(0, 0, 1024, 768));
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["products"] = products;
    painter.end();
    delete wish;
    window.reset();
}
BENCHMARK(BM_WishlistScrollFrame)->Arg(12)->Arg(300)->Unit(benchmark::kMicrosecond);

QVariantList benchHistoryList()
{
    QVariantList list;
    for (int i = 0; i < PXObject::kProductHistoryLimit; ++i)
        list << QVariantMap{{QStringLiteral("ID"), QString::number(30000 + i)},
                            {QStringLiteral("Name"), QStringLiteral("浏览过的商品 %1").arg(i)},
                            {QStringLiteral("Price"), QStringLiteral("25.00")},
                            {QStringLiteral("original_price"), QStringLiteral("30.00")},
                            {QStringLiteral("ImageURL"), QStringLiteral("http://127.0.0.1:9/images/c%1.jpg").arg(i)}};
    return list;
}

void BM_HistorySaveIntoFullList(benchmark::State &state)
{
    PXPropertyList::writeFile(PXObject::productHistoryPath(), benchHistoryList());
    CommonProduct product;
    product.setName(QStringLiteral("新看的商品"));
    product.setPrice(QStringLiteral("25.00"));
    product.setOriginal_price(QStringLiteral("30.00"));
    product.setImage_url(QStringLiteral("http://127.0.0.1:9/images/new.jpg"));
    int n = 0;
    for (auto _ : state) {
        product.setPx_id(QString::number(40000 + n++));
        benchmark::DoNotOptimize(PXObject::pxProductBrowseHistorySave(&product));
    }
}
BENCHMARK(BM_HistorySaveIntoFullList)->Unit(benchmark::kMicrosecond);

void BM_HistoryWriteListAlone(benchmark::State &state)
{
    const QVariantList list = benchHistoryList();
    for (auto _ : state)
        benchmark::DoNotOptimize(PXPropertyList::writeFile(PXObject::productHistoryPath(), list));
}
BENCHMARK(BM_HistoryWriteListAlone)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    PXPaths::setDataRoot(root.path());
    return pxRunBenchmarks(argc, argv);
}
