/*
 * Shows a CMS page's HTML in a web view and routes the page's in-app links. update asks the CMS
 * service for a page, dataDidLoad takes the answer and loads its HTML, and the web view delegate
 * methods decide which links load and remember the host of any web page shown. cmdInfo_ holds the
 * last answer, a failed one too until a good one comes, and it decides whether the loading state
 * and the failure face appear.
 */
#include "Classes/Favourable/FavWebViewController.h"

#include "Classes/Home/PXCmsService.h"
#include "Classes/Main/PXLinkRouter.h"
#include "Classes/Main/PXMessageCenter.h"
#include "Classes/Main/PXUIUtils.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadFailureFace.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/PXLog.h"

namespace {

bool favIsWebAddress(const QUrl &url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

} // namespace

FavWebViewController::FavWebViewController(QObject *parent) : UIViewController(parent)
{
    // The service calls back into dataDidLoad with each answer.
    cmsService_ = std::make_shared<PXCmsService>(this, &FavWebViewController::dataDidLoad);
}

FavWebViewController::~FavWebViewController()
{
    // The service holds a callback into this controller, so it is released before the controller
    // goes.
    cmsService_->releaseService();
}

void FavWebViewController::viewDidLoad()
{
    bgwebview_ = new UIWebView(QRectF(QPointF(0, 0), view()->bounds().size()));
    bgwebview_->setDelegate(this);
    bgwebview_->setScalesPageToFit(true);
    bgwebview_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    bgwebview_->setBackgroundColor(Qt::white);
    view()->addSubview(bgwebview_);
    update(kBenefitsPageId);
}

void FavWebViewController::update(const QString &pageId)
{
    pageID_ = pageId;
    // The loading state until the page's answer; a shown page stays in view while it reloads.
    if (!cmdInfo_ || cmdInfo_->hasError())
        PXLoadingView::showFromView(view());
    cmsService_->listCmsInfo(pageId);
}

void FavWebViewController::dataDidLoad(const PXModelPtr &model)
{
    PXLoadingView::closeFromView(view());
    if (!model || model->hasError()) {
        PXLOG("error");
        // Nothing shown yet: the failure face says so and a tap asks again.
        if (!cmdInfo_ || cmdInfo_->hasError()) {
            // Storing the failed answer keeps hasError true, so the retry shows the loading state
            // again.
            cmdInfo_ = model;
            // The page id is copied so the retry asks for the page that failed even if pageID_
            // changes meanwhile.
            const QString pageId = pageID_;
            pxShowLoadFailureFace(view(), this, [this, pageId] { update(pageId); });
        }
        return;
    }
    cmdInfo_ = model;
    loadHtmlOf(model);
    PXMessageCenter::sharedCenter()->refreshCMSUnreadCountAfterDelay(kUnreadRefreshSeconds);
}

void FavWebViewController::updateHtmlContent(const PXModelPtr &model)
{
    if (model)
        loadHtmlOf(model);
}

void FavWebViewController::loadHtmlOf(const PXModelPtr &model)
{
    // A missing HTML loads an empty document, not the text "(null)".
    const QString html = Utilities::stringFromJsonValue(PXFunction::valueOfData(model->dictOriginalData(), kHtmlPath));
    // Clearing the host marks the CMS HTML as shown, so links taken from it carry no origin until
    // a web page finishes loading.
    webPageHost_.clear();
    bgwebview_->loadData(html.toUtf8(), QStringLiteral("text/html"), QStringLiteral("utf-8"), QUrl());
}

bool FavWebViewController::webViewShouldStartLoadWithRequest(UIWebView *, const NSURLRequest &request,
                                                             UIWebViewNavigationType)
{
    const QString link = request.absoluteString();
    if (link == QLatin1String("about:blank")) {
        PXLOG("ingore about:blank");
        return true;
    }
    // Any link starting with http, https included, loads inside the view.
    if (link.startsWith(QLatin1String("http")))
        return true;
    // The router gets the link with its origin data; returning false stops the view from loading
    // it.
    PXUIUtils::actionForLinkURL(link, 0, linkDataFor(request, webPageHost_));
    return false;
}

QVariant FavWebViewController::linkDataFor(const NSURLRequest &request, const QString &webPageHost)
{
    const QUrl source = request.mainDocumentURL();
    const QString host = favIsWebAddress(source) ? source.host() : webPageHost;
    if (host.isEmpty())
        return QVariant();
    return QVariantMap{{QString::fromLatin1(PXLinkActionData::kOrigin), QString::fromLatin1(PXLinkActionData::kOriginWebPage)},
                       {QString::fromLatin1(PXLinkActionData::kOriginHost), host}};
}

void FavWebViewController::webViewDidFinishLoad(UIWebView *webView)
{
    const QUrl shown = webView->pageURL();
    if (favIsWebAddress(shown))
        webPageHost_ = shown.host();
}
