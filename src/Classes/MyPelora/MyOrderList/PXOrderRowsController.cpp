/*
 * Builds and drives the order table: each big order becomes one section holding a shop header row,
 * then for every small order its product rows followed by one action row, then a separator row
 * unless it is the last section. appendOrders flattens the orders through convertArray and keeps
 * dataArray_ and conversionArray_ aligned by section, and every table callback reads both. Cell
 * buttons are wired once when a cell is made and find their row again at tap time through
 * indexPathFromView. Each tap then opens a link or panel, or shows a tagged alert whose action
 * button sends the remembered order id to one of the three services. makeTable and
 * makeActionServices are expected to run before rows show or an alert is confirmed; subclasses
 * supply logPageID and the three service answers.
 */
#include "Classes/MyPelora/MyOrderList/PXOrderRowsController.h"

#include "Classes/Main/PXScreenFactory.h"
#include "Classes/Main/PXSlideLayer.h"
#include "platform/uikit/UINavigationController.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/MyPelora/MyOrderList/OrderActionCell.h"
#include "Classes/MyPelora/MyOrderList/OrderHeaderCell.h"
#include "Classes/MyPelora/MyOrderList/OrderProductCell.h"
#include "Classes/MyPelora/MyOrderList/OrderRowStyle.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXEngine/OldService/PXOrderService/BigOrder.h"
#include "PXEngine/OldService/PXOrderService/PXOrderService.h"
#include "platform/uikit/UIButton.h"

#include <algorithm>

namespace {

// The usage event of a tap on the order screens.
constexpr int kOrderRowsTapEvent = 6407;

} // namespace

PXOrderRowsController::PXOrderRowsController(QObject *parent) : UIViewController(parent) {}

// Each service is released only if it exists, since makeActionServices may never have run for this
// screen.
PXOrderRowsController::~PXOrderRowsController()
{
    for (const auto &service : {deleteOrderService_, cancelOrderService_, confirmOrderService_}) {
        if (service)
            service->releaseService();
    }
}

void PXOrderRowsController::makeActionServices()
{
    // Each service hands its answer to the matching pure virtual handler, which the subclass
    // implements; the lambdas capture this, which is why the destructor releases the services.
    deleteOrderService_ = std::make_shared<PXOrderService>(this, [this](const PXModelPtr &m) { deleteOrderDidLoad(m); });
    cancelOrderService_ = std::make_shared<PXOrderService>(this, [this](const PXModelPtr &m) { cancelOrderDidLoad(m); });
    confirmOrderService_ =
        std::make_shared<PXOrderService>(this, [this](const PXModelPtr &m) { confirmOrderDidLoad(m); });
}

// The controller keeps the table only through a QPointer, so once the table is destroyed
// tableView_ reads null and the index-path lookups return nothing.
UITableView *PXOrderRowsController::makeTable(const QRectF &frame)
{
    auto *table = new UITableView(frame);
    table->setBackgroundColor(orderrow::kPageBackground);
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    table->setDataSource(this);
    table->setDelegate(this);
    // An empty footer: no row lines under the last row.
    table->setTableFooterView(new UIView(QRectF(0, 0, frame.width(), 0)));
    tableView_ = table;
    return table;
}

// ---- the row model -------------------------------------------------------------------------------

QList<OrderSectionItems> PXOrderRowsController::convertArray(const QList<std::shared_ptr<BigOrder>> &orders)
{
    // Example: a big order with small orders A (products p1, p2) and B (product p3) gives the
    // items [p1, p2, A-action, p3, B-action], which become table rows 1 to 5 after the header.
    QList<OrderSectionItems> sections;
    sections.reserve(orders.size());
    for (const auto &big : orders) {
        OrderSectionItems items;
        for (const auto &small : big->small_order_list) {
            for (const auto &product : small->product_list) {
                // This writes into the shared product objects, so a tapped product row can open
                // its order's detail from the product alone.
                product->setProduct_status(small->status_title());
                product->setOrder_id(small->order_id());
                // A product item has no order and an action item has no product; the cells and the
                // tap handlers tell the two kinds apart by which pointer is set.
                items.append({product, nullptr});
            }
            items.append({nullptr, small});
        }
        sections.append(items);
    }
    return sections;
}

void PXOrderRowsController::appendOrders(const QList<std::shared_ptr<BigOrder>> &orders)
{
    // Both lists grow by the same number of sections, so section k of each still describes the
    // same big order.
    dataArray_.append(orders);
    conversionArray_.append(convertArray(orders));
}

void PXOrderRowsController::clearOrders()
{
    dataArray_.clear();
    conversionArray_.clear();
}

void PXOrderRowsController::emptyTable()
{
    clearOrders();
    if (tableView_)
        tableView_->reloadData();
}

void PXOrderRowsController::removeSection(int section, const QString &orderId)
{
    // An out-of-range section or a null big order leaves both lists unchanged.
    if (section < 0 || section >= dataArray_.size() || !dataArray_.at(section))
        return;
    const auto &orders = dataArray_.at(section)->small_order_list;
    const auto isDeleted = [&orderId](const auto &order) { return order && order->order_id() == orderId; };
    // Null small orders never match. When no small order of that section carries orderId, nothing
    // is removed.
    if (std::none_of(orders.begin(), orders.end(), isDeleted))
        return;
    // Both lists lose the same entry to stay aligned; the table is not reloaded here, so the
    // caller reloads it.
    dataArray_.removeAt(section);
    conversionArray_.removeAt(section);
}

std::optional<NSIndexPath> PXOrderRowsController::indexPathFromView(UIView *view) const
{
    if (!view || !tableView_)
        return std::nullopt;
    // The view's top-left corner is converted into table coordinates, so any button nested inside
    // a cell maps to the row that contains it.
    const QPointF point = view->convertPointToView(view->bounds().topLeft(), tableView_);
    return tableView_->indexPathForRowAtPoint(point);
}

OrderRowItem PXOrderRowsController::getObjectFromButton(UIView *button) const
{
    const auto path = indexPathFromView(button);
    if (!path || path->section >= conversionArray_.size())
        return {};
    const OrderSectionItems &items = conversionArray_.at(path->section);
    // Row 0 is the shop header, so item k sits at row k+1. Example: row 3 gives items[2], while
    // the separator row (past the last item) and the header both give an empty item.
    const int index = path->row - 1;
    return index >= 0 && index < items.size() ? items.at(index) : OrderRowItem{};
}

// ---- table ------------------------------------------------------------------------------------------

int PXOrderRowsController::numberOfSectionsInTableView(UITableView *)
{
    // One section per big order.
    return int(conversionArray_.size());
}

int PXOrderRowsController::tableViewNumberOfRowsInSection(UITableView *, int section)
{
    if (section < 0 || section >= conversionArray_.size())
        return 0;
    // Example: a section with 5 items has header + 5 items + separator = 7 rows, or 6 when it is
    // the last section.
    const int items = int(conversionArray_.at(section).size());
    // The last section has no separator row after it.
    return section == conversionArray_.size() - 1 ? items + 1 : items + 2;
}

double PXOrderRowsController::tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &indexPath)
{
    // Rows past the items are the separator. Example: with 5 items, row 6 gets
    // kSeparatorRowHeight.
    if (indexPath.row == 0)
        return OrderHeaderCell::kHeight;
    const OrderSectionItems &items = conversionArray_.at(indexPath.section);
    if (indexPath.row > items.size())
        return kSeparatorRowHeight;
    // A set product pointer means a product row; otherwise it is an action row.
    return items.at(indexPath.row - 1).product ? OrderProductCell::kHeight : OrderActionCell::kHeight;
}

// Buttons are wired only here, when a cell is created. A reused cell keeps its wiring, and since
// each handler looks up its row at tap time, it acts on whatever row the cell shows now.
UITableViewCell *PXOrderRowsController::makeCell(const QString &identifier)
{
    if (identifier == OrderHeaderCell::kReuseIdentifier)
        return new OrderHeaderCell();
    if (identifier == OrderProductCell::kReuseIdentifier) {
        auto *cell = new OrderProductCell();
        UIButton *b = cell->imageButton();
        b->addTarget(this, [this, b](UIControl *, UIEvent *) { clickProductIcon(b); }, UIControlEventTouchUpInside);
        return cell;
    }
    if (identifier == OrderActionCell::kReuseIdentifier) {
        auto *cell = new OrderActionCell();
        const QList<std::pair<UIButton *, void (PXOrderRowsController::*)(UIButton *)>> wiring = {
            {cell->instantPayButton(), &PXOrderRowsController::clickInstantPay},
            {cell->cancelOrderButton(), &PXOrderRowsController::clickCancelOrder},
            {cell->confirmOrderButton(), &PXOrderRowsController::clickConfirmOrder},
            {cell->checkFlowButton(), &PXOrderRowsController::clickCheckFlow},
            {cell->deleteOrderButton(), &PXOrderRowsController::clickDeleteOrder},
        };
        for (const auto &[button, method] : wiring) {
            // The binding and the member pointer are copied into the capture list because
            // structured bindings cannot be captured directly before C++20.
            button->addTarget(this, [this, button = button, method = method](UIControl *, UIEvent *) { (this->*method)(button); },
                              UIControlEventTouchUpInside);
        }
        return cell;
    }
    // Any other identifier gets the separator: a blank, unselectable row in the page colour.
    auto *separator = new BaseCell(UITableViewCellStyle::Default, kSeparatorReuseIdentifier);
    separator->setFrame(QRectF(0, 0, orderrow::kTableWidth, kSeparatorRowHeight));
    separator->setBackgroundColor(orderrow::kPageBackground);
    separator->setSelectionStyle(UITableViewCellSelectionStyle::None);
    return separator;
}

UITableViewCell *PXOrderRowsController::tableViewCellForRowAtIndexPath(UITableView *tableView,
                                                                       const NSIndexPath &indexPath)
{
    const OrderSectionItems &items = conversionArray_.at(indexPath.section);
    // The identifier defaults to the separator; row 0 becomes the header and rows 1 to
    // items.size() become product or action rows, with all the same index rules as the height
    // callback.
    QString identifier = kSeparatorReuseIdentifier;
    OrderRowItem item;
    if (indexPath.row == 0) {
        identifier = OrderHeaderCell::kReuseIdentifier;
    } else if (indexPath.row <= items.size()) {
        item = items.at(indexPath.row - 1);
        identifier = item.product ? OrderProductCell::kReuseIdentifier : OrderActionCell::kReuseIdentifier;
    }
    // A new cell is made only when the table has none to reuse, so button wiring happens once per
    // cell.
    UITableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = makeCell(identifier);
    // The cell is bound according to its runtime type. Separator cells match none of the three and
    // are left unbound.
    if (auto *header = qobject_cast<OrderHeaderCell *>(cell))
        header->bindNormalBigOrder(dataArray_.at(indexPath.section));
    else if (auto *productCell = qobject_cast<OrderProductCell *>(cell))
        productCell->bindOrderProduct(item.product);
    else if (auto *actionCell = qobject_cast<OrderActionCell *>(cell))
        actionCell->bindSmallOrder(item.order, dataArray_.at(indexPath.section)->shop_id());
    return cell;
}

void PXOrderRowsController::tableViewDidSelectRowAtIndexPath(UITableView *, const NSIndexPath &indexPath)
{
    if (indexPath.section >= conversionArray_.size())
        return;
    // A tap on the header opens the shop by its id.
    if (indexPath.row == 0) {
        openLink(QStringLiteral("shop://id=%1").arg(dataArray_.at(indexPath.section)->shop_id()));
        return;
    }
    const OrderSectionItems &items = conversionArray_.at(indexPath.section);
    // Taps on action rows and the separator do nothing.
    if (indexPath.row > items.size() || !items.at(indexPath.row - 1).product)
        return;
    // The detail opens as a panel over the list, which does not appear again when it closes:
    // the tapped row lets go of its highlight now.
    if (UITableView *table = tableView())
        table->deselectRowAtIndexPath(indexPath, true);
    // The detail is keyed by the order id that convertArray wrote onto the product.
    showSlidePanel(QStringLiteral("MyOrderDetailViewController"),
                   {{QStringLiteral("strOrderId"), items.at(indexPath.row - 1).product->order_id()}});
    if (logPageID() != 0)
        UserOperateLog::AddUserOperate(int(logPageID()), 6408);
}

// ---- row buttons ----------------------------------------------------------------------------------

void PXOrderRowsController::logTap(const QString &label) const
{
    if (logPageID() != 0)
        UserOperateLog::AddUserOperate(int(logPageID()), kOrderRowsTapEvent, QStringLiteral("tab=%1").arg(label));
}

void PXOrderRowsController::openLink(const QString &link) const
{
    if (logPageID() != 0)
        PXUIUtils::actionForLinkURL(link, logPageID(), QVariant());
    else
        PXUIUtils::actionForLinkURL(link);
}

UIViewController *PXOrderRowsController::showSlidePanel(const QString &className, const QVariantMap &entryValues)
{
    // When the factory returns null, nothing is shown and null is returned.
    UIViewController *screen = PXScreenFactory::make(className, entryValues);
    if (!screen)
        return nullptr;
    // The screen gets the fixed panel frame before the slide layer shows it from kSlidePosition.
    screen->view()->setFrame(kSlidePanelFrame);
    PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(screen, kSlidePosition);
    return screen;
}

void PXOrderRowsController::showActionAlert(int tag, const QString &title, const QString &message,
                                            const QString &actionTitle)
{
    // The alert has the return button at index 0 and the single action at index 1. This controller
    // is its delegate, so clickedButtonAtIndex receives the choice, and the tag tells which action
    // was asked.
    auto *alert = new UIAlertView(title, message, this, QStringLiteral("返回"), {actionTitle});
    alert->setTag(tag);
    alert->show();
}

void PXOrderRowsController::clickProductIcon(UIButton *sender)
{
    const OrderRowItem item = getObjectFromButton(sender);
    if (item.product)
        openLink(QStringLiteral("product://pid=%1").arg(item.product->product_id()));
}

void PXOrderRowsController::clickInstantPay(UIButton *sender)
{
    const OrderRowItem item = getObjectFromButton(sender);
    if (!item.order)
        return;
    // The pay link carries the order id and its price, in that order.
    openLink(QStringLiteral("paycenter://%1,%2").arg(item.order->order_id(), item.order->order_price()));
    logTap(QStringLiteral("立即支付"));
}

void PXOrderRowsController::clickConfirmOrder(UIButton *sender)
{
    const OrderRowItem item = getObjectFromButton(sender);
    if (!item.order)
        return;
    showActionAlert(kConfirmAlertTag, QString(), QStringLiteral("您确定已经收到相关商品了吗？"), QStringLiteral("确认收货"));
    // The alert does not block, so the id is stored for clickedButtonAtIndex. Only one id is held,
    // so the row tapped last is the one sent.
    operatedOrderId_ = item.order->order_id();
    logTap(QStringLiteral("确认收货"));
}

void PXOrderRowsController::clickCheckFlow(UIButton *sender)
{
    const OrderRowItem item = getObjectFromButton(sender);
    if (!item.order)
        return;
    showSlidePanel(QStringLiteral("DetailExpressViewController"), {{QStringLiteral("orderId"), item.order->order_id()}});
    logTap(QStringLiteral("查看物流"));
}

void PXOrderRowsController::clickDeleteOrder(UIButton *sender)
{
    const OrderRowItem item = getObjectFromButton(sender);
    if (!item.order)
        return;
    showActionAlert(kDeleteAlertTag, QStringLiteral("确认删除此订单？"), QString(), QStringLiteral("删除"));
    // Of the three alert actions, only delete also records the tapped row's index path.
    actionIndexPath_ = indexPathFromView(sender);
    operatedOrderId_ = item.order->order_id();
    logTap(QStringLiteral("删除订单"));
}

void PXOrderRowsController::clickCancelOrder(UIButton *sender)
{
    const OrderRowItem item = getObjectFromButton(sender);
    if (!item.order)
        return;
    showActionAlert(kCancelAlertTag, QStringLiteral("取消订单"), QStringLiteral("订单取消后不能恢复，您确定要取消此订单吗？"),
                    QStringLiteral("取消订单"));
    operatedOrderId_ = item.order->order_id();
    logTap(QStringLiteral("取消订单"));
}

void PXOrderRowsController::clickedButtonAtIndex(UIAlertView *alertView, int buttonIndex)
{
    // Only index 1, the action button, sends anything; the return button and a null alert are
    // ignored.
    if (buttonIndex != 1 || !alertView)
        return;
    switch (alertView->tag()) {
    case kCancelAlertTag:
        // The id is the one stored by the matching click handler. The services must already exist,
        // since they are called without a check.
        cancelOrderService_->cancelOrder(operatedOrderId_);
        break;
    case kConfirmAlertTag:
        confirmOrderService_->commitReceived(operatedOrderId_);
        break;
    case kDeleteAlertTag:
        deleteOrderService_->deleteOrder(operatedOrderId_);
        break;
    // Alerts with other tags are ignored.
    default:
        break;
    }
}
