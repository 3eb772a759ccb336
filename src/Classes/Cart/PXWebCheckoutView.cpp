/*
 * Shows the checkout web page inside the slide panel and maps its links onto app actions. present
 * closes any open panel, then opens a controller holding this view. The constructor covers the web
 * view with a white overlay holding a title bar, back button and hidden failure block, clears the
 * checkout cookies, and loads a signed URL. Delegate callbacks toggle the failure block and drop
 * the overlay after the first finished load, and every panel close refreshes the cart.
 */
#include "Classes/Cart/PXWebCheckoutView.h"

#include "Classes/Main/PXLinkRouter.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Login/PXUserInfo.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/OldService/PXService/PXOldService.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXClock.h"
#include "platform/foundation/PXPropertyList.h"
#include "platform/uikit/NSHTTPCookieStorage.h"
#include "platform/uikit/NSURLRequest.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIViewController.h"

#include <QUrl>

namespace {

// Overlay layout (points).
constexpr double kCheckoutBarHeight = 49;
constexpr double kCheckoutBackWidth = 60;
constexpr double kCheckoutBackImageInset = -15;
constexpr double kCheckoutFailedTop = 145;
constexpr double kCheckoutFailedHeight = 300;
constexpr double kCheckoutFailedLabelHeight = 50;
constexpr double kCheckoutRetryGap = 10;
constexpr double kCheckoutRetryWidth = 200;
constexpr double kCheckoutRetryHeight = 44;
constexpr double kCheckoutStatusBar = 20;
const QColor kCheckoutLineColor(220, 220, 220);
const QColor kCheckoutTextColor(100, 100, 100);
const QColor kCheckoutRetryColor(255, 148, 49);
const QString kCheckoutAction = QStringLiteral("get_order_flow");
// Key of the page URL in each prefix-list entry and in the user-defaults fallback.
const QString kCheckoutPageKey = QStringLiteral("CHECKOUT_PAGE");
const double kCheckoutToastSeconds = 2.5;

NSUserDefaults *checkoutDefaults()
{
    return NSUserDefaults::standardUserDefaults();
}

// The current time in microseconds, always later than the value given before.
qint64 checkoutUniqueMicros()
{
    static qint64 last = 0;
    // Example: two calls in millisecond 1000 give 1000000, then 1000001; a clock that steps back
    // still gets last + 1.
    last = qMax(PXClock::nowMSecs() * 1000, last + 1);
    return last;
}

bool checkoutLinkIsFromMall(const NSURLRequest &request)
{
    // Counts as from the mall only when the main document URL is valid and its host passes the
    // router's mall-host check.
    const QUrl page = request.mainDocumentURL();
    return page.isValid() && PXLinkRouter::isMallHost(page.host());
}

} // namespace

PXWebCheckoutView::PXWebCheckoutView(const QRectF &frame, const QString &shopId) : UIView(frame), shopId_(shopId)
{
    setBackgroundColor(Qt::white);
    // Added before the overlay, so the overlay built next sits above the page.
    auto *web = new UIWebView(QRectF(QPointF(0, 0), frame.size()));
    web->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    web->setScalesPageToFit(false);
    // The checkout keeps its session cookie apart from the mall's other pages.
    web->setCookieProfile(UIWebViewCookieProfile::Checkout);
    web->setDelegate(this);
    addSubview(web);
    webView_ = web;
    buildOverlay();
    // Checkout-profile cookies are deleted before the first load, so the page loads without
    // cookies from an earlier view.
    NSHTTPCookieStorage::storageForProfile(UIWebViewCookieProfile::Checkout)->deleteAllCookies();
    loadCheckoutHtmlView();
}

PXWebCheckoutView::~PXWebCheckoutView()
{
    // Detaches this view as delegate so the web view makes no further delegate calls into it.
    if (webView_)
        webView_->setDelegate(nullptr);
}

void PXWebCheckoutView::present(const QString &shopId)
{
    // An empty shop id is sent as "0".
    const QString shop = shopId.isEmpty() ? QStringLiteral("0") : shopId;
    auto open = [shop] {
        auto *controller = new UIViewController();
        // The panel is the checkout width and the screen height less the 20-point status bar; the
        // view inside uses the canvas's usable height.
        controller->view()->setFrame(QRectF(0, 0, kCheckoutPanelWidth,
                                            UIScreen::mainScreen()->bounds().height() - kCheckoutStatusBar));
        controller->view()->addSubview(
            new PXWebCheckoutView(QRectF(0, 0, kCheckoutPanelWidth, PXUIUtils::canvasUseableHeight()), shop));
        PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(controller, kCheckoutPanelPosition, true);
    };
    // An open panel is closed first, and the new one opens from that close's completion.
    if (PXSlideLayer::sharedLayer()->isOpen())
        PXSlideLayer::sharedLayer()->closeSlideLayer(open);
    else
        open();
}

void PXWebCheckoutView::buildOverlay()
{
    const double w = frame().width();
    // Covers the whole view, page included, until webViewDidFinishLoad removes it.
    auto *overlay = new UIView(QRectF(0, 0, w, frame().height()));
    overlay->setBackgroundColor(Qt::white);
    overlay->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    auto *bar = new UIView(QRectF(0, 0, w, kCheckoutBarHeight));
    bar->setBackgroundColor(Qt::white);
    bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    overlay->addSubview(bar);
    auto *line = new UIView(QRectF(0, kCheckoutBarHeight, w, 1));
    line->setBackgroundColor(kCheckoutLineColor);
    line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    overlay->addSubview(line);
    auto *title = new UILabel(QRectF());
    title->setText(QStringLiteral("订单结算"));
    title->setTextColor(kCheckoutTextColor);
    title->sizeToFit();
    // Centres the title: with a width of 400 and a fitted title width of 64, x is (400 - 64) / 2 =
    // 168.
    title->setFrame(QRectF((w - title->frame().width()) / 2, 0, title->frame().width(), kCheckoutBarHeight));
    bar->addSubview(title);
    auto *backButton = UIButton::buttonWithType(UIButtonType::Custom);
    backButton->setFrame(QRectF(0, 0, kCheckoutBackWidth, kCheckoutBarHeight));
    backButton->setImage(UIImage::imageNamed(QStringLiteral("btn_back.png")));
    backButton->setImageEdgeInsets(UIEdgeInsetsMake(0, kCheckoutBackImageInset, 0, 0));
    backButton->addTarget(this, [this](UIControl *, UIEvent *) { back(); }, UIControlEventTouchUpInside);
    bar->addSubview(backButton);
    buildFailedView(overlay);
    addSubview(overlay);
    snapNavView_ = overlay;
}

void PXWebCheckoutView::buildFailedView(UIView *overlay)
{
    const double w = frame().width();
    auto *failed = new UIView(QRectF(0, kCheckoutFailedTop, w, kCheckoutFailedHeight));
    failed->setBackgroundColor(Qt::white);
    failed->setHidden(true);
    const UIImage icon = UIImage::imageNamed(QStringLiteral("checkout_failed_icon.png"));
    auto *iconView = new UIImageView(icon);
    iconView->setFrame(QRectF((w - icon.size().width()) / 2, 0, icon.size().width(), icon.size().height()));
    failed->addSubview(iconView);
    auto *label = new UILabel(QRectF(0, icon.size().height(), w, kCheckoutFailedLabelHeight));
    label->setFont(UIFont::systemFontOfSize(14));
    label->setTextColor(kCheckoutTextColor);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setText(QStringLiteral("对不起网络可能开小差了"));
    failed->addSubview(label);
    auto *retry = UIButton::buttonWithType(UIButtonType::Custom);
    // Centred 10 points under the label; a width of 400 gives x = 100.
    retry->setFrame(QRectF((w - kCheckoutRetryWidth) / 2, label->frame().bottom() + kCheckoutRetryGap, kCheckoutRetryWidth,
                           kCheckoutRetryHeight));
    retry->setBackgroundImage(UIImage::imageWithColor(kCheckoutRetryColor));
    retry->setTitle(QStringLiteral("重试"));
    retry->setTitleColor(Qt::white);
    retry->addTarget(this, [this](UIControl *, UIEvent *) { refresh(); }, UIControlEventTouchUpInside);
    failed->addSubview(retry);
    overlay->addSubview(failed);
    failedView_ = failed;
}

QString PXWebCheckoutView::checkoutPage()
{
    const QString api = checkoutDefaults()->stringForKey(QStringLiteral("API_PREFIX"));
    const QString path = NSBundle::mainBundle()->pathForResource(QStringLiteral("All Prefix List"), QStringLiteral("plist"),
                                                                 QStringLiteral("PXEngineBundle.bundle"));
    const QVariantMap list = path.isEmpty() ? QVariantMap() : PXPropertyList::readFile(path).toMap();
    // Returns the page of the first entry whose key starts the API_PREFIX value. QVariantMap walks
    // keys in ascending order, so when two keys match, the shorter one wins. An entry without the
    // page key yields an empty string. With no prefix, no list file or no match, the page comes
    // from user defaults.
    for (auto it = list.cbegin(); it != list.cend(); ++it) {
        if (!api.isEmpty() && api.startsWith(it.key()))
            return it.value().toMap().value(kCheckoutPageKey).toString();
    }
    return checkoutDefaults()->stringForKey(kCheckoutPageKey);
}

QString PXWebCheckoutView::assembleCheckoutUrl() const
{
    NSUserDefaults *d = checkoutDefaults();
    const QString permanent = d->stringForKey(QStringLiteral("PermanentID"));
    PXUserInfo *user = PXUserInfo::sharedUserInfo();
    user->loadUserInfo();
    const QString token = user->tokenId();
    const QString stamp = QString::number(PXClock::nowSecs());
    // The page signs with the sign-in token in the device id's place and always with the
    // tablet salt.
    const QString timeCode = Utilities::md5(QStringLiteral("%1,%2,%3,%4").arg(kCheckoutAction, stamp,
                                                                             Utilities::signatureSalt(QStringLiteral("ipad")), token));
    // Free-form values are percent-encoded; the action, the MD5 time code and the numeric
    // timestamp go in as they are.
    const auto value = [](const QString &v) { return PXOldService::percentEncoded(v); };
    // permanent_id is sent empty when the stored id is shorter than two characters.
    QString url = checkoutPage() + QStringLiteral("?user_client=") + value(d->stringForKey(QStringLiteral("user_client"))) +
                  QStringLiteral("&client_version=") + value(d->stringForKey(QStringLiteral("client_version"))) +
                  QStringLiteral("&action=") + kCheckoutAction + QStringLiteral("&union_id=") +
                  value(d->stringForKey(QStringLiteral("client_union"))) + QStringLiteral("&permanent_id=") +
                  value(permanent.size() >= 2 ? permanent : QString()) + QStringLiteral("&shop_id=") + value(shopId_) +
                  QStringLiteral("&token=") + value(token) + QStringLiteral("&time_code=") + timeCode +
                  QStringLiteral("&timestamp=") + stamp + QStringLiteral("&udid=") + value(Utilities::pxUniqueIdentifier());
    // A bare value without a key, so that no two checkout URLs are equal.
    url += QStringLiteral("&") + QString::asprintf("%f", double(checkoutUniqueMicros()) / 1e6);
    return PXOldService::escapeEnvelope(url);
}

void PXWebCheckoutView::loadCheckoutHtmlView()
{
    if (webView_)
        webView_->loadRequest(NSURLRequest::requestWithURLString(assembleCheckoutUrl()));
}

void PXWebCheckoutView::refresh()
{
    loadCheckoutHtmlView();
}

void PXWebCheckoutView::back()
{
    closePanel();
}

void PXWebCheckoutView::closePanel(std::function<void()> then)
{
    PXSlideLayer::sharedLayer()->closeSlideLayer([then = std::move(then)] {
        // The cart is refreshed after the panel closes and before the caller's follow-up, which
        // may be empty.
        PXUIUtils::refreshCart();
        if (then)
            then();
    });
}

bool PXWebCheckoutView::webViewShouldStartLoadWithRequest(UIWebView *, const NSURLRequest &request, UIWebViewNavigationType)
{
    // Links are percent-decoded before the scheme checks. Any link starting with "http" loads in
    // the web view itself.
    const QString link = QUrl::fromPercentEncoding(request.absoluteString().toUtf8());
    if (link.startsWith(QLatin1String("http")))
        return true;
    // Links that act for the shopper count only on the mall's own pages.
    const bool fromMall = checkoutLinkIsFromMall(request);
    // Every other link returns false below, so the web view never loads it. Result and sign-in
    // links from non-mall pages are dropped without action.
    if (link.startsWith(QLatin1String("pelora://htmlCheckout"))) {
        if (fromMall)
            handleResultLink(link);
        return false;
    }
    if (link.startsWith(QLatin1String("login://"))) {
        if (fromMall)
            askForSignIn();
        return false;
    }
    // A normalized acting link from a page outside the mall is dropped without action or cart
    // refresh.
    if (!fromMall && PXLinkRouter::isActingLink(PXLinkRouter::normalizedLink(link)))
        return false;
    PXUIUtils::refreshCart();
    // Pay-centre links act while the panel stays open; any other link closes the panel first and
    // acts in the close completion.
    if (link.startsWith(QLatin1String("paycenter://"))) {
        PXUIUtils::actionForLinkURL(link, kCheckoutLogPageID);
        return false;
    }
    PXSlideLayer::sharedLayer()->closeSlideLayer([link] { PXUIUtils::actionForLinkURL(link, kCheckoutLogPageID); });
    return false;
}

void PXWebCheckoutView::handleResultLink(const QString &link)
{
    // With no errorCode the panel stays open. Otherwise a non-empty errorMsg shows as a 2.5-second
    // failure toast, and the panel closes either way.
    if (PXFunction::getProperty(QStringLiteral("errorCode"), link).isNull())
        return;
    const QString message = PXFunction::getProperty(QStringLiteral("errorMsg"), link);
    if (!message.isEmpty())
        PXPadToast::showToastFromView(this, PXToastTypeFail, message, kCheckoutToastSeconds);
    closePanel();
}

void PXWebCheckoutView::askForSignIn()
{
    // The guarded pointer lets both callbacks skip their work if this view is destroyed while
    // sign-in is showing. On success the page reloads with a URL signed with the new token; the
    // other path closes the panel.
    QPointer<PXWebCheckoutView> self(this);
    PXUIUtils::showloginViewControllerSusscess(
        [self] {
            if (self)
                self->loadCheckoutHtmlView();
        },
        [self] {
            if (self)
                self->closePanel();
        });
}

void PXWebCheckoutView::webViewDidStartLoad(UIWebView *)
{
    if (failedView_)
        failedView_->setHidden(true);
}

void PXWebCheckoutView::webViewDidFinishLoad(UIWebView *)
{
    // Once cleared, later failures no longer show the failure block, and later starts have nothing
    // to hide.
    if (snapNavView_)
        snapNavView_->removeFromSuperview();
    snapNavView_ = nullptr;
    failedView_ = nullptr;
}

void PXWebCheckoutView::webViewDidFailLoadWithError(UIWebView *, const UIWebViewError &)
{
    // Shows the failure block only while the overlay still exists.
    if (failedView_)
        failedView_->setHidden(false);
}
