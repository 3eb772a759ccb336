#include "Classes/MyPelora/MyOrderList/WaitConfirmViewController.h"

#include "Classes/MyPelora/MyOrderDetail/OrderDetailStyle.h"

namespace {

const QColor kWaitConfirmRed(255, 70, 60);
const QColor kWaitConfirmLine(220, 220, 220);
constexpr int kWaitConfirmNumberTag = 2;
constexpr int kWaitConfirmDateTag = 3;
constexpr int kWaitConfirmTotalTag = 4;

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
    if (!confirmation_)
        confirmation_ = new PXReceiptConfirmation(view(), QStringLiteral("确认收货"), [this] { getNormalOrderListData(); }, this);
    return confirmation_;
}

void WaitConfirmViewController::actionPress(const std::shared_ptr<PXNormalOrderItem> &item)
{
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
    auto *header = new UIView(QRectF(0, 0, view()->frame().width(), kSectionHeaderHeight));
    header->setBackgroundColor(Qt::transparent);
    header->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    return header;
}

UITableViewCell *WaitConfirmViewController::headerCell(UITableView *tableView, int section)
{
    bool fresh = false;
    UITableViewCell *cell = dequeueHeader(tableView, &fresh);
    UIView *content = cell->contentView();
    if (fresh) {
        content->addSubview(orderdetail::makeLabel(QRectF(20, 15, 60, 25), 14, kWaitConfirmRed, QStringLiteral("订单编号")));
        UILabel *number = orderdetail::makeLabel(QRectF(90, 15, 100, 25), 14, orderdetail::kDarkGrey);
        number->setTag(kWaitConfirmNumberTag);
        content->addSubview(number);
        content->addSubview(orderdetail::makeLabel(QRectF(200, 15, 50, 25), 12, orderdetail::kLightGrey, QStringLiteral("下单时间")));
        UILabel *date = orderdetail::makeLabel(QRectF(260, 15, 120, 25), 12, orderdetail::kLightGrey);
        date->setTag(kWaitConfirmDateTag);
        content->addSubview(date);
        UILabel *total = orderdetail::makeLabel(QRectF(390, 15, 120, 25), 16, kWaitConfirmRed);
        total->setTag(kWaitConfirmTotalTag);
        total->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
        content->addSubview(total);
        content->addSubview(orderdetail::makeLine(QRectF(0, 0, 784, 1), kWaitConfirmLine));
    }
    const PXNormalOrderItem &parent = *arrayOrderList_.at(section).first();
    static_cast<UILabel *>(content->viewWithTag(kWaitConfirmNumberTag))->setText(parent.order_id());
    static_cast<UILabel *>(content->viewWithTag(kWaitConfirmDateTag))->setText(headerDateText(parent.orderdate()));
    static_cast<UILabel *>(content->viewWithTag(kWaitConfirmTotalTag))->setText(headerTotalText(parent.price()));
    return cell;
}

void WaitConfirmViewController::configurePackage(UITableMyOrderListCell *cell, const std::shared_ptr<PXNormalOrderItem> &item)
{
    cell->updateconfirmView(item);
}
