#pragma once

#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <memory>
#include <optional>

class BigOrder;
class OrderProduct;
class PXOrderService;
class SmallOrder;
class UIButton;

// One item of an order section after the shop header: a product row or an order's action row.
struct OrderRowItem {
    std::shared_ptr<OrderProduct> product;
    std::shared_ptr<SmallOrder> order;
};
using OrderSectionItems = QList<OrderRowItem>;

// The order table shared by the order list and the order search results: one section per big
// order (shop header, product rows, one action row per order, a separator row before the next
// section), the row buttons (product picture, pay, cancel, confirm receipt, logistics, delete)
// with their confirmation alerts, and the three action services. The two screens add their
// loading and their reactions to the action answers.
//
// `dataArray` and `conversionArray` change together: entry k of each is section k.
//
// Main thread only; the services are released with the screen.
class PXOrderRowsController : public UIViewController,
                              public UITableViewDataSource,
                              public UITableViewDelegate,
                              public UIAlertViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kSeparatorRowHeight = 30;
    static inline const QString kSeparatorReuseIdentifier = QStringLiteral("SeparatorCell");
    // Alert tags of the row actions.
    static constexpr int kCancelAlertTag = 10;
    static constexpr int kConfirmAlertTag = 20;
    static constexpr int kDeleteAlertTag = 30;
    // Slide-in panels of the order screens: from the right, 512 x 748.
    static constexpr int kSlidePosition = 3;
    static inline const QRectF kSlidePanelFrame{0, 0, 512, 748};

    explicit PXOrderRowsController(QObject *parent = nullptr);
    ~PXOrderRowsController() override;

    // Products and action rows of each big order, writing each product's `product_status` and
    // `order_id` from its order.
    static QList<OrderSectionItems> convertArray(const QList<std::shared_ptr<BigOrder>> &orders);
    // The table row holding a view.
    std::optional<NSIndexPath> indexPathFromView(UIView *view) const;
    // The record of the row holding a button: its product, or its order for an action row.
    OrderRowItem getObjectFromButton(UIView *button) const;

    // ---- table ----
    int numberOfSectionsInTableView(UITableView *tableView) override;
    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;

    // ---- row buttons ----
    virtual void clickProductIcon(UIButton *sender);
    virtual void clickInstantPay(UIButton *sender);
    virtual void clickConfirmOrder(UIButton *sender);
    virtual void clickCheckFlow(UIButton *sender);
    virtual void clickDeleteOrder(UIButton *sender);
    virtual void clickCancelOrder(UIButton *sender);
    void clickedButtonAtIndex(UIAlertView *alertView, int buttonIndex) override;

    // ---- action answers ----
    virtual void deleteOrderDidLoad(const PXModelPtr &model) = 0;
    virtual void cancelOrderDidLoad(const PXModelPtr &model) = 0;
    virtual void confirmOrderDidLoad(const PXModelPtr &model) = 0;

    const QList<std::shared_ptr<BigOrder>> &dataArray() const { return dataArray_; }
    const QList<OrderSectionItems> &conversionArray() const { return conversionArray_; }
    UITableView *tableView() const { return tableView_.data(); }
    QString operatedOrderId() const { return operatedOrderId_; }
    PXOrderService *deleteOrderService() const { return deleteOrderService_.get(); }
    PXOrderService *cancelOrderService() const { return cancelOrderService_.get(); }
    PXOrderService *confirmOrderService() const { return confirmOrderService_.get(); }

protected:
    // The usage-log page of links and taps; 0 logs nothing.
    virtual qint64 logPageID() const { return 0; }
    // Logs a tap "tab=<label>" on the log page (nothing without one).
    void logTap(const QString &label) const;
    void openLink(const QString &link) const;
    // Makes a screen of another area by class name and shows it in the slide-in panel; the
    // factory logs and nothing opens while that area has no such screen.
    static UIViewController *showSlidePanel(const QString &className, const QVariantMap &entryValues);
    void makeActionServices();
    // The table with this screen as its data source and delegate, an empty footer.
    UITableView *makeTable(const QRectF &frame);
    void appendOrders(const QList<std::shared_ptr<BigOrder>> &orders);
    void clearOrders();
    // Empties the rows and reloads the table in one step: a table laid out in between (moved,
    // resized) would ask for rows the emptied list no longer has.
    void emptyTable();
    // Removes section `section` while it still holds the order `orderId` (a reload since the
    // order's row was tapped may have put another order there).
    void removeSection(int section, const QString &orderId);
    // The alert of a row action, tagged, with "返回" at index 0.
    void showActionAlert(int tag, const QString &title, const QString &message, const QString &actionTitle);

    QList<std::shared_ptr<BigOrder>> dataArray_;
    QList<OrderSectionItems> conversionArray_;
    QPointer<UITableView> tableView_;
    QString operatedOrderId_;
    std::optional<NSIndexPath> actionIndexPath_;
    std::shared_ptr<PXOrderService> deleteOrderService_;
    std::shared_ptr<PXOrderService> cancelOrderService_;
    std::shared_ptr<PXOrderService> confirmOrderService_;

private:
    UITableViewCell *makeCell(const QString &identifier);
};
