// Web view against a bare browser view, in one run:
// - BM_LoadHtmlToFinish: from loadHTMLString of a 100 KB mall page to webViewDidFinishLoad,
//   next to a bare QWebEngineView's setHtml of the same page to loadFinished; "ratio" is the
//   web view's time over the bare view's.
// - BM_ResidentMemory: resident memory (the app process and the engine's helper processes)
//   with one such page shown, each measured in a fresh child process of this program;
//   "ratio" is the web view's over the bare view's.
#include "platform/uikit/UIWebView.h"
#include "platform/uikit/UIWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QQuickWindow>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kWebBenchPageKb = 100;
constexpr int kWebBenchSettleMs = 1500;
constexpr const char *kWebBenchChildFlag = "--memory-child=";

// Rows of product lines until the page holds about `kb` kilobytes of UTF-8.
QString webBenchMallPage(int kb)
{
    QString html = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>商城</title>"
                                  "<style>td{padding:4px;border-bottom:1px solid #eee}</style></head><body><table>");
    for (int i = 0; html.toUtf8().size() < kb * 1024; ++i)
        html += QStringLiteral("<tr><td><a href=\"product://pid=%1\">图书 %1 电子书 百货 商品名称</a></td><td>¥%2</td></tr>")
                    .arg(2000 + i)
                    .arg(19.9 + i);
    return html + QStringLiteral("</table></body></html>");
}

// The engine's switches as the web view module sets them, so both views run the same engine.
void webBenchPrepareEngine()
{
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-features=HistoryManipulationIntervention");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

QApplication *webBenchApp()
{
    static int argc = 1;
    static char name[] = "bench_web";
    static char *argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        webBenchPrepareEngine();
        new QApplication(argc, argv);
    }
    return qApp;
}

bool webBenchWait(const bool &done, int timeoutMs = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!done && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    return done;
}

class WebBenchFinish : public UIWebViewDelegate
{
public:
    bool finished = false;
    void webViewDidFinishLoad(UIWebView *) override { finished = true; }
};

struct WebBenchBare {
    std::unique_ptr<QWebEngineView> view;
    bool finished = false;
    WebBenchBare()
    {
        view = std::make_unique<QWebEngineView>();
        view->resize(1024, 724);
        view->show();
        QObject::connect(view->page(), &QWebEnginePage::loadFinished, [this](bool) { finished = true; });
    }
    double load(const QString &html, const QUrl &base)
    {
        finished = false;
        QElapsedTimer t;
        t.start();
        view->setHtml(html, base);
        webBenchWait(finished);
        return double(t.nsecsElapsed()) / 1e6;
    }
};

struct WebBenchView {
    std::unique_ptr<UIWindow> window;
    UIWebView *web = nullptr;
    WebBenchFinish delegate;
    WebBenchView()
    {
        window = std::make_unique<UIWindow>(QRectF(0, 0, 1024, 768));
        window->makeKeyAndVisible();
        web = new UIWebView(QRectF(0, 44, 1024, 724));
        web->setDelegate(&delegate);
        window->addSubview(web);
    }
    double load(const QString &html, const QUrl &base)
    {
        delegate.finished = false;
        QElapsedTimer t;
        t.start();
        web->loadHTMLString(html, base);
        webBenchWait(delegate.finished);
        return double(t.nsecsElapsed()) / 1e6;
    }
};

void BM_LoadHtmlToFinish(benchmark::State &state)
{
    webBenchApp();
    const QString html = webBenchMallPage(kWebBenchPageKb);
    const QUrl base(QStringLiteral("http://127.0.0.1/h5/"));
    WebBenchBare bare;
    WebBenchView ours;
    bare.load(html, base);   // both engines warm before timing
    ours.load(html, base);
    double bareMs = 0, oursMs = 0;
    bool bareFirst = true;
    for (auto _ : state) {
        // The two sides take turns going first, so neither always meets the other's leftovers
        // (a collection, a cache just warmed) at its start.
        double b = 0, o = 0;
        if (bareFirst) {
            b = bare.load(html, base);
            o = ours.load(html, base);
        } else {
            o = ours.load(html, base);
            b = bare.load(html, base);
        }
        bareFirst = !bareFirst;
        bareMs += b;
        oursMs += o;
        state.SetIterationTime(o / 1000.0);
    }
    const double n = double(state.iterations());
    state.counters["bare_ms"] = bareMs / n;
    state.counters["uiwebview_ms"] = oursMs / n;
    state.counters["ratio"] = bareMs > 0 ? oursMs / bareMs : 0;
    state.counters["page_kb"] = double(html.toUtf8().size()) / 1024.0;
}
BENCHMARK(BM_LoadHtmlToFinish)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// Resident kilobytes of a process and all its descendants.
qint64 webBenchTreeRssKb(qint64 root)
{
    QHash<qint64, qint64> parentOf;
    QHash<qint64, qint64> rssOf;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &p : pids) {
        bool ok = false;
        const qint64 pid = p.toLongLong(&ok);
        if (!ok)
            continue;
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("PPid:"))
                parentOf[pid] = line.mid(5).trimmed().toLongLong();
            else if (line.startsWith("VmRSS:"))
                rssOf[pid] = line.mid(6).trimmed().split(' ').first().toLongLong();
        }
    }
    qint64 total = 0;
    for (auto it = rssOf.begin(); it != rssOf.end(); ++it) {
        for (qint64 p = it.key(); p > 1; p = parentOf.value(p, 0)) {
            if (p == root) {
                total += it.value();
                break;
            }
        }
    }
    return total;
}

// Child process: show one page the given way, let it settle, print the tree's resident size.
int webBenchMemoryChild(const QString &kind)
{
    webBenchApp();
    const QString html = webBenchMallPage(kWebBenchPageKb);
    const QUrl base(QStringLiteral("http://127.0.0.1/h5/"));
    std::unique_ptr<WebBenchBare> bare;
    std::unique_ptr<WebBenchView> ours;
    if (kind == QLatin1String("bare")) {
        bare = std::make_unique<WebBenchBare>();
        bare->load(html, base);
    } else {
        ours = std::make_unique<WebBenchView>();
        ours->load(html, base);
        ours->window->snapshotImage();   // the page drawn once, as on screen
    }
    bool never = false;
    webBenchWait(never, kWebBenchSettleMs);
    std::printf("RSS %lld\n", static_cast<long long>(webBenchTreeRssKb(::getpid())));
    std::fflush(stdout);
    return 0;
}

qint64 webBenchMeasureChild(const QString &kind)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(kWebBenchChildFlag) + kind});
    if (!child.waitForFinished(60000))
        return -1;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n'))
        if (line.startsWith("RSS "))
            return line.mid(4).toLongLong();
    return -1;
}

void BM_ResidentMemory(benchmark::State &state)
{
    webBenchApp();
    qint64 bare = 0, ours = 0;
    for (auto _ : state) {
        bare = webBenchMeasureChild(QStringLiteral("bare"));
        ours = webBenchMeasureChild(QStringLiteral("uiwebview"));
    }
    state.counters["bare_mb"] = double(bare) / 1024.0;
    state.counters["uiwebview_mb"] = double(ours) / 1024.0;
    state.counters["ratio"] = bare > 0 ? double(ours) / double(bare) : 0;
}
BENCHMARK(BM_ResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], kWebBenchChildFlag, std::strlen(kWebBenchChildFlag)) == 0)
            return webBenchMemoryChild(QString::fromLatin1(argv[i] + std::strlen(kWebBenchChildFlag)));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
