#pragma once

#include "Classes/MyPelora/MyOrderList/UITableMyOrderListCell.h"
#include "PXEngine/Model/PXModel.h"
#include "PXEngine/OldService/PXOrderService/PXNormalOrderInfos.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include <memory>

class PXOrderService;
class UIButton;

// What the merged payment list and the receipt confirmation list share: a panel screen of the
// parent orders get_type_orders gives (expand 1 or 2), loaded once when the view loads with a
// "正在加载..." spinner toast, its close button, and a table of one section per order: the
// order's header row (55 points) and one UITableMyOrderListCell per package, a grey line along
// the top of each package row and one along the bottom of an order's last. A package row opens
// the order's detail, pushed on the panel's own navigation stack. The two screens add their
// header rows, their row configuration and their bars.
//
// Main thread only; the list service is released with the screen, so no late answer reaches a
// screen that is gone.
class PXOrderPanelListController : public UIViewController,
                                   public UITableViewDataSource,
                                   public UITableViewDelegate,
                                   public UITableMyOrderListCellOwner
{
    Q_OBJECT
public:
    static constexpr double kHeaderRowHeight = 55;
    static constexpr double kListToastSeconds = 2.0;
    static inline const QString kHeaderIdentifier = QStringLiteral("UITableMyOrderListsecetionCell");
    static inline const QString kPackageIdentifier = QStringLiteral("UITableMyOrderListCell");

    explicit PXOrderPanelListController(QObject *parent = nullptr);
    ~PXOrderPanelListController() override;

    void getNormalOrderListData();
    virtual void orderListDidLoad(const PXModelPtr &model);
    void btnClose();
    // Pushes the detail of an order on the screen's own navigation stack.
    void pushDetail(const QString &orderId);
    void postSuperViewSelect(const std::shared_ptr<PXNormalOrderItem> &item) override;

    // The texts of an order header: the date ("" for an absent, empty or "(null)" one) and the
    // total ("¥ <price>", "" without a price).
    static QString headerDateText(const QString &orderdate);
    static QString headerTotalText(const QString &price);

    int numberOfSectionsInTableView(UITableView *tableView) override;
    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;

    const std::shared_ptr<PXNormalOrderInfos> &orderInfos() const { return orderInfos_; }
    const QList<QList<std::shared_ptr<PXNormalOrderItem>>> &arrayOrderList() const { return arrayOrderList_; }
    UITableView *tableviewlist() const { return tableviewlist_; }
    PXOrderService *listService() const { return listService_.get(); }

protected:
    // "1" the orders to pay, "2" the orders to confirm.
    virtual QString expand() const = 0;
    // A good answer has been taken in: the screen fills what it shows.
    virtual void listDidLoad() = 0;
    virtual UITableViewCell *headerCell(UITableView *tableView, int section) = 0;
    virtual void configurePackage(UITableMyOrderListCell *cell, const std::shared_ptr<PXNormalOrderItem> &item) = 0;
    // The title bar (its title and colour of the line under it) and the table at `tableTop`.
    void buildTitleBar(const QString &title, const QRectF &titleFrame, const QColor &lineColour);
    void buildTable(double tableTop);
    // The frames of an order header's texts: the two captions ("订单编号", "下单时间"), the
    // order number, the date and the total.
    struct HeaderTextFrames {
        QRectF numberCaption, number, dateCaption, date, total;
        bool totalStretches = false;
    };
    // The header cell of the reuse queue, or a new one with its texts at `frames` and the line
    // along its top `lineWidth` wide; its texts filled from the section's parent order.
    UITableViewCell *headerCellWithTexts(UITableView *tableView, int section, const HeaderTextFrames &frames,
                                         double lineWidth, bool *fresh);

    std::shared_ptr<PXOrderService> listService_;
    std::shared_ptr<PXNormalOrderInfos> orderInfos_;
    QList<QList<std::shared_ptr<PXNormalOrderItem>>> arrayOrderList_;
    QPointer<UITableView> tableviewlist_;
};
