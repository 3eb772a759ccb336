// A CMS template page's work between its answer arriving and its root view built and laid out
// (template converted against the data, every component made, placed and chained, the canvas
// ordered), next to parsing the same answer as the page service does (JSON text to the page
// model); nested blocks build their insides when they are first drawn, outside this work. Goals: build_per_parse at most 5; per component,
// a 200-component page within 1.5 times a 20-component page ("per_component_vs_20").
// BM_TemplatePageAnswerToFirstFrame times the whole job the shopper waits for once the answer is
// in: the answer parsed, the page built in a shown window with its nested blocks (which build
// their insides on their first drawing; those beyond half a shown height outside what the canvas
// shows wait until it scrolls near them), laid out and painted; "frame_per_parse" sets it against
// the parse alone, both the quickest of 20 runs. Goal: at most 10. With PX_BENCH_GRAB=<folder> it
// first saves the page at three scroll offsets, each as its first paint shows it and as a later
// paint shows it (views kept as pixmaps draw the later ones), to compare the pixels of two builds.
// BM_TemplatePageAnswerToScrolledThrough times the same job followed by scrolling the page to its
// end a shown height at a time, each step painted: the whole page as a shopper reading it to the
// end sees it (blocks far below the first frame build as they come near); "frame_per_parse" is
// that against the parse. No goal: it shows what the first frame leaves for later.
#include "Classes/Home/CMSTemplete/CMSBaseView.h"
#include "Classes/Home/CMSTemplete/CMSScrollView.h"
#include "Classes/Home/PXCmsService.h"
#include "PXBenchFrame.h"
#include "support/PXTestSupport.h"

#include "platform/foundation/PXJson.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <algorithm>
#include <functional>
#include <map>

namespace {

void ensureApp()
{
    static int argc = 1;
    static char name[] = "template_page_bench";
    static char *argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        pxInitTestProcess();
    }
}

// The data-driven template of the sample: a canvas, a picture block, a product card (title,
// struck and plain prices, a button) and a title bar, chosen by component id.
boost::json::object benchTemplete()
{
    auto L = [](const std::string &s) { return "local." + s; };
    boost::json::object picture{{"component_type", "cms_subview"}, {"tag", "local.%ld"}, {"add_totag", "local.%ld"},
                                {"depen_totag", "local.%ld"}, {"data_source", "cms.ret.%ld"}, {"rect", L("{0,0,395,60}")},
                                {"compo_templete", {{"layoutInfo", boost::json::array{
                                    boost::json::object{{"component_type", "cms_imageview"}, {"rect", L("{4,4,387,52}")},
                                                        {"image_url", "cms.content.value.0.img_url"},
                                                        {"link_url", "cms.content.value.0.link_url"}}}}}}};
    boost::json::object card{{"component_type", "cms_subview"}, {"tag", "local.%ld"}, {"add_totag", "local.%ld"},
                             {"depen_totag", "local.%ld"}, {"data_source", "cms.ret.%ld"}, {"rect", L("{0,0,395,40}")},
                             {"bg_color", L("#FFFFFF")},
                             {"compo_templete", {{"layoutInfo", boost::json::array{
                                 boost::json::object{{"component_type", "sdk_label"}, {"rect", L("{6,2,250,16}")},
                                                     {"text", "cms.content.value.0.title"}, {"text_font", L("{20,b}")}},
                                 boost::json::object{{"component_type", "cms_strikeLabel"}, {"rect", L("{6,22,60,14}")},
                                                     {"text", "cms.content.value.0.market_price"}, {"digits_num", L("2")}},
                                 boost::json::object{{"component_type", "sdk_label"}, {"rect", L("{70,20,100,18}")},
                                                     {"text", "plugin.getPriceValueInCompo166:cms.content.value.0"},
                                                     {"add_head", L("¥")}, {"text_color", L("{255,70,60,1}")}},
                                 boost::json::object{{"component_type", "cms_button"}, {"rect", L("{300,8,80,24}")},
                                                     {"title", L("抢购")}, {"nomal_color", L("#FF463C")},
                                                     {"link_url", "cms.content.value.0.link_url"}}}}}}};
    boost::json::object bar{{"component_type", "sdk_view"}, {"tag", "local.%ld"}, {"add_totag", "local.%ld"},
                            {"depen_totag", "local.%ld"}, {"rect", L("{0,0,395,2}")}, {"bg_color", L("#CCCCCC")}};
    return {{"templete_info", {{"drive_mode", "data_drive"}}},
            {"canvas_templete", {{"component_type", "cms_scrollview"}, {"tag", "local.%ld"}, {"rect", L("{0,0,395,291}")},
                                 {"refresh_enable", L("1")}}},
            {"component_templetes", {{"1", picture}, {"2", card}, {"3", bar}}}};
}

// A page answer of n components cycling through the three kinds. Picture addresses point at a
// closed local port: pictures load on the image thread, outside the measured work.
const QByteArray &benchAnswer(int n)
{
    static std::map<int, QByteArray> answers;
    auto it = answers.find(n);
    if (it != answers.end())
        return it->second;
    boost::json::array ret;
    for (int i = 0; i < n; ++i) {
        const std::string id = std::to_string(i % 3 + 1);
        boost::json::object item{{"img_url", "http://127.0.0.1:9/p" + std::to_string(i) + ".jpg"},
                                 {"link_url", "product://pid=" + std::to_string(1000 + i)},
                                 {"title", "商品 " + std::to_string(i)}, {"market_price", "99.5"},
                                 {"sale_price", "59.00"}, {"yb_kill_price", ""}, {"apply_id", "-1"}};
        ret.push_back(boost::json::object{{"component_id", id}, {"page_name", "专题"},
                                          {"content", {{"conf", boost::json::object{}}, {"value", boost::json::array{item}}}}});
    }
    boost::json::object page{{"errorCode", 0}, {"errorMsg", ""}, {"ret", ret},
                             {"templetInfo", boost::json::array{boost::json::object{
                                 {"content", boost::json::serialize(benchTemplete())}}}}};
    return answers[n] = QByteArray::fromStdString(boost::json::serialize(page));
}

// What the page service does with the answer: JSON text to the page model.
PXJson benchParse(int n)
{
    PXJson page = PXJson::parse(benchAnswer(n));
    PXCmsInfoPtr info = PXCmsService::assembledCmsInfo(page);
    benchmark::DoNotOptimize(info);
    return page;
}

// Pages built and not yet taken down: their teardown is not part of the measured work.
std::vector<std::unique_ptr<CMSBaseView>> &benchBuilt()
{
    static std::vector<std::unique_ptr<CMSBaseView>> built;
    return built;
}

void benchBuild(const PXJson &page)
{
    const QString templete = PXFunction::valueOfData(page, QStringLiteral("templetInfo.0.content")).toString();
    auto root = std::make_unique<CMSBaseView>(QRectF(0, 49, 950, 699), templete, page);
    root->buildIfNeeded();
    benchmark::DoNotOptimize(root.get());
    benchBuilt().push_back(std::move(root));
}

double benchMeanNs(const std::function<void()> &work, int rounds)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < rounds; ++i)
        work();
    return double(t.nsecsElapsed()) / rounds;
}

void benchSettle()
{
    benchBuilt().clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void BM_ParseTemplatePageAnswer(benchmark::State &state)
{
    ensureApp();
    const int n = int(state.range(0));
    for (auto _ : state)
        benchParse(n);
}
BENCHMARK(BM_ParseTemplatePageAnswer)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_BuildTemplatePage(benchmark::State &state)
{
    ensureApp();
    const int n = int(state.range(0));
    const PXJson page = benchParse(n);
    for (auto _ : state) {
        benchBuild(page);
        state.PauseTiming();
        benchSettle();
        state.ResumeTiming();
    }
    // The quickest of several runs of each: the machine's other work only ever adds time.
    auto quickest = [](const std::function<void()> &work, const std::function<void()> &after, int runs) {
        double best = 0;
        for (int i = 0; i < runs; ++i) {
            const double ns = benchMeanNs(work, 1);
            if (after)
                after();
            if (i == 0 || ns < best)
                best = ns;
        }
        return best;
    };
    const double parse = quickest([n] { benchParse(n); }, {}, 40);
    const double build = quickest([&] { benchBuild(page); }, benchSettle, 40);
    const PXJson small = benchParse(20);
    const double build20 = quickest([&] { benchBuild(small); }, benchSettle, 40);
    state.counters["build_per_parse"] = build / parse;
    state.counters["per_component_vs_20"] = (build / n) / (build20 / 20);
}
BENCHMARK(BM_BuildTemplatePage)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

// The answer of n components parsed and its page put into the window (not yet drawn).
std::unique_ptr<CMSBaseView> benchShowPage(PXBenchWindow &frame, int n)
{
    const PXJson page = benchParse(n);
    const QString templete = PXFunction::valueOfData(page, QStringLiteral("templetInfo.0.content")).toString();
    auto root = std::make_unique<CMSBaseView>(QRectF(0, 49, 950, 699), templete, page);
    frame.window()->addSubview(root.get());
    return root;
}

UIScrollView *benchCanvasScroll(CMSBaseView *root)
{
    auto *canvas = qobject_cast<CMSScrollView *>(root->subviews().value(0));
    return canvas ? canvas->scrollView() : nullptr;
}

void BM_TemplatePageAnswerToFirstFrame(benchmark::State &state)
{
    ensureApp();
    const int n = int(state.range(0));
    PXBenchWindow frame;
    std::unique_ptr<CMSBaseView> root;
    int views = 0;
    const auto job = [&] {
        root = benchShowPage(frame, n);
        frame.paintFirstFrame();
    };
    const auto takeDown = [&] {
        if (views == 0)
            views = int(root->childItems().size() ? frame.window()->graphicsScene()->items().size() : 0);
        root.reset();
        PXBenchWindow::settle();
    };
    if (PXBenchWindow::grabAsked()) {
        // The first frame, then frames further down the page (their blocks build as the canvas
        // scrolls there), each saved as its first paint shows it and as a later paint shows it.
        root = benchShowPage(frame, n);
        // The page builds its canvas in its first display.
        UIView::flushPendingPasses();
        UIScrollView *scroll = benchCanvasScroll(root.get());
        for (double y : {0.0, 2500.0, 9000.0}) {
            if (scroll)
                scroll->setContentOffset(QPointF(0, y));
            UIView::flushPendingPasses();
            frame.grabIfAsked(QStringLiteral("template_page_%1").arg(int(y)));
            frame.paintFirstFrame();
            frame.grabIfAsked(QStringLiteral("template_page_%1_again").arg(int(y)));
        }
        takeDown();
    }
    pxBenchFrameAgainstParse(state, job, takeDown, [n] { benchParse(n); }, 20);
    state.counters["scene_items"] = views;
}
BENCHMARK(BM_TemplatePageAnswerToFirstFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_TemplatePageAnswerToScrolledThrough(benchmark::State &state)
{
    ensureApp();
    const int n = int(state.range(0));
    PXBenchWindow frame;
    std::unique_ptr<CMSBaseView> root;
    int steps = 0;
    const auto job = [&] {
        root = benchShowPage(frame, n);
        frame.paintFirstFrame();
        UIScrollView *scroll = benchCanvasScroll(root.get());
        if (!scroll)
            return;
        const double step = scroll->bounds().height();
        const double end = scroll->contentSize().height() - step;
        steps = 0;
        for (double y = step; y < end + step; y += step, ++steps) {
            scroll->setContentOffset(QPointF(0, std::min(y, end)));
            frame.paintFirstFrame();
        }
    };
    const auto takeDown = [&] {
        root.reset();
        PXBenchWindow::settle();
    };
    pxBenchFrameAgainstParse(state, job, takeDown, [n] { benchParse(n); }, 10);
    state.counters["steps"] = steps;
}
BENCHMARK(BM_TemplatePageAnswerToScrolledThrough)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
