/*
 * A view holding a UIWebView that fills it and a centred 25-point spinner. It is the web view's
 * delegate: on each load it turns the spinner and the app's network activity indicator on or off,
 * and it tells its own delegate whether going back and forward is possible. PXWebViewController
 * builds one PXWebView filling its view in viewDidLoad. It then shows the stored URL or, when
 * there is none, the stored HTML text.
 */
#include "PXDevLib/PXUILib/PXWebView/PXWebView.h"

#include "PXDevLib/PXFuncLib/PXFunction/UIViewController+AssociatedObject.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UINavigationController.h"

// This page asks not to be cached. clearWebContent loads it to blank the view.
const char *PXWebView::kEmptyPage =
    "<html><head><META HTTP-EQUIV=\"pragma\" CONTENT=\"no-cache\"><META HTTP-EQUIV=\"Cache-Control\" "
    "CONTENT=\"no-cache, must-revalidate\"></head><body></body><html>";

PXWebView::PXWebView(const QRectF &frame)
    : UIView(frame)
{
    setBackgroundColor(clearColor());
    auto *web = new UIWebView(QRectF(0, 0, frame.width(), frame.height()));
    web->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    web->setBackgroundColor(clearColor());
    web->setScalesPageToFit(true);
    // The delegate is cleared again in the destructor, so no callback reaches a destroyed view.
    web->setDelegate(this);
    addSubview(web);
    webView_ = web;

    auto *spin = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    // Centring example: a 320 x 480 frame puts the spinner at (147.5, 227.5). The four flexible
    // margins keep it centred on resize.
    spin->setFrame(QRectF((frame.width() - 25) * 0.5, (frame.height() - 25) * 0.5, 25, 25));
    spin->setHidesWhenStopped(true);
    spin->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin
                              | UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
    addSubview(spin);
    waitSpinner_ = spin;
}

PXWebView::~PXWebView()
{
    if (webView_) {
        // The delegate is cleared first, so StopWaitWeb cannot run through a callback. The network
        // indicator is therefore hidden directly here.
        webView_->setDelegate(nullptr);
        if (webView_->isLoading()) {
            webView_->stopLoading();
            UIApplication::sharedApplication()->setNetworkActivityIndicatorVisible(false);
        }
    }
}

void PXWebView::showWebforURL(const QString &url)
{
    if (url.isEmpty() || !webView_)
        return;
    webShowURL_ = url;
    if (!url.contains(QLatin1String("http://")) && !url.contains(QLatin1String("https://")))
        webShowURL_ = QStringLiteral("http://%1").arg(url);
    // Only web pages are shown here: an address that merely mentions "http://" somewhere but is
    // a local file or another scheme is not loaded.
    const QUrl target(webShowURL_);
    const QString scheme = target.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return;
    if (webView_->isLoading())
        webView_->stopLoading();
    webView_->loadRequest(NSURLRequest(target));
}

void PXWebView::showWebforHtmlString(const QString &html)
{
    if (html.isEmpty() || !webView_)
        return;
    // The bytes are UTF-8 and declared as such. The empty base URL gives relative links nothing to
    // resolve against.
    webView_->loadData(html.toUtf8(), QStringLiteral("text/html"), QStringLiteral("utf-8"), QUrl());
}

void PXWebView::showWebforURLOrHtmlString(const QString &url, const QString &html)
{
    // When both are given, the URL wins over the HTML.
    if (!url.isEmpty())
        showWebforURL(url);
    else if (!html.isEmpty())
        showWebforHtmlString(html);
}

void PXWebView::webGoBack()
{
    if (webView_ && webView_->canGoBack())
        webView_->goBack();
}

void PXWebView::webGoForward()
{
    if (webView_ && webView_->canGoForward())
        webView_->goForward();
}

void PXWebView::webRefresh()
{
    if (!webView_)
        return;
    webView_->stopLoading();
    webView_->reload();
}

void PXWebView::changeFrameByRect(const QRectF &rect)
{
    // The children are laid out again explicitly as well as by autoresizing.
    setFrame(rect);
    if (webView_)
        webView_->setFrame(QRectF(0, 0, rect.width(), rect.height()));
    if (waitSpinner_)
        waitSpinner_->setFrame(QRectF((rect.width() - 25) * 0.5, (rect.height() - 25) * 0.5, 25, 25));
}

void PXWebView::closeWeb()
{
    if (webView_ && webView_->isLoading()) {
        webView_->stopLoading();
        // When a load is cut short, the spinner and indicator are turned off at once. The empty
        // page is loaded either way.
        StopWaitWeb();
    }
    clearWebContent();
}

void PXWebView::clearWebContent()
{
    if (webView_)
        webView_->loadHTMLString(QString::fromLatin1(kEmptyPage), QUrl());
}

void PXWebView::StartWaitWeb()
{
    if (waitSpinner_)
        waitSpinner_->startAnimating();
    // The network indicator is application-wide, so any PXWebView stopping a load hides it for all
    // of them.
    UIApplication::sharedApplication()->setNetworkActivityIndicatorVisible(true);
}

void PXWebView::StopWaitWeb()
{
    if (waitSpinner_)
        waitSpinner_->stopAnimating();
    UIApplication::sharedApplication()->setNetworkActivityIndicatorVisible(false);
}

void PXWebView::reportState()
{
    if (auto *d = delegate_.get(); d && webView_)
        d->loadStateOfGoBack(webView_->canGoBack(), webView_->canGoForward());
}

bool PXWebView::webViewShouldStartLoadWithRequest(UIWebView *, const NSURLRequest &, UIWebViewNavigationType type)
{
    // For a clicked link, the delegate hears "back yes, forward no" before the load starts. Every
    // request is allowed.
    if (type == UIWebViewNavigationType::LinkClicked)
        if (auto *d = delegate_.get())
            d->loadStateOfGoBack(true, false);
    return true;
}

void PXWebView::webViewDidStartLoad(UIWebView *)
{
    StartWaitWeb();
    reportState();
}

void PXWebView::webViewDidFinishLoad(UIWebView *)
{
    StopWaitWeb();
    reportState();
}

void PXWebView::webViewDidFailLoadWithError(UIWebView *, const UIWebViewError &)
{
    // A failure stops the wait indicators but reports no back or forward state.
    StopWaitWeb();
}

PXWebViewController::PXWebViewController(QObject *parent)
    : UIViewController(parent)
{
    setHidesTabBarWhenViewWillAppear(this, true);
}

void PXWebViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    // navTitle_ is read here when the view loads.
    navigationItem()->setTitle(navTitle_);
    const QRectF b = view()->bounds();
    auto *web = new PXWebView(QRectF(0, 0, b.width(), b.height()));
    web->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view()->addSubview(web);
    webView_ = web;
    // htmlURL_ or htmlString_ must be set before the view loads for this first call to show
    // anything.
    showWebContent();
}

void PXWebViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    if (UINavigationController *nav = navigationController())
        nav->setNavigationBarHidden(false, true);
}

void PXWebViewController::showWebContent()
{
    if (webView_)
        webView_->showWebforURLOrHtmlString(htmlURL_, htmlString_);
}
