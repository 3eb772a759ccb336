#pragma once

#include "Classes/MyPelora/MyOrderList/PXOrderPanelListController.h"

#include <QMap>

#include <optional>

#include "PXDevLib/PXUILib/PXStyleLabel/PXStyleLabel.h"

// The merged payment list ("待付款订单"): the shopper's orders waiting for payment, every one
// chosen at first; checkboxes untick and tick orders, the summary shows how many are chosen and
// their total, and "合并付款" ("立即付款" for one) hands the chosen orders to the pay centre
// ("paycenter://" with the order id -> total payable dictionary, log page 1101). Opened in the
// slide-in panel by the order panel's count row; a package row, a table selection or a
// thumbnail opens an order's detail on the panel's own stack.
//
// The chosen set is the one truth: its count and its total (the sum of the chosen orders'
// total payable, in integer cents) are worked out from it after every change, so the figures
// shown are always what the pay centre is handed.
//
// Main thread only.
class WaritPayViewController : public PXOrderPanelListController
{
    Q_OBJECT
public:
    static constexpr int kPayLogPage = 1101;
    static constexpr double kTableTop = 155;
    static inline const QString kMergedTitle = QStringLiteral("合并付款");
    static inline const QString kSingleTitle = QStringLiteral("立即付款");

    explicit WaritPayViewController(QObject *parent = nullptr);

    void viewDidLoad() override;
    void setContentView();
    void selectbtnPress(UIButton *sender);
    void updataContentView(const QString &orderId);
    // The total payable of the order (parent first, then its packages); "" when none matches.
    // Ticking puts the order into the chosen set, unticking takes it out.
    QString totalPayPrice(const QString &orderId);
    void normalCheckButtonPressed();

    void shouldOrderShowProductInfo(const std::shared_ptr<PXOrderProductItem> &product,
                                    const std::shared_ptr<PXNormalOrderItem> &item) override;
    // The order a thumbnail tap opens: the first item that is the package's parent or holds a
    // product of the same id; "" when none.
    static QString orderOfThumbnail(const QList<QList<std::shared_ptr<PXNormalOrderItem>>> &groups,
                                    const PXOrderProductItem &product, const PXNormalOrderItem &item);

    double tableViewHeightForHeaderInSection(UITableView *tableView, int section) override;
    UIView *tableViewViewForHeaderInSection(UITableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;

    // ---- state (also for tests) ----
    const QMap<QString, QString> &sendDictionary() const { return sendDictionary_; }
    int ileng() const { return int(sendDictionary_.size()); }
    std::optional<qint64> totalCents() const;
    bool isYes() const { return isYes_; }
    PXStyleLabel *selectionLabel() const { return selectionLabel_; }
    PXStyleLabel *totalLabel() const { return totalLabel_; }
    UIButton *payButton() const { return payButton_; }
    UIView *secondView() const { return secondView_; }
    UIView *priceView() const { return priceView_; }

protected:
    QString expand() const override { return QStringLiteral("1"); }
    void listDidLoad() override;
    UITableViewCell *headerCell(UITableView *tableView, int section) override;
    void configurePackage(UITableMyOrderListCell *cell, const std::shared_ptr<PXNormalOrderItem> &item) override;

private:
    void showSelection();
    void showTotal(double fontSize);

    QMap<QString, QString> sendDictionary_;
    bool isYes_ = false;
    QPointer<UIView> secondView_;
    QPointer<UIView> priceView_;
    QPointer<PXStyleLabel> selectionLabel_;
    QPointer<PXStyleLabel> totalLabel_;
    QPointer<UIButton> payButton_;
};
