/*
 * Shows a third-party pay page in a web view under a back button. The page is pushed by the pay
 * centre with a request given through setRequest, and it loads at once if the view exists, or else
 * when the view loads. Links from the page are filtered by scheme and pay host, and in-app links
 * are sent to the link router. Reaching the pay host's payok.php page sets isSuccess_, which makes
 * back return to the navigation root instead of to the pay centre.
 */
#include "Classes/PayCenter/PayThirdVC.h"

#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Main/ToolBarAction.h"
#include "Classes/PayCenter/PayCenterStyle.h"
#include "Classes/PayCenter/PayCenterViewController.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UINavigationController.h"

namespace {
// The web view starts below the header, and 51 + 697 = 748, the screen height.
const QRectF kPayThirdWebFrame(0, 51, 512, 697);
constexpr double kPayThirdToastSeconds = 2.5;
} // namespace

PayThirdVC::PayThirdVC(QObject *parent) : UIViewController(parent)
{
    setTitle(kPayCenterTitle);
}

PayThirdVC::~PayThirdVC()
{
    if (mainWebView_)
        mainWebView_->setDelegate(nullptr);
}

void PayThirdVC::setRequest(const NSURLRequest &request)
{
    // hasRequest_ marks that a request was given, so viewDidLoad loads it only when one was set.
    request_ = request;
    hasRequest_ = true;
    if (mainWebView_)
        mainWebView_->loadRequest(request_);
}

void PayThirdVC::viewDidLoad()
{
    UIViewController::viewDidLoad();
    // This is the same 512 by 748 screen as the pay centre.
    view()->setFrame(QRectF(0, 0, 512, 748));
    UIButton *backButton = payCenterFrame(view(), QStringLiteral("btn_back.png"));
    backButton->addTarget(this, [this](UIControl *, UIEvent *) { back(); }, UIControlEventTouchUpInside);
    view()->addSubview(backButton);
    auto *web = new UIWebView(kPayThirdWebFrame);
    web->setDelegate(this);
    view()->addSubview(web);
    mainWebView_ = web;
    auto *spinner = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    spinner->setCenter(view()->bounds().center());
    view()->addSubview(spinner);
    spinner->startAnimating();
    loadingIndicator_ = spinner;
    if (hasRequest_)
        web->loadRequest(request_);
}

void PayThirdVC::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    if (navigationController())
        navigationController()->setNavigationBarHidden(true, false);
}

void PayThirdVC::back()
{
    if (!navigationController())
        return;
    // After success, back skips the pay centre and goes to the root; otherwise it returns to the
    // pay centre.
    if (isSuccess_)
        navigationController()->popToRootViewController(true);
    else
        navigationController()->popViewController(true);
}

// Repaying pops back to the pay centre, whose page stays as it was.
void PayThirdVC::rePay()
{
    if (navigationController())
        navigationController()->popViewController(true);
}

bool PayThirdVC::webViewShouldStartLoadWithRequest(UIWebView *, const NSURLRequest &request, UIWebViewNavigationType)
{
    const QString link = PXFunction::getExactStringFromUrlString(request.absoluteString());
    const auto starts = [&link](const char *prefix) { return link.startsWith(QLatin1String(prefix)); };
    // In-app links count only on pages of the pay host; a foreign page's are not followed.
    if (!UIWebView::isLoadableScheme(QUrl(link).scheme()) && !PayCenterViewController::isPayHostPage(request))
        return false;
    if (starts("myorder://") || starts("order://") || starts("coupon://")) {
        PXUIUtils::actionForLinkURL(link);
        return false;
    }
    if (starts("index://")) {
        // The slide layer is closed first, and then the home tab is selected.
        PXSlideLayer::sharedLayer()->closeSlideLayer();
        PXUIUtils::selectToolBarIndex(ToolBarActionHome, true, false);
        return false;
    }
    if (starts("paycenter://repay")) {
        rePay();
        return false;
    }
    // Success is detected by substring, and the result page still loads.
    if (link.contains(QLatin1String("payok.php"))) {
        isSuccess_ = true;
        return true;
    }
    if (starts("product://")) {
        PXUIUtils::actionForLinkURL(link);
        return false;
    }
    return true;
}

void PayThirdVC::webViewDidStartLoad(UIWebView *)
{
    if (loadingIndicator_)
        loadingIndicator_->startAnimating();
}

void PayThirdVC::webViewDidFinishLoad(UIWebView *)
{
    if (loadingIndicator_)
        loadingIndicator_->stopAnimating();
}

// The spinner stops and a failure toast stays for 2.5 seconds.
void PayThirdVC::webViewDidFailLoadWithError(UIWebView *, const UIWebViewError &)
{
    if (loadingIndicator_)
        loadingIndicator_->stopAnimating();
    PXPadToast::showToastFromView(view(), PXToastTypeFail, QStringLiteral("网络错误，请重试"), kPayThirdToastSeconds);
}
