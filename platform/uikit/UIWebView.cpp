#include "platform/uikit/UIWebView.h"

#include "platform/uikit/PXSmoothProxyWidget.h"

#include "platform/foundation/PXPaths.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIScrollView.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLibrary>
#include <QLocale>
#include <QOpenGLContext>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <sys/stat.h>

// Qt's process-wide shared OpenGL context. Qt WebEngine expects it when its library loads, which
// Qt only arranges for programs linked with the engine; the module is loaded later, so the web
// view sets it up just before.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace {

constexpr const char *kWebViewModuleFile = "libpx_webengine.so";
// The page's scroll size in CSS pixels as "width,height": the document's or the body's, whichever
// is larger (a quirks-mode page scrolls its body).
constexpr const char *kWebViewScrollSizeScript =
    "(function () { var d = document.documentElement, b = document.body;"
    " return Math.max(d.scrollWidth, b ? b.scrollWidth : 0) + ',' + Math.max(d.scrollHeight, b ? b.scrollHeight : 0); })()";

// A script wait runs at most once at a time in the whole process (see
// stringByEvaluatingJavaScriptFromString); web views hold their delegate calls while it runs.
int webViewScriptWaits = 0;
QList<QPointer<UIWebView>> &webViewsHoldingCalls()
{
    static QList<QPointer<UIWebView>> views;
    return views;
}

// The script result as the page's own String() would print it; "" for what has no plain text.
QString webViewScriptText(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString();
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return v.toString();
    default: break;
    }
    return QString();
}

QStringList webViewModuleCandidates()
{
    const QString appDir = QCoreApplication::applicationDirPath();
    QStringList out{QDir(appDir).filePath(QLatin1String(kWebViewModuleFile)),
                    QDir(appDir).filePath(QLatin1String("../lib/") + QLatin1String(kWebViewModuleFile))};
#ifdef PX_WEBENGINE_MODULE_PATH
    out.append(QStringLiteral(PX_WEBENGINE_MODULE_PATH));
#endif
    return out;
}

// The engine's widget in the view tree. The engine places the page's popups (select lists,
// date and colour pickers, autofill) from where it believes its widget is on the desktop, and
// nothing tells the widget when the scene moves it, when the desktop window moves or when the
// window's scale changes. Each of those has the engine told once the event loop comes round
// (several in one turn, as in an animation frame, count once), and so does each press, key or
// focus that could open a popup, before it reaches the page.
class UIWebViewEngineProxy : public PXSmoothProxyWidget
{
public:
    UIWebViewEngineProxy(QGraphicsItem *parent, std::function<void()> placeEngine)
        : PXSmoothProxyWidget(parent), placeEngine_(std::move(placeEngine))
    {
        setFlag(ItemSendsScenePositionChanges);
        watchViews();
        placeSoon();
    }

protected:
    bool sceneEvent(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::GraphicsSceneMousePress:
        case QEvent::GraphicsSceneMouseDoubleClick:
        case QEvent::KeyPress:
        case QEvent::FocusIn:
            placeEngine_();
            break;
        default:
            break;
        }
        return PXSmoothProxyWidget::sceneEvent(event);
    }
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override
    {
        if (change == ItemSceneHasChanged)
            watchViews();
        if (change == ItemSceneHasChanged || change == ItemScenePositionHasChanged || change == ItemVisibleHasChanged)
            placeSoon();
        return PXSmoothProxyWidget::itemChange(change, value);
    }
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (views_.contains(object) && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
            placeSoon();
            return false;
        }
        return PXSmoothProxyWidget::eventFilter(object, event);
    }

private:
    // The desktop windows showing the scene: their moves and resizes move the widget on the
    // desktop too.
    void watchViews()
    {
        for (const QPointer<QObject> &view : std::as_const(views_))
            if (view)
                view->removeEventFilter(this);
        views_.clear();
        if (!scene())
            return;
        for (QGraphicsView *view : scene()->views()) {
            view->installEventFilter(this);
            views_.append(view);
        }
    }
    void placeSoon()
    {
        if (std::exchange(placePending_, true))
            return;
        QTimer::singleShot(0, this, [this] {
            placePending_ = false;
            placeEngine_();
        });
    }

    std::function<void()> placeEngine_;
    // Held as plain objects: the filter still sees a view while it is being destroyed, when it
    // is a QGraphicsView no more and a typed pointer to it would be a wrong downcast.
    QList<QPointer<QObject>> views_;
    bool placePending_ = false;
};

UIWebViewNavigationType webViewNavigationType(UIWebViewEngineNavigationKind kind)
{
    switch (kind) {
    case UIWebViewEngineNavigationKind::Link: return UIWebViewNavigationType::LinkClicked;
    case UIWebViewEngineNavigationKind::Form: return UIWebViewNavigationType::FormSubmitted;
    case UIWebViewEngineNavigationKind::BackForward: return UIWebViewNavigationType::BackForward;
    case UIWebViewEngineNavigationKind::Reload: return UIWebViewNavigationType::Reload;
    default: break;
    }
    return UIWebViewNavigationType::Other;
}

bool webViewSchemeIs(const QUrl &url, const char *scheme)
{
    return url.scheme().compare(QLatin1String(scheme), Qt::CaseInsensitive) == 0;
}

} // namespace

UIWebViewEngineModule *UIWebView::engineModule()
{
    static UIWebViewEngineModule *module = nullptr;
    static bool tried = false;
    if (tried)
        return module;
    tried = true;
    if (!qt_gl_global_share_context()) {
        // Without a GPU the context cannot be created; the engine only reads its format then.
        auto *context = new QOpenGLContext(QCoreApplication::instance());
        context->create();
        qt_gl_set_global_share_context(context);
    }
    static UIWebViewEngineSetup setup;
    const EngineFolders folders = engineFolders();
    setup.storageRoot = folders.storage;
    setup.cacheRoot = folders.cache;
    // Owner-only, as every folder of the data root; the engine's profiles live below them. The
    // engine writes some files (the visited links) with the default mode: the process's mask
    // keeps them to the shopper too (the app writes nothing meant for others).
    ::umask(S_IRWXG | S_IRWXO);
    PXPaths::ensureDirectory(setup.storageRoot);
    PXPaths::ensureDirectory(setup.cacheRoot);
    for (const QString &path : webViewModuleCandidates()) {
        if (!QFileInfo::exists(path))
            continue;
        // Never unloaded: the engine runs until the process ends.
        QLibrary library(path);
        if (!library.load()) {
            std::fprintf(stderr, "web view: cannot load %s: %s\n", qPrintable(path), qPrintable(library.errorString()));
            continue;
        }
        auto entry = reinterpret_cast<UIWebViewEngineModuleEntry>(library.resolve(PX_WEBENGINE_MODULE_ENTRY));
        if (entry && (module = entry(&setup)))
            break;
        std::fprintf(stderr, "web view: %s does not fit this program (rebuild it)\n", qPrintable(path));
    }
    if (!module)
        std::fprintf(stderr, "web view: no web engine module; pages will not load\n");
    return module;
}

UIWebView::EngineFolders UIWebView::engineFolders()
{
    static const EngineFolders folders{QDir(PXPaths::libraryDirectory()).filePath(QStringLiteral("WebEngine")),
                                       QDir(PXPaths::cachesDirectory()).filePath(QStringLiteral("WebEngine"))};
    return folders;
}

UIWebView::UIWebView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(QColor(Qt::white));
    // Stands for the page's scroll view: it carries the page's content size and the zoom a
    // screen fits the page with; the engine scrolls the page itself.
    scrollView_ = new UIScrollView(bounds());
    scrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    scrollView_->setHidden(true);
    scrollView_->setUserInteractionEnabled(false);
    addSubview(scrollView_);
    ensureEngine();
}

UIWebView::~UIWebView()
{
    // A wait for this view's script ends now: no answer can come any more.
    if (scriptWaitLoop_)
        scriptWaitLoop_->quit();
    delegate_.set(nullptr);
    dropEngine();
}

void UIWebView::dropEngine()
{
    if (proxy_) {
        proxy_->setWidget(nullptr);
        delete proxy_;
        proxy_ = nullptr;
    }
    engine_.reset();
}

void UIWebView::releasePage()
{
    if (!engine_)
        return;
    // A wait for this page's script ends now: no answer can come any more.
    if (scriptWaitLoop_)
        scriptWaitLoop_->quit();
    dropEngine();
    loading_ = false;
    request_ = NSURLRequest();
    askedKind_.reset();
    refusedURL_ = QUrl();
    refusedMainFrame_ = false;
    quietLoad_ = QUrl();
    reportedStart_ = false;
    scrollView_->setContentSize(QSizeF());
}

UIWebViewEngine *UIWebView::ensureEngine()
{
    if (engine_)
        return engine_.get();
    UIWebViewEngineModule *module = engineModule();
    if (!module)
        return nullptr;
    engine_ = module->createEngine(this, profile_);
    proxy_ = new UIWebViewEngineProxy(this, [this] {
        if (engine_)
            engine_->placeOnScreen();
    });
    proxy_->setZValue(-1);   // under any subview of the web view
    proxy_->setWidget(engine_->widget());
    placeEngine();
    return engine_.get();
}

void UIWebView::setCookieProfile(UIWebViewCookieProfile profile)
{
    if (profile == profile_)
        return;
    profile_ = profile;
    if (engine_ && engine_->url().isEmpty()) {
        dropEngine();
        ensureEngine();
    }
}

void UIWebView::placeEngine()
{
    if (proxy_)
        proxy_->setGeometry(QRectF(QPointF(0, 0), bounds().size()));
}

void UIWebView::boundsSizeChanged(const QSizeF &oldSize)
{
    UIView::boundsSizeChanged(oldSize);
    placeEngine();
}

bool UIWebView::isLoadableScheme(const QString &scheme)
{
    const QString s = scheme.toLower();
    return s == QLatin1String("http") || s == QLatin1String("https") || s == QLatin1String("about");
}

QWidget *UIWebView::engineWidget() const
{
    return engine_ ? engine_->widget() : nullptr;
}

// --- loading ------------------------------------------------------------------------------------

// The delegate may close the screen holding this view while it answers: Gone says so, and the
// caller then touches nothing of the view.
UIWebView::Answer UIWebView::askDelegate(const NSURLRequest &request, UIWebViewNavigationType type)
{
    auto *d = delegate_.get();
    if (!d)
        return Answer::Allow;
    QPointer<UIWebView> self(this);
    const bool allowed = d->webViewShouldStartLoadWithRequest(this, request, type);
    if (!self)
        return Answer::Gone;
    return allowed ? Answer::Allow : Answer::Refuse;
}

void UIWebView::failWithoutEngine(const NSURLRequest &request)
{
    const UIWebViewError error{QStringLiteral("NSURLErrorDomain"), -1, QStringLiteral("no web engine"), request.URL()};
    QPointer<UIWebView> self(this);
    QTimer::singleShot(0, this, [self, error] {
        if (self)
            if (auto *d = self->delegate_.get())
                d->webViewDidFailLoadWithError(self, error);
    });
}

void UIWebView::rememberAsked(UIWebViewEngineNavigationKind kind)
{
    askedKind_ = kind;
    refusedMainFrame_ = false;
    loading_ = true;
}

// The engine for a load the app starts, once the delegate has allowed `request`; nullptr when
// the load goes no further.
UIWebViewEngine *UIWebView::engineForLoadByCode(const NSURLRequest &request)
{
    request_ = request;
    UIWebViewEngine *engine = ensureEngine();
    if (!engine) {
        failWithoutEngine(request);
        return nullptr;
    }
    rememberAsked(UIWebViewEngineNavigationKind::Typed);
    return engine;
}

void UIWebView::loadRequest(const NSURLRequest &request)
{
    if (askDelegate(request, UIWebViewNavigationType::Other) != Answer::Allow)
        return;
    // Only web pages load here; other schemes were for the delegate to act on.
    if (!isLoadableScheme(request.scheme()))
        return;
    if (UIWebViewEngine *engine = engineForLoadByCode(request))
        engine->loadRequest(request);
}

void UIWebView::loadHTMLString(const QString &html, const QUrl &baseURL)
{
    loadData(html.toUtf8(), QStringLiteral("text/html"), QStringLiteral("utf-8"), baseURL);
}

void UIWebView::loadData(const QByteArray &data, const QString &mimeType, const QString &textEncodingName,
                         const QUrl &baseURL)
{
    const QUrl base = baseURL.isEmpty() ? QUrl(QStringLiteral("about:blank")) : baseURL;
    const NSURLRequest request(base);
    if (askDelegate(request, UIWebViewNavigationType::Other) != Answer::Allow)
        return;
    QString mime = mimeType.isEmpty() ? QStringLiteral("text/html") : mimeType;
    if (!textEncodingName.isEmpty())
        mime += QStringLiteral(";charset=") + textEncodingName;
    if (UIWebViewEngine *engine = engineForLoadByCode(request))
        engine->loadData(data, mime, base);
}

bool UIWebView::engineShouldNavigate(const NSURLRequest &request, UIWebViewEngineNavigationKind kind, bool mainFrame)
{
    const QUrl url = request.URL();
    const QString scheme = request.scheme();
    if (mainFrame && askedKind_ && *askedKind_ == kind) {
        // Asked already when the app started it.
        askedKind_.reset();
        return true;
    }
    if (webViewSchemeIs(url, "data")) {
        // Only HTML the app handed over, found again in the history.
        return mainFrame && (kind == UIWebViewEngineNavigationKind::BackForward || kind == UIWebViewEngineNavigationKind::Reload);
    }
    if (scheme.isEmpty() || scheme.compare(QLatin1String("file"), Qt::CaseInsensitive) == 0 ||
        scheme.compare(QLatin1String("javascript"), Qt::CaseInsensitive) == 0)
        return false;
    if (!mainFrame && webViewSchemeIs(url, "about"))
        return true;
    NSURLRequest asked = request;
    asked.setMainDocumentURL(pageOrigin());
    const Answer answer = askDelegate(asked, webViewNavigationType(kind));
    if (answer == Answer::Gone)
        return false;
    if (answer == Answer::Refuse || !isLoadableScheme(scheme)) {
        if (mainFrame && kind != UIWebViewEngineNavigationKind::Redirect) {
            refusedURL_ = url;
            refusedMainFrame_ = true;
        }
        return false;
    }
    if (mainFrame) {
        request_ = request;
        loading_ = true;
    }
    return true;
}

void UIWebView::engineOpenInPlace(const NSURLRequest &request)
{
    if (!engine_)
        return;
    rememberAsked(UIWebViewEngineNavigationKind::Typed);
    engine_->loadRequest(request);
}

QUrl UIWebView::pageOrigin() const
{
    // HTML the app handed over stands for its base address.
    const QUrl shown = engine_ ? engine_->url() : QUrl();
    if (shown.isEmpty() || webViewSchemeIs(shown, "data"))
        return webViewSchemeIs(request_.URL(), "data") ? QUrl() : request_.URL();
    return shown;
}

void UIWebView::deliverOrHold(std::function<void()> call)
{
    if (webViewScriptWaits == 0) {
        call();
        return;
    }
    heldCalls_.push_back(std::move(call));
    if (!webViewsHoldingCalls().contains(this))
        webViewsHoldingCalls().append(this);
}

void UIWebView::engineLoadStarted(const QUrl &url)
{
    // An in-app link starts no page (the engine starts it before it asks about it), nor does a
    // navigation the delegate refused. Either can be reported after the app's next load was
    // asked about, so neither consumes that load's answer.
    if ((!webViewSchemeIs(url, "data") && !isLoadableScheme(url.scheme())) ||
        (std::exchange(refusedMainFrame_, false) && url == refusedURL_)) {
        quietLoad_ = url;
        return;
    }
    askedKind_.reset();
    loading_ = true;
    reportStart();
}

void UIWebView::reportStart()
{
    reportedStart_ = true;
    QPointer<UIWebView> self(this);
    deliverOrHold([self] {
        if (self)
            if (auto *d = self->delegate_.get())
                d->webViewDidStartLoad(self);
    });
}

void UIWebView::engineLoadFinished(const QUrl &url, bool ok, int errorCode, const QString &errorDomain,
                                   const QString &errorText)
{
    if (!ok && !quietLoad_.isEmpty() && url == quietLoad_) {
        quietLoad_ = QUrl();
        return;
    }
    if (!reportedStart_) {
        // The engine can end the load it was told to run without reporting its start (a port
        // it blocks before any request, while an earlier refused start is still pending): the
        // app still hears of it, start first so the delegate's calls stay paired.
        const bool ownLoadEnded = loading_ && url == request_.URL() && (ok || errorCode != 0);
        if (!ownLoadEnded) {
            loading_ = false;
            return;
        }
        reportStart();
    }
    reportedStart_ = false;
    loading_ = false;
    QPointer<UIWebView> self(this);
    if (ok) {
        deliverOrHold([self] {
            if (self)
                if (auto *d = self->delegate_.get())
                    d->webViewDidFinishLoad(self);
        });
        return;
    }
    // Code 0 is a load that was stopped or replaced by another: nothing to report.
    if (errorCode == 0)
        return;
    const UIWebViewError error{errorDomain, errorCode, errorText, request_.URL()};
    deliverOrHold([self, error] {
        if (self)
            if (auto *d = self->delegate_.get())
                d->webViewDidFailLoadWithError(self, error);
    });
}

void UIWebView::engineUrlChanged(const QUrl &url)
{
    // A page moving within itself (a fragment, history.pushState) changes the shown request.
    if (!url.isEmpty() && !webViewSchemeIs(url, "data") && !loading_)
        request_.setURL(url);
}

void UIWebView::engineScriptAlert(const QString &message)
{
    // Shown without waiting: the page goes on as if the shopper had read it.
    auto *alert = new UIAlertView(pageOrigin().host(), message, nullptr, QString::fromUtf8(kScriptAlertOK));
    alert->show();
}

bool UIWebView::engineScriptConfirm(const QString &message)
{
    // The page waits for the answer, as confirm() does in any browser.
    // The alert goes away by itself once a button dismissed it.
    QPointer<UIAlertView> alert = new UIAlertView(pageOrigin().host(), message, nullptr,
                                                  QString::fromUtf8(kScriptAlertCancel), {QString::fromUtf8(kScriptAlertOK)});
    const int ok = alert->firstOtherButtonIndex();
    const int chosen = alert->runModal();
    if (chosen < 0 && alert)
        alert->deleteLater();
    return chosen == ok;
}

void UIWebView::engineContentsSizeChanged(const QSizeF &size)
{
    const double zoom = engine_ ? engine_->zoomFactor() : 1.0;
    scrollView_->setContentSize(zoom > 0 ? size / zoom : size);
}

QSizeF UIWebView::sizeThatFits(const QSizeF &size) const
{
    if (!engine_ || engine_->url().isEmpty())
        return bounds().size().expandedTo(size);
    // Measuring changes nothing of the view; the wait only needs the view's script bookkeeping.
    const QString answer =
        const_cast<UIWebView *>(this)->stringByEvaluatingJavaScriptFromString(QString::fromLatin1(kWebViewScrollSizeScript));
    return fittingSize(answer, size);
}

void UIWebView::sizeThatFitsWhenMeasured(const QSizeF &size, std::function<void(const QSizeF &)> done)
{
    if (!done)
        return;
    if (!engine_ || engine_->url().isEmpty()) {
        done(bounds().size().expandedTo(size));
        return;
    }
    QPointer<UIWebView> self(this);
    evaluateJavaScript(QString::fromLatin1(kWebViewScrollSizeScript), [self, size, done](const QString &answer) {
        if (self)
            done(self->fittingSize(answer, size));
    });
}

QSizeF UIWebView::fittingSize(const QString &scrollSizeAnswer, const QSizeF &size) const
{
    QSizeF page = scrollView_->contentSize();
    const QStringList parts = scrollSizeAnswer.split(QLatin1Char(','));
    bool widthOk = false;
    bool heightOk = false;
    const double width = parts.size() == 2 ? parts[0].toDouble(&widthOk) : 0;
    const double height = parts.size() == 2 ? parts[1].toDouble(&heightOk) : 0;
    if (widthOk && heightOk)
        page = QSizeF(width, height);
    return (page * pageZoom()).expandedTo(size);
}

void UIWebView::stopLoading()
{
    if (engine_ && loading_)
        engine_->stop();
    loading_ = false;
    askedKind_.reset();
}

bool UIWebView::canGoBack() const
{
    return engine_ && engine_->canGoBack();
}

bool UIWebView::canGoForward() const
{
    return engine_ && engine_->canGoForward();
}

// Moves through the history and reloads are asked here, before the engine starts them: the
// engine itself does not ask about them.
bool UIWebView::askForHistoryMove(const QUrl &target, UIWebViewNavigationType type)
{
    // A page the app loaded as HTML stands in the history as data; it is asked as about:blank.
    const QUrl shown = webViewSchemeIs(target, "data") ? QUrl(QStringLiteral("about:blank")) : target;
    if (askDelegate(NSURLRequest(shown), type) != Answer::Allow)
        return false;
    if (!webViewSchemeIs(target, "data"))
        request_ = NSURLRequest(shown);
    rememberAsked(type == UIWebViewNavigationType::Reload ? UIWebViewEngineNavigationKind::Reload
                                                          : UIWebViewEngineNavigationKind::BackForward);
    return true;
}

void UIWebView::goBack()
{
    if (canGoBack() && askForHistoryMove(engine_->backURL(), UIWebViewNavigationType::BackForward))
        engine_->goBack();
}

void UIWebView::goForward()
{
    if (canGoForward() && askForHistoryMove(engine_->forwardURL(), UIWebViewNavigationType::BackForward))
        engine_->goForward();
}

void UIWebView::reload()
{
    if (!engine_)
        return;
    if (!engine_->url().isEmpty()) {
        if (askForHistoryMove(engine_->url(), UIWebViewNavigationType::Reload))
            engine_->reload();
        return;
    }
    // A first page that failed leaves the engine no page to reload: its request goes again.
    const NSURLRequest failed = request_;
    if (failed.URL().isEmpty() || !isLoadableScheme(failed.scheme()) ||
        askDelegate(failed, UIWebViewNavigationType::Reload) != Answer::Allow)
        return;
    rememberAsked(UIWebViewEngineNavigationKind::Typed);
    engine_->loadRequest(failed);
}

QString UIWebView::pageTitle() const
{
    return engine_ ? engine_->title() : QString();
}

QUrl UIWebView::pageURL() const
{
    return engine_ ? engine_->url() : QUrl();
}

double UIWebView::pageZoom() const
{
    return engine_ ? engine_->zoomFactor() : 1.0;
}

void UIWebView::setPageZoom(double zoom)
{
    if (engine_ && zoom > 0)
        engine_->setZoomFactor(zoom);
}

// --- script -------------------------------------------------------------------------------------

// The engine answers a script later, through the event loop. The wait here is a local event
// loop bounded by kScriptWaitMs, and it is kept safe against re-entrancy:
// - it takes no user input, so no tap or key reaches any screen while it runs;
// - objects deleted with deleteLater before the wait stay alive until it returns (Qt runs
//   deferred deletes only in the loop that asked for them), and this view is guarded;
// - there is only ever one wait at a time: a second synchronous call made while one waits
//   (from a timer, say) returns "" at once instead of nesting loops;
// - while it waits, no web view delivers delegate calls (did start, finish, fail, script
//   results): they are held and delivered on the next turn of the main loop after the wait,
//   so a delegate never runs inside its own call to this function.
QString UIWebView::stringByEvaluatingJavaScriptFromString(const QString &script)
{
    if (!engine_ || webViewScriptWaits > 0)
        return QString();
    struct Answer {
        bool done = false;
        QString text;
        QEventLoop *loop = nullptr;
    };
    auto answer = std::make_shared<Answer>();
    engine_->runJavaScript(script, [answer](const QVariant &v) {
        answer->done = true;
        answer->text = webViewScriptText(v);
        if (answer->loop)
            answer->loop->quit();
    });
    QEventLoop loop;
    answer->loop = &loop;
    QTimer::singleShot(kScriptWaitMs, &loop, &QEventLoop::quit);
    QPointer<UIWebView> self(this);
    scriptWaitLoop_ = &loop;
    ++webViewScriptWaits;
    if (!answer->done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    --webViewScriptWaits;
    answer->loop = nullptr;
    if (self)
        scriptWaitLoop_ = nullptr;

    // Held calls go out on the next loop turn, after the caller has its answer.
    for (const QPointer<UIWebView> &view : webViewsHoldingCalls()) {
        if (!view)
            continue;
        QTimer::singleShot(0, view.data(), [view] {
            if (!view)
                return;
            if (webViewScriptWaits > 0) {
                // Another wait began meanwhile: its end delivers them.
                if (!webViewsHoldingCalls().contains(view))
                    webViewsHoldingCalls().append(view);
                return;
            }
            auto calls = std::move(view->heldCalls_);
            view->heldCalls_.clear();
            for (auto &call : calls)
                call();
        });
    }
    webViewsHoldingCalls().clear();
    return answer->text;
}

void UIWebView::evaluateJavaScript(const QString &script, std::function<void(const QString &)> done)
{
    if (!engine_)
        return;
    QPointer<UIWebView> self(this);
    engine_->runJavaScript(script, [self, done](const QVariant &v) {
        if (!self || !done)
            return;
        const QString text = webViewScriptText(v);
        self->deliverOrHold([self, done, text] {
            if (self)
                done(text);
        });
    });
}
