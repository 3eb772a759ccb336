// The browser engine behind UIWebView: Qt WebEngine pages, their two cookie profiles and the
// start-up settings of Chromium. Built as a module of its own (libpx_webengine.so) that the
// platform library loads when the first web view is made; see platform/uikit/UIWebViewEngine.h.
//
// Everything here runs on the main thread, which is also Chromium's browser UI thread.

#include "platform/uikit/PXPlatformLanguage.h"
#include "platform/uikit/UIWebViewEngine.h"

#include <QCoreApplication>
#include <iterator>
#include <QDir>
#include <QChildEvent>
#include <QElapsedTimer>
#include <QHash>
#include <QNetworkCookie>
#include <QLoggingCategory>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QResizeEvent>
#include <QWindow>
#include <QQuickWindow>
#include <QWebEngineCookieStore>
#include <QWebEngineHistory>
#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <unistd.h>
#include <utility>

namespace {

constexpr const char *kWebEngineProfileNames[] = {"mall", "checkout", "account", "authorization"};
static_assert(std::size(kWebEngineProfileNames) == kUIWebViewCookieProfileCount);
// A page's description of a navigation is used only by the engine's question that follows it
// straight away (a tap the page cancelled leaves a description nothing asks about).
constexpr qint64 kWebEngineHintMaxAgeMs = 1000;

// Runs in an isolated world of every frame, before any of the page's own script:
// - a page's "javascript:" link does nothing when tapped;
// - each navigation the document starts is described to the engine before the engine asks
//   about it: the address as the page wrote it (in-app links such as "product://pid=1" are no
//   valid QUrl), whether a link was activated (else script moved the page) and, for a POST
//   form, its fields. A tapped link also describes itself at once. The description goes out as a console line that starts with a token
//   of this run, which page script cannot read from this world.
constexpr const char *kWebEngineGuardScript = R"JS(
(function () {
  var token = '%1';
  var report = console.debug.bind(console);
  var linkHref = null;
  document.addEventListener('click', function (event) {
    var node = event.target;
    while (node && !(node.tagName === 'A' || node.tagName === 'AREA')) node = node.parentNode;
    if (!node || !node.getAttribute) return;
    var href = node.getAttribute('href') || '';
    if (/^\s*javascript:/i.test(href)) { event.preventDefault(); return; }
    linkHref = node.href;
    setTimeout(function () { linkHref = null; }, 0);
    // Pages without an origin of their own (HTML handed over without a base) have no
    // navigation events: the link describes itself.
    report(token + JSON.stringify({u: linkHref, l: true, f: null}));
  }, true);
  if (!window.navigation) return;
  navigation.addEventListener('navigate', function (event) {
    var url = event.destination.url;
    var form = null;
    if (event.formData) {
      var pairs = [];
      event.formData.forEach(function (value, key) {
        if (typeof value === 'string') pairs.push(encodeURIComponent(key) + '=' + encodeURIComponent(value));
      });
      form = pairs.join('&');
    }
    report(token + JSON.stringify({u: url, l: linkHref === url || event.userInitiated, f: form}));
  });
})();
)JS";

// Chromium's start-up switches, set once before the engine starts. As root (CI, containers)
// Chromium refuses to start with its sandbox, so the sandbox goes, only then. Pages are drawn
// by the scene's painter through the proxy item, so GPU compositing would only add a read-back:
// the engine renders in software, which also works without a GPU (offscreen, Xvfb).
void webEnginePrepareProcess()
{
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--disable-gpu"))
        flags += " --disable-gpu";
    // Back goes to the page before, also when script (not a tap) left it.
    if (!flags.contains("HistoryManipulationIntervention"))
        flags += " --disable-features=HistoryManipulationIntervention";
    // The engine's own texts (form checks, pickers) and the pages' language follow the system's.
    if (!flags.contains("--lang="))
        flags += QByteArray(" --lang=") + PXPlatformLanguage::kWebLanguage;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // The engine's start-up report (GL type, switches) is not for the app's log.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
}

// How deep the engine is in calls to web views (navigation questions, dialogs, signals, script
// results). A web view deleted meanwhile has its page deleted only once the engine is back in
// the event loop; otherwise at once.
int webEngineCallDepth = 0;
struct WebEngineCallScope {
    WebEngineCallScope() { ++webEngineCallDepth; }
    ~WebEngineCallScope() { --webEngineCallDepth; }
    WebEngineCallScope(const WebEngineCallScope &) = delete;
    WebEngineCallScope &operator=(const WebEngineCallScope &) = delete;
};

UIWebViewEngineNavigationKind webEngineKind(QWebEnginePage::NavigationType type)
{
    switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked: return UIWebViewEngineNavigationKind::Link;
    case QWebEnginePage::NavigationTypeTyped: return UIWebViewEngineNavigationKind::Typed;
    case QWebEnginePage::NavigationTypeFormSubmitted: return UIWebViewEngineNavigationKind::Form;
    case QWebEnginePage::NavigationTypeBackForward: return UIWebViewEngineNavigationKind::BackForward;
    case QWebEnginePage::NavigationTypeReload: return UIWebViewEngineNavigationKind::Reload;
    case QWebEnginePage::NavigationTypeRedirect: return UIWebViewEngineNavigationKind::Redirect;
    case QWebEnginePage::NavigationTypeOther: break;
    }
    return UIWebViewEngineNavigationKind::Other;
}

QString webEngineErrorDomain(QWebEngineLoadingInfo::ErrorDomain domain)
{
    switch (domain) {
    case QWebEngineLoadingInfo::HttpStatusCodeDomain: return QStringLiteral("WebKitErrorDomain");
    case QWebEngineLoadingInfo::NoErrorDomain: return QString();
    default: break;
    }
    return QStringLiteral("NSURLErrorDomain");
}

// A page that asks its web view before every navigation.
class PXWebEnginePage : public QWebEnginePage
{
public:
    PXWebEnginePage(QWebEngineProfile *profile, UIWebViewEngineClient *client, const QString &token, QObject *parent)
        : QWebEnginePage(profile, parent), client_(client), token_(token)
    {
    }
    void detach() { client_ = nullptr; }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        if (!client_)
            return false;
        WebEngineCallScope scope;
        Hint hint = std::exchange(hint_, Hint());
        const bool described = hint.valid && hint.age.elapsed() < kWebEngineHintMaxAgeMs && (url.isEmpty() || hint.url == url.toString(QUrl::FullyEncoded) || QUrl(hint.url) == url);
        UIWebViewEngineNavigationKind kind = webEngineKind(type);
        NSURLRequest request(url);
        if (described) {
            if (!url.isValid())
                request = NSURLRequest::requestWithURLString(hint.url);
            if (kind == UIWebViewEngineNavigationKind::Link && !hint.link)
                kind = UIWebViewEngineNavigationKind::Other;
            if (hint.hasForm) {
                request.setHTTPMethod(QStringLiteral("POST"));
                request.setHTTPBody(hint.form);
                request.setValueForHTTPHeaderField(QStringLiteral("application/x-www-form-urlencoded"), QStringLiteral("Content-Type"));
            }
        }
        return client_->engineShouldNavigate(request, kind, isMainFrame);
    }
    // The page's dialogs are the app's own alerts, drawn in the screen, not desktop dialogs.
    void javaScriptAlert(const QUrl &, const QString &message) override
    {
        WebEngineCallScope scope;
        if (client_)
            client_->engineScriptAlert(message);
    }
    bool javaScriptConfirm(const QUrl &, const QString &message) override
    {
        WebEngineCallScope scope;
        return client_ && client_->engineScriptConfirm(message);
    }
    bool javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *) override { return false; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message, int, const QString &) override
    {
        if (!message.startsWith(token_))
            return;
        const QJsonObject o = QJsonDocument::fromJson(message.mid(token_.size()).toUtf8()).object();
        hint_.valid = true;
        hint_.age.start();
        hint_.url = o.value(QLatin1String("u")).toString();
        hint_.link = o.value(QLatin1String("l")).toBool();
        hint_.hasForm = o.value(QLatin1String("f")).isString();
        hint_.form = o.value(QLatin1String("f")).toString().toUtf8();
    }
    // Pages opening windows ("target=_blank", window.open) load in this page instead: the new
    // window's first navigation is caught before it loads anything and asked about here.
    QWebEnginePage *createWindow(WebWindowType) override;

private:
    // What the page said of the navigation it is starting (see kWebEngineGuardScript).
    struct Hint {
        bool valid = false;
        QElapsedTimer age;
        QString url;
        bool link = false;
        bool hasForm = false;
        QByteArray form;
    };
    UIWebViewEngineClient *client_;
    QString token_;
    Hint hint_;
};

// The page a window-opening link makes: it loads nothing and hands its first address to the
// page that opened it.
class PXWebEnginePopup : public QWebEnginePage
{
public:
    PXWebEnginePopup(QWebEngineProfile *profile, std::function<void(const QUrl &)> open, QObject *parent)
        : QWebEnginePage(profile, parent), open_(std::move(open))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        if (isMainFrame && open_) {
            WebEngineCallScope scope;
            auto open = std::exchange(open_, nullptr);
            deleteLater();
            open(url);
        }
        return false;
    }

private:
    std::function<void(const QUrl &)> open_;
};

QWebEnginePage *PXWebEnginePage::createWindow(WebWindowType)
{
    QPointer<PXWebEnginePage> self(this);
    return new PXWebEnginePopup(profile(), [self](const QUrl &url) {
        if (!self || !self->client_ || url.isEmpty())
            return;
        NSURLRequest request(url);
        if (self->client_->engineShouldNavigate(request, UIWebViewEngineNavigationKind::Link, true))
            self->client_->engineOpenInPlace(request);
    }, this);
}

// The page's popups (select lists, pickers, autofill) are widgets of their own, which the scene
// that hosts the page shows as items beside it, placed from the desktop position the widget is
// given. The engine counts that position from where it was told the page is (the page widget's
// window, see placeOnScreen) in the page's own points; a scene drawn at another scale does not.
// Each popup of the engine is moved to the desktop position of the page point it meant, so a
// list opens under its box at any scale (at the window's own scale the two are the same).
class PXWebEnginePopupPlacer : public QObject
{
public:
    explicit PXWebEnginePopupPlacer(QWidget *view) : QObject(view), view_(view) { view->installEventFilter(this); }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == view_) {
            // Popups are made as children of the page widget; from then on their moves are seen.
            if (event->type() == QEvent::ChildAdded) {
                QObject *child = static_cast<QChildEvent *>(event)->child();
                if (child->isWidgetType())
                    child->installEventFilter(this);
            }
            return false;
        }
        if (event->type() == QEvent::Show || event->type() == QEvent::Move)
            place(static_cast<QWidget *>(object));
        return false;
    }

private:
    static constexpr const char *kPlacedAt = "pxPlacedAt";

    void place(QWidget *popup)
    {
        QWindow *told = view_->windowHandle();
        // Only the engine's own popups (its render widgets): a popup the view places itself from
        // the desktop position of a page point (autofill) is where it belongs already.
        if (!popup->isWindow() || !popup->inherits("QQuickWidget") || !told)
            return;
        // A move of this placer's own comes back as a move event, at once or when the popup shows.
        const QVariant placed = popup->property(kPlacedAt);
        if (placed.isValid() && placed.toPoint() == popup->pos())
            return;
        const QPoint meant = view_->mapToGlobal(popup->pos() - told->position());
        popup->setProperty(kPlacedAt, meant);
        if (meant != popup->pos())
            popup->move(meant);
    }

    QWidget *view_;
};

class PXWebEngine : public UIWebViewEngine
{
public:
    PXWebEngine(QWebEngineProfile *profile, UIWebViewEngineClient *client, const QString &token) : client_(client)
    {
        view_ = new QWebEngineView();
        page_ = new PXWebEnginePage(profile, client, token, view_);
        view_->setPage(page_);
        view_->setContextMenuPolicy(Qt::NoContextMenu);
        new PXWebEnginePopupPlacer(view_);
        QObject::connect(page_, &QWebEnginePage::loadingChanged, view_, [this](const QWebEngineLoadingInfo &info) {
            if (!client_)
                return;
            WebEngineCallScope scope;
            switch (info.status()) {
            case QWebEngineLoadingInfo::LoadStartedStatus:
                client_->engineLoadStarted(info.url());
                break;
            case QWebEngineLoadingInfo::LoadSucceededStatus:
                client_->engineLoadFinished(info.url(), true, 0, QString(), QString());
                break;
            case QWebEngineLoadingInfo::LoadStoppedStatus:
                client_->engineLoadFinished(info.url(), false, 0, QString(), QString());
                break;
            case QWebEngineLoadingInfo::LoadFailedStatus:
                client_->engineLoadFinished(info.url(), false, info.errorCode(), webEngineErrorDomain(info.errorDomain()),
                                            info.errorString());
                break;
            }
        });
        QObject::connect(page_, &QWebEnginePage::urlChanged, view_, [this](const QUrl &u) {
            WebEngineCallScope scope;
            if (client_)
                client_->engineUrlChanged(u);
        });
        QObject::connect(page_, &QWebEnginePage::contentsSizeChanged, view_, [this](const QSizeF &s) {
            WebEngineCallScope scope;
            if (client_)
                client_->engineContentsSizeChanged(s);
        });
    }
    // A web view may go while the engine is inside one of its calls (a delegate closing its
    // screen on an in-app link): the page is cut off from it at once and, then, deleted only
    // once the engine is back in the event loop.
    ~PXWebEngine() override
    {
        client_ = nullptr;
        page_->detach();
        QObject::disconnect(page_, nullptr, view_, nullptr);
        if (webEngineCallDepth == 0) {
            delete view_;
            return;
        }
        view_->hide();
        // A deferred delete never runs inside a nested loop, such as a confirm() dialog's.
        view_->deleteLater();
    }

    QWidget *widget() const override { return view_; }

    void loadRequest(const NSURLRequest &request) override
    {
        QWebEngineHttpRequest r(request.URL(), request.HTTPMethod() == QLatin1String("POST")
                                                   ? QWebEngineHttpRequest::Post
                                                   : QWebEngineHttpRequest::Get);
        for (const auto &h : request.allHTTPHeaderFields())
            r.setHeader(h.first.toLatin1(), h.second.toUtf8());
        if (!request.HTTPBody().isEmpty())
            r.setPostData(request.HTTPBody());
        page_->load(r);
    }
    void loadData(const QByteArray &data, const QString &mimeType, const QUrl &baseURL) override
    {
        page_->setContent(data, mimeType, baseURL);
    }
    void goBack() override { page_->history()->back(); }
    void goForward() override { page_->history()->forward(); }
    void reload() override { page_->triggerAction(QWebEnginePage::Reload); }
    void stop() override { page_->triggerAction(QWebEnginePage::Stop); }
    bool canGoBack() const override { return page_->action(QWebEnginePage::Back)->isEnabled(); }
    bool canGoForward() const override { return page_->action(QWebEnginePage::Forward)->isEnabled(); }
    QUrl url() const override { return page_->url(); }
    QUrl backURL() const override { return page_->history()->canGoBack() ? page_->history()->backItem().url() : QUrl(); }
    QUrl forwardURL() const override
    {
        return page_->history()->canGoForward() ? page_->history()->forwardItem().url() : QUrl();
    }
    QString title() const override { return page_->title(); }
    QSizeF contentsSize() const override { return page_->contentsSize(); }
    double zoomFactor() const override { return page_->zoomFactor(); }
    void setZoomFactor(double factor) override { page_->setZoomFactor(factor); }
    // The engine reads where its widget is through the widget's window, which for a widget hosted
    // in a scene stays where it was first made: the window is put where the scene shows the
    // widget, and a resize to the same size has the render widget read its place again.
    void placeOnScreen() override
    {
        QWindow *window = view_->windowHandle();
        QWidget *render = view_->focusProxy();
        if (!window || !render)
            return;
        const QPoint origin = view_->mapToGlobal(QPoint(0, 0));
        if (window->position() == origin)
            return;
        window->setPosition(origin);
        QResizeEvent unchanged(render->size(), render->size());
        QCoreApplication::sendEvent(render, &unchanged);
    }
    void runJavaScript(const QString &script, std::function<void(const QVariant &)> done) override
    {
        QPointer<QWebEnginePage> page(page_);
        page_->runJavaScript(script, QWebEngineScript::MainWorld, [page, done](const QVariant &v) {
            WebEngineCallScope scope;
            if (page && done)
                done(v);
        });
    }

private:
    UIWebViewEngineClient *client_;
    QWebEngineView *view_ = nullptr;
    PXWebEnginePage *page_ = nullptr;
};

UIWebViewCookie webEngineCookie(const QNetworkCookie &c)
{
    UIWebViewCookie out;
    out.name = c.name();
    out.value = c.value();
    out.domain = c.domain();
    out.path = c.path();
    if (!c.isSessionCookie())
        out.expires = c.expirationDate();
    out.secure = c.isSecure();
    out.httpOnly = c.isHttpOnly();
    return out;
}

QNetworkCookie webEngineNetworkCookie(const UIWebViewCookie &c)
{
    QNetworkCookie out(c.name, c.value);
    out.setDomain(c.domain);
    out.setPath(c.path);
    if (c.expires.isValid())
        out.setExpirationDate(c.expires);
    out.setSecure(c.secure);
    out.setHttpOnly(c.httpOnly);
    return out;
}

class PXWebEngineModule : public QObject, public UIWebViewEngineModule
{
public:
    explicit PXWebEngineModule(const UIWebViewEngineSetup &setup)
        : QObject(QCoreApplication::instance()), setup_(setup),
          token_(QString::number(QRandomGenerator::system()->generate64(), 36) + QLatin1Char(':'))
    {
    }

    std::unique_ptr<UIWebViewEngine> createEngine(UIWebViewEngineClient *client, UIWebViewCookieProfile profile) override
    {
        return std::make_unique<PXWebEngine>(profileFor(profile), client, token_);
    }

    QList<UIWebViewCookie> cookies(UIWebViewCookieProfile profile) override
    {
        profileFor(profile);
        return stores_.value(int(profile)).cookies;
    }
    void setCookie(UIWebViewCookieProfile profile, const UIWebViewCookie &cookie, const QUrl &origin) override
    {
        profileFor(profile)->cookieStore()->setCookie(webEngineNetworkCookie(cookie), origin);
    }
    void deleteCookie(UIWebViewCookieProfile profile, const UIWebViewCookie &cookie) override
    {
        profileFor(profile)->cookieStore()->deleteCookie(webEngineNetworkCookie(cookie));
    }
    void deleteAllCookies(UIWebViewCookieProfile profile) override
    {
        profileFor(profile)->cookieStore()->deleteAllCookies();
    }

private:
    struct Store {
        QWebEngineProfile *profile = nullptr;
        QList<UIWebViewCookie> cookies;
    };

    QWebEngineProfile *profileFor(UIWebViewCookieProfile which)
    {
        Store &store = stores_[int(which)];
        if (store.profile)
            return store.profile;
        const QString name = QString::fromLatin1(kWebEngineProfileNames[int(which)]);
        auto *profile = new QWebEngineProfile(name, this);
        // Cookies, local storage and caches are the shopper's own: the engine makes missing
        // folders with the process's default mode, so they are made owner-only first.
        const QString storage = QDir(setup_.storageRoot).filePath(name);
        const QString cache = QDir(setup_.cacheRoot).filePath(name);
        for (const QString &folder : {storage, cache}) {
            if (!QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
                QDir().mkpath(folder);
        }
        profile->setPersistentStoragePath(storage);
        profile->setCachePath(cache);
        // Checkout and pay pages carry the sign-in token in their address, web sign-in pages
        // answer with it, authorization pages carry the service's code: their HTTP cache stays
        // in memory, so none of them is left on disk.
        if (which != UIWebViewCookieProfile::Mall)
            profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
        profile->setHttpUserAgent(profile->httpUserAgent());
        QWebEngineSettings *s = profile->settings();
        s->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
        s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
        QWebEngineScript guard;
        guard.setName(QStringLiteral("px-link-guard"));
        guard.setSourceCode(QString::fromLatin1(kWebEngineGuardScript).arg(token_));
        guard.setInjectionPoint(QWebEngineScript::DocumentCreation);
        guard.setWorldId(QWebEngineScript::ApplicationWorld);
        guard.setRunsOnSubFrames(true);
        profile->scripts()->insert(guard);

        QWebEngineCookieStore *jar = profile->cookieStore();
        const int key = int(which);
        connect(jar, &QWebEngineCookieStore::cookieAdded, this, [this, key, which](const QNetworkCookie &c) {
            QList<UIWebViewCookie> &list = stores_[key].cookies;
            const UIWebViewCookie cookie = webEngineCookie(c);
            list.removeAll(cookie);
            list.append(cookie);
            if (cookiesChanged)
                cookiesChanged(which);
        });
        connect(jar, &QWebEngineCookieStore::cookieRemoved, this, [this, key, which](const QNetworkCookie &c) {
            stores_[key].cookies.removeAll(webEngineCookie(c));
            if (cookiesChanged)
                cookiesChanged(which);
        });
        store.profile = profile;
        jar->loadAllCookies();
        return profile;
    }

    UIWebViewEngineSetup setup_;
    QString token_;
    QHash<int, Store> stores_;
};

} // namespace

extern "C" Q_DECL_EXPORT UIWebViewEngineModule *pxWebEngineModuleCreate(const UIWebViewEngineSetup *setup)
{
    static PXWebEngineModule *module = nullptr;
    if (!setup || setup->interfaceVersion != kUIWebViewEngineInterfaceVersion)
        return nullptr;
    if (!module) {
        webEnginePrepareProcess();
        module = new PXWebEngineModule(*setup);
    }
    return module;
}
