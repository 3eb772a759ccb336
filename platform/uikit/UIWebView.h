#pragma once

#include "platform/uikit/NSURLRequest.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWebViewEngine.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <utility>
#include <optional>
#include <vector>

class QEventLoop;
class QGraphicsProxyWidget;
class UIScrollView;
class UIWebView;

enum class UIWebViewNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

// Why a load failed: the error domain and code of the network layer and a readable text.
struct UIWebViewError
{
    QString domain;
    int code = 0;
    QString localizedDescription;
    QUrl failingURL;
};

// What a web view asks and tells; every operation is optional.
class UIWebViewDelegate
{
public:
    virtual ~UIWebViewDelegate() = default;
    // Asked before every navigation: loads by code, link taps, form submissions, script
    // location changes, redirects, back, forward and reload. Returning false cancels it.
    virtual bool webViewShouldStartLoadWithRequest(UIWebView *, const NSURLRequest &, UIWebViewNavigationType) { return true; }
    virtual void webViewDidStartLoad(UIWebView *) {}
    virtual void webViewDidFinishLoad(UIWebView *) {}
    virtual void webViewDidFailLoadWithError(UIWebView *, const UIWebViewError &) {}
};

// A page view on a real browser engine (Qt WebEngine, loaded on the first web view): the
// engine's widget sits in a proxy item that is a child of this view, so the page clips, stacks
// under toasts and alerts, moves with animations and shows in snapshots like any other view.
//
// Every navigation asks the delegate first, with its type. Only http, https, about: and HTML
// the app itself hands over are loaded: a link with any other scheme ("product://pid=1") is
// reported to the delegate and goes no further, and "file:" and "javascript:" links of pages
// are refused without asking.
//
// Main thread only. A web view keeps its pages in one of two cookie profiles (see
// UIWebViewCookieProfile); the profile is chosen before the first load.
class UIWebView : public UIView, private UIWebViewEngineClient
{
    Q_OBJECT
public:
    // The buttons of the page's alert() and confirm() dialogs.
    static constexpr const char *kScriptAlertOK = "确定";
    static constexpr const char *kScriptAlertCancel = "取消";
    // The longest stringByEvaluatingJavaScriptFromString waits for the engine's answer.
    static constexpr int kScriptWaitMs = 2000;

    explicit UIWebView(const QRectF &frame = QRectF());
    ~UIWebView() override;

    void setDelegate(UIWebViewDelegate *d) { delegate_.set(d); }
    UIWebViewDelegate *delegate() const { return delegate_.get(); }

    UIWebViewCookieProfile cookieProfile() const { return profile_; }
    // Takes effect for a web view that has not loaded anything yet.
    void setCookieProfile(UIWebViewCookieProfile profile);

    void loadRequest(const NSURLRequest &request);
    void loadHTMLString(const QString &html, const QUrl &baseURL);
    void loadData(const QByteArray &data, const QString &mimeType, const QString &textEncodingName, const QUrl &baseURL);

    void goBack();
    void goForward();
    // Loads the page shown again; when no page came yet (the first one failed), its request.
    void reload();
    void stopLoading();
    bool canGoBack() const;
    bool canGoForward() const;
    bool isLoading() const { return loading_; }
    // The request of the page shown (or being loaded).
    NSURLRequest request() const { return request_; }

    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool s) { scalesPageToFit_ = s; }

    // The script's result as text ("" for undefined, null, objects, or no answer in time).
    // Waits at most kScriptWaitMs in a local event loop that takes no user input; see the
    // .cpp for why that is safe. evaluateJavaScript is the form that does not wait.
    QString stringByEvaluatingJavaScriptFromString(const QString &script);
    // Runs the script and hands its result as text to `done` later, on the main thread (not
    // when the web view is gone first).
    void evaluateJavaScript(const QString &script, std::function<void(const QString &)> done);

    // The page's size; its width and the zoom of the page are what a screen fits the page by.
    UIScrollView *scrollView() const { return scrollView_; }
    // The size that shows the whole page as it is laid out now, in points: the larger of the
    // page's scroll size (asked of the page by script, so it waits as
    // stringByEvaluatingJavaScriptFromString does; the scroll view's content size when the page
    // gives no answer) and `size`. The page is laid out at this view's own size, so a smaller
    // `size` does not make it narrower. Without a page: the larger of the bounds and `size`.
    QSizeF sizeThatFits(const QSizeF &size) const override;
    // sizeThatFits without its wait: `done` gets the size on the main thread once the page
    // answers, however long that takes (not when the view is gone first), measured as the page
    // is laid out then. A busy page can take longer than the wait, after which sizeThatFits
    // falls back on the size the engine last reported, which may still be an earlier page's.
    // Without a page, `done` runs at once.
    void sizeThatFitsWhenMeasured(const QSizeF &size, std::function<void(const QSizeF &)> done);
    // The zoom the engine draws the page at (1 = one CSS pixel per point).
    double pageZoom() const;
    void setPageZoom(double zoom);
    // The page's title (its <title>, or what script set).
    QString pageTitle() const;
    // The address the page shows now (after redirects), empty before the first load.
    QUrl pageURL() const;

    // The engine's widget, or nullptr until the engine has been started for this view.
    QWidget *engineWidget() const;
    // Gives the page back to the engine (its document, history and memory go, as when the view
    // is deleted) while the view stays. The next load starts a new page; until then the view
    // shows nothing and cannot go back.
    void releasePage();

    static bool isLoadableScheme(const QString &scheme);
    // The engine module, loaded on first call; nullptr when it cannot be loaded.
    static UIWebViewEngineModule *engineModule();
    // Where the engine keeps its profiles, one folder each: their cookies and local storage below
    // `storage`, their disk caches below `cache`.
    struct EngineFolders {
        QString storage;
        QString cache;
    };
    // The data root's Library/WebEngine and Library/Caches/WebEngine, taken at the first call
    // (the engine's start makes one) and kept for the process. A program whose data root changes
    // later (the tests give each case its own) calls it while a root that lasts the process is in
    // place, so the engine never writes into a folder removed since.
    static EngineFolders engineFolders();

protected:
    void boundsSizeChanged(const QSizeF &oldSize) override;

private:
    bool engineShouldNavigate(const NSURLRequest &request, UIWebViewEngineNavigationKind kind, bool mainFrame) override;
    void engineOpenInPlace(const NSURLRequest &request) override;
    void engineLoadStarted(const QUrl &url) override;
    void engineLoadFinished(const QUrl &url, bool ok, int errorCode, const QString &errorDomain, const QString &errorText) override;
    void engineUrlChanged(const QUrl &url) override;
    void engineScriptAlert(const QString &message) override;
    bool engineScriptConfirm(const QString &message) override;
    void engineContentsSizeChanged(const QSizeF &size) override;

    UIWebViewEngine *ensureEngine();
    void dropEngine();
    UIWebViewEngine *engineForLoadByCode(const NSURLRequest &request);
    QUrl pageOrigin() const;
    enum class Answer { Allow, Refuse, Gone };
    Answer askDelegate(const NSURLRequest &request, UIWebViewNavigationType type);
    void deliverOrHold(std::function<void()> call);
    void reportStart();
    void failWithoutEngine(const NSURLRequest &request);
    void placeEngine();
    void rememberAsked(UIWebViewEngineNavigationKind kind);
    bool askForHistoryMove(const QUrl &target, UIWebViewNavigationType type);
    // The fitting size from the page's answer to the scroll-size script (see sizeThatFits).
    QSizeF fittingSize(const QString &scrollSizeAnswer, const QSizeF &size) const;

    UIDelegateRef<UIWebViewDelegate> delegate_;
    UIScrollView *scrollView_ = nullptr;
    QGraphicsProxyWidget *proxy_ = nullptr;
    std::unique_ptr<UIWebViewEngine> engine_;
    UIWebViewCookieProfile profile_ = UIWebViewCookieProfile::Mall;
    bool loading_ = false;
    bool scalesPageToFit_ = false;
    NSURLRequest request_;
    // The kind of the navigation the app started and already asked about: the engine's first
    // navigation of that kind is not asked again.
    std::optional<UIWebViewEngineNavigationKind> askedKind_;
    // Address of the last refused main-frame navigation: the engine's start and stop for it
    // are not reported.
    QUrl refusedURL_;
    bool refusedMainFrame_ = false;
    // A start the engine reported but this view kept quiet about (an in-app link, a refused
    // navigation): its end may come after the next load has started, and must not end that one.
    QUrl quietLoad_;
    bool reportedStart_ = false;
    // Delegate calls that came while a script wait ran, delivered once it returns.
    QEventLoop *scriptWaitLoop_ = nullptr;
    std::vector<std::function<void()>> heldCalls_;
};
