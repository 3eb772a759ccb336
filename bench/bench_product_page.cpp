// The product page's hot paths.
//  - From a "get_product" answer (merchandise, 8 pictures, 4 promotions) to the page laid out:
//    BM_ProductAnswerParse reads the answer text and builds the typed tree, BM_ProductPageLayout
//    builds the body and the tool bar from the parsed answer and runs the pending passes. The
//    layout must stay within 5 times the parse. BM_ProductPageFirstFrame adds the first paint,
//    for comparison.
//  - BM_ProductAnswerToFirstFrame: the whole job the shopper waits for once the answer is in,
//    in a shown window: the answer text read, the product model assembled, the page built and
//    laid out and its first frame painted in the window; "frame_per_parse" sets it against the
//    parse alone (the same text read and assembled), both the quickest of 30 runs.
//  - One frame of a scrolled picture carousel (offset step, layout passes, render) with 20
//    pictures must stay within 1.3 times the frame with 3.
#include "PXBenchFrame.h"
#include "PXBenchMain.h"
#include "Classes/ProductPage/GeneralProductView.h"
#include "Classes/ProductPage/LoopingCarousel.h"
#include "Classes/ProductPage/PXProductService.h"
#include "Classes/ProductPage/ProductToolbarView.h"
#include "MallServer.h"
#include "support/PXTestSupport.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIWindow.h"

#include <benchmark/benchmark.h>

#include <boost/json.hpp>

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <memory>

namespace {

// Views in a tree (its root included): what a page costs is mostly its views.
int productBenchViewCount(const UIView *root)
{
    int n = 1;
    for (const UIView *v : root->subviews())
        n += productBenchViewCount(v);
    return n;
}

// A sample product's answer as the server sends it (2003 unless asked: merchandise, 8
// pictures, 4 promotions).
QByteArray productBenchAnswerText(const char *id = "2003")
{
    static QHash<QByteArray, QByteArray> texts;
    auto it = texts.find(id);
    if (it == texts.end()) {
        MallServer server;
        const boost::json::value pages = server.dataFile(QStringLiteral("product_pages.json"));
        boost::json::object answer{{"errorCode", 0}, {"errorMsg", ""}};
        for (const auto &kv : pages.as_object().at(id).as_object())
            answer[kv.key()] = kv.value();
        const std::string s = boost::json::serialize(answer);
        it = texts.insert(id, QByteArray(s.data(), qsizetype(s.size())));
    }
    return it.value();
}

// The product page of `answer` built in `window` and laid out, as the controller does.
UIView *productBenchBuildPage(UIWindow *window, const PXJson &answer)
{
    auto *page = new UIView(QRectF(0, 0, 708, 748));
    window->addSubview(page);
    auto *body = new GeneralProductView(QRectF(60, 0, 588, 748));
    body->setInfoDic(answer);
    page->addSubview(body);
    body->layoutElements();
    auto *bar = new ProductToolbarView(QRectF(648, 0, 60, 748));
    bar->setInfoDic(answer);
    page->addSubview(bar);
    bar->layoutToolBarElements();
    UIView::flushPendingPasses();
    return page;
}

void BM_ProductAnswerParse(benchmark::State &state)
{
    const QByteArray text = productBenchAnswerText();
    for (auto _ : state) {
        const PXJson answer = PXJson::parse(text);
        auto product = PXProductService::assembledProductV2Model(answer);
        benchmark::DoNotOptimize(product.get());
    }
}
BENCHMARK(BM_ProductAnswerParse)->Unit(benchmark::kMicrosecond);

// What the text measurer knows before the page is built:
//  warm_texts:1  the page built again (coming back to it): every text of it measured before;
//  warm_texts:2  a product not shown before, after another one (2004): the page's own texts
//                (tabs, captions, buttons) are known, the product's names, prices and
//                promotions are not - the usual case once the shopper has opened a product;
//  warm_texts:0  nothing measured yet: the first product page of the run.
void BM_ProductPageLayout(benchmark::State &state)
{
    const PXJson answer = PXJson::parse(productBenchAnswerText());
    const PXJson other = PXJson::parse(productBenchAnswerText("2004"));
    auto window = std::make_unique<UIWindow>(QRectF(0, 0, 1024, 768));
    const int64_t texts = state.range(0);
    int views = 0;
    for (auto _ : state) {
        if (texts != 1) {
            state.PauseTiming();
            PXTextMeasure::clearCache();
            if (texts == 2) {
                delete productBenchBuildPage(window.get(), other);
                QCoreApplication::processEvents();
            }
            state.ResumeTiming();
        }
        UIView *page = productBenchBuildPage(window.get(), answer);
        state.PauseTiming();
        if (views == 0)
            views = productBenchViewCount(page);
        delete page;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    // The views of the page as laid out (before the next turn of the event loop).
    state.counters["views"] = views;
}
BENCHMARK(BM_ProductPageLayout)->ArgName("warm_texts")->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMicrosecond);

// For comparison, not bound by a goal: the same page laid out and then painted once, so the
// work a label leaves for its first paint (shaping its text) is seen here.
void BM_ProductPageFirstFrame(benchmark::State &state)
{
    const PXJson answer = PXJson::parse(productBenchAnswerText());
    auto window = std::make_unique<UIWindow>(QRectF(0, 0, 1024, 768));
    QImage image(708, 748, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        UIView *page = productBenchBuildPage(window.get(), answer);
        {
            QPainter painter(&image);
            window->graphicsScene()->render(&painter, QRectF(0, 0, 708, 748), QRectF(0, 0, 708, 748));
        }
        benchmark::DoNotOptimize(image.constBits());
        state.PauseTiming();
        delete page;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProductPageFirstFrame)->Unit(benchmark::kMicrosecond);

void productBenchParse(const QByteArray &text)
{
    const PXJson answer = PXJson::parse(text);
    auto product = PXProductService::assembledProductV2Model(answer);
    benchmark::DoNotOptimize(product.get());
}

void BM_ProductAnswerToFirstFrame(benchmark::State &state)
{
    const QByteArray text = productBenchAnswerText();
    PXBenchWindow frame;
    UIView *page = nullptr;
    const auto job = [&] {
        const PXJson answer = PXJson::parse(text);
        auto product = PXProductService::assembledProductV2Model(answer);
        benchmark::DoNotOptimize(product.get());
        page = productBenchBuildPage(frame.window(), answer);
        frame.paintFirstFrame();
    };
    const auto takeDown = [&] {
        delete page;
        page = nullptr;
        PXBenchWindow::settle();
    };
    pxBenchFrameAgainstParse(state, job, takeDown, [&] { productBenchParse(text); }, 30);
}
BENCHMARK(BM_ProductAnswerToFirstFrame)->Unit(benchmark::kMicrosecond);

void BM_ProductCarouselFrame(benchmark::State &state)
{
    const int pictures = int(state.range(0));
    UIScrollView::setManualTicking(true);
    auto window = std::make_unique<UIWindow>(QRectF(0, 0, 1024, 768));
    auto *carousel = new LoopingCarousel(QRectF(0, 0, 588, 350));
    carousel->setHeightOffset(30);
    carousel->setPositionRatio(1.5);
    carousel->setAlphaOfobjs(0.7);
    QStringList urls;
    for (int i = 0; i < pictures; ++i)
        urls.append(QStringLiteral("http://127.0.0.1:1/images/bench_%1_e.jpg").arg(i));
    window->addSubview(carousel);
    carousel->setImageAry(urls);
    // The frames of a strip whose pictures have arrived.
    QImage picture(490, 490, QImage::Format_RGB32);
    picture.fill(QColor(47, 93, 138));
    for (const auto &view : carousel->imageStore()) {
        view->stopWait();
        view->updateLayer(UIImage(picture));
    }
    UIView::flushPendingPasses();
    QCoreApplication::processEvents();

    QImage image(588, 350, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QGraphicsScene *scene = window->graphicsScene();
    // Both strips travel over the same 1,200 points around their start, where neither wraps.
    const double start = carousel->contentOffset().x();
    double x = 0, step = 9;
    for (auto _ : state) {
        x += step;
        if (x > 1200 || x < 0) {
            step = -step;
            x += 2 * step;
        }
        carousel->setContentOffset(QPointF(start + x - 600, 0));
        UIView::flushPendingPasses();
        QCoreApplication::processEvents();
        scene->render(&painter, QRectF(0, 0, 588, 350), QRectF(0, 0, 588, 350));
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["pictures"] = pictures;
    painter.end();
    window.reset();
}
BENCHMARK(BM_ProductCarouselFrame)->Arg(3)->Arg(20)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pxInitTestProcess();
    return pxRunBenchmarks(argc, argv);
}
