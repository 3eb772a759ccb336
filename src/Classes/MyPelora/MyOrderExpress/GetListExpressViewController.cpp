/*
 * Shows the delivery tracking of every listed order side by side. viewDidLoad calls update, which
 * requests the order list. dataDidLoad clears the previous columns, then creates one column and
 * one request per listed order. OrderExpressDidload fills that order's column with the card, the
 * timeline and, when the answer has a task object, a footer. Columns are held through QPointer, so
 * a removed one reads as null. Per-order services stay in detailServices_ until the next clear or
 * the destructor.
 */
#include "Classes/MyPelora/MyOrderExpress/GetListExpressViewController.h"

#include "Classes/Main/PXUIUtils.h"
#include "Classes/MyPelora/MyOrderDetail/OrderDetailStyle.h"
#include "Classes/MyPelora/MyOrderExpress/DetailExpressViewController.h"
#include "Classes/MyPelora/MyOrderExpress/ExprOrderListView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXEngine/OldService/PXExpressService/PXExpressService.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationController.h"

namespace {

const QColor kListExpressLine(230, 230, 230);
const QColor kListExpressEntry(250, 250, 250);
const QColor kListExpressButtonBorder(220, 220, 220);

QString listExpressInfo(const PXJson &info, const char *key)
{
    const PXJson value = info[key];
    return value.isString() ? value.toString() : QString();
}

// A white column that scrolls vertically and follows the page's height but not its width, so each
// column keeps its fixed width.
UIScrollView *listExpressColumn(const QRectF &frame)
{
    auto *column = new UIScrollView(frame);
    column->setBackgroundColor(Qt::white);
    column->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    column->setAlwaysBounceVertical(true);
    column->setShowsVerticalScrollIndicator(false);
    column->setClipsToBounds(false);
    return column;
}

} // namespace

GetListExpressViewController::GetListExpressViewController(QObject *parent) : UIViewController(parent) {}

// Releases the list service and every per-order service still held.
GetListExpressViewController::~GetListExpressViewController()
{
    if (expressService_)
        expressService_->releaseService();
    for (const auto &service : detailServices_)
        service->releaseService();
}

void GetListExpressViewController::viewDidLoad()
{
    view()->setBackgroundColor(Qt::white);
    bgscrollview_ = listExpressColumn(view()->bounds());
    bgscrollview_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view()->addSubview(bgscrollview_);
    update();
}

void GetListExpressViewController::update()
{
    // The spinner is closed at the top of dataDidLoad, whatever the answer.
    PXLoadingView::showFromView(view());
    if (!expressService_)
        expressService_ = std::make_shared<PXExpressService>(this, &GetListExpressViewController::dataDidLoad);
    expressService_->getExpressList();
}

// Skips columns that have already been destroyed, so the result holds only live views.
QList<UIScrollView *> GetListExpressViewController::columns() const
{
    QList<UIScrollView *> shown;
    for (const auto &column : columns_) {
        if (column)
            shown.append(column);
    }
    return shown;
}

// Releases and drops every per-order service, removes the old columns and empty view, and empties
// columns_, so a later answer's column index is checked against the new list only.
void GetListExpressViewController::clearColumns()
{
    for (const auto &service : detailServices_)
        service->releaseService();
    detailServices_.clear();
    for (const auto &column : columns_) {
        if (column)
            column->removeFromSuperview();
    }
    columns_.clear();
    if (emptyView_)
        emptyView_->removeFromSuperview();
}

void GetListExpressViewController::showEmpty()
{
    UIView *empty = DetailExpressViewController::makeEmptyView(view()->bounds());
    view()->addSubview(empty);
    emptyView_ = empty;
}

void GetListExpressViewController::dataDidLoad(const PXModelPtr &model)
{
    PXLoadingView::closeFromView(view());
    // With no model the spinner is closed and the page stays as it was.
    if (!model)
        return;
    if (model->hasError()) {
        // Errors other than sign-in required are dropped silently. For sign-in, success retries
        // update, and cancel pops the screen. self guards both callbacks in case the screen is
        // gone.
        if (!PXUIUtils::isSignInRequired(model))
            return;
        QPointer<GetListExpressViewController> self(this);
        PXUIUtils::showloginViewControllerSusscess(
            [self] {
                if (self)
                    self->update();
            },
            [self] {
                if (self && self->navigationController())
                    self->navigationController()->popViewController(true);
            });
        return;
    }
    auto list = std::dynamic_pointer_cast<ExpressList>(model);
    if (!list)
        return;
    listexpress_ = list;
    // ListArray_ is replaced only by a non-empty list; an empty one leads to the empty state
    // below.
    if (!list->orderList.isEmpty())
        ListArray_ = list->orderList;
    clearColumns();
    if (list->express_num.intValue() == 0 || list->orderList.isEmpty()) {
        showEmpty();
        return;
    }
    const double h = view()->frame().height();
    for (int i = 0; i < ListArray_.size(); ++i) {
        // Column i starts at 320 * i. Three orders give x = 0, 320 and 640, and a content width of
        // max(view width, 960).
        UIScrollView *column = listExpressColumn(QRectF(kColumnWidth * i, 0, kColumnWidth, h));
        bgscrollview_->addSubview(column);
        columns_.append(column);
        updateOrderExpress(i, ListArray_.at(i)->order_id());
    }
    bgscrollview_->setContentSize(QSizeF(std::max(view()->frame().width(), kColumnWidth * double(ListArray_.size())), h));
}

void GetListExpressViewController::updateOrderExpress(int column, const QString &orderId)
{
    // One service per order: its answer knows its column.
    QPointer<GetListExpressViewController> self(this);
    auto service = std::make_shared<PXExpressService>(this, [self, column](const PXModelPtr &model) {
        if (self)
            self->OrderExpressDidload(column, model);
    });
    // The service is kept so the destructor or the next clear can release it.
    detailServices_.append(service);
    service->GetOrderExpress(orderId);
}

void GetListExpressViewController::OrderExpressDidload(int column, const PXModelPtr &model)
{
    auto express = std::dynamic_pointer_cast<PXExpressOrder>(model);
    // Ignores failed answers and indexes outside columns_, as well as columns already removed.
    if (!model || model->hasError() || !express || column < 0 || column >= columns_.size() || !columns_.at(column))
        return;
    UIScrollView *target = columns_.at(column);
    double y = updateCompanyView(target, *express, 0);
    y = addExprOrderListView(target, *express, y);
    // The task is read from the raw answer data; only a JSON object adds the footer.
    const PXJson task = express->dictOriginalData()["task_result"];
    if (task.isObject())
        y = buildRuzuzurTaskFooter(target, task, y);
    target->setContentSize(QSizeF(target->frame().width(), y));
}

// Fixed positions inside the 320-point column: order number on the left and status at 210. Returns
// the y under the 70-point card, with a 1-point line at its bottom.
double GetListExpressViewController::updateCompanyView(UIScrollView *column, const PXExpressOrder &express, double y)
{
    const double w = column->frame().width();
    auto *card = new UIView(QRectF(0, y, w, kCardHeight));
    card->setBackgroundColor(Qt::white);
    card->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    const PXJson &info = express.order_info;
    card->addSubview(orderdetail::makeLabel(QRectF(15, 10, 180, 20), 16, orderdetail::kDarkGrey,
                                            QStringLiteral("订单号：") + listExpressInfo(info, "OrderId")));
    card->addSubview(orderdetail::makeLabel(QRectF(210, 10, 80, 20), 16, orderdetail::kDarkGrey, listExpressInfo(info, "OrderStatus")));
    UILabel *carrier = orderdetail::makeLabel(QRectF(15, 40, 180, 20), 14, orderdetail::kLightGrey,
                                              QStringLiteral("配送公司：") + listExpressInfo(info, "SendCompany"));
    carrier->setNumberOfLines(0);
    card->addSubview(carrier);
    UILabel *phone = orderdetail::makeLabel(QRectF(195, 40, 115, 20), 14, orderdetail::kLightGrey, listExpressInfo(info, "SendCompanyTel"));
    phone->setNumberOfLines(0);
    card->addSubview(phone);
    card->addSubview(orderdetail::makeLine(QRectF(0, kCardHeight - 1, w, 1), kListExpressLine));
    column->addSubview(card);
    return y + kCardHeight;
}

double GetListExpressViewController::addExprOrderListView(UIScrollView *column, const PXExpressOrder &express, double y)
{
    return ExprOrderListView::addTimeline(column, express.list, y, column->frame().width(), kListExpressEntry);
}

// The 70-point footer is always added. The button appears only for a non-empty object, with its
// arrow centred at (280, 18) inside the 300 x 40 button.
double GetListExpressViewController::buildRuzuzurTaskFooter(UIScrollView *column, const PXJson &task, double y)
{
    auto *footer = new UIView(QRectF(0, y, kColumnWidth, kFooterHeight));
    footer->setBackgroundColor(kListExpressEntry);
    if (task.isObject() && !task.isEmpty()) {
        auto *button = new UIButton(QRectF(10, 15, 300, 40));
        button->setBackgroundColor(Qt::white);
        button->layer()->setBorderWidth(1);
        button->layer()->setBorderColor(kListExpressButtonBorder);
        auto *arrow = new UIImageView(QRectF(0, 0, 7, 13));
        arrow->setImage(UIImage::imageNamed(QStringLiteral("arrow")));
        arrow->setCenter(QPointF(280, 18));
        arrow->setUserInteractionEnabled(false);
        button->addSubview(arrow);
        button->addTarget(this, [this](UIControl *, UIEvent *) { ruzuzurButtonPressed(); }, UIControlEventTouchUpInside);
        footer->addSubview(button);
    }
    column->addSubview(footer);
    return y + kFooterHeight;
}

void GetListExpressViewController::ruzuzurButtonPressed()
{
    // The link of the shopper's reward tasks; the router recognises it and opens nothing.
    PXUIUtils::actionForLinkURL(QStringLiteral("mytask://"));
}
