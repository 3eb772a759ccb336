// Resident memory of the app while a shopper browses, each figure from a process of its own
// (one application object per process: this program starts itself as the child):
// - BM_HomePageResidentMemory: the root screen with the home page's floors loaded from the
//   local mall and painted ("home_mb"), against a bare window that paints one line of text in
//   the same CJK font ("bare_mb"). "ratio" = home / bare; the goal is 2 or less.
// - BM_ProductPagesResidentMemory: 50 product pages of the samples opened one after another
//   (each until its picture area has loaded, then closed). "after5_mb" after the fifth has
//   closed, "after50_mb" after the fiftieth; "ratio" = after50 / after5, goal 1.1 or less.
//   PX_BENCH_VERBOSE=1 prints the figure after every page (and the home child's stages).
// Both windows end with a frame painted into the window itself (repaint), as the shopper's
// screen is; a grab() would be a second paint device, whose own cached drawing of every view
// would count on the app's side only.
#include "Classes/Home/PXHomeVC.h"
#include "Classes/Home/PXComponentView/PXComponentView.h"
#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/ProductPage/ProductViewCtrlor.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageDownloadCenter.h"
#include "PXBenchLocalMall.h"
#include "PXBenchMain.h"
#include "shell/PXShellFixture.h"
#include "support/PXTestSupport.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UINavigationController.h"

#include <QApplication>
#include <QFile>
#include <QLabel>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

constexpr int kProductPages = 50;
constexpr int kProductPagesFirst = 5;
constexpr int kSettleMs = 300;
const char *const kSampleProducts[] = {"2001", "2002", "2003", "2004", "2005", "2006", "2007",
                                       "2008", "2009", "2010", "2011", "2012", "2013", "1001"};

double browsingResidentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// ---- the children --------------------------------------------------------------------------

void noteStage(const char *stage)
{
    if (qEnvironmentVariableIsSet("PX_BENCH_VERBOSE"))
    {
        QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
        QByteArray anon;
        if (rollup.open(QIODevice::ReadOnly))
            for (const QByteArray &line : rollup.readAll().split('\n'))
                if (line.startsWith("Anonymous:"))
                    anon = line.simplified();
        std::fprintf(stderr, "%s: %.1f MB (%s, picture memory kept %.1f MB)\n", stage, browsingResidentMb(), anon.constData(),
                     double(PXWebImageDownloadCenter::keptPictureMemoryBytes()) / (1024.0 * 1024.0));
    }
}

double childBare()
{
    QLabel label(QStringLiteral("青花瓷茶具六件套 ¥ 268.00 朗阅自营 购买本商品可以选择一件赠品"));
    label.setFont(UIFont::systemFontOfSize(16));
    label.resize(1024, 768);
    label.show();
    pxRunLoopFor(kSettleMs);
    label.repaint();
    pxRunLoopFor(kSettleMs);
    noteStage("bare");
    return browsingResidentMb();
}

double childHome()
{
    noteStage("application");
    PXTestEnvironment env;
    const auto server = pxBenchStartLocalMall();
    if (!server)
        return -1;
    PXShellFixture shell;
    noteStage("root screen");
    auto *home = qobject_cast<PXHomeVC *>(shell.main->homeNav()->viewControllers().value(0));
    if (!home || !pxRunLoopUntil([&] { return home->cmsDataDict().contains(QStringLiteral("0")) && !home->isRequesting(); }, 20000))
        return -1;
    noteStage("home answer");
    pxRunLoopFor(1500);   // the floors' pictures
    noteStage("pictures");
    shell.window->screenView()->viewport()->repaint();
    pxRunLoopFor(kSettleMs);
    noteStage("end");
    return browsingResidentMb();
}

bool openAndCloseProduct(const char *pid)
{
    PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=%1").arg(QLatin1String(pid)));
    if (!pxRunLoopUntil([] {
            auto *page = qobject_cast<ProductViewCtrlor *>(PXSlideLayer::sharedLayer()->visibleSlideLayer());
            return page && page->detailView();
        }, 15000))
        return false;
    pxRunLoopFor(kSettleMs);   // pictures and the first frames
    PXSlideLayer::sharedLayer()->closeSlideLayer();
    if (!pxRunLoopUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }, 5000))
        return false;
    pxRunLoopFor(kSettleMs);
    return true;
}

// Two figures: after the first five pages and after all of them.
QPair<double, double> childProducts()
{
    PXTestEnvironment env;
    const auto server = pxBenchStartLocalMall();
    if (!server)
        return {-1, -1};
    PXShellFixture shell;
    double first = 0;
    for (int i = 0; i < kProductPages; ++i) {
        if (!openAndCloseProduct(kSampleProducts[i % std::size(kSampleProducts)]))
            return {-1, -1};
        const double mb = browsingResidentMb();
        if (i + 1 == kProductPagesFirst)
            first = mb;
        if (qEnvironmentVariableIsSet("PX_BENCH_VERBOSE"))
            std::fprintf(stderr, "page %d: %.1f MB\n", i + 1, mb);
    }
    return {first, browsingResidentMb()};
}

int runChild(const QString &kind)
{
    if (kind == QLatin1String("bare"))
        std::printf("%.2f\n", childBare());
    else if (kind == QLatin1String("home"))
        std::printf("%.2f\n", childHome());
    else {
        const auto [first, last] = childProducts();
        std::printf("%.2f %.2f\n", first, last);
    }
    return 0;
}

// ---- the parent ----------------------------------------------------------------------------

QList<double> runChildProcess(const char *kind)
{
    const QList<double> figures = pxBenchRunChild(QString::fromLatin1(kind));
    for (double v : figures)
        if (v <= 0)
            return {};
    return figures;
}

void BM_HomePageResidentMemory(benchmark::State &state)
{
    for (auto _ : state) {
        const QList<double> bare = runChildProcess("bare");
        const QList<double> home = runChildProcess("home");
        if (bare.isEmpty() || home.isEmpty()) {
            state.SkipWithError("a child did not report");
            return;
        }
        state.counters["bare_mb"] = bare.first();
        state.counters["home_mb"] = home.first();
        state.counters["ratio"] = home.first() / bare.first();
    }
}
BENCHMARK(BM_HomePageResidentMemory)->Unit(benchmark::kSecond)->Iterations(1);

void BM_ProductPagesResidentMemory(benchmark::State &state)
{
    for (auto _ : state) {
        const QList<double> figures = runChildProcess("products");
        if (figures.size() != 2) {
            state.SkipWithError("the child did not report");
            return;
        }
        state.counters["after5_mb"] = figures.at(0);
        state.counters["after50_mb"] = figures.at(1);
        state.counters["ratio"] = figures.at(1) / figures.at(0);
    }
}
BENCHMARK(BM_ProductPagesResidentMemory)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return pxBenchMainWithChildren(argc, argv, runChild);
}
