#include "platform/uikit/UIWebView.h"

#include "platform/uikit/UIScrollView.h"

#include <QPainter>
#include <QStringDecoder>
#include <QTimer>
#include <QUrlQuery>

namespace {

std::function<std::unique_ptr<UIWebViewLoader>()> &loaderFactory()
{
    static std::function<std::unique_ptr<UIWebViewLoader>()> factory;
    return factory;
}

constexpr double kTapSlop = 10;

// The text of a page from its bytes: the declared charset (header or <meta>), else UTF-8.
QString decodePage(const QByteArray &data, const QString &encodingName)
{
    QByteArray name = encodingName.toLatin1();
    if (name.isEmpty()) {
        if (auto e = QStringConverter::encodingForHtml(data))
            return QStringDecoder(*e).decode(data);
    }
    if (!name.isEmpty()) {
        QStringDecoder decoder(name.constData());
        if (decoder.isValid())
            return decoder.decode(data);
    }
    return QString::fromUtf8(data);
}

} // namespace

// The page inside the web view's scroll view: draws the engine's document and turns taps
// into link navigations.
class UIWebViewDocumentView : public UIView
{
public:
    explicit UIWebViewDocumentView(UIWebView *web) : web_(web) { setBackgroundColor(clearColor()); }

    void touchesBegan(const UITouchSet &touches, UIEvent *) override
    {
        if (!touches.isEmpty())
            start_ = touches.first()->locationInView(this);
        tracking_ = true;
    }
    void touchesMoved(const UITouchSet &touches, UIEvent *) override
    {
        if (!touches.isEmpty() && QLineF(start_, touches.first()->locationInView(this)).length() > kTapSlop)
            tracking_ = false;
    }
    void touchesEnded(const UITouchSet &touches, UIEvent *) override
    {
        if (!tracking_ || touches.isEmpty() || !web_)
            return;
        tracking_ = false;
        web_->documentTapped(touches.first()->locationInView(this));
    }
    void touchesCancelled(const UITouchSet &, UIEvent *) override { tracking_ = false; }

protected:
    void paintContent(QPainter *p) override
    {
        if (!web_ || !web_->engine_)
            return;
        const QRectF clip = p->hasClipping() ? p->clipBoundingRect() : bounds();
        web_->engine_->paint(p, clip.isEmpty() ? bounds() : clip);
    }

private:
    static QColor clearColor() { return QColor(0, 0, 0, 0); }
    QPointer<UIWebView> web_;
    QPointF start_;
    bool tracking_ = false;
};

UIWebView::UIWebView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(QColor(Qt::white));
    scrollView_ = new UIScrollView(bounds());
    scrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    scrollView_->setAlwaysBounceVertical(true);
    addSubview(scrollView_);
    documentView_ = new UIWebViewDocumentView(this);
    scrollView_->addSubview(documentView_);

    engine_ = UIWebViewMakeTextEngine();
    engine_->contentChanged = [this] { relayout(); };
    setLoader(loaderFactory() ? loaderFactory()() : UIWebViewMakeNetworkLoader());
    relayout();
}

UIWebView::~UIWebView()
{
    ++generation_;
    if (pendingLoad_ && loader_)
        loader_->cancel(pendingLoad_);
    // The engine cancels its picture loads through the loader, so it goes first.
    engine_.reset();
    loader_.reset();
}

void UIWebView::setLoaderFactory(std::function<std::unique_ptr<UIWebViewLoader>()> factory)
{
    loaderFactory() = std::move(factory);
}

void UIWebView::setLoader(std::unique_ptr<UIWebViewLoader> loader)
{
    stopLoading();
    loader_ = std::move(loader);
    engine_->loader = loader_.get();
}

bool UIWebView::isLoadableScheme(const QString &scheme)
{
    const QString s = scheme.toLower();
    return s == QLatin1String("http") || s == QLatin1String("https") || s == QLatin1String("file") ||
           s == QLatin1String("about");
}

QString UIWebView::stringByEvaluatingJavaScriptFromString(const QString &script)
{
    Q_UNUSED(script);
    return QString();
}

QString UIWebView::pageTitle() const
{
    return engine_->title();
}

// --- loading ------------------------------------------------------------------------------------

void UIWebView::loadRequest(const NSURLRequest &request)
{
    Entry e;
    e.request = request;
    navigate(e, UIWebViewNavigationType::Other, HistoryMove::Push);
}

void UIWebView::loadHTMLString(const QString &html, const QUrl &baseURL)
{
    Entry e;
    e.request = NSURLRequest(baseURL.isEmpty() ? QUrl(QStringLiteral("about:blank")) : baseURL);
    e.isHtml = true;
    e.html = html;
    e.baseURL = baseURL;
    navigate(e, UIWebViewNavigationType::Other, HistoryMove::Push);
}

void UIWebView::loadData(const QByteArray &data, const QString &mimeType, const QString &textEncodingName,
                         const QUrl &baseURL)
{
    Q_UNUSED(mimeType);
    loadHTMLString(decodePage(data, textEncodingName), baseURL);
}

void UIWebView::navigate(const Entry &entry, UIWebViewNavigationType type, HistoryMove move, int targetIndex)
{
    const NSURLRequest &request = entry.request;
    if (auto *d = delegate_.get())
        if (!d->webViewShouldStartLoadWithRequest(this, request, type))
            return;
    // Only web and file pages load here; other schemes were for the delegate to act on.
    if (!entry.isHtml && !isLoadableScheme(request.URL().scheme()))
        return;

    if (pendingLoad_ && loader_)
        loader_->cancel(pendingLoad_);
    pendingLoad_ = 0;
    const quint64 generation = ++generation_;
    loading_ = true;
    request_ = request;
    if (auto *d = delegate_.get())
        d->webViewDidStartLoad(this);
    if (generation != generation_)
        return;   // the delegate started another load or stopped this one

    QPointer<UIWebView> self(this);
    if (entry.isHtml || request.URL().scheme().compare(QLatin1String("about"), Qt::CaseInsensitive) == 0) {
        // Finishes on the next loop turn, like a load from the network.
        QTimer::singleShot(0, this, [self, entry, move, targetIndex, generation] {
            if (!self || generation != self->generation_)
                return;
            self->showHtml(entry.isHtml ? entry.html : QString(), entry.isHtml ? entry.baseURL : entry.request.URL());
            self->finishLoad(entry, move, targetIndex);
        });
        return;
    }
    if (!loader_) {
        failLoad(UIWebViewError{QStringLiteral("NSURLErrorDomain"), -1, QStringLiteral("no loader"), request.URL()});
        return;
    }
    pendingLoad_ = loader_->load(request, [self, entry, move, targetIndex, generation](const UIWebViewResponse &r) {
        if (!self || generation != self->generation_)
            return;
        self->pendingLoad_ = 0;
        if (r.failed) {
            UIWebViewError error = r.error;
            if (error.failingURL.isEmpty())
                error.failingURL = entry.request.URL();
            self->failLoad(error);
            return;
        }
        self->showHtml(decodePage(r.data, r.textEncodingName), r.url.isEmpty() ? entry.request.URL() : r.url);
        self->finishLoad(entry, move, targetIndex);
    });
}

void UIWebView::showHtml(const QString &html, const QUrl &base)
{
    baseURL_ = base;
    engine_->setTextWidth(bounds().width());
    engine_->setHtml(html, base);
    scrollView_->setContentOffset(QPointF(0, 0));
    relayout();
}

void UIWebView::finishLoad(const Entry &entry, HistoryMove move, int targetIndex)
{
    switch (move) {
    case HistoryMove::Push:
        if (index_ + 1 < int(history_.size()))
            history_.erase(history_.begin() + index_ + 1, history_.end());
        history_.push_back(entry);
        index_ = int(history_.size()) - 1;
        break;
    case HistoryMove::Replace:
        if (index_ >= 0 && index_ < int(history_.size()))
            history_[size_t(index_)] = entry;
        else {
            history_.push_back(entry);
            index_ = int(history_.size()) - 1;
        }
        break;
    case HistoryMove::Back:
    case HistoryMove::Forward:
        if (targetIndex >= 0 && targetIndex < int(history_.size()))
            index_ = targetIndex;
        break;
    }
    loading_ = false;
    if (auto *d = delegate_.get())
        d->webViewDidFinishLoad(this);
}

void UIWebView::failLoad(const UIWebViewError &error)
{
    loading_ = false;
    pendingLoad_ = 0;
    if (auto *d = delegate_.get())
        d->webViewDidFailLoadWithError(this, error);
}

void UIWebView::stopLoading()
{
    if (pendingLoad_ && loader_)
        loader_->cancel(pendingLoad_);
    pendingLoad_ = 0;
    if (loading_)
        ++generation_;
    loading_ = false;
}

bool UIWebView::canGoBack() const
{
    return index_ > 0;
}

bool UIWebView::canGoForward() const
{
    return index_ >= 0 && index_ + 1 < int(history_.size());
}

void UIWebView::goBack()
{
    if (!canGoBack())
        return;
    const int target = index_ - 1;
    navigate(history_[size_t(target)], UIWebViewNavigationType::BackForward, HistoryMove::Back, target);
}

void UIWebView::goForward()
{
    if (!canGoForward())
        return;
    const int target = index_ + 1;
    navigate(history_[size_t(target)], UIWebViewNavigationType::BackForward, HistoryMove::Forward, target);
}

void UIWebView::reload()
{
    if (index_ < 0 || index_ >= int(history_.size()))
        return;
    navigate(history_[size_t(index_)], UIWebViewNavigationType::Reload, HistoryMove::Replace, index_);
}

// --- links --------------------------------------------------------------------------------------

void UIWebView::documentTapped(const QPointF &documentPoint)
{
    if (const auto link = engine_->linkAt(documentPoint))
        followLink(*link);
}

void UIWebView::followLink(const UIWebViewEngine::Link &link)
{
    Entry e;
    if (link.form >= 0) {
        const auto sub = engine_->submission(link);
        if (!sub)
            return;
        e.request = NSURLRequest(sub->action);
        e.request.setHTTPMethod(sub->method);
        navigate(e, UIWebViewNavigationType::FormSubmitted, HistoryMove::Push);
        return;
    }
    const QUrl url = baseURL_.resolved(QUrl(link.href));
    e.request = NSURLRequest(url);
    const QUrl here = request_.URL();
    if (url.hasFragment() && url.adjusted(QUrl::RemoveFragment) == here.adjusted(QUrl::RemoveFragment) &&
        isLoadableScheme(url.scheme())) {
        // A jump inside the page: asked like any navigation, nothing is loaded.
        if (auto *d = delegate_.get())
            d->webViewShouldStartLoadWithRequest(this, e.request, UIWebViewNavigationType::LinkClicked);
        return;
    }
    navigate(e, UIWebViewNavigationType::LinkClicked, HistoryMove::Push);
}

QList<QPair<QString, QRectF>> UIWebView::linkRects() const
{
    QList<QPair<QString, QRectF>> out;
    for (const auto &l : engine_->links())
        out.append({l.href, documentView_->convertRectToView(l.rect, this)});
    return out;
}

// --- layout -------------------------------------------------------------------------------------

void UIWebView::boundsSizeChanged(const QSizeF &oldSize)
{
    UIView::boundsSizeChanged(oldSize);
    if (oldSize.width() != bounds().width())
        engine_->setTextWidth(bounds().width());
    relayout();
}

void UIWebView::relayout()
{
    const QSizeF size = engine_->contentSize();
    const double width = bounds().width();
    const QRectF f(0, 0, width, std::max(size.height(), 1.0));
    if (documentView_->frame() != f)
        documentView_->setFrame(f);
    documentView_->update();
    scrollView_->setContentSize(QSizeF(width, size.height()));
}
