/*
 * Shows a customer's order list in a panel. When the view loads it asks for the per-status order
 * counts. If there are orders to pay or to confirm, it builds a block of count rows at the top,
 * and upperLimit_ records its height. It then places the order table under that block and asks for
 * the first page of orders. Each order group is one table section: row 0 is a header cell for the
 * group's first item, and the other rows are package cells. Pages are appended as the last section
 * comes into view, while currentPage_ and normalRequesting_ keep track of the requests. Taps on
 * rows, buttons and count rows open detail, logistics, payment or status panels through the shared
 * slide layer, and coming back from a detail panel reloads page 1.
 */
#include "Classes/MyPelora/MyOrderList/MyOrderTyperViewController.h"

#include "Classes/Main/PXMessageCenter.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/MyPelora/MyOrderDetail/MyOrderDetailViewController.h"
#include "Classes/MyPelora/MyOrderDetail/OrderDetailStyle.h"
#include "Classes/MyPelora/MyOrderExpress/DetailExpressViewController.h"
#include "Classes/MyPelora/MyOrderList/PXReceiptConfirmation.h"
#include "Classes/MyPelora/MyOrderList/UIButton+OrderButton.h"
#include "Classes/MyPelora/MyOrderList/WaitConfirmViewController.h"
#include "Classes/MyPelora/MyOrderList/WaritPayViewController.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIButton+ColorButton.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/Common/PXMoney.h"
#include "PXEngine/OldService/PXOrderService/PXOrderService.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationController.h"

namespace {

const QColor kOrderTyperBackground(250, 250, 250);
const QColor kOrderTyperLine(220, 220, 220);
const QColor kOrderTyperRed(255, 70, 60);
const QColor kOrderTyperLabelGrey(100, 100, 100);
const QString kOrderTyperHeaderIdentifier = QStringLiteral("normalMainOrder");
const QString kOrderTyperPackageIdentifier = QStringLiteral("UITableMyOrderListCell");
const QString kOrderTyperSplitIdentifier = QStringLiteral("UITableMyListCell");
// How long failure toasts stay, in seconds.
constexpr double kOrderTyperToastSeconds = 2.5;
constexpr double kOrderTyperUnreadRefreshSeconds = 1.0;
// The detail a package row opens when it reports the tap itself.
const QRectF kOrderTyperRowDetailFrame{0, 0, 512, 748};

// One count row of the counts block.
struct OrderTyperCountRow {
    int tag;
    QString title;
    QString note;
    QString action;
};

// The fixed look of the header row, one rectangle per part.
struct OrderTyperHeaderLayout {
    QRectF unread{8, 25, 8, 8};
    QRectF numberCaption{20, 13, 60, 30};
    QRectF number{90, 13, 110, 30};
    QRectF dateCaption{210, 13, 60, 30};
    QRectF date{280, 13, 200, 30};
    QRectF total{490, 13, 60, 30};
    QRectF pay{617, 0, 135, 55};
    double height = 55;
    double totalX = 480;
    double totalExtra = 25;
};

// The measurement is given 1000 of width so the text never wraps; callers use only the width that
// comes back.
QSizeF orderTyperFit(UILabel *label, double height)
{
    return label->sizeThatFits(QSizeF(1000, height));
}

// The header row of an order: made once per cell, filled on every use.
class MyOrderTyperHeaderCell : public UITableViewCell
{
public:
    // The pay handler is passed in as a function, so the cell calls back without knowing the
    // controller's type; owner only owns the target.
    MyOrderTyperHeaderCell(double width, QObject *owner, std::function<void(UIButton *)> pay)
        : UITableViewCell(UITableViewCellStyle::Default, kOrderTyperHeaderIdentifier)
    {
        const OrderTyperHeaderLayout l;
        setFrame(QRectF(0, 0, width, l.height));
        setSelectionStyle(UITableViewCellSelectionStyle::None);
        contentView()->setBackgroundColor(Qt::white);
        auto *mark = new UIImageView(l.unread);
        mark->setImage(UIImage::imageNamed(QStringLiteral("kefu_tishi")));
        mark->setHidden(true);
        unread = mark;
        contentView()->addSubview(mark);
        contentView()->addSubview(orderdetail::makeLabel(l.numberCaption, 14, kOrderTyperRed, QStringLiteral("订单编号")));
        number = orderdetail::makeLabel(l.number, 14, orderdetail::kDarkGrey);
        contentView()->addSubview(number);
        contentView()->addSubview(orderdetail::makeLabel(l.dateCaption, 14, kOrderTyperLabelGrey, QStringLiteral("下单时间")));
        date = orderdetail::makeLabel(l.date, 14, orderdetail::kLightGrey);
        contentView()->addSubview(date);
        total = orderdetail::makeLabel(l.total, 16, kOrderTyperRed);
        contentView()->addSubview(total);
        payButton = buttonWithColor(kOrderTyperRed, QColor());
        payButton->setFrame(l.pay);
        payButton->setTitle(QStringLiteral("立即支付"));
        payButton->setTitleColor(Qt::white);
        payButton->titleLabel()->setFont(UIFont::systemFontOfSize(19));
        payButton->setHidden(true);
        payButton->addTarget(owner, [pay](UIControl *sender, UIEvent *) { pay(static_cast<UIButton *>(sender)); },
                             UIControlEventTouchUpInside);
        contentView()->addSubview(payButton);
        const double h = l.height;
        // Draws four border lines: top, left, right and a bottom line starting at x 20.
        for (const QRectF &r : {QRectF(0, 0, width, 1), QRectF(0, 0, 1, h), QRectF(width - 1, 0, 1, h), QRectF(20, h - 1, width - 20, 1)})
            contentView()->addSubview(orderdetail::makeLine(r, kOrderTyperLine));
    }

    void fill(const QList<std::shared_ptr<PXNormalOrderItem>> &group)
    {
        const OrderTyperHeaderLayout l;
        // The group's first item is the parent order, whose number, date, total and status fill
        // the header.
        const PXNormalOrderItem &parent = *group.first();
        // The unread dot follows the group's second item, the first package. A group with one item
        // never shows it.
        unread->setHidden(!(group.size() > 1 && group.at(1)->is_unread().toInt() == 1));
        // The id and the amount are stored on the button itself, so paybtnPress can build the pay
        // link from the button it receives.
        OrderButton::setOrderId(payButton, parent.order_id());
        OrderButton::setTotalPayable(payButton, parent.total_payable());
        number->setText(parent.order_id());
        date->setText(parent.orderdate());
        // The date and total labels are resized to their text on every fill, because reused cells
        // keep the widths of the last order.
        date->setFrame(QRectF(l.date.topLeft(), QSizeF(orderTyperFit(date, l.date.height()).width(), l.date.height())));
        total->setText(pxPriceAsSent(parent.price(), u"¥ "));
        total->setFrame(QRectF(l.totalX, l.total.y(), orderTyperFit(total, l.total.height()).width() + l.totalExtra, l.total.height()));
        // The pay button shows only for orders whose status equals kToPayStatus.
        payButton->setHidden(parent.status() != MyOrderTyperViewController::kToPayStatus);
    }

    QPointer<UIView> unread;
    QPointer<UILabel> number;
    QPointer<UILabel> date;
    QPointer<UILabel> total;
    QPointer<UIButton> payButton;
};

} // namespace

MyOrderTyperViewController::MyOrderTyperViewController(QObject *parent) : UIViewController(parent)
{
    // The background is set when the object is made and again in viewDidLoad.
    view()->setBackgroundColor(kOrderTyperBackground);
}

MyOrderTyperViewController::~MyOrderTyperViewController()
{
    // Releasing both services stops their callbacks, which point at this, once the panel goes
    // away.
    for (const auto &service : {getOrderService_, listService_}) {
        if (service)
            service->releaseService();
    }
}

void MyOrderTyperViewController::viewDidLoad()
{
    view()->setBackgroundColor(kOrderTyperBackground);
    // The page number is kept as a string because the list request takes it as a string.
    currentPage_ = QStringLiteral("1");
    getOrderCount();
}

QRectF MyOrderTyperViewController::mainViewFrame() const
{
    UIView *main = PXSlideLayer::hostView();
    // Without a host view, a 1024 by 768 screen is assumed for sizing child panels.
    return main ? main->frame() : QRectF(0, 0, 1024, 768);
}

// ---- counts ---------------------------------------------------------------------------------------

void MyOrderTyperViewController::getOrderCount()
{
    // The count service is made once and reused.
    if (!getOrderService_)
        getOrderService_ = std::make_shared<PXOrderService>(this, &MyOrderTyperViewController::orderTypeCountDidLoad);
    getOrderService_->Getorderstypecount();
}

void MyOrderTyperViewController::orderTypeCountDidLoad(const PXModelPtr &model)
{
    // Missing or non-object data skips the counts block, but the list below is still built.
    if (model && !model->hasError() && model->dictOriginalData().isObject()) {
        const PXJson counts = model->dictOriginalData()["counts"];
        stronlinepay_ = counts["onlinepay_orders_count"].integerValue();
        strconfirm_ = counts["confirm_orders_count"].integerValue();
        strcomment_ = counts["comment_orders_count"].integerValue();
        // The comment count is stored but never builds a row; only nonzero to-pay or to-confirm
        // counts move the table down.
        if (strconfirm_ != 0 || stronlinepay_ != 0)
            upperLimit_ = updateViewcontext(upperLimit_);
    }
    reLoadOrderview();
}

float MyOrderTyperViewController::updateViewcontext(float height)
{
    const double w = view()->frame().width();
    auto *container = new UIView(QRectF(0, 0, w, 0));
    container->setBackgroundColor(Qt::white);
    container->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    view()->addSubview(container);
    countsView_ = container;
    container->addSubview(orderdetail::makeLine(QRectF(60, 29, 655, 1), kOrderTyperLine));
    // Rows start one gap below the given height, and the result adds a gap after the last row.
    // With height 0, gap g, row height R and both counts nonzero, the rows sit at g and g + R and
    // the result is 2g + 2R.
    double y = double(height) + kTableTopGap;
    const OrderTyperCountRow rows[] = {
        {kToPayRowTag, QStringLiteral("待付款订单"), QStringLiteral("请您在24小时内支付，否则订单将被自动取消"), QStringLiteral("立即支付")},
        {kToConfirmRowTag, QStringLiteral("待确认收货订单"), QStringLiteral("收货后请确认，这样朗阅才可以放心哦~"), QStringLiteral("确认收货")},
    };
    for (const OrderTyperCountRow &row : rows) {
        // A row with a zero count is left out, and the next row moves up into its place.
        if ((row.tag == kToPayRowTag ? stronlinepay_ : strconfirm_) == 0)
            continue;
        auto *countRow = new OrderstypeCountView(QRectF(60, y, w - 60, kCountRowHeight), row.tag);
        countRow->setBackgroundColor(Qt::white);
        countRow->setDelegate(this, this);
        // The button carries the row tag, which moreBtnPressed reads to choose the screen.
        countRow->button()->setTag(row.tag);
        UILabel *title = countRow->labelstr();
        title->setFont(UIFont::systemFontOfSize(14));
        title->setText(row.title);
        title->setFrame(QRectF(title->frame().topLeft(), QSizeF(orderTyperFit(title, 30).width(), title->frame().height())));
        auto *note = orderdetail::makeLabel(QRectF(), 12, orderdetail::kLightGrey, row.note);
        // The note starts 10 after the fitted title's right edge, so its place depends on the
        // title's text.
        note->setFrame(QRectF(title->frame().right() + 10, 10, orderTyperFit(note, 20).width(), 20));
        countRow->addSubview(note);
        UILabel *action = countRow->labelsure();
        action->setFont(UIFont::systemFontOfSize(12));
        action->setText(row.action);
        const double aw = orderTyperFit(action, 20).width();
        // The action label is right-aligned so that it ends at x 620, however long its text is.
        action->setFrame(QRectF(630 - aw - 10, 10, aw, 20));
        container->addSubview(countRow);
        y += kCountRowHeight;
    }
    // The bottom line's y follows the last row, so it moves up when a row is left out.
    UIView *bottom = orderdetail::makeLine(QRectF(0, y + 29, w, 1), kOrderTyperLine);
    bottom->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    container->addSubview(bottom);
    const double result = y + kTableTopGap;
    container->setFrame(QRectF(0, 0, w, result));
    return float(result);
}

void MyOrderTyperViewController::moreBtnPressed(UIButton *sender)
{
    if (!sender)
        return;
    // Only the two count-row tags open a screen; any other tag returns without logging.
    const int tag = int(sender->tag());
    UIViewController *screen = nullptr;
    if (tag == kToPayRowTag) {
        UserOperateLog::AddUserOperate(kLogPage, 4418);
        screen = new WaritPayViewController();
    } else if (tag == kToConfirmRowTag) {
        UserOperateLog::AddUserOperate(kLogPage, 4419);
        screen = new WaitConfirmViewController();
    } else {
        return;
    }
    const QRectF main = mainViewFrame();
    screen->view()->setFrame(QRectF(0, 0, main.width() * 0.5, main.height()));
    screen->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // The third argument is true only for the to-pay screen.
    PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(screen, kSlidePosition, tag == kToPayRowTag);
}

// ---- list -----------------------------------------------------------------------------------------

void MyOrderTyperViewController::reLoadOrderview()
{
    const QRectF bounds = view()->frame();
    // The table starts one gap below the counts block, and its width leaves 10 on each side.
    auto *table = new UITableView(QRectF(10, double(upperLimit_) + kTableTopGap, bounds.width() - 20,
                                         bounds.height() - double(upperLimit_)),
                                  UITableViewStyle::Plain);
    table->setBackgroundColor(kOrderTyperBackground);
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    table->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    table->setDataSource(this);
    table->setDelegate(this);
    view()->addSubview(table);
    tableOrderlistView_ = table;
    // The first page is asked for only when no list is loaded yet.
    if (!orderInfos_ || orderInfos_->orderList.isEmpty())
        getNormalOrderListData();
}

void MyOrderTyperViewController::sendPage()
{
    // The flag stays set until orderListDidLoad runs, and it stops tableViewWillDisplayCell from
    // sending the same page twice.
    normalRequesting_ = true;
    if (!listService_)
        listService_ = std::make_shared<PXOrderService>(this, &MyOrderTyperViewController::orderListDidLoad);
    listService_->listOrderForIPadPage(currentPage_, kPageSize);
}

void MyOrderTyperViewController::getNormalOrderListData()
{
    sendPage();
}

void MyOrderTyperViewController::reloadFirstPage()
{
    // The pages the reload replaces must not land on the new list.
    if (listService_)
        listService_->cancelService();
    currentPage_ = QStringLiteral("1");
    sendPage();
}

bool MyOrderTyperViewController::hasMorePages() const
{
    // Compares the server's total with the number of loaded groups. With a total of 25 and 20
    // groups loaded there are more pages. A total that is not a number reads as 0, so there are
    // none.
    return orderInfos_ && orderInfos_->record_count().toLongLong() > orderInfos_->orderList.size();
}

void MyOrderTyperViewController::orderListDidLoad(const PXModelPtr &model)
{
    // The flag is cleared on failure too, so a later scroll can try again.
    normalRequesting_ = false;
    PXEmptyView::closeFromView(view());
    auto answer = std::dynamic_pointer_cast<PXNormalOrderInfos>(model);
    if (!model || model->hasError() || !answer) {
        // A failure after a list has been shown keeps that list and shows a toast. A failure
        // before any list shows the empty view, whose button goes to the home page.
        if (orderInfos_) {
            PXPadToast::showToastFromView(view(), PXToastTypeFail, model ? model->getErrorMsg() : QString(),
                                          kOrderTyperToastSeconds);
            return;
        }
        PXEmptyView::showFromView(view(), UIImage::imageNamed(QStringLiteral("whish_empty")),
                                  QStringLiteral("您还没有在朗阅购过物呢"), this, QStringLiteral("去逛逛"),
                                  [this] { gotofirstPage(); });
        return;
    }
    if (tableOrderlistView_)
        tableOrderlistView_->setTableFooterView(nullptr);
    // The panel keeps its own list: answers stay as delivered.
    if (orderInfos_ && currentPage_.toLongLong() != 1) {
        orderInfos_->setRecord_count(answer->record_count());
        orderInfos_->orderList.append(answer->orderList);
    } else {
        orderInfos_ = std::make_shared<PXNormalOrderInfos>();
        orderInfos_->setRecord_count(answer->record_count());
        orderInfos_->orderList = answer->orderList;
    }
    // A spinner footer is shown while more pages remain and is removed when the last page arrives.
    if (tableOrderlistView_ && hasMorePages()) {
        auto *footer = new UIView(QRectF(0, 0, tableOrderlistView_->frame().width(), kFooterHeight));
        footer->setBackgroundColor(Qt::transparent);
        auto *spinner = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
        spinner->setCenter(QPointF(footer->frame().width() / 2, kFooterHeight / 2));
        spinner->startAnimating();
        footer->addSubview(spinner);
        tableOrderlistView_->setTableFooterView(footer);
    }
    // The page moves on after each answer that is used, so after page 1 it reads "2".
    currentPage_ = QString::number(currentPage_.toLongLong() + 1);
    if (tableOrderlistView_)
        tableOrderlistView_->reloadData();
}

void MyOrderTyperViewController::gotofirstPage()
{
    PXUIUtils::actionForLinkURL(QStringLiteral("index://"));
}

// Runs when a detail panel opened from here closes: it reloads page 1 and refreshes the unread
// count 1 s later.
void MyOrderTyperViewController::backReloadOrderlist()
{
    reloadFirstPage();
    PXMessageCenter::sharedCenter()->refreshCMSUnreadCountAfterDelay(kOrderTyperUnreadRefreshSeconds);
}

// ---- row actions ----------------------------------------------------------------------------------

void MyOrderTyperViewController::actionPress(const std::shared_ptr<PXNormalOrderItem> &item)
{
    if (item)
        receiptConfirmation()->ask(item->order_id());
}

void MyOrderTyperViewController::reallyConfirm()
{
    receiptConfirmation()->send();
}

PXReceiptConfirmation *MyOrderTyperViewController::receiptConfirmation()
{
    // Made once, on first use. After a successful confirmation it reloads page 1.
    if (!confirmation_)
        confirmation_ = new PXReceiptConfirmation(view(), QStringLiteral("确认收货成功"), [this] { reloadFirstPage(); }, this);
    return confirmation_;
}

void MyOrderTyperViewController::checkPress(const std::shared_ptr<PXNormalOrderItem> &item)
{
    if (!item)
        return;
    auto *express = new DetailExpressViewController();
    express->setOrderId(item->order_id());
    // The logistics panel is half the main view's width but takes this view's height.
    express->view()->setFrame(QRectF(0, 0, mainViewFrame().width() * 0.5, view()->frame().height()));
    express->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(express, kSlidePosition);
}

void MyOrderTyperViewController::shouldOrderShowProductInfo(const std::shared_ptr<PXOrderProductItem> &product,
                                                            const std::shared_ptr<PXNormalOrderItem> &)
{
    if (product)
        PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=%1").arg(product->product_id()), kLogPage, QVariant());
}

QString MyOrderTyperViewController::payLink(const QString &orderId, const QString &totalPayable)
{
    if (orderId.isEmpty() || totalPayable.isEmpty())
        return QStringLiteral("paycenter://");
    return QStringLiteral("paycenter://%1,%2").arg(orderId, totalPayable);
}

void MyOrderTyperViewController::paybtnPress(UIButton *sender)
{
    if (sender)
        PXUIUtils::actionForLinkURL(payLink(OrderButton::orderId(sender), OrderButton::totalPayable(sender)), kLogPage, QVariant());
}

void MyOrderTyperViewController::postSuperViewSelect(const std::shared_ptr<PXNormalOrderItem> &item)
{
    // A tap reported by a package cell opens the detail at the fixed 512 by 748 frame, without
    // autoresizing.
    openDetail(item, true);
}

void MyOrderTyperViewController::openDetail(const std::shared_ptr<PXNormalOrderItem> &item, bool fromRow)
{
    if (!item)
        return;
    auto *detail = new MyOrderDetailViewController();
    detail->setStrOrderId(item->order_id());
    const QRectF main = mainViewFrame();
    detail->view()->setFrame(fromRow ? kOrderTyperRowDetailFrame : QRectF(0, 0, main.width() * 0.5, main.height()));
    if (!fromRow)
        detail->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // Opening an unread order marks its message as read.
    if (item->is_unread() == QLatin1String("1"))
        PXMessageCenter::sharedCenter()->readMessage(item->message_type_id(), item->msg_id(), item->order_id());
    PXSlideLayer *layer = PXSlideLayer::sharedLayer();
    QPointer<MyOrderTyperViewController> self(this);
    // If this panel is gone by the time the detail would be shown, the unshown detail is deleted.
    // Otherwise it opens with a close callback that reloads the list.
    const auto show = [self, detail] {
        if (!self) {
            delete detail;
            return;
        }
        PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(detail, kSlidePosition, false, self,
                                                                  [self] { if (self) self->backReloadOrderlist(); });
    };
    // When a detail panel with its own navigation stack is already shown, the new detail is pushed
    // onto that stack. Any other open panel is closed first, and the detail is shown after the
    // close.
    if (layer->slipNav()) {
        auto *open = qobject_cast<MyOrderDetailViewController *>(layer->visibleSlideLayer());
        if (open && open->navigationController()) {
            detail->setBackIsBack(true);
            open->navigationController()->pushViewController(detail, true);
            return;
        }
        layer->closeSlideLayer(show);
        return;
    }
    show();
}

// ---- table ----------------------------------------------------------------------------------------

int MyOrderTyperViewController::numberOfSectionsInTableView(UITableView *tableView)
{
    // One section for each order group.
    return tableView == tableOrderlistView_ && orderInfos_ ? int(orderInfos_->orderList.size()) : 0;
}

int MyOrderTyperViewController::tableViewNumberOfRowsInSection(UITableView *tableView, int section)
{
    if (tableView != tableOrderlistView_ || !orderInfos_ || section >= orderInfos_->orderList.size())
        return 0;
    return int(orderInfos_->orderList.at(section).size());
}

double MyOrderTyperViewController::tableViewHeightForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    if (tableView != tableOrderlistView_ || !orderInfos_)
        return 0;
    // Row 0 is always the group header; package rows take their height from the package cell
    // class.
    if (indexPath.row == 0)
        return kHeaderRowHeight;
    return UITableMyOrderListCell::rowHeight(*orderInfos_->orderList.at(indexPath.section).at(indexPath.row), true);
}

double MyOrderTyperViewController::tableViewHeightForFooterInSection(UITableView *tableView, int)
{
    return tableView == tableOrderlistView_ ? kSectionFooterHeight : 0;
}

UIView *MyOrderTyperViewController::tableViewViewForFooterInSection(UITableView *tableView, int)
{
    if (tableView != tableOrderlistView_)
        return nullptr;
    auto *footer = new UIView(QRectF(0, 0, view()->frame().width(), kSectionFooterHeight));
    footer->setBackgroundColor(Qt::transparent);
    return footer;
}

UITableViewCell *MyOrderTyperViewController::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    if (tableView != tableOrderlistView_ || !orderInfos_)
        return nullptr;
    // Row 0 of each section is the header cell; every other row is a package cell.
    return indexPath.row == 0 ? headerCell(tableView, indexPath.section) : packageCell(tableView, indexPath);
}

UITableViewCell *MyOrderTyperViewController::headerCell(UITableView *tableView, int section)
{
    auto *cell = dynamic_cast<MyOrderTyperHeaderCell *>(tableView->dequeueReusableCellWithIdentifier(kOrderTyperHeaderIdentifier));
    if (!cell) {
        QPointer<MyOrderTyperViewController> self(this);
        // The width is the view's width minus 20, to match the table's 10 inset on each side.
        cell = new MyOrderTyperHeaderCell(view()->frame().width() - 20, this, [self](UIButton *b) {
            if (self)
                self->paybtnPress(b);
        });
    }
    cell->fill(orderInfos_->orderList.at(section));
    return cell;
}

UITableViewCell *MyOrderTyperViewController::packageCell(UITableView *tableView, const NSIndexPath &indexPath)
{
    const auto &group = orderInfos_->orderList.at(indexPath.section);
    const auto &item = group.at(indexPath.row);
    // Split and plain packages use separate reuse identifiers, so a cell of one layout is never
    // reused for the other.
    const bool split = UITableMyOrderListCell::isSplit(*item, true);
    const QString identifier = split ? kOrderTyperSplitIdentifier : kOrderTyperPackageIdentifier;
    UITableMyOrderListCell *cell = UITableMyOrderListCell::dequeue(tableView, identifier, this, this);
    cell->updateView(item);
    const double w = cell->frame().width();
    const double h = cell->frame().height();
    // Left and right edges are always drawn. The bottom line runs from 0 to w - 5 for a plain
    // package, across the full width for row 2 of a split group of 3, and from 10 otherwise.
    QList<QRectF> lines = {QRectF(0, 0, 1, h), QRectF(w - 1, 0, 1, h)};
    if (!split)
        lines.append(QRectF(0, h - 1, w - 5, 1));
    else if (group.size() == 3 && indexPath.row == 2)
        lines.append(QRectF(0, h - 1, w, 1));
    else
        lines.append(QRectF(10, h - 1, w - 10, 1));
    cell->setEdgeLines(lines);
    return cell;
}

void MyOrderTyperViewController::tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    // The header row opens nothing; its pay button handles its only action.
    if (tableView != tableOrderlistView_ || !orderInfos_ || orderInfos_->orderList.isEmpty() || indexPath.row == 0)
        return;
    openDetail(orderInfos_->orderList.at(indexPath.section).at(indexPath.row), false);
}

void MyOrderTyperViewController::tableViewWillDisplayCell(UITableView *tableView, UITableViewCell *, const NSIndexPath &indexPath)
{
    if (tableView != tableOrderlistView_ || !orderInfos_)
        return;
    // The next page is asked for once the last section comes into view, if the server reports more
    // and no request is already out.
    if (indexPath.section == orderInfos_->orderList.size() - 1 && hasMorePages() && !normalRequesting_)
        sendPage();
}
