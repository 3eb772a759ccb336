#include "Classes/Main/PXPadWebViewController.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/NSURLRequest.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIView.h"

#include <QUrl>

namespace {
constexpr double kBarWidth = 1024;
constexpr double kCloseWidth = 80;
constexpr double kButtonStep = 80;   // back sits 80 from the bar's end, refresh 80 left of back
constexpr double kButtonWidth = 100;
} // namespace

PXPadWebViewController::PXPadWebViewController(QObject *parent) : UIViewController(parent) {}

PXPadWebViewController::~PXPadWebViewController()
{
    if (webView_)
        webView_->setDelegate(nullptr);
}

void PXPadWebViewController::loadView()
{
    UIViewController::loadView();
    view()->setBackgroundColor(QColor(Qt::white));
}

void PXPadWebViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    UIView *root = view();

    auto *bar = new UIView(QRectF(0, 0, kBarWidth, kBarHeight));
    bar->setBackgroundColor(QColor(250, 250, 250));
    bar->addSubview(new UILabel(QRectF()));
    root->addSubview(bar);
    bar_ = bar;

    auto makeButton = [this, bar](const QRectF &frame, const QString &title, void (PXPadWebViewController::*action)()) {
        auto *button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(frame);
        button->setTitle(title);
        button->setTitleColor(QColor(Qt::black));
        button->addTarget(this, [this, action](UIControl *, UIEvent *) { (this->*action)(); },
                          UIControlEventTouchUpInside);
        bar->addSubview(button);
        return button;
    };
    const double barWidth = bar->frame().width();
    closeButton_ = makeButton(QRectF(0, 0, kCloseWidth, kBarHeight), QStringLiteral("close"),
                              &PXPadWebViewController::close);
    const double backX = barWidth - kButtonStep;
    backButton_ = makeButton(QRectF(backX, 0, kButtonWidth, kBarHeight), QStringLiteral("back"),
                             &PXPadWebViewController::back);
    refreshButton_ = makeButton(QRectF(backX - kButtonStep, 0, kButtonWidth, kBarHeight),
                                QStringLiteral("refresh"), &PXPadWebViewController::refresh);

    // From under the bar to the page's bottom, and with it when the root screen sizes the page
    // below the status bar: a web view of the whole screen's height ran its last 20 points past
    // the screen's edge, so a page read to its end never showed its last line whole.
    auto *web = new UIWebView(QRectF(0, kBarHeight, barWidth, root->bounds().height() - kBarHeight));
    web->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    web->setDelegate(this);
    root->addSubview(web);
    webView_ = web;
    loadUrl();
}

void PXPadWebViewController::refreshUrl(const QString &url)
{
    url_ = url;
    if (isViewLoaded())
        loadUrl();
}

void PXPadWebViewController::loadUrl()
{
    if (!webView_ || url_.isEmpty())
        return;
    webView_->loadRequest(NSURLRequest(QUrl(url_)));
}

void PXPadWebViewController::close()
{
    NSNotificationCenter::defaultCenter()->postNotificationName(QString::fromLatin1(kShouldCloseWebNotification));
}

void PXPadWebViewController::back()
{
    if (webView_ && webView_->canGoBack())
        webView_->goBack();
}

void PXPadWebViewController::refresh()
{
    if (webView_)
        webView_->reload();
}

bool PXPadWebViewController::webViewShouldStartLoadWithRequest(UIWebView *, const NSURLRequest &,
                                                               UIWebViewNavigationType)
{
    return true;
}

void PXPadWebViewController::webViewDidStartLoad(UIWebView *webView)
{
    // Each page is measured at its natural size: the engine keeps a zoom per host otherwise.
    if (webView)
        webView->setPageZoom(1.0);
}

void PXPadWebViewController::webViewDidFinishLoad(UIWebView *webView)
{
    if (!webView)
        return;
    UIScrollView *scroll = webView->scrollView();
    const float contentWidth = float(scroll->contentSize().width());
    // A page without width gives no usable zoom: it is shown at its natural size.
    const float zoom = contentWidth > 0 ? float(webView->frame().width()) / contentWidth : 1.0f;
    scroll->setMinimumZoomScale(zoom);
    scroll->setMaximumZoomScale(zoom);
    scroll->setZoomScale(zoom);
    webView->setPageZoom(zoom);
}
