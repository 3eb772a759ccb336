/*
 * Shows one terms or notice page in a full-size web view chosen by viewType_, with a spinner over
 * it. The web view's delegate callbacks start and stop the spinner. viewDidLoad reads viewType_
 * once, so it must be set before the view loads.
 */
#include "Classes/Login/PXRegRulesWebVC.h"

#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXSettings.h"
#include "platform/uikit/NSHTTPCookieStorage.h"
#include "platform/uikit/UIActivityIndicatorView.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

const QSizeF kRulesSpinnerSize(32, 32);
const QString kRulesSecurityNoticeSetting = QStringLiteral("security_notice_url");

QString rulesBundlePage(const QString &name)
{
    QFile file(NSBundle::mainBundle()->pathForResource(name, QStringLiteral("html")));
    // A missing or unreadable bundle file yields an empty string, so the web view gets an empty
    // page instead of an error.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

PXRegRulesWebVC::PXRegRulesWebVC(QObject *parent) : UIViewController(parent)
{
    setEdgesForExtendedLayout(UIRectEdgeTop);
}

void PXRegRulesWebVC::viewDidLoad()
{
    view()->setBackgroundColor(Qt::lightGray);
    webView_ = new UIWebView(view()->bounds());
    webView_->setBackgroundColor(Qt::green);
    webView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    webView_->setScalesPageToFit(true);
    webView_->setCookieProfile(UIWebViewCookieProfile::Account);
    webView_->setDelegate(this);
    view()->addSubview(webView_);

    // The account profile's cookies are all removed before any page loads, so each opening starts
    // without an earlier session.
    NSHTTPCookieStorage::storageForProfile(UIWebViewCookieProfile::Account)->deleteAllCookies();

    // The trailing slash makes the bundle's resource folder the base URL, so relative links and
    // images in the bundled HTML resolve against bundle files.
    const QUrl base = QUrl::fromLocalFile(NSBundle::mainBundle()->resourcePath() + QLatin1Char('/'));
    switch (viewType_) {
    case 0:
        setTitle(QStringLiteral("朗阅网交易条款"));
        webView_->loadHTMLString(rulesBundlePage(QStringLiteral("agreement_1")), base);
        break;
    case 1:
        setTitle(QStringLiteral("朗阅网社区条款"));
        webView_->loadHTMLString(rulesBundlePage(QStringLiteral("agreement_2")), base);
        break;
    case 2:
        setTitle(QStringLiteral("朗阅网安全提示"));
        // Unlike the two bundled pages, this one is loaded over the network from the address kept
        // in the settings at the moment the view loads.
        webView_->loadRequest(NSURLRequest(QUrl(PXSettings::text(kRulesSecurityNoticeSetting))));
        break;
    default:
        break;
    }

    activityIndicatorView_ = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    activityIndicatorView_->setFrame(QRectF(QPointF(), kRulesSpinnerSize));
    // The spinner is centred on the view's bounds at load time and gets no autoresizing mask, so
    // it keeps that position if the view is resized later.
    activityIndicatorView_->setCenter(view()->bounds().center());
    view()->addSubview(activityIndicatorView_);
}

void PXRegRulesWebVC::webViewDidStartLoad(UIWebView *)
{
    activityIndicatorView_->startAnimating();
}

void PXRegRulesWebVC::webViewDidFinishLoad(UIWebView *)
{
    activityIndicatorView_->stopAnimating();
}

void PXRegRulesWebVC::webViewDidFailLoadWithError(UIWebView *, const UIWebViewError &)
{
    // A failed load also stops the spinner, so it does not keep turning over a page that will
    // never finish.
    activityIndicatorView_->stopAnimating();
}
