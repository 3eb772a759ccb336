/*
 * Hosts a web page inside a template component. The constructor builds a scaled web view and a
 * centred spinner, and drawRect chooses what to load: web_url first, then html_str as an address
 * or as HTML. The web view's delegate callbacks drive the spinner, the optional tool bar and the
 * reports to the target. Two flags track what is on screen: show methods set ownHtmlShown_, the
 * start and finish callbacks flip both flags once an http(s) page loads, and redirectOriginHost
 * reads them to name the origin of each reported navigation. The tool bar exists only after
 * addToolBar.
 */
#include "Classes/Home/CMSTemplete/CMSWebView.h"

#include "Classes/Home/CMSTemplete/CMSActivityButton.h"
#include "Classes/Home/CMSTemplete/TempleteEngine.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIApplication.h"

namespace {

// Side in points of the square spinner; it is centred in the scaled page, not in the view's own
// frame.
constexpr double kWebSpinnerSide = 25;

// Case-sensitive prefix check that tells an address passed as html_str from HTML text.
bool webIsAddress(const QString &text)
{
    return text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"));
}

// Matches only the http and https schemes, so about:blank, data or empty schemes do not count as a
// web page.
bool webIsWebScheme(const QUrl &url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

} // namespace

CMSWebView::CMSWebView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(Qt::white);
    // On the tablet the page keeps the component's size as written; elsewhere it is scaled.
    const double s = PXFunction::checkIsIPad() ? 1.0 : kCMSTempleteScale;
    // The page, not the view, is scaled. Example: a 100x50 frame with a scale of 2 gives a 200x100
    // page inside a view that stays 100x50 until changeFrameByRect resizes both.
    const QRectF page(0, 0, frame.width() * s, frame.height() * s);
    webView_ = new UIWebView(page);
    webView_->setBackgroundColor(Qt::transparent);
    webView_->setScalesPageToFit(true);
    // With this delegate set, the should-start, start, finish and fail callbacks below run for
    // every load; the destructor clears it.
    webView_->setDelegate(this);
    addSubview(webView_);
    // Added after the web view so it draws above the page; hidesWhenStopped keeps it out of sight
    // between loads.
    spinner_ = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    spinner_->setHidesWhenStopped(true);
    // Example: for a 200x100 page and a side of 25, the origin is (87.5, 37.5).
    spinner_->setFrame(QRectF((page.width() - kWebSpinnerSide) / 2, (page.height() - kWebSpinnerSide) / 2,
                              kWebSpinnerSide, kWebSpinnerSide));
    addSubview(spinner_);
}

CMSWebView::~CMSWebView()
{
    // The network indicator is app-wide; it is switched off so a load still running when this view
    // goes does not leave it on.
    UIApplication::sharedApplication()->setNetworkActivityIndicatorVisible(false);
    // Detached before the stop that follows, so that stop does not call back into this object.
    webView_->setDelegate(nullptr);
    if (webView_->isLoading())
        webView_->stopLoading();
    if (toolBar_)
        toolBar_->setDelegate(nullptr);
}

double CMSWebView::fitScreenExtraHeight(bool fitScreen)
{
    // Gives 0 when the component does not ask to fit the screen, and 0 on a tablet. Otherwise it
    // gives a fixed extra height for device codes 1 to 3 and 0 for any other code.
    if (!fitScreen || PXFunction::checkIsIPad())
        return 0;
    switch (PXFunction::currentDevice()) {
    case 1:
        return 88;
    case 2:
        return 105;
    case 3:
        return 113;
    default:
        return 0;
    }
}

void CMSWebView::drawRect(const QRectF &rect)
{
    UIView::drawRect(rect);
    if (!webURL_.isEmpty())
        showWebforURL(webURL_);
    else if (!htmlString_.isEmpty() && webIsAddress(htmlString_))
        showWebforURL(htmlString_);
    else if (!htmlString_.isEmpty())
        showWebforHtmlString(htmlString_);
}

void CMSWebView::showWebforURL(const QString &url)
{
    // An empty address is ignored and leaves the current page.
    if (url.isEmpty())
        return;
    webShowURL_ = url;
    if (!url.contains(QLatin1String("http://")) && !url.contains(QLatin1String("https://")))
        webShowURL_ = QStringLiteral("http://%1").arg(url);
    if (webView_->isLoading())
        webView_->stopLoading();
    // The coming page is a web address, not the component's HTML.
    ownHtmlShown_ = false;
    // webShowURL_ is the address the should-start check compares against, so this load itself is
    // never reported as a redirect.
    webView_->loadRequest(NSURLRequest(QUrl(webShowURL_)));
}

void CMSWebView::showWebforHtmlString(const QString &html)
{
    if (html.isEmpty())
        return;
    // No base address: the HTML stands at about:blank, which is never reported, and its tapped
    // links (in-app ones too) are reported whole; they route as the mall's own.
    ownHtmlShown_ = true;
    // The HTML is passed as UTF-8 bytes together with that encoding name.
    webView_->loadData(html.toUtf8(), QStringLiteral("text/html"), QStringLiteral("utf-8"), QUrl());
}

void CMSWebView::clearWebContent()
{
    // Goes through loadHTMLString rather than showWebforHtmlString, so ownHtmlShown_ keeps its
    // value while the page is blanked.
    webView_->loadHTMLString(QStringLiteral("<html><head><META HTTP-EQUIV=\"pragma\" CONTENT=\"no-cache\">"
                                            "<META HTTP-EQUIV=\"Cache-Control\" CONTENT=\"no-cache, must-revalidate\">"
                                            "</head><body></body><html>"),
                             QUrl());
}

void CMSWebView::webGoBack()
{
    if (webView_->canGoBack())
        webView_->goBack();
}

void CMSWebView::webGoForward()
{
    if (webView_->canGoForward())
        webView_->goForward();
}

void CMSWebView::webRefresh()
{
    // The reload is issued even when nothing is loading; stopping first ends any load still in
    // flight.
    webView_->stopLoading();
    webView_->reload();
}

void CMSWebView::addToolBar()
{
    // The bar is made at most once.
    if (toolBar_)
        return;
    // Placed just below the bottom edge and fully transparent, so it is out of sight until
    // showToolBar(true) slides it up.
    toolBar_ = new CMSTWebToolBarView(QRectF(0, frame().height(), frame().width(), kToolBarHeight));
    toolBar_->setAlpha(0);
    toolBar_->setDelegate(this);
    addSubview(toolBar_);
}

void CMSWebView::showToolBar(bool show)
{
    if (!toolBar_)
        return;
    // The bar and the page are animated together over 0.25 s. Example: in a 300-point view, the
    // shown bar's top sits at 260 and the page is 260 high; when hidden, the bar's top is back at
    // 300 and the page takes the full 300.
    const double h = frame().height();
    UIView::beginAnimations(QStringLiteral("movement"));
    UIView::setAnimationDuration(0.25);
    QRectF bar = toolBar_->frame();
    bar.moveTop(show ? h - kToolBarHeight : h);
    toolBar_->setFrame(bar);
    toolBar_->setAlpha(show ? 1 : 0);
    QRectF page = webView_->frame();
    page.setHeight(show ? h - kToolBarHeight : h);
    webView_->setFrame(page);
    UIView::commitAnimations();
}

void CMSWebView::startWaitWeb()
{
    spinner_->startAnimating();
    // The indicator is shared by the whole app, so any web view's stopWaitWeb turns it off.
    UIApplication::sharedApplication()->setNetworkActivityIndicatorVisible(true);
}

void CMSWebView::stopWaitWeb()
{
    spinner_->stopAnimating();
    UIApplication::sharedApplication()->setNetworkActivityIndicatorVisible(false);
}

void CMSWebView::changeFrameByRect(const QRectF &rect)
{
    setFrame(rect);
    // The page is fitted to the new size at the origin, which drops the constructor's scaling; the
    // tool bar is not moved.
    webView_->setFrame(QRectF(0, 0, rect.width(), rect.height()));
    spinner_->setCenter(QPointF(rect.width() / 2, rect.height() / 2));
}

void CMSWebView::closeWeb()
{
    // Only a running load is stopped and its spinner cleared; clearWebContent blanks the page in
    // every case.
    if (webView_->isLoading()) {
        webView_->stopLoading();
        stopWaitWeb();
    }
    clearWebContent();
}

QString CMSWebView::redirectOriginHost() const
{
    // A null result means the component's own HTML, or nothing yet, is shown; before any load both
    // tests hold and null is returned.
    if (ownHtmlShown_ || (!webPageShown_ && webShowURL_.isEmpty()))
        return QString();
    // Uses the current page URL and falls back to the request URL when the page URL is invalid. If
    // that URL is not http(s), the host of webShowURL_ is used instead.
    const QUrl shown = webView_->pageURL().isValid() ? webView_->pageURL() : webView_->request().URL();
    const QString host = webIsWebScheme(shown) ? shown.host() : QUrl(webShowURL_).host();
    // A web page without a host name is still a web page: never the in-app origin.
    return host.isNull() ? QStringLiteral("") : host;
}

bool CMSWebView::webViewShouldStartLoadWithRequest(UIWebView *webView, const NSURLRequest &request,
                                                   UIWebViewNavigationType type)
{
    // For a link tap, the bar is set to (true, false, loading) before the new page's history is
    // known.
    if (type == UIWebViewNavigationType::LinkClicked && toolBar_)
        toolBar_->changeToolBarStateBack(true, false, webView->isLoading());
    const QString address = PXFunction::getExactStringFromUrlString(request.absoluteString());
    // After PXFunction's normalisation, three cases pass without a report: the address just
    // requested, an empty result and about:blank.
    if (address == webShowURL_ || address.isEmpty() || address == QLatin1String("about:blank"))
        return true;
    if (CMSTempleteTarget *t = target()) {
        // The report always carries the address. The origin host is added only when it is not
        // null; an empty host is still added.
        QVariantMap report{{QStringLiteral("rederect_url"), address}};
        const QString host = redirectOriginHost();
        if (!host.isNull())
            report.insert(QString::fromLatin1(kRederectOriginHostKey), host);
        // Without a target, the navigation goes on unreported; true is returned in every case, so
        // nothing is blocked.
        t->callTargetRederect(report);
    }
    return true;
}

void CMSWebView::updateToolBar(bool refreshing)
{
    if (!toolBar_)
        return;
    toolBar_->changeToolBarStateBack(webView_->canGoBack(), webView_->canGoForward(), refreshing);
    // The bar shows only while the web view can go back or forward; refreshing becomes the bar's
    // third state.
    showToolBar(webView_->canGoBack() || webView_->canGoForward());
}

void CMSWebView::webViewDidStartLoad(UIWebView *webView)
{
    // A web address replacing the component's own HTML: from now on (its scripts run before
    // the load finishes) redirects come from that page.
    if (webIsWebScheme(webView->request().URL())) {
        webPageShown_ = true;
        ownHtmlShown_ = false;
    }
    // The spinner and the bar update for every load, including the component's own HTML.
    startWaitWeb();
    updateToolBar(true);
}

void CMSWebView::webViewDidFinishLoad(UIWebView *webView)
{
    stopWaitWeb();
    // Picks the page URL first, as redirectOriginHost does.
    const QUrl shown = webView->pageURL().isValid() ? webView->pageURL() : webView->request().URL();
    if (webIsWebScheme(shown)) {
        webPageShown_ = true;
        ownHtmlShown_ = false;
    }
    // The flags are set before this report, so a target calling redirectOriginHost here already
    // sees the new page.
    if (CMSTempleteTarget *t = target())
        t->callTargetWebFinishLoad(webView);
    updateToolBar(false);
}

void CMSWebView::webViewDidFailLoadWithError(UIWebView *webView, const UIWebViewError &error)
{
    Q_UNUSED(error);
    stopWaitWeb();
    // The load the refresh button turned for has ended; back and forward keep their state.
    if (toolBar_ && !webView->isLoading())
        toolBar_->refreshButton()->stopAnimating();
}

void CMSWebView::webToolBarViewDidAction(CMSTWebToolBarView *toolBar, int action)
{
    Q_UNUSED(toolBar);
    // Unknown actions are ignored.
    switch (action) {
    case CMSTWebToolBarView::ActionBack:
        webGoBack();
        break;
    case CMSTWebToolBarView::ActionForward:
        webGoForward();
        break;
    case CMSTWebToolBarView::ActionRefresh:
        webRefresh();
        break;
    default:
        break;
    }
}
