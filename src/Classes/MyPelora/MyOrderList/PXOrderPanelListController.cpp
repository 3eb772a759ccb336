/*
 * Holds the list loading, title bar, table and header-row machinery that the two order panels
 * share. getNormalOrderListData asks the service for the subclass's expand() kind and shows a
 * spinner. orderListDidLoad closes the spinner, keeps the answer in orderInfos_ and
 * arrayOrderList_, and calls the subclass's listDidLoad. The table reads arrayOrderList_ as one
 * section per group, whose first item is the parent order shown as the header at row 0 and whose
 * later items are package rows. Reused header cells find their labels again by tag, so the tags
 * set when a cell is made must match those read when it is filled.
 */
#include "Classes/MyPelora/MyOrderList/PXOrderPanelListController.h"

#include "Classes/Main/PXSlideLayer.h"
#include "Classes/MyPelora/MyOrderDetail/MyOrderDetailViewController.h"
#include "Classes/MyPelora/MyOrderDetail/OrderDetailStyle.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/Common/PXMoney.h"
#include "PXEngine/OldService/PXOrderService/PXOrderService.h"
#include "platform/uikit/UINavigationController.h"

namespace {

const QColor kOrderPanelListBackground(250, 250, 250);
const QColor kOrderPanelListLine(220, 220, 220);
// The tags must differ from each other and from any other tagged view in a header's content, or
// viewWithTag could return the wrong label.
constexpr int kOrderPanelListNumberTag = 2;
constexpr int kOrderPanelListDateTag = 3;
constexpr int kOrderPanelListTotalTag = 4;

} // namespace

PXOrderPanelListController::PXOrderPanelListController(QObject *parent) : UIViewController(parent) {}

PXOrderPanelListController::~PXOrderPanelListController()
{
    // The service exists only once a load has been asked for.
    if (listService_)
        listService_->releaseService();
}

void PXOrderPanelListController::buildTitleBar(const QString &title, const QRectF &titleFrame, const QColor &lineColour)
{
    // Widths come from the view's current frame; the bar, title and line are set to stretch with
    // it.
    const double w = view()->frame().width();
    view()->setBackgroundColor(Qt::white);
    auto *bar = new UIView(QRectF(0, 0, w, 49));
    bar->setBackgroundColor(Qt::white);
    bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    UILabel *titleLabel = orderdetail::makeLabel(titleFrame, 19, orderdetail::kDarkGrey, title, NSTextAlignment::Center);
    titleLabel->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    bar->addSubview(titleLabel);
    UIButton *close = orderdetail::makeCloseButton(false);
    // The close picture is set as the button's background rather than its image.
    close->setImage(UIImage());
    close->setBackgroundImage(UIImage::imageNamed(QStringLiteral("btn_close")));
    close->addTarget(this, [this](UIControl *, UIEvent *) { btnClose(); }, UIControlEventTouchUpInside);
    bar->addSubview(close);
    view()->addSubview(bar);
    UIView *line = orderdetail::makeLine(QRectF(0, 49, w, 1), lineColour);
    line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    view()->addSubview(line);
}

void PXOrderPanelListController::buildTable(double tableTop)
{
    const QRectF bounds = view()->frame();
    // The table fills the view below tableTop: a 600-point-high view with tableTop 50 gives a
    // table 550 high.
    auto *table = new UITableView(QRectF(0, tableTop, bounds.width(), bounds.height() - tableTop), UITableViewStyle::Plain);
    table->setBackgroundColor(kOrderPanelListBackground);
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    table->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    table->setDataSource(this);
    table->setDelegate(this);
    view()->addSubview(table);
    tableviewlist_ = table;
}

void PXOrderPanelListController::getNormalOrderListData()
{
    // The service is made on first use and kept, so repeated loads reuse it. Its answers go to
    // orderListDidLoad, which is virtual, so a subclass override receives them through the member
    // pointer.
    if (!listService_)
        listService_ = std::make_shared<PXOrderService>(this, &PXOrderPanelListController::orderListDidLoad);
    listService_->listTypeOrder(expand());
    // The spinner stays up until orderListDidLoad closes it.
    PXPadToast::showToastFromView(view(), PXToastTypeSpinner, QStringLiteral("正在加载..."));
}

void PXOrderPanelListController::orderListDidLoad(const PXModelPtr &model)
{
    // The spinner is closed first, on success and failure alike.
    PXPadToast::closeToastFromView(view());
    auto answer = std::dynamic_pointer_cast<PXNormalOrderInfos>(model);
    // A failure keeps the previous orders, shows the message for kListToastSeconds and skips
    // listDidLoad.
    if (!model || model->hasError() || !answer) {
        PXPadToast::showToastFromView(view(), PXToastTypeSpinner, model ? model->errorMsg() : QString(), kListToastSeconds);
        return;
    }
    orderInfos_ = answer;
    arrayOrderList_ = answer->orderList;
    listDidLoad();
}

void PXOrderPanelListController::btnClose()
{
    PXSlideLayer::sharedLayer()->closeSlideLayer();
}

void PXOrderPanelListController::pushDetail(const QString &orderId)
{
    UINavigationController *nav = navigationController();
    // Without a navigation controller, the tap does nothing.
    if (!nav)
        return;
    auto *detail = new MyOrderDetailViewController();
    detail->setBackIsBack(true);
    detail->setStrOrderId(orderId);
    UIView *main = PXSlideLayer::hostView();
    // The detail takes half the host view's width at full height. With no host view, a 1024 x 768
    // frame is assumed, giving 512 x 768.
    const QRectF frame = main ? main->frame() : QRectF(0, 0, 1024, 768);
    detail->view()->setFrame(QRectF(0, 0, frame.width() * 0.5, frame.height()));
    detail->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    nav->pushViewController(detail, true);
}

void PXOrderPanelListController::postSuperViewSelect(const std::shared_ptr<PXNormalOrderItem> &item)
{
    // A null item opens nothing.
    if (item)
        pushDetail(item->order_id());
}

QString PXOrderPanelListController::headerDateText(const QString &orderdate)
{
    // The literal "(null)" is treated like an empty date, so it is not shown.
    return orderdate.isEmpty() || orderdate == QLatin1String("(null)") ? QString() : orderdate;
}

QString PXOrderPanelListController::headerTotalText(const QString &price)
{
    return price.isEmpty() ? QString() : pxPriceAsSent(price, u"¥ ");
}

int PXOrderPanelListController::numberOfSectionsInTableView(UITableView *)
{
    // An empty list still reports one section; that section has no rows, because
    // tableViewNumberOfRowsInSection returns 0 for an index past the list.
    return arrayOrderList_.isEmpty() ? 1 : int(arrayOrderList_.size());
}

int PXOrderPanelListController::tableViewNumberOfRowsInSection(UITableView *, int section)
{
    // The count includes the parent order as row 0, so a group of 3 gives one header and two
    // package rows.
    return section < arrayOrderList_.size() ? int(arrayOrderList_.at(section).size()) : 0;
}

double PXOrderPanelListController::tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &indexPath)
{
    // Row 0 is the header; any other row is measured from the item at the same index in the group.
    if (indexPath.row == 0)
        return kHeaderRowHeight;
    return UITableMyOrderListCell::rowHeight(*arrayOrderList_.at(indexPath.section).at(indexPath.row), false);
}

UITableViewCell *PXOrderPanelListController::headerCellWithTexts(UITableView *tableView, int section,
                                                                const HeaderTextFrames &frames, double lineWidth, bool *fresh)
{
    UITableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kHeaderIdentifier);
    *fresh = cell == nullptr;
    if (!cell) {
        cell = new UITableViewCell(UITableViewCellStyle::Default, kHeaderIdentifier);
        // New header cells start 512 wide; lineWidth sets the top line's width separately.
        cell->setFrame(QRectF(0, 0, 512, kHeaderRowHeight));
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        UIView *content = cell->contentView();
        content->setBackgroundColor(Qt::white);
        content->addSubview(orderdetail::makeLabel(frames.numberCaption, 14, orderdetail::kAccentRed, QStringLiteral("订单编号")));
        UILabel *number = orderdetail::makeLabel(frames.number, 14, orderdetail::kDarkGrey);
        number->setTag(kOrderPanelListNumberTag);
        content->addSubview(number);
        content->addSubview(orderdetail::makeLabel(frames.dateCaption, 12, orderdetail::kLightGrey, QStringLiteral("下单时间")));
        UILabel *date = orderdetail::makeLabel(frames.date, 12, orderdetail::kLightGrey);
        date->setTag(kOrderPanelListDateTag);
        content->addSubview(date);
        UILabel *total = orderdetail::makeLabel(frames.total, 16, orderdetail::kAccentRed);
        total->setTag(kOrderPanelListTotalTag);
        // The total label grows with the cell's width only when the frames ask for it.
        if (frames.totalStretches)
            total->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
        content->addSubview(total);
        content->addSubview(orderdetail::makeLine(QRectF(0, 0, lineWidth, 1), kOrderPanelListLine));
    }
    // The texts come from the section's parent order and are written on every call, so a reused
    // cell does not keep another order's texts.
    const PXNormalOrderItem &parent = *arrayOrderList_.at(section).first();
    UIView *content = cell->contentView();
    static_cast<UILabel *>(content->viewWithTag(kOrderPanelListNumberTag))->setText(parent.order_id());
    static_cast<UILabel *>(content->viewWithTag(kOrderPanelListDateTag))->setText(headerDateText(parent.orderdate()));
    static_cast<UILabel *>(content->viewWithTag(kOrderPanelListTotalTag))->setText(headerTotalText(parent.price()));
    return cell;
}

UITableViewCell *PXOrderPanelListController::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    // Sections beyond the list get no cell.
    if (indexPath.section >= arrayOrderList_.size())
        return nullptr;
    if (indexPath.row == 0)
        return headerCell(tableView, indexPath.section);
    const auto &group = arrayOrderList_.at(indexPath.section);
    UITableMyOrderListCell *cell = UITableMyOrderListCell::dequeue(tableView, kPackageIdentifier, this, this);
    configurePackage(cell, group.at(indexPath.row));
    const double w = cell->frame().width();
    const double h = cell->frame().height();
    // Each package row gets a line along its top, inset 20 points. The group's last row also gets
    // a full-width line along its bottom, so in a group of 3, row 2 gets both.
    QList<QRectF> lines = {QRectF(20, 0, w - 20, 1)};
    if (indexPath.row == group.size() - 1)
        lines.append(QRectF(0, h - 1, w, 1));
    cell->setEdgeLines(lines);
    return cell;
}
