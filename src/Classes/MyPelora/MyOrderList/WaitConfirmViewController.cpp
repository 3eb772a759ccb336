/*
 * Builds the receipt confirmation list on the shared order panel list controller: viewDidLoad lays
 * out the title bar, puts the table 50 points down and starts the first load, and every finished
 * load just reloads the table. A confirm tap asks through one PXReceiptConfirmation made on first
 * use; reallyConfirmf sends it, and its completion loads the list again. Package rows use the
 * confirmation configuration.
 */
#include "Classes/MyPelora/MyOrderList/WaitConfirmViewController.h"

#include "Classes/MyPelora/MyOrderDetail/OrderDetailStyle.h"

namespace {

const QColor kWaitConfirmLine(220, 220, 220);

} // namespace

WaitConfirmViewController::WaitConfirmViewController(QObject *parent) : PXOrderPanelListController(parent) {}

void WaitConfirmViewController::viewDidLoad()
{
    const double w = view()->frame().width();
    buildTitleBar(QStringLiteral("待确认收货订单"), QRectF(50, 15, w - 60, 20), kWaitConfirmLine);
    buildTable(kTableTop);
    getNormalOrderListData();
}

void WaitConfirmViewController::listDidLoad()
{
    tableviewlist_->reloadData();
}

PXReceiptConfirmation *WaitConfirmViewController::receiptConfirmation()
{
    // Made once, with this controller as parent; its completion callback reloads the list after a
    // confirmation.
    if (!confirmation_)
        confirmation_ = new PXReceiptConfirmation(view(), QStringLiteral("确认收货"), [this] { getNormalOrderListData(); }, this);
    return confirmation_;
}

void WaitConfirmViewController::actionPress(const std::shared_ptr<PXNormalOrderItem> &item)
{
    // A null package is ignored and no question is asked.
    if (item)
        receiptConfirmation()->ask(item->order_id());
}

void WaitConfirmViewController::reallyConfirmf()
{
    receiptConfirmation()->send();
}

double WaitConfirmViewController::tableViewHeightForHeaderInSection(UITableView *, int)
{
    return kSectionHeaderHeight;
}

UIView *WaitConfirmViewController::tableViewViewForHeaderInSection(UITableView *, int)
{
    // An empty, transparent spacer that keeps the full width as the view resizes.
    auto *header = new UIView(QRectF(0, 0, view()->frame().width(), kSectionHeaderHeight));
    header->setBackgroundColor(Qt::transparent);
    header->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    return header;
}

UITableViewCell *WaitConfirmViewController::headerCell(UITableView *tableView, int section)
{
    static const HeaderTextFrames frames{QRectF(20, 15, 60, 25), QRectF(90, 15, 100, 25), QRectF(200, 15, 50, 25),
                                         QRectF(260, 15, 120, 25), QRectF(390, 15, 120, 25), true};
    bool fresh = false;
    return headerCellWithTexts(tableView, section, frames, 784, &fresh);
}

void WaitConfirmViewController::configurePackage(UITableMyOrderListCell *cell, const std::shared_ptr<PXNormalOrderItem> &item)
{
    cell->updateconfirmView(item);
}
