#pragma once

#include "Classes/MyPelora/MyOrderList/PXOrderPanelListController.h"
#include "Classes/MyPelora/MyOrderList/PXReceiptConfirmation.h"

// The receipt confirmation list ("待确认收货订单"): the shopper's orders with packages on their
// way; "确定收货" on a shipped package or one waiting for pick-up asks, confirms (express_submit)
// and loads the list again. Opened in the slide-in panel by the order panel's count row; a
// package row opens the order's detail on the panel's own stack. Main thread only.
class WaitConfirmViewController : public PXOrderPanelListController
{
    Q_OBJECT
public:
    static constexpr double kTableTop = 50;
    static constexpr double kSectionHeaderHeight = 30;

    explicit WaitConfirmViewController(QObject *parent = nullptr);

    void viewDidLoad() override;
    void actionPress(const std::shared_ptr<PXNormalOrderItem> &item) override;
    void reallyConfirmf();
    PXReceiptConfirmation *receiptConfirmation();
    QString confirmOrderId() const { return confirmation_ ? confirmation_->orderId() : QString(); }

    double tableViewHeightForHeaderInSection(UITableView *tableView, int section) override;
    UIView *tableViewViewForHeaderInSection(UITableView *tableView, int section) override;

protected:
    QString expand() const override { return QStringLiteral("2"); }
    void listDidLoad() override;
    UITableViewCell *headerCell(UITableView *tableView, int section) override;
    void configurePackage(UITableMyOrderListCell *cell, const std::shared_ptr<PXNormalOrderItem> &item) override;

private:
    QPointer<PXReceiptConfirmation> confirmation_;
};
