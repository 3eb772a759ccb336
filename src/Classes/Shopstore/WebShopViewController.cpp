/*
 * Shows a shop's web page and answers the links it opens. viewDidLoad asks the shop service for
 * the shop record, then loads the page built from the stored prefix, shop_id and page_id. Once the
 * record arrives it feeds the category panel. Each navigation goes through decideLink: the shop
 * page itself loads in the web view, while back, category and all other links are handled natively
 * and the load is cancelled. isYes_ tracks whether the panel is open between PushStoreFilterView
 * calls.
 */
#include "Classes/Shopstore/WebShopViewController.h"

#include "Classes/Main/PXLinkRouter.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Shopstore/PXShopService.h"
#include "Classes/Shopstore/StoreFiterView.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/OldService/PXMLService/PXMLService.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXLog.h"
#include "platform/foundation/PXSettings.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UINavigationController.h"

#include <algorithm>

namespace {
constexpr int kWebShopShowEvent = 6000;
const QString kWebShopOwnPage = QStringLiteral("shop.php");
const QString kWebShopBack = QStringLiteral("back://");
const QString kWebShopCategories = QStringLiteral("shop_category_list://");

bool webShopIsWebAddress(const QUrl &url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

void webShopNetworkActivity(bool on)
{
    if (UIApplication *app = UIApplication::sharedApplication())
        app->setNetworkActivityIndicatorVisible(on);
}
} // namespace

WebShopViewController::WebShopViewController() = default;

WebShopViewController::~WebShopViewController()
{
    if (shophomeservice_)
        shophomeservice_->releaseService();
    // Detaches the web view so that later web events do not call into this controller.
    if (bgwebview_)
        bgwebview_->setDelegate(nullptr);
}

void WebShopViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    UIView *root = view();
    root->setBackgroundColor(Qt::white);
    // A fixed 950 by 748 frame; the web view below is sized from it.
    root->setFrame(QRectF(0, 0, 950, 748));
    // The panel starts closed.
    isYes_ = false;
    bgwebview_ = new UIWebView(QRectF(0, 0, root->frame().width(), root->frame().height()));
    bgwebview_->setDelegate(this);
    bgwebview_->setScalesPageToFit(true);
    bgwebview_->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    bgwebview_->setBackgroundColor(QColor(250, 250, 250));
    // The shop record is requested before the page loads; until it arrives, shopstore_ stays
    // empty.
    getShopStoreService(shop_id_);
    root->addSubview(bgwebview_);
    const QString address = shopPageAddress();
    // Without a stored prefix, no request is made.
    if (address.isEmpty()) {
        PXLOG("no web shop address: the page stays empty");
        return;
    }
    bgwebview_->loadRequest(NSURLRequest::requestWithURLString(address));
}

void WebShopViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    UserOperateLog::AddUserOperate(kLogPage, kWebShopShowEvent, shop_id_, QString());
}

QString WebShopViewController::shopPageAddress() const
{
    const QString base = NSUserDefaults::standardUserDefaults()->stringForKey(kPrefixKey);
    if (base.isEmpty())
        return QString();
    QString address = PXDownloader::share()->assembledh5Url(base, PXOldService::param(QStringLiteral("shop_id"), shop_id_));
    // page_id goes in the fragment; for example, page_id 7 adds "#page_id=7".
    if (PXFunction::checkStringValid(QVariant(page_id_)))
        address += QStringLiteral("#page_id=%1").arg(page_id_);
    return address;
}

// ---------------------------------------------------------------- shop data

void WebShopViewController::getShopStoreService(const QString &shopId)
{
    // One service per controller, created on first use and reused after that.
    if (!shophomeservice_)
        shophomeservice_ = std::make_shared<PXShopService>(this, &WebShopViewController::ShopstoreLoadData);
    shophomeservice_->getShopHome(shopId);
}

void WebShopViewController::ShopstoreLoadData(const PXModelPtr &model)
{
    auto shop = std::dynamic_pointer_cast<PXShopstore>(model);
    // A null answer, a failed one or a record of another type shows a warning toast (with empty
    // text when null) and keeps the shop record held before.
    if (!model || model->hasError() || !shop) {
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, model ? model->errorMsg() : QString(), kWarningSeconds);
        return;
    }
    shopstore_ = shop;
}

// ---------------------------------------------------------------- the category panel

void WebShopViewController::PushStoreFilterView()
{
    // The returned state is stored so that the next call closes what this one opened.
    isYes_ = StoreFiterView::toggleOn(this, this, shopstore_, storefilterview_, isYes_);
}

// ---------------------------------------------------------------- links

QStringList WebShopViewController::pagePrefixes()
{
    QStringList prefixes;
    // Empty prefixes are skipped and each gets a trailing slash, so a host prefix cannot match a
    // longer host that merely begins the same way.
    const auto add = [&prefixes](QString prefix) {
        if (prefix.isEmpty())
            return;
        if (!prefix.endsWith(QLatin1Char('/')))
            prefix += QLatin1Char('/');
        prefixes.append(prefix);
    };
    for (const PXJson &entry : PXSettings::value(kPagePrefixesSetting).elements())
        add(entry.toString());
    // The shop page's own folder: an in-app link written relative to the page resolves there.
    const QUrl page(NSUserDefaults::standardUserDefaults()->stringForKey(kPrefixKey));
    if (webShopIsWebAddress(page) && !page.host().isEmpty())
        add(page.adjusted(QUrl::RemoveFilename | QUrl::RemoveQuery | QUrl::RemoveFragment).toString());
    // The longest first, so a folder goes whole before its host alone would match.
    std::stable_sort(prefixes.begin(), prefixes.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return prefixes;
}

QString WebShopViewController::interceptString(const QString &url)
{
    return interceptString(url, pagePrefixes());
}

QString WebShopViewController::interceptString(const QString &url, const QStringList &prefixes)
{
    // Only a whole leading prefix goes: a host that merely begins like a mall host, or a
    // prefix inside the link's own parameters, stays as written.
    for (const QString &prefix : prefixes) {
        // Matching ignores case, and only the first matching prefix is cut; a 20-character prefix
        // leaves the link from its 21st character on.
        if (!prefix.isEmpty() && url.startsWith(prefix, Qt::CaseInsensitive))
            return url.mid(prefix.size());
    }
    return url;
}

WebShopViewController::LinkAction WebShopViewController::decideLink(const QString &url, QString *link)
{
    // A link containing "shop.php" anywhere loads as is, before any prefix is cut.
    if (url.contains(kWebShopOwnPage))
        return LinkAction::Load;
    const QString inApp = interceptString(url);
    if (link)
        *link = inApp;
    // The back and category forms are recognised only after the prefix is removed.
    if (inApp.startsWith(kWebShopBack))
        return LinkAction::Back;
    if (inApp.startsWith(kWebShopCategories))
        return LinkAction::Categories;
    return LinkAction::Route;
}

QVariantMap WebShopViewController::linkOrigin(const NSURLRequest &request, const QUrl &shownPage)
{
    const QUrl source = request.mainDocumentURL();
    // The host comes from the main document when it is an http or https address, and otherwise
    // from the page being shown.
    const QString host = webShopIsWebAddress(source) ? source.host() : shownPage.host();
    return {{QString::fromLatin1(PXLinkActionData::kOrigin), QString::fromLatin1(PXLinkActionData::kOriginWebPage)},
            {QString::fromLatin1(PXLinkActionData::kOriginHost), host}};
}

bool WebShopViewController::webViewShouldStartLoadWithRequest(UIWebView *webView, const NSURLRequest &request,
                                                              UIWebViewNavigationType)
{
    QString link;
    switch (decideLink(request.absoluteString(), &link)) {
    case LinkAction::Load:
        // Only the shop page itself is let through to the web view.
        return true;
    case LinkAction::Back:
        // Back pops the whole navigation stack to its root, animated.
        if (UINavigationController *nav = navigationController())
            nav->popToRootViewController(true);
        return false;
    case LinkAction::Categories:
        PushStoreFilterView();
        return false;
    case LinkAction::Route:
        // Every other link goes to the app's router, with an origin naming a web page and its
        // host.
        PXUIUtils::actionForLinkURL(link, QVariantMap(linkOrigin(request, webView->pageURL())));
        return false;
    }
    // Reached only for a value outside the four cases.
    return false;
}

void WebShopViewController::webViewDidStartLoad(UIWebView *)
{
    // The indicator is on while a page loads and off when it finishes or fails.
    webShopNetworkActivity(true);
}

void WebShopViewController::webViewDidFinishLoad(UIWebView *)
{
    webShopNetworkActivity(false);
}

void WebShopViewController::webViewDidFailLoadWithError(UIWebView *, const UIWebViewError &)
{
    // The page keeps whatever it showed.
    webShopNetworkActivity(false);
    PXLOG("load error");
}
