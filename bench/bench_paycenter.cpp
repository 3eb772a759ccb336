// The pay centre's page against a bare browser view, in one run:
// - BM_PayPageToFinish: from the pay page's HTML answer (getPayDidLoad with the page text and the
//   pay host's address) to the pay centre's webViewDidFinishLoad, next to a bare QWebEngineView's
//   setHtml of the same page to loadFinished; "ratio" is the pay centre's time over the bare
//   view's (the goal is 1.2 or less).
#include "Classes/PayCenter/PayCenterViewController.h"
#include "PXBenchMain.h"
#include "support/PXTestSupport.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQuickWindow>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <benchmark/benchmark.h>

#include <memory>
#include <unistd.h>

namespace {

// The pay host's address, given to both views as the page's base so that the relative bank link
// resolves against the same host in each.
const QString kPayBenchBase = QStringLiteral("http://127.0.0.1:5601/paycenter.php?user_client=ipad");

// A pay page as the mall's pay host answers it: several orders, the total and the pay ways.
QString payBenchPage()
{
    // Twelve order lines: for i = 0 the line shows order 8000100 at ¥50.00, and for i = 11 order
    // 8000111 at ¥61.00.
    QString lines;
    for (int i = 0; i < 12; ++i)
        lines += QStringLiteral("<div class=\"line\"><span>订单号 8000%1</span><span>¥%2.00 <b class=\"no\">待支付</b></span></div>")
                     .arg(100 + i)
                     .arg(50 + i);
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>支付中心</title>"
                          "<style>body{font-family:sans-serif;margin:0;background:#f4f4f4}.box{background:#fff;margin:12px;padding:14px}"
                          ".line{display:flex;justify-content:space-between;padding:8px 0;border-bottom:1px solid #eee}"
                          "a.way{display:block;margin:10px 12px;padding:14px;background:#fff;border:1px solid #ddd}</style></head>"
                          "<body><h1>选择支付方式</h1><div class=\"box\">%1</div>"
                          "<a class=\"way\" href=\"paycenter://sdk?pay_id=79&amp;order_info=1\">支付宝支付</a>"
                          "<a class=\"way\" href=\"paycenter://sdk?pay_id=82&amp;order_info=1\">微信支付</a>"
                          "<a class=\"way\" href=\"/paycenter.php?op=bank&amp;pay_id=152\">网银支付</a>"
                          "<a href=\"myorder://\">查看我的订单</a><a href=\"index://\">继续购物</a></body></html>")
        .arg(lines);
}

// Pumps the event loop until done holds or the timeout passes, waiting up to 2 ms per turn for new
// events rather than spinning; a load that never finishes shows up as about 20,000 ms.
bool payBenchWait(const std::function<bool()> &done, int timeoutMs = 20000)
{
    QElapsedTimer t;
    t.start();
    // done is checked again after the loop, so a completion that lands on the last turn still
    // counts as success.
    while (!done() && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 2);
    return done();
}

// A plain web view shown at the pay centre's page size; finished is set by loadFinished whether or
// not the load succeeded.
struct PayBenchBare {
    std::unique_ptr<QWebEngineView> view;
    bool finished = false;
    PayBenchBare()
    {
        view = std::make_unique<QWebEngineView>();
        view->resize(512, 698);
        view->show();
        QObject::connect(view->page(), &QWebEnginePage::loadFinished, [this](bool) { finished = true; });
    }
    double load(const QString &html, const QUrl &base)
    {
        // Cleared before setHtml so that a signal from an earlier load cannot end this wait; the
        // elapsed nanoseconds are returned as milliseconds.
        finished = false;
        QElapsedTimer t;
        t.start();
        view->setHtml(html, base);
        payBenchWait([this] { return finished; });
        return double(t.nsecsElapsed()) / 1e6;
    }
};

// The pay centre as the app shows it, as the root of a navigation controller in a visible key
// window; the event turn lets the window come up before the first load.
struct PayBenchCentre {
    std::unique_ptr<UIWindow> window;
    PayCenterViewController *pay = nullptr;
    PayBenchCentre()
    {
        window = std::make_unique<UIWindow>(QRectF(0, 0, 1024, 768));
        pay = new PayCenterViewController();
        // A pending result without orders: the screen sends nothing of its own.
        pay->setPaySuccessState(0);
        window->setRootViewController(new UINavigationController(pay));
        window->makeKeyAndVisible();
        QCoreApplication::processEvents();
    }
    double load(const QString &html)
    {
        // The page reaches the controller as an answer that holds the page text and the pay host's
        // address as its original URL.
        auto answer = std::make_shared<PXModel>();
        answer->setHasError(true);
        answer->setErrorCode(8964);
        answer->setRawDataString(html);
        answer->setOriginalURL(kPayBenchBase);
        bool started = false;
        QElapsedTimer t;
        t.start();
        pay->getPayDidLoad(answer);
        // The wait ends only once the loading indicator has started and then stopped; the started
        // latch keeps a check made before it starts from ending the wait at once.
        payBenchWait([&] {
            started = started || pay->loadingIndicator()->isAnimating();
            return started && !pay->loadingIndicator()->isAnimating();
        });
        return double(t.nsecsElapsed()) / 1e6;
    }
};

void BM_PayPageToFinish(benchmark::State &state)
{
    const QString html = payBenchPage();
    PayBenchBare bare;
    PayBenchCentre ours;
    bare.load(html, QUrl(kPayBenchBase));   // both engines warm before timing
    ours.load(html);
    double bareMs = 0, oursMs = 0;
    for (auto _ : state) {
        const double b = bare.load(html, QUrl(kPayBenchBase));
        const double o = ours.load(html);
        bareMs += b;
        oursMs += o;
        // Manual time makes only the pay centre's load the iteration time, in seconds; the bare
        // view's time feeds only the counters.
        state.SetIterationTime(o / 1000.0);
    }
    const double n = double(state.iterations());
    state.counters["bare_ms"] = bareMs / n;
    state.counters["paycenter_ms"] = oursMs / n;
    // With an average of 40 ms for the bare view and 46 ms for the pay centre, ratio is 46 / 40 =
    // 1.15, which is within the goal; it is 0 when no bare time was measured.
    state.counters["ratio"] = bareMs > 0 ? oursMs / bareMs : 0;
}
// A fixed 20 iterations, each loading the page once in each view.
BENCHMARK(BM_PayPageToFinish)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // When the process runs as root, the web engine's sandbox is turned off so that the engine can
    // start.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // GPU use is off and Qt Quick draws in software, so both views render the same way on the
    // offscreen platform.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-features=HistoryManipulationIntervention");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QApplication app(argc, argv);
    pxInitTestProcess();
    return pxRunBenchmarks(argc, argv);
}
