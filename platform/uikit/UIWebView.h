#pragma once

#include "platform/uikit/NSURLRequest.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UIView.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class UIScrollView;
class UIWebView;
class UIWebViewDocumentView;

enum class UIWebViewNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

// Why a load failed: the error domain and code of the network layer and a readable text.
struct UIWebViewError
{
    QString domain;
    int code = 0;
    QString localizedDescription;
    QUrl failingURL;
};

// What a loader answers: the bytes of a page or picture, or an error.
struct UIWebViewResponse
{
    QUrl url;                // after redirects
    int statusCode = 0;      // 0 for non-HTTP loads
    QString mimeType;
    QString textEncodingName;
    QByteArray data;
    bool failed = false;
    UIWebViewError error;
};

// Fetches what a web view shows. The default uses a QNetworkAccessManager (http, https and
// file URLs); the app can plug in its own HTTP stack.
class UIWebViewLoader
{
public:
    using Completion = std::function<void(const UIWebViewResponse &)>;
    virtual ~UIWebViewLoader() = default;
    // Starts a load; `done` runs later on the main thread, once, unless the load is cancelled.
    virtual quint64 load(const NSURLRequest &request, Completion done) = 0;
    virtual void cancel(quint64 id) = 0;
};

std::unique_ptr<UIWebViewLoader> UIWebViewMakeNetworkLoader();

// Lays out and draws one page. The default engine renders the HTML subset of QTextDocument;
// another engine can replace it behind this interface.
class UIWebViewEngine
{
public:
    struct Link {
        QString href;        // as written in the page
        QRectF rect;         // in document coordinates
        int form = -1;       // a form's submit control: the form's index
    };
    struct FormSubmission {
        QString method;      // "GET"
        QUrl action;         // resolved, with the fields as query
    };

    virtual ~UIWebViewEngine() = default;
    virtual void setHtml(const QString &html, const QUrl &baseURL) = 0;
    virtual void setTextWidth(double width) = 0;
    virtual QSizeF contentSize() const = 0;
    virtual void paint(QPainter *painter, const QRectF &clip) = 0;
    virtual QString title() const = 0;
    // The link under a point (document coordinates); empty when none.
    virtual std::optional<Link> linkAt(const QPointF &point) const = 0;
    virtual QList<Link> links() const = 0;
    // The navigation a submit control makes, when `link` is one.
    virtual std::optional<FormSubmission> submission(const Link &link) const = 0;
    // Called when the page changed by itself (a picture arrived).
    std::function<void()> contentChanged;
    // Pictures of the page are fetched through this loader (not owned).
    UIWebViewLoader *loader = nullptr;
};

std::unique_ptr<UIWebViewEngine> UIWebViewMakeTextEngine();

// What a web view asks and tells; every operation is optional.
class UIWebViewDelegate
{
public:
    virtual ~UIWebViewDelegate() = default;
    // Asked before every navigation: loads by code, link taps, form submissions, back,
    // forward and reload. Returning false cancels it.
    virtual bool webViewShouldStartLoadWithRequest(UIWebView *, const NSURLRequest &, UIWebViewNavigationType) { return true; }
    virtual void webViewDidStartLoad(UIWebView *) {}
    virtual void webViewDidFinishLoad(UIWebView *) {}
    virtual void webViewDidFailLoadWithError(UIWebView *, const UIWebViewError &) {}
};

// A page view: loads a request or an HTML text, shows it in its scroll view, follows links
// (asking the delegate first) and keeps a back/forward history. It runs no JavaScript.
//
// Only http, https, file and about URLs are ever loaded; a link with any other scheme
// ("product://pid=1") is reported to the delegate and goes no further. Forms: GET forms whose
// fields are hidden inputs (and the submit button's own name and value) are submitted as a
// GET navigation; text inputs show their initial value and cannot be edited.
class UIWebView : public UIView
{
    Q_OBJECT
public:
    explicit UIWebView(const QRectF &frame = QRectF());
    ~UIWebView() override;

    void setDelegate(UIWebViewDelegate *d) { delegate_.set(d); }
    UIWebViewDelegate *delegate() const { return delegate_.get(); }

    void loadRequest(const NSURLRequest &request);
    void loadHTMLString(const QString &html, const QUrl &baseURL);
    void loadData(const QByteArray &data, const QString &mimeType, const QString &textEncodingName, const QUrl &baseURL);

    void goBack();
    void goForward();
    void reload();
    void stopLoading();
    bool canGoBack() const;
    bool canGoForward() const;
    bool isLoading() const { return loading_; }
    // The request of the page shown (or being loaded).
    NSURLRequest request() const { return request_; }

    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool s) { scalesPageToFit_ = s; }
    // There is no script engine: always the empty text.
    QString stringByEvaluatingJavaScriptFromString(const QString &script);

    UIScrollView *scrollView() const { return scrollView_; }
    UIWebViewEngine *engine() const { return engine_.get(); }
    // The page's title (its <title>).
    QString pageTitle() const;

    // Follows a link of the page as a tap on it does (href as written in the page).
    void followLink(const UIWebViewEngine::Link &link);
    // Where a link of the shown page is, in this view's coordinates (tests, accessibility).
    QList<QPair<QString, QRectF>> linkRects() const;

    // The loader of every web view made from now on (the app's HTTP stack plugs in here).
    static void setLoaderFactory(std::function<std::unique_ptr<UIWebViewLoader>()> factory);
    void setLoader(std::unique_ptr<UIWebViewLoader> loader);
    UIWebViewLoader *loader() const { return loader_.get(); }

    static bool isLoadableScheme(const QString &scheme);

protected:
    void boundsSizeChanged(const QSizeF &oldSize) override;

private:
    friend class UIWebViewDocumentView;
    struct Entry {
        NSURLRequest request;
        bool isHtml = false;
        QString html;
        QUrl baseURL;
    };
    enum class HistoryMove { Push, Replace, Back, Forward };

    void navigate(const Entry &entry, UIWebViewNavigationType type, HistoryMove move, int targetIndex = -1);
    void showHtml(const QString &html, const QUrl &base);
    void finishLoad(const Entry &entry, HistoryMove move, int targetIndex);
    void failLoad(const UIWebViewError &error);
    void relayout();
    void documentTapped(const QPointF &documentPoint);

    UIDelegateRef<UIWebViewDelegate> delegate_;
    UIScrollView *scrollView_ = nullptr;
    UIWebViewDocumentView *documentView_ = nullptr;
    std::unique_ptr<UIWebViewEngine> engine_;
    std::unique_ptr<UIWebViewLoader> loader_;
    quint64 pendingLoad_ = 0;
    quint64 generation_ = 0;
    bool loading_ = false;
    bool scalesPageToFit_ = false;
    NSURLRequest request_;
    QUrl baseURL_;
    std::vector<Entry> history_;
    int index_ = -1;
};
