#pragma once

#include "Classes/MyPelora/MyOrderList/PXReceiptConfirmation.h"
#include "Classes/MyPelora/MyOrderList/UITableMyOrderListCell.h"
#include "Classes/MyPelora/MySelfPelo/OrderstypeCountView.h"
#include "PXEngine/Model/PXModel.h"
#include "PXEngine/OldService/PXOrderService/PXNormalOrderInfos.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include <memory>

class PXOrderService;
class UIButton;

// The order panel of the second personal-centre screen: a counts block with a row for the
// orders waiting for payment ("待付款订单", opening the merged payment list) and one for those
// waiting for a receipt confirmation ("待确认收货订单", opening the receipt confirmation list),
// each shown only when the server counts such orders; under it the shopper's orders of
// list_order, ten a page, loaded as the last order comes into view. An order is a header row
// (number, date, total, the unread mark and, for an order waiting for payment, "立即支付") and
// one UITableMyOrderListCell per package, with confirm receipt, logistics, product and detail.
//
// A first-page reload (after a confirmed receipt or a closed detail) cancels the page request
// still out, so an answer of a page it replaced never lands on the new list.
//
// Main thread only; its services are released with the panel.
class MyOrderTyperViewController : public UIViewController,
                                   public UITableViewDataSource,
                                   public UITableViewDelegate,
                                   public OrderCountViewDelegate,
                                   public UITableMyOrderListCellOwner
{
    Q_OBJECT
public:
    static constexpr int kLogPage = 1029;
    static constexpr int kToPayRowTag = 1040;
    static constexpr int kToConfirmRowTag = 1041;
    static constexpr int kSlidePosition = 3;
    static inline const QString kPageSize = QStringLiteral("10");
    static constexpr double kHeaderRowHeight = 60;
    static constexpr double kSectionFooterHeight = 25;
    static constexpr double kTableTopGap = 30;
    static constexpr double kCountRowHeight = 40;
    static constexpr double kFooterHeight = 50;
    static inline const QString kToPayStatus = QStringLiteral("等待到款");

    explicit MyOrderTyperViewController(QObject *parent = nullptr);
    ~MyOrderTyperViewController() override;

    void viewDidLoad() override;

    // ---- counts ----
    void getOrderCount();
    void orderTypeCountDidLoad(const PXModelPtr &model);
    float updateViewcontext(float height);
    void moreBtnPressed(UIButton *sender) override;

    // ---- list ----
    void reLoadOrderview();
    void getNormalOrderListData();
    void orderListDidLoad(const PXModelPtr &model);
    void gotofirstPage();
    void backReloadOrderlist();
    // The first page again, whatever page request is out.
    void reloadFirstPage();

    // ---- row actions ----
    void actionPress(const std::shared_ptr<PXNormalOrderItem> &item) override;
    void checkPress(const std::shared_ptr<PXNormalOrderItem> &item) override;
    void postSuperViewSelect(const std::shared_ptr<PXNormalOrderItem> &item) override;
    void shouldOrderShowProductInfo(const std::shared_ptr<PXOrderProductItem> &product,
                                    const std::shared_ptr<PXNormalOrderItem> &item) override;
    void paybtnPress(UIButton *sender);
    // The pay link of an order header's button values.
    static QString payLink(const QString &orderId, const QString &totalPayable);
    void reallyConfirm();
    // The confirmation flow of the packages' "确定收货" (made on first use).
    PXReceiptConfirmation *receiptConfirmation();

    // ---- table ----
    int numberOfSectionsInTableView(UITableView *tableView) override;
    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForFooterInSection(UITableView *tableView, int section) override;
    UIView *tableViewViewForFooterInSection(UITableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void tableViewWillDisplayCell(UITableView *tableView, UITableViewCell *cell, const NSIndexPath &indexPath) override;

    // ---- state (also for tests) ----
    qint64 stronlinepay() const { return stronlinepay_; }
    qint64 strconfirm() const { return strconfirm_; }
    qint64 strcomment() const { return strcomment_; }
    float upperLimit() const { return upperLimit_; }
    const std::shared_ptr<PXNormalOrderInfos> &orderInfos() const { return orderInfos_; }
    QString currentPage() const { return currentPage_; }
    bool normalRequesting() const { return normalRequesting_; }
    QString confirmOrderId() const { return confirmation_ ? confirmation_->orderId() : QString(); }
    UITableView *tableOrderlistView() const { return tableOrderlistView_; }
    UIView *countsView() const { return countsView_; }
    PXOrderService *listService() const { return listService_.get(); }

private:
    UITableViewCell *headerCell(UITableView *tableView, int section);
    UITableViewCell *packageCell(UITableView *tableView, const NSIndexPath &indexPath);
    bool hasMorePages() const;
    void sendPage();
    void openDetail(const std::shared_ptr<PXNormalOrderItem> &item, bool fromRow);
    QRectF mainViewFrame() const;

    std::shared_ptr<PXOrderService> getOrderService_;
    std::shared_ptr<PXOrderService> listService_;
    qint64 stronlinepay_ = 0;
    qint64 strconfirm_ = 0;
    qint64 strcomment_ = 0;
    float upperLimit_ = 0;
    std::shared_ptr<PXNormalOrderInfos> orderInfos_;
    QString currentPage_;
    bool normalRequesting_ = false;
    QPointer<PXReceiptConfirmation> confirmation_;
    QPointer<UITableView> tableOrderlistView_;
    QPointer<UIView> countsView_;
};
