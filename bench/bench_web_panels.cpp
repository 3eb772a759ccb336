// Resident memory of the app over many web panels, against the local mall:
// - BM_WebPanelsResidentMemory: the root screen in a window, then 20 web panels opened one after
//   another, each until its page has finished loading and then closed (the checkout panel and
//   the product description overlay in turn). "first_mb" is the app's resident memory after the
//   first panel has closed, "last_mb" after the twentieth; "ratio" is last over first (the goal
//   is 1.2 or less). The helper processes of the engine are not counted: a closed page's
//   renderer goes with its page.
#include "Classes/Cart/PXWebCheckoutView.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/ProductPage/DetailWebView.h"
#include "MallAccountActions.h"
#include "MallServer.h"
#include "PXBenchMain.h"
#include "shell/PXShellFixture.h"
#include "support/PXTestSupport.h"
#include "Classes/Login/PXUserInfo.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXReachability.h"
#include "platform/uikit/UINavigationController.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kWebPanelsBenchCount = 20;
constexpr int kWebPanelsBenchSettleMs = 400;
const QString kWebPanelsBenchUdid = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");

double webPanelsResidentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// A product description of some weight: text, a table and inline pictures.
QString webPanelsBenchDescription(int i)
{
    QString html = QStringLiteral("<html><body><h2>青花瓷茶具 %1</h2>").arg(i);
    for (int row = 0; row < 80; ++row)
        html += QStringLiteral("<p>景德镇手绘青花瓷，一壶五杯。第 %1 段说明，材质、尺寸、产地与保养方法。</p>").arg(row);
    return html + QStringLiteral("</body></html>");
}

UIWebView *webPanelsOpenCheckout()
{
    PXWebCheckoutView::present(QStringLiteral("0"));
    UINavigationController *nav = PXSlideLayer::sharedLayer()->slipNav();
    if (!nav || nav->viewControllers().isEmpty())
        return nullptr;
    auto *panel = pxui::find<PXWebCheckoutView>(nav->viewControllers().first()->view());
    return panel ? pxui::find<UIWebView>(panel) : nullptr;
}

bool webPanelsLoaded(const QPointer<UIWebView> &web)
{
    return web && !web->isLoading() && !web->pageURL().isEmpty();
}

// One panel: opened, loaded, closed, and the event loop run until the closed page has gone.
bool webPanelsCycle(int i)
{
    QPointer<UIWebView> web;
    if (i % 2 == 0) {
        web = webPanelsOpenCheckout();
        if (!web || !pxRunLoopUntil([&] { return webPanelsLoaded(web); }, 20000))
            return false;
        pxRunLoopFor(kWebPanelsBenchSettleMs);
        PXSlideLayer::sharedLayer()->closeSlideLayer();
        if (!pxRunLoopUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }, 5000))
            return false;
    } else {
        QPointer<DetailWebView> detail = new DetailWebView(webPanelsBenchDescription(i), QStringLiteral("商品详情"));
        detail->showTheView();
        pxui::settle();
        web = detail->webView();
        if (!web || !pxRunLoopUntil([&] { return webPanelsLoaded(web); }, 20000))
            return false;
        pxRunLoopFor(kWebPanelsBenchSettleMs);
        detail->closeTheView();
        if (!pxRunLoopUntil([&] { return detail.isNull(); }, 5000))
            return false;
    }
    pxRunLoopUntil([&] { return web.isNull(); }, 5000);
    pxRunLoopFor(kWebPanelsBenchSettleMs);
    return web.isNull();
}

void BM_WebPanelsResidentMemory(benchmark::State &state)
{
    PXTestEnvironment env;
    MallServer server;
    if (!server.start()) {
        state.SkipWithError("the local mall did not start");
        return;
    }
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject(server.apiPrefix(), QStringLiteral("API_PREFIX"));
    defaults->setObject(server.baseUrl() + QStringLiteral("/h5_checkout.php"), QStringLiteral("CHECKOUT_PAGE"));
    defaults->setObject(kWebPanelsBenchUdid, QStringLiteral("UDID_KEY"));
    PXReachability::shared()->setForcedStatus(PXReachability::ReachableViaWiFi);
    PXUserInfo::sharedUserInfo()->setTokenId(
        MallAccountStore::of(&server)->openSession(kWebPanelsBenchUdid, QStringLiteral("100001")));
    PXShellFixture shell;

    for (auto _ : state) {
        double first = 0;
        for (int i = 0; i < kWebPanelsBenchCount; ++i) {
            if (!webPanelsCycle(i)) {
                state.SkipWithError("a web panel did not load or close");
                return;
            }
            if (i == 0)
                first = webPanelsResidentMb();
            if (qEnvironmentVariableIsSet("PX_BENCH_VERBOSE"))
                std::fprintf(stderr, "panel %d: %.1f MB\n", i + 1, webPanelsResidentMb());
        }
        const double last = webPanelsResidentMb();
        state.counters["first_mb"] = first;
        state.counters["last_mb"] = last;
        state.counters["ratio"] = first > 0 ? last / first : 0;
    }
    PXReachability::shared()->clearForcedStatus();
}
BENCHMARK(BM_WebPanelsResidentMemory)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pxInitTestProcess();
    return pxRunBenchmarks(argc, argv);
}
