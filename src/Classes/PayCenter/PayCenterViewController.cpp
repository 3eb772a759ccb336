/*
 * Runs the pay centre screen: on load it builds a header with a back button, a web view and a
 * spinner. If a pending result was set before the view loaded, it hands that result to payResult.
 * Otherwise it creates three checkout services and asks the pay service for the pay page. Each
 * service's answer comes back to its own get...DidLoad handler, which either shows a page in the
 * web view or reports a failure. Links on pages from the pay host are caught in
 * webViewShouldStartLoadWithRequest and become requests, navigation or routed links. The order
 * fields, and order_info_ taken from a payment-request answer, feed every request and report.
 * Methods that use a service check for it first, because services exist only after makeServices or
 * restartPayment.
 */
#include "Classes/PayCenter/PayCenterViewController.h"

#include "Classes/Cart/NewCart/Common/PXCheckOutService.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/PayCenter/PXAliPay.h"
#include "Classes/PayCenter/PayCenterStyle.h"
#include "Classes/PayCenter/PayThirdVC.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/services/PXOutsideServices.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UINavigationController.h"

#include <QFile>
#include <QUrl>

// These are compared as strings with the pay_id field of the payment-request answer in
// getPaySdkDidLoad.
const QString PayCenterViewController::kAliPayId = QStringLiteral("79");
const QString PayCenterViewController::kWeChatPayId = QStringLiteral("82");
// This is the preferences key under which storeTradeBody keeps its list of {out_trade_no, body}
// maps.
const QString PayCenterViewController::kTradeBodiesKey = QStringLiteral("paycenter order params by trade");

namespace {
// The page starts below the 50-point header, and 50 + 698 = 748, which is kScreenHeight, so it
// fills the rest of the screen.
const QRectF kPayCenterWebFrame(0, 50, 512, 698);

NSUserDefaults *payCenterDefaults()
{
    return NSUserDefaults::standardUserDefaults();
}
} // namespace

PayCenterViewController::PayCenterViewController(QObject *parent) : UIViewController(parent)
{
    setTitle(kPayCenterTitle);
}

// The pay service is cancelled first, and then each existing service is released. The web view's
// delegate is cleared because the web view is only watched through a QPointer and is not owned
// here.
PayCenterViewController::~PayCenterViewController()
{
    if (payService_)
        payService_->cancelService();
    if (paySdkService_)
        paySdkService_->releaseService();
    if (payFailService_)
        payFailService_->releaseService();
    if (payService_)
        payService_->releaseService();
    if (mainWebView_)
        mainWebView_->setDelegate(nullptr);
}

// This may run before the view loads, when backBtn_ is still null; buildHeader then applies the
// image. The back-arrow image goes with popping the navigation controller, and the close image
// goes with closing the slide layer, matching backAction.
void PayCenterViewController::setBackIsBack(bool back)
{
    backIsBack_ = back;
    if (backBtn_)
        backBtn_->setImage(UIImage::imageNamed(back ? QStringLiteral("btn_back.png") : QStringLiteral("btn_close.png")));
}

void PayCenterViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    view()->setFrame(QRectF(0, 0, kScreenWidth, kScreenHeight));
    buildHeader();
    // With a pending result no services are made, so payResult returns at once without reporting
    // anything.
    if (paySuccessState_ != kNoPendingResult) {
        payResult(paySuccessState_);
        return;
    }
    // Services must exist before sendPayRequest, which dereferences payService_ without a check.
    makeServices();
    sendPayRequest();
    if (loadingIndicator_)
        loadingIndicator_->startAnimating();
}

void PayCenterViewController::buildHeader()
{
    backBtn_ = payCenterFrame(view(), QStringLiteral("btn_close.png"));
    auto *web = new UIWebView(kPayCenterWebFrame);
    web->setScalesPageToFit(true);
    web->setDelegate(this);
    view()->addSubview(web);
    mainWebView_ = web;
    auto *spinner = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    spinner->setCenter(view()->bounds().center());
    view()->addSubview(spinner);
    loadingIndicator_ = spinner;
    backBtn_->addTarget(this, [this](UIControl *, UIEvent *) { backAction(); }, UIControlEventTouchUpInside);
    view()->addSubview(backBtn_);
    // This reapplies the back/close image for a backIsBack_ value that was set before the view
    // existed.
    setBackIsBack(backIsBack_);
}

void PayCenterViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    if (navigationController())
        navigationController()->setNavigationBarHidden(true, false);
}

void PayCenterViewController::makeServices()
{
    // Each service is bound to its own member callback, so answers to the pay page and the success
    // report, to payment requests and to failure reports each reach a separate handler.
    payService_ = std::make_shared<PXCheckOutService>(this, &PayCenterViewController::getPayDidLoad);
    paySdkService_ = std::make_shared<PXCheckOutService>(this, &PayCenterViewController::getPaySdkDidLoad);
    payFailService_ = std::make_shared<PXCheckOutService>(this, &PayCenterViewController::getPayFailDidLoad);
}

// ---- order data ----

QVariantMap PayCenterViewController::payOrders() const
{
    // Partial orders take precedence. Otherwise there is one entry mapping orderID_ to payAmount_,
    // and null strings are sent as the text "(null)". For example, orderID "A1" with amount "30"
    // gives {"A1": "30"}, and with neither set it gives {"(null)": "(null)"}.
    if (!partOrderItemsDict_.isEmpty())
        return partOrderItemsDict_;
    const QString id = orderID_.isNull() ? QStringLiteral("(null)") : orderID_;
    return {{id, payAmount_.isNull() ? QStringLiteral("(null)") : payAmount_}};
}

QVariantMap PayCenterViewController::reportOrders() const
{
    QVariantMap orders = payOrders();
    // order_info sits beside the order ids under its own key. It is present only after a
    // payment-request answer supplied it, and only until a success report clears it.
    if (!order_info_.isNull())
        orders.insert(QStringLiteral("order_info"), order_info_);
    return orders;
}

// ---- requests ----

void PayCenterViewController::sendPayRequest()
{
    payService_->getPayInfo(payOrders(), shopID_, orderType_, isOrderInfoShow_);
}

void PayCenterViewController::rePayAction()
{
    // A screen opened with a pending result has no pay service and asks for nothing.
    if (!payService_)
        return;
    // Any request in flight on the pay service is cancelled before the pay page is asked for
    // again.
    payService_->cancelService();
    sendPayRequest();
}

void PayCenterViewController::restartPayment()
{
    // Only the pay service: a screen opened with a pending result still reports nothing and
    // asks for no payment request.
    if (!payService_)
        payService_ = std::make_shared<PXCheckOutService>(this, &PayCenterViewController::getPayDidLoad);
    // After the pay service is created above, rePayAction no longer returns early and sends the
    // request.
    rePayAction();
}

void PayCenterViewController::payActionForLinkUrl(const QString &link)
{
    if (paySdkService_) {
        paySdkService_->cancelService();
        paySdkService_->paySdkWithUrl(link);
    }
}

void PayCenterViewController::payResult(int result)
{
    // A result without orders (a pending result opened by link) has no services and reports
    // nothing: the screen stays with its title, back button and an empty page.
    if (!payService_)
        return;
    // Any value other than 1, including kNoPendingResult (-1), goes the failure route.
    if (result != 1) {
        payFailure();
        return;
    }
    payService_->cancelService();
    payService_->paySuccessInfo(reportOrders(), shopID_, orderType_);
    // The loading overlay is shown only for partial orders. The success report's answer comes to
    // getPayDidLoad, which closes it.
    if (!partOrderItemsDict_.isEmpty())
        PXLoadingView::showFromView(view());
    // Cleared only after a success report, so a later report no longer carries this order_info.
    // The failure route keeps it.
    order_info_.clear();
}

void PayCenterViewController::payFailure()
{
    // This is null on a screen opened with a pending result, and after restartPayment, which
    // creates only the pay service.
    if (!payFailService_)
        return;
    payFailService_->cancelService();
    payFailService_->payFailInfo(reportOrders(), shopID_, orderType_);
}

// ---- answers ----

void PayCenterViewController::showPage(const PXModelPtr &answer)
{
    // The answer's raw text is loaded as HTML with its original address as the base URL, so
    // relative links resolve against that address.
    if (mainWebView_)
        mainWebView_->loadHTMLString(answer->rawDataString(), QUrl(answer->originalURL()));
}

void PayCenterViewController::getPayDidLoad(const PXModelPtr &answer)
{
    // Every pay-service answer closes the overlay from payResult, whether or not it has an error.
    PXLoadingView::closeFromView(view());
    // A page is shown only for error code 8964 with non-empty text. That code with empty text is
    // reported as a failure.
    if (answer->hasError() && answer->errorCode() == 8964) {
        if (!answer->rawDataString().isEmpty())
            showPage(answer);
        else
            payFailure();
    }
    // JSON, an error code or no answer leave the screen as it is: the shopper leaves with back.
}

void PayCenterViewController::getPaySdkDidLoad(const PXModelPtr &answer)
{
    // A failed payment-request submission is reported to the pay host as a failure.
    if (answer->hasError()) {
        payFailure();
        return;
    }
    const PXJson dic = answer->dictOriginalData();
    // order_info is kept even when pay_id is missing, so the next result report carries it.
    if (!dic["order_info"].isAbsent())
        order_info_ = dic["order_info"].description();
    if (dic["pay_id"].isAbsent())
        return;
    const QString payId = dic["pay_id"].description();
    if (payId == kAliPayId) {
        // A missing alipay_request gives a null string. The trade number is stored only when a
        // non-null out_trade_no is read from the request.
        const QString request = dic["alipay_request"].isAbsent() ? QString() : dic["alipay_request"].description();
        const QString tradeNo = PXFunction::valueForKeyOfRequestBody(QStringLiteral("out_trade_no"), request);
        if (!tradeNo.isNull())
            storeTradeBody(tradeNo);
        PXAliPay::sharedPay()->payForOrderString(request);
    } else if (payId == kWeChatPayId) {
        // For the chat pay id, this code only shows an alert when the app is not installed.
        if (!PXOutsideServices::chat()->isAppInstalled()) {
            auto *alert = new UIAlertView(QString(), QStringLiteral("您未安装微信客户端"), nullptr, QStringLiteral("确定"));
            alert->show();
        }
    }
}

void PayCenterViewController::getPayFailDidLoad(const PXModelPtr &answer)
{
    // Whatever came back is the page, also nothing at all.
    showPage(answer);
}

void PayCenterViewController::storeTradeBody(const QString &tradeNo)
{
    // The body is the last pay order params saved under the checkout service's key. Without one,
    // nothing is stored.
    const QString body = payCenterDefaults()->stringForKey(PXCheckOutService::kLastPayOrderParamsKey);
    if (body.isNull())
        return;
    // One fixed key holds the bodies by trade number; no key is named by the server's text.
    QVariantList kept = storedTradeBodies();
    // An older entry for the same trade number is removed, so the newest one ends up last. With 20
    // kept and a new trade, 21 entries drop to 20 by removing the oldest.
    kept.removeIf([&](const QVariant &v) { return v.toMap().value(QStringLiteral("out_trade_no")).toString() == tradeNo; });
    kept.append(QVariantMap{{QStringLiteral("out_trade_no"), tradeNo}, {QStringLiteral("body"), body}});
    while (kept.size() > kTradeBodiesKept)
        kept.removeFirst();
    payCenterDefaults()->setObject(kept, kTradeBodiesKey);
    // This writes the preferences at once, before the payment service takes over.
    payCenterDefaults()->synchronize();
}

QVariantList PayCenterViewController::storedTradeBodies()
{
    return payCenterDefaults()->arrayForKey(kTradeBodiesKey);
}

// ---- leaving ----

void PayCenterViewController::backAction()
{
    // If backIsBack_ is true the screen pops its navigation controller; otherwise it closes the
    // slide layer it lies in.
    if (backIsBack_) {
        if (navigationController())
            navigationController()->popViewController(true);
        return;
    }
    PXSlideLayer::sharedLayer()->closeSlideLayer();
}

void PayCenterViewController::leaveFor(const QString &link)
{
    // When the slide layer has no slip navigation, back pops instead of closing the layer. The
    // link is routed after leaving.
    setBackIsBack(PXSlideLayer::sharedLayer()->slipNav() == nullptr);
    backAction();
    PXUIUtils::actionForLinkURL(link);
}

void PayCenterViewController::clearWebView()
{
    // The local loading page is loaded with the bundle's resource folder (with a trailing slash)
    // as base, so its relative resources resolve there. A missing web view, path or file does
    // nothing.
    const QString path = NSBundle::mainBundle()->pathForResource(QStringLiteral("pay-loading"), QStringLiteral("html"));
    QFile file(path);
    if (!mainWebView_ || path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    mainWebView_->loadHTMLString(QString::fromUtf8(file.readAll()),
                                 QUrl::fromLocalFile(NSBundle::mainBundle()->resourcePath() + QLatin1Char('/')));
}

// ---- page links ----

bool PayCenterViewController::isPayHostPage(const NSURLRequest &request)
{
    // An empty pay-prefix host makes no page count as the pay host.
    const QString payHost = QUrl(PXCheckOutService::payPrefix()).host();
    return !payHost.isEmpty() && request.mainDocumentURL().host() == payHost;
}

bool PayCenterViewController::webViewShouldStartLoadWithRequest(UIWebView *, const NSURLRequest &request,
                                                                UIWebViewNavigationType)
{
    const QString link = PXFunction::getExactStringFromUrlString(request.absoluteString());
    const auto starts = [&link](const char *prefix) { return link.startsWith(QLatin1String(prefix)); };
    // The pay page's links act only on pages of the pay host; elsewhere pages just load.
    if (!isPayHostPage(request))
        return UIWebView::isLoadableScheme(QUrl(link).scheme());
    if (starts("paycenter://sdk?")) {
        payActionForLinkUrl(link);
        return false;
    }
    if (starts("myorder://") || starts("index://")) {
        leaveFor(starts("index://") ? QStringLiteral("index://") : link);
        return false;
    }
    if (starts("paycenter://repay")) {
        rePayAction();
        return true;
    }
    // Benefits links are swallowed without any action.
    if (starts("mybenefits://"))
        return false;
    if (starts("restart://")) {
        // The pending result is dropped before restarting, so no earlier state is carried into the
        // new payment.
        paySuccessState_ = kNoPendingResult;
        restartPayment();
        return false;
    }
    if (starts("order://") || starts("coupon://")) {
        PXUIUtils::actionForLinkURL(link);
        return false;
    }
    if (starts("toreload://")) {
        rePayAction();
        return false;
    }
    // Any link containing ebook_fail anywhere loads as is.
    if (link.contains(QLatin1String("ebook_fail")))
        return true;
    if (starts("product://")) {
        PXUIUtils::actionForLinkURL(link);
        return false;
    }
    // pay_id is read from the link, and a missing or non-numeric value gives 0. For example,
    // "...?pay_id=152" pushes the bank page.
    if (PXFunction::valueForKey(QStringLiteral("pay_id"), link).toInt() == kBankPayId) {
        pushBankPage(link);
        return false;
    }
    return true;
}

void PayCenterViewController::pushBankPage(const QString &link)
{
    // The navigation controller takes the pushed page. Without a navigation controller the page is
    // deleted here, so nothing is leaked.
    auto *bank = new PayThirdVC();
    bank->setRequest(NSURLRequest::requestWithURLString(link));
    if (navigationController())
        navigationController()->pushViewController(bank, true);
    else
        delete bank;
}

void PayCenterViewController::webViewDidStartLoad(UIWebView *)
{
    if (loadingIndicator_)
        loadingIndicator_->startAnimating();
}

void PayCenterViewController::webViewDidFinishLoad(UIWebView *)
{
    if (loadingIndicator_)
        loadingIndicator_->stopAnimating();
}

// A failed load changes nothing on this screen.
void PayCenterViewController::webViewDidFailLoadWithError(UIWebView *, const UIWebViewError &)
{
}
