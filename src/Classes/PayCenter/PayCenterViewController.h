#pragma once

#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWebView.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <memory>

class PXCheckOutService;

// The pay centre: posts the orders to pay to the mall's pay page (the pay host), shows the page
// that comes back and answers its links. A "paycenter://sdk?" link asks the pay host for a
// payment request, which goes to the payment service (PXAliPay); its result comes back through
// the application delegate as payResult(), is reported to the pay host, and the pay host's
// answer page (its own record of the trade decides "支付成功" or "未支付") is shown. A pay_id 152
// link opens the bank's page (PayThirdVC) on this screen's navigation controller.
//
// Opened by the link router ("paycenter://", "pay_result://") in the slide-in panel. Owns three
// checkout services (pay page and success report, payment-request submission, failure report);
// the pay service is cancelled and the others released when the screen goes. Links act only
// while the page comes from the pay host. Main thread only.
class PayCenterViewController : public UIViewController, public UIWebViewDelegate
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap partOrderItemsDict READ partOrderItemsDict WRITE setPartOrderItemsDict)
    Q_PROPERTY(QString orderType READ orderType WRITE setOrderType)
    Q_PROPERTY(bool isOrderInfoShow READ isOrderInfoShow WRITE setIsOrderInfoShow)
    Q_PROPERTY(bool backIsBack READ backIsBack WRITE setBackIsBack)
    Q_PROPERTY(int paySuccessState READ paySuccessState WRITE setPaySuccessState)
    Q_PROPERTY(QString shopID READ shopID WRITE setShopID)
    Q_PROPERTY(QString orderID READ orderID WRITE setOrderID)
    Q_PROPERTY(QString payAmount READ payAmount WRITE setPayAmount)
    Q_PROPERTY(QString fromTag READ fromTag WRITE setFromTag)
public:
    static constexpr double kScreenWidth = 512;
    static constexpr double kScreenHeight = 748;
    // No pending payment result.
    static constexpr int kNoPendingResult = -1;
    // The payment service's and the chat service's pay ids, and the bank page's.
    static const QString kAliPayId;
    static const QString kWeChatPayId;
    static constexpr int kBankPayId = 152;
    // The one preferences key of the pay bodies by trade number (newest kTradeBodiesKept kept).
    static const QString kTradeBodiesKey;
    static constexpr int kTradeBodiesKept = 20;

    explicit PayCenterViewController(QObject *parent = nullptr);   // init
    ~PayCenterViewController() override;

    const QVariantMap &partOrderItemsDict() const { return partOrderItemsDict_; }
    void setPartOrderItemsDict(const QVariantMap &orders) { partOrderItemsDict_ = orders; }
    const QString &orderType() const { return orderType_; }
    void setOrderType(const QString &type) { orderType_ = type; }
    bool isOrderInfoShow() const { return isOrderInfoShow_; }
    void setIsOrderInfoShow(bool show) { isOrderInfoShow_ = show; }
    bool backIsBack() const { return backIsBack_; }
    void setBackIsBack(bool back);
    int paySuccessState() const { return paySuccessState_; }
    void setPaySuccessState(int state) { paySuccessState_ = state; }
    const QString &shopID() const { return shopID_; }
    void setShopID(const QString &id) { shopID_ = id; }
    const QString &orderID() const { return orderID_; }
    void setOrderID(const QString &id) { orderID_ = id; }
    const QString &payAmount() const { return payAmount_; }
    void setPayAmount(const QString &amount) { payAmount_ = amount; }
    const QString &fromTag() const { return fromTag_; }
    void setFromTag(const QString &tag) { fromTag_ = tag; }
    const QString &order_info() const { return order_info_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // 1 = paid; anything else = not paid.
    Q_INVOKABLE void payResult(int result);
    void backAction();
    void rePayAction();
    void restartPayment();
    void payFailure();
    void payActionForLinkUrl(const QString &link);
    void clearWebView();

    void getPayDidLoad(const PXModelPtr &answer);
    void getPaySdkDidLoad(const PXModelPtr &answer);
    void getPayFailDidLoad(const PXModelPtr &answer);

    // ---- UIWebViewDelegate ----
    bool webViewShouldStartLoadWithRequest(UIWebView *webView, const NSURLRequest &request,
                                           UIWebViewNavigationType type) override;
    void webViewDidStartLoad(UIWebView *webView) override;
    void webViewDidFinishLoad(UIWebView *webView) override;
    void webViewDidFailLoadWithError(UIWebView *webView, const UIWebViewError &error) override;

    // The orders a pay request names, and those a result report names (with the kept order_info).
    QVariantMap payOrders() const;
    QVariantMap reportOrders() const;
    // Whether a request comes from a page of the pay host.
    static bool isPayHostPage(const NSURLRequest &request);
    // The pay bodies stored by trade number (oldest first).
    static QVariantList storedTradeBodies();

    // ---- reading (tests) ----
    UIWebView *mainWebView() const { return mainWebView_; }
    UIButton *backBtn() const { return backBtn_; }
    UIActivityIndicatorView *loadingIndicator() const { return loadingIndicator_; }
    PXCheckOutService *payService() const { return payService_.get(); }
    PXCheckOutService *paySdkService() const { return paySdkService_.get(); }
    PXCheckOutService *payFailService() const { return payFailService_.get(); }

private:
    void buildHeader();
    void makeServices();
    void sendPayRequest();
    void showPage(const PXModelPtr &answer);
    void leaveFor(const QString &link);
    void pushBankPage(const QString &link);
    void storeTradeBody(const QString &tradeNo);

    QPointer<UIButton> backBtn_;
    bool isOrderInfoShow_ = true;
    bool backIsBack_ = false;
    QPointer<UIWebView> mainWebView_;
    std::shared_ptr<PXCheckOutService> payService_;
    std::shared_ptr<PXCheckOutService> paySdkService_;
    std::shared_ptr<PXCheckOutService> payFailService_;
    QString orderID_;
    QString payAmount_;
    QVariantMap partOrderItemsDict_;
    QString orderType_;
    QString shopID_;
    QString fromTag_;
    QPointer<UIActivityIndicatorView> loadingIndicator_;
    int paySuccessState_ = kNoPendingResult;
    QString order_info_;
};
