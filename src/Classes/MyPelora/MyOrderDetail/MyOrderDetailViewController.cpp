/*
 * Shows one order's details in a slide-in panel. A request for the order fills a scroll view. Its
 * fixed parts (fills, texts, pictures) are all drawn by one sheet. The views that need touches or
 * later changes (status label, route, product rows with pictures, gift block, invoice row,
 * receiver labels) are kept across reloads and only shown or hidden. Layout runs top to bottom
 * through the update methods: each takes the current y and returns the next one, and markSection
 * records where each section starts. Product rows, the gift block and the invoice row get frames
 * during layout, but they are filled only when showContentNear finds them within one row of the
 * visible part. A separate action bar at the bottom shows the total and at most two buttons chosen
 * by the order's status; these start the services for paying, cancelling, confirming receipt,
 * logistics and buying again.
 */
#include "Classes/MyPelora/MyOrderDetail/MyOrderDetailViewController.h"

#include "Classes/MyPelora/MyOrderDetail/PXOrderUpdate.h"

#include "Classes/Cart/NewCart/Common/PXCartService.h"
#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXScreenFactory.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/MyPelora/MyOrderDetail/GiftListView.h"
#include "Classes/MyPelora/MyOrderDetail/OrderDetailStyle.h"
#include "Classes/MyPelora/MyOrderDetail/PXOrderRouteView.h"
#include "Classes/MyPelora/MyOrderDetail/ShopProductView.h"
#include "Classes/MyPelora/MyOrderInvoice/InvoiceViewController.h"
#include "Classes/MyPelora/MyOrderList/CancelReasonViewController.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadFailureFace.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/Common/PXMoney.h"
#include "PXEngine/OldService/PXCheckOutService/PXInvoice.h"
#include "PXEngine/OldService/PXOrderService/OrderDetailInfo.h"
#include "PXEngine/OldService/PXOrderService/PXOrderService.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScrollView.h"

#include "platform/foundation/PXLog.h"

#include <functional>

namespace {

// Posted after a cancellation or a confirmation of receipt succeeds, so other screens listening
// for this name can refresh.
const QString kDetailStatusChangedNotification = QStringLiteral("changeOrderStatusFromDetail");
// The text that detailIsBlank and detailShown treat as a missing value.
const QString kDetailNullText = QStringLiteral("(null)");
// shipTypeText keeps only what comes before the first occurrence of this, e.g. "快递<a
// href=x>查询</a>" shows as "快递".
const QString kDetailLinkCut = QStringLiteral("<a href=");
// A coupon id starting with these letters gets the gift-card note in cancelNote; any other id gets
// the coupon note.
const QString kDetailGiftCardPrefix = QStringLiteral("pxb");
constexpr double kDetailToastSeconds = 2;
constexpr double kDetailActionToastSeconds = 2.5;
constexpr double kDetailMoneyRight = 30;
constexpr double kDetailMoneyTitleGap = 50;
constexpr double kDetailMoneyLineHeight = 25;
// Tops of the six money lines, measured from the money section's y. The size of this array fixes
// how many lines updateTotalPrice builds, and the last entry also places the "减" badge.
const double kDetailMoneyLineTops[] = {5, 32, 59, 84, 109, 134};
// Used for both the text and the border of the "减" badge.
const QColor kDetailBadgeOrange(255, 128, 0);
// The receiver's name, address and phone: font sizes and colours.
const double kDetailReceiverFontSizes[] = {15, 14, 14};
// Indexed alongside receiverTexts_ and the three receiver label slots, in the order name, address,
// phone.
const QColor kDetailReceiverColours[] = {Qt::black, orderdetail::kMidGrey, orderdetail::kMidGrey};
// About what one detail of a dozen products draws on its sheet, product rows without a picture
// included (more grows the lists).
constexpr qsizetype kDetailSheetTexts = 72;
constexpr qsizetype kDetailSheetShapes = 96;
// The most sections one layout marks (status to end).
constexpr qsizetype kDetailSections = 12;

// One rectangle table of the fixed parts of the detail.
struct OrderDetailLayout {
    // A negative width or x is an offset from the view width, added at the place of use (e.g.
    // title width 512 + (-80) = 432). A y near the top is relative to the section's y and is
    // translated there.
    QRectF title{60, 15, -80, 20};            // width: view width - 80
    QRectF statusIcon{20, 10, 24.6, 30};
    QRectF statusText{58, 10, 100, 30};
    QPointF payCaption{20, 75};
    QRectF payAmount{90, 75, 200, 20};
    double statusBoxHeight = 70;
    QRectF route{0, 15, 0, 100};              // y from the section start, view width
    double receiverBoxHeight = 70;
    QRectF receiverIcon{24, 10, 16.4, 20};
    QRectF receiverName{60, 10, -137, 20};    // width: view width - 137
    double addressHeight = 30;
    double phoneHeight = 20;
    double shopTitleInset = 20;
    QRectF shopEnter{-87, 18.5, 60, 13};      // x: view width - 87
    QRectF shopArrow{-27, 18.5, 7, 13};       // x: view width - 27
    QRectF orderNumberCaption{20, 10, 100, 20};
    QRectF orderDateCaption{20, 40, 80, 20};
    QRectF orderNumber{-130, 10, 100, 20};    // x: view width - 130
    QRectF orderDate{-210, 40, 180, 20};      // x: view width - 210
    double infoBoxHeight = 110;
    QRectF infoCaption{20, 10, 80, 30};       // y from the row top
    QRectF shipValue{90, 7, 392, 35};         // y from the row top
    QRectF infoValue{90, 10, -40, 30};        // width: view width - 40
    double invoiceButtonHeight = 80;
    QRectF invoiceCaption{20, 15, 80, 25};
    QRectF invoiceValue{90, 15, -100, 25};    // width: view width - 100
    double actionButtonY = 15;
    double actionButtonHeight = 30;
    QRectF barCaption{20, 17, 0, 26};         // width: I
    double barTextHeight = 26;
};

// One action button of the bar: title, font size, fill, title colour, border colour (none:
// invalid), the tap label of the usage log. The table is in the order of Action.
struct OrderDetailButtonStyle {
    MyOrderDetailViewController::Action action;
    const char *title;
    double fontSize;
    QColor fill;
    QColor titleColour;
    QColor border;
    const char *logLabel;
};

// makeActionButton and actionButtons_ index this table by size_t(action), so each row must sit at
// its action's position.
const OrderDetailButtonStyle kDetailButtons[] = {
    {MyOrderDetailViewController::Action::Pay, "立即支付", 16, orderdetail::kAccentRed, Qt::white, QColor(), "立即支付"},
    {MyOrderDetailViewController::Action::Cancel, "取消订单", 16, Qt::white, orderdetail::kDarkGrey, Qt::black, "取消订单"},
    {MyOrderDetailViewController::Action::Confirm, "确认收货", 14, orderdetail::kAccentRed, Qt::white, orderdetail::kAccentRed, "确认收获"},
    {MyOrderDetailViewController::Action::Logistics, "查看物流", 14, Qt::white, orderdetail::kDarkGrey, Qt::black, "查看物流"},
    {MyOrderDetailViewController::Action::BuyAgain, "重新购买", 14, orderdetail::kAccentRed, Qt::white, QColor(), "重新购买"},
};

// One action button of the bar at `frame`, made where a status places it (or hidden, when asked
// for before a status places it).
UIButton *orderDetailActionButton(MyOrderDetailViewController *detail, const OrderDetailButtonStyle &style, const QRectF &frame,
                                  bool hidden)
{
    using Action = MyOrderDetailViewController::Action;
    auto *button = new UIButton(frame);
    // The colour before the title: the title label is made once, in its colour.
    button->setTitleColor(style.titleColour);
    button->setTitle(QString::fromUtf8(style.title));
    button->titleLabel()->setFont(UIFont::systemFontOfSize(style.fontSize));
    button->setBackgroundColor(style.fill);
    button->layer()->setCornerRadius(3);
    // Only a valid colour draws a 1-point border; the Pay and BuyAgain rows pass an invalid QColor
    // and get none.
    if (style.border.isValid()) {
        button->layer()->setBorderWidth(1);
        button->layer()->setBorderColor(style.border);
    }
    button->setHidden(hidden);
    const Action action = style.action;
    // The handler is registered with the detail as its owner and dispatches on the captured action
    // to the matching method of the detail.
    button->addTarget(detail, [detail, action](UIControl *, UIEvent *) {
        switch (action) {
        case Action::Pay: detail->btnPayPress(); break;
        case Action::Cancel: detail->cancelPress(); break;
        case Action::Confirm: detail->confirmReceiveButtonPressed(); break;
        case Action::Logistics: detail->showExpressButtonPressed(); break;
        case Action::BuyAgain: detail->reBuyButtonPressed(); break;
        }
    }, UIControlEventTouchUpInside);
    return button;
}

// The content's scroll view: tells the detail when the visible part moves or changes size, so
// the rows coming near it are filled.
class OrderDetailContentScroll : public UIScrollView
{
public:
    using UIScrollView::UIScrollView;
    // Set by viewDidLoad to showContentNear; while it is empty, scrolling only does the base
    // class's work.
    std::function<void()> visibleChanged;

protected:
    void contentOffsetDidChange() override
    {
        // The base class runs first, so the bounds already hold the new offset when the callback
        // reads them.
        UIScrollView::contentOffsetDidChange();
        if (visibleChanged)
            visibleChanged();
    }
    void boundsSizeChanged(const QSizeF &oldSize) override
    {
        UIScrollView::boundsSizeChanged(oldSize);
        if (visibleChanged)
            visibleChanged();
    }
};

// A clear tap target of a content row, stretching with the panel (no title or picture: a
// control, not a button); `tapped` runs on touch-up inside.
UIControl *orderDetailTapTarget(const QRectF &frame, QObject *guard, const std::function<void()> &tapped)
{
    // Transparent and stretching with the panel's width. A target action is added only when
    // `tapped` is non-empty; fillInvoiceRow passes none, so its row reacts to nothing by itself.
    auto *target = new UIControl(frame);
    target->setBackgroundColor(Qt::transparent);
    target->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    if (tapped)
        target->addTarget(guard, [tapped](UIControl *, UIEvent *) { tapped(); }, UIControlEventTouchUpInside);
    return target;
}

bool detailIsBlank(const QString &text)
{
    // True both for an empty text and for the literal "(null)".
    return text.isEmpty() || text == kDetailNullText;
}

// A missing text or "(null)" shown as an empty value.
QString detailShown(const QString &text)
{
    // Unlike detailIsBlank, this passes an empty or null text through unchanged and only maps
    // "(null)" to empty.
    return text == kDetailNullText ? QString() : text;
}

} // namespace

MyOrderDetailViewController::MyOrderDetailViewController(QObject *parent) : UIViewController(parent) {}

MyOrderDetailViewController::~MyOrderDetailViewController()
{
    // Each service is made lazily on first use, so only those that exist are released.
    for (const auto &service : {orderService_, cancelService_, confReceiveService_, updateOrderService_}) {
        if (service)
            service->releaseService();
    }
    if (addCartService_)
        addCartService_->releaseService();
}

// May be called before the view loads. Then closeButton_ is still null, and viewDidLoad passes
// backIsBack_ to makeCloseButton instead.
void MyOrderDetailViewController::setBackIsBack(bool back)
{
    backIsBack_ = back;
    if (closeButton_)
        closeButton_->setImage(UIImage::imageNamed(back ? QStringLiteral("btn_back") : QStringLiteral("btn_close")));
}

// ---- building and loading -------------------------------------------------------------------------

void MyOrderDetailViewController::viewDidLoad()
{
    const OrderDetailLayout l;
    const double w = view()->frame().width();
    const double h = view()->frame().height();
    view()->setBackgroundColor(Qt::white);
    // The bar is one point shorter than kTitleBarHeight; the line below fills that last point.
    auto *bar = new UIView(QRectF(0, 0, w, kTitleBarHeight - 1));
    bar->setBackgroundColor(orderdetail::kBackgroundGrey);
    bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    titleLabel_ = orderdetail::makeLabel(QRectF(l.title.x(), l.title.y(), w + l.title.width(), l.title.height()), 18, orderdetail::kDarkGrey,
                            QStringLiteral("订单详情"), NSTextAlignment::Center);
    titleLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    bar->addSubview(titleLabel_);
    closeButton_ = orderdetail::makeCloseButton(backIsBack_);
    closeButton_->addTarget(this, [this](UIControl *, UIEvent *) { btnClose(); }, UIControlEventTouchUpInside);
    bar->addSubview(closeButton_);
    view()->addSubview(bar);
    UIView *line = orderdetail::makeLine(QRectF(0, kTitleBarHeight - 1, w, 1), orderdetail::kTitleLine);
    line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    view()->addSubview(line);
    // Fills the rest of the view under the title bar. Each offset or size change calls
    // showContentNear, so rows are filled as they come into reach.
    auto *scroll = new OrderDetailContentScroll(QRectF(0, kTitleBarHeight, w, h - kTitleBarHeight));
    scroll->visibleChanged = [this] { showContentNear(); };
    bgscrollview_ = scroll;
    bgscrollview_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    bgscrollview_->setBackgroundColor(orderdetail::kBackgroundGrey);
    // Leaves 10 points of grey under the content's end.
    bgscrollview_->setContentInset(UIEdgeInsetsMake(0, 0, 10, 0));
    view()->addSubview(bgscrollview_);
    // Starts with zero height; layoutDetail gives it the content's full height after each layout.
    sheet_ = new PXSheetView(QRectF(0, 0, w, 0));
    sheet_->reserve(kDetailSheetTexts, kDetailSheetShapes);
    sheet_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    bgscrollview_->addSubview(sheet_);
    // Starts the update request's fields empty; the invoice and receiver update methods fill them
    // later.
    receiverOrder_ = ReceiverOrder();
}

void MyOrderDetailViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    // isupdata keeps what the screen shows for the one appearance it was set for (coming back
    // from the invoice or consignee screens); later appearances reload again.
    if (isupdata_) {
        isupdata_ = false;
    } else if (!strOrderId_.isNull()) {
        // The old order is hidden before the new request. The emptied sectionStarts_ is what lets
        // orderDetailLoadData show the failure face if this load fails.
        clearContent();
        GetOrderDetail(strOrderId_);
    }
    // Logged on every appearance, including one that keeps the screen as it was.
    UserOperateLog::AddUserOperate(kLogPage, kShowEvent);
}

void MyOrderDetailViewController::clearContent()
{
    // Before viewDidLoad there is no content to clear.
    if (!bgscrollview_)
        return;
    if (sheet_)
        sheet_->clear();
    // The kept views wait hidden until a section shows them again.
    for (UIView *v : bgscrollview_->subviews()) {
        if (v != sheet_)
            v->setHidden(true);
    }
    // An empty section list marks the content as not laid out for orderDetailLoadData.
    sectionStarts_.clear();
}

template <typename T, typename Make>
T *MyOrderDetailViewController::contentView(QPointer<T> &slot, Make make)
{
    // Made on first use, or made again if the view in the slot has been destroyed, since the slot
    // is a QPointer. Every call also shows the view and records it in shownContent_, so
    // hideUnshownContent leaves it visible.
    if (!slot) {
        slot = make();
        bgscrollview_->addSubview(slot);
    }
    slot->setHidden(false);
    shownContent_.append(slot);
    return slot;
}

QList<ShopProductView *> MyOrderDetailViewController::productRows() const
{
    return orderdetail::shownViews(productRows_);
}

void MyOrderDetailViewController::GetOrderDetail(const QString &orderId)
{
    // The loading indicator is put on both the view and the scroll view; orderDetailLoadData
    // closes it from both.
    pxShowLoadingBesideFace(view(), bgscrollview_);
    // Made once. Every answer of this service goes to orderDetailLoadData.
    if (!orderService_)
        orderService_ = std::make_shared<PXOrderService>(this, [this](const PXModelPtr &m) { orderDetailLoadData(m); });
    // A request still out is overtaken: its answer never arrives.
    orderService_->cancelService();
    orderService_->getTypeOrder(orderId);
}

void MyOrderDetailViewController::orderDetailLoadData(const PXModelPtr &model)
{
    PXLoadingView::closeFromView(view());
    PXLoadingView::closeFromView(bgscrollview_);
    // Null when the model is not an OrderDetailInfo, which then counts as a failed load.
    auto detail = std::dynamic_pointer_cast<OrderDetailInfo>(model);
    // A request overtaken by a newer one never answers, so an answer without this order's id
    // (blank, or of another order) is a failed load like an error: never a white panel.
    const bool thisOrder = detail && !model->hasError() && (strOrderId_.isNull() || detail->OrderId() == strOrderId_);
    if (!thisOrder) {
        // A toast is shown only for an answer that carries an error; e.g. an answer for another
        // order fails silently apart from the face.
        const QString text = model && model->hasError() ? model->errorMsg() : QString();
        // An order on show (reloaded after a cancellation) stays as it was, with the warning
        // alone. Over the emptied content (no section laid out: before the first answer, or
        // since an appearance cleared it) the face that asks again lies on that content only:
        // the title bar's close button and the action bar stay usable.
        if (sectionStarts_.isEmpty() && bgscrollview_) {
            // The offset and the content height are reset to zero, so the face sits at the top of
            // an empty scroll area.
            bgscrollview_->setContentOffset(QPointF(0, 0));
            bgscrollview_->setContentSize(QSizeF(bgscrollview_->frame().width(), 0));
            // The face's retry asks again for the same id.
            pxShowLoadFailureFace(bgscrollview_, this, [this] { GetOrderDetail(strOrderId_); });
        }
        if (!text.isEmpty())
            showWarning(text, kDetailToastSeconds);
        return;
    }
    // Done before storing the detail, so the layout and the action bar both read "0" instead of a
    // blank or "(null)" amount.
    fillDefaults(*detail);
    orderDetail_ = detail;
    layoutDetail();
    // Runs after layoutDetail; both read the orderDetail_ just stored.
    updateCheckOutButtons();
}

void MyOrderDetailViewController::fillDefaults(OrderDetailInfo &detail)
{
    // E.g. a product total of "(null)" or "" becomes "0".
    if (detailIsBlank(detail.ProductTotal()))
        detail.setProductTotal(QStringLiteral("0"));
    if (detailIsBlank(detail.payable()))
        detail.setPayable(QStringLiteral("0"));
}

void MyOrderDetailViewController::layoutDetail()
{
    // The kept views are shown again by the sections that use them; the others are hidden at
    // the end (hiding all first and showing most again costs more than the layout itself).
    sheet_->clear();
    // Per-layout state is reset. giftFilled_ and invoiceFilled_ start true, so showContentNear
    // ignores those parts unless updateGiftView or updateInvoiceTitleView give them a frame and
    // set them false.
    sectionStarts_.clear();
    sectionStarts_.reserve(kDetailSections);
    shownContent_.clear();
    rowFrames_.clear();
    rowFilled_.clear();
    rowTexts_.clear();
    receiverBox_ = QRectF();
    shopRow_ = QRectF();
    giftFrame_ = QRectF();
    gifts_.clear();
    giftFilled_ = true;
    invoiceFrame_ = QRectF();
    invoiceFilled_ = true;
    // Layout starts at y = 0 and returns the content's end, which becomes the sheet's height.
    const double y = updateOrderdetailView(0);
    const double w = bgscrollview_->frame().width();
    sheet_->setFrame(QRectF(0, 0, w, y));
    bgscrollview_->setContentSize(QSizeF(w, y + kContentBottomExtra));
    // Runs before hideUnshownContent, so the views it fills are already in shownContent_. Kept
    // views this layout does not reach, such as product rows outside the near range, are hidden
    // until scrolling brings them near.
    showContentNear();
    hideUnshownContent();
}

void MyOrderDetailViewController::hideUnshownContent()
{
    // Every scroll-view child except the sheet that this layout did not record is hidden.
    for (UIView *v : bgscrollview_->subviews()) {
        if (v != sheet_ && !shownContent_.contains(v))
            v->setHidden(true);
    }
}

void MyOrderDetailViewController::showContentNear()
{
    // Scroll events before the first answer, or after the view is gone, do nothing.
    if (!bgscrollview_ || !orderDetail_)
        return;
    const QRectF visible = bgscrollview_->bounds();
    // One row ahead either way: the next row (and its picture) is ready before it scrolls in,
    // without making views for rows a shopper may never scroll to.
    const QRectF near = visible.adjusted(0, -kProductAdvance, 0, kProductAdvance);
    for (int i = 0; i < rowFrames_.size(); ++i) {
        // Each row is filled at most once per layout; layoutDetail resets rowFilled_.
        if (!rowFilled_.at(i) && rowFrames_.at(i).intersects(near))
            fillProductRow(i);
    }
    if (!giftFilled_ && giftFrame_.intersects(near))
        fillGiftBlock();
    if (!invoiceFilled_ && invoiceFrame_.intersects(near))
        fillInvoiceRow();
}

double MyOrderDetailViewController::updateOrderdetailView(double y)
{
    markSection(QStringLiteral("status"), y);
    y = setorderstatusView(y);
    // The route section appears only when route info exists and is non-empty, and the shop section
    // only when the shop id reads as 1 or more.
    if (orderDetail_->route_info && !orderDetail_->route_info->isEmpty()) {
        markSection(QStringLiteral("route"), y);
        y = updateRouteView(y);
    }
    y = setLineView(y, 0);
    markSection(QStringLiteral("receiver"), y);
    y = updateReceiverView(y);
    if (pxIntValue(orderDetail_->shop_id()) >= 1) {
        markSection(QStringLiteral("shop"), y);
        y = updateShopView(y);
    }
    markSection(QStringLiteral("products"), y);
    y = updateCommodity(y);
    // Stored because updateGiftView and the later fillGiftBlock both read gifts_.
    gifts_ = usableGifts(*orderDetail_);
    if (!gifts_.isEmpty()) {
        markSection(QStringLiteral("gifts"), y);
        y = updateGiftView(y);
    }
    markSection(QStringLiteral("money"), y);
    y = updateTotalPrice(y);
    markSection(QStringLiteral("gap"), y);
    y = addbgTitleView(y, kGapHeight);
    markSection(QStringLiteral("number"), y);
    y = updateOrderdetailView2(y);
    markSection(QStringLiteral("info"), y);
    // The white box behind the delivery, payment, points and invoice rows.
    sheet_->addFill(QRectF(0, y, bgscrollview_->frame().width(), OrderDetailLayout().infoBoxHeight), Qt::white, true);
    y = updateShipTypeView(y);
    y = updatePayTypeNameView(y);
    y = updateTotalPointsView(y);
    markSection(QStringLiteral("invoice"), y);
    y = updateInvoiceTitleView(y);
    markSection(QStringLiteral("end"), y);
    return y;
}

double MyOrderDetailViewController::setorderstatusView(double y)
{
    const OrderDetailLayout l;
    const double w = bgscrollview_->frame().width();
    const bool toPay = orderDetail_->OrderStatus() == kToPayStatus;
    // A to-pay order gets the taller step that makes room for the pay line; every other status
    // uses kStatusAdvance over a 70-point box.
    const double advance = toPay ? kStatusAdvanceWithPayLine : kStatusAdvance;
    const QRectF box(0, y, w, toPay ? advance : l.statusBoxHeight);
    sheet_->addFill(box, Qt::white, true);
    // Loaded once and shared by every later layout.
    static const UIImage icon = UIImage::imageNamed(QStringLiteral("order_detail_state"));
    sheet_->addImage(l.statusIcon.translated(0, y), icon);
    const QRectF statusFrame = l.statusText.translated(0, y);
    const QColor statusColour = toPay ? orderdetail::kAccentRed : QColor(Qt::black);
    // Made in its place, colour and text: a label made empty and then changed does its work twice.
    contentView(statusLabel_, [&] { return orderdetail::makeLabel(statusFrame, 15, statusColour, orderDetail_->OrderStatus()); });
    // The lambda runs only when the label is made. A label kept from an earlier layout needs these
    // three setters to show the current order.
    statusLabel_->setFrame(statusFrame);
    statusLabel_->setTextColor(statusColour);
    statusLabel_->setText(orderDetail_->OrderStatus());

    if (toPay) {
        // The pay line is drawn by the content's sheet (no view of its own). The caption is
        // left-aligned up to the amount: it needs no measuring.
        sheet_->addText(QRectF(l.payCaption, QPointF(l.payAmount.left(), l.payCaption.y() + l.payAmount.height())).translated(0, y),
                        QStringLiteral("您需支付 "), 14, orderdetail::kDarkGrey);
        sheet_->addText(l.payAmount.translated(0, y), pxPriceAsSent(orderDetail_->payable(), u"¥ "), 14, orderdetail::kAccentRed);
    }
    return y + advance;
}

PXOrderRouteView *MyOrderDetailViewController::routeView() const
{
    return route_;
}

double MyOrderDetailViewController::updateRouteView(double y)
{
    const OrderDetailLayout l;
    // The route view sits 15 points below the section start and is 100 high; the section itself
    // advances by kRouteAdvance.
    const QRectF frame(0, y + l.route.y(), bgscrollview_->frame().width(), l.route.height());
    contentView(route_, [&] {
        auto *route = new PXOrderRouteView(frame);
        route->setBackgroundColor(Qt::white);
        route->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
        return route;
    });
    route_->setFrame(frame);
    route_->setRouteInfo(orderDetail_->route_info);
    // The route info is set before resetView so the view rebuilds from the new info.
    route_->resetView();
    return y + kRouteAdvance;
}

double MyOrderDetailViewController::updateReceiverView(double y)
{
    const double w = bgscrollview_->frame().width();
    const QRectF box(0, y, w, OrderDetailLayout().receiverBoxHeight);
    sheet_->addFill(box, orderdetail::kBackgroundGrey, true);
    static const UIImage icon = UIImage::imageNamed(QStringLiteral("order_detail_receiver"));
    sheet_->addImage(OrderDetailLayout().receiverIcon.translated(0, y), icon);
    // Tapped through the products' tap target, which starts at this box.
    receiverBox_ = box;
    receiverTexts_ = {QStringLiteral("收货人: ") + detailShown(orderDetail_->ReceiverName()),
                      QStringLiteral("收货地址: ") + orderDetail_->ReceiverAddress(),
                      QStringLiteral("联系电话: ") + detailShown(orderDetail_->ReceiverMobilePhone())};
    // Once the labels exist, they carry the receiver's texts and the sheet draws none.
    if (labelReceiptname_) {
        placeReceiverLabels();
        showReceiverTexts();
    } else {
        // Drawn by the sheet until someone asks for the labels.
        receiverSheetText_ = sheet_->texts().size();
        const auto frames = receiverTextFrames(w);
        for (size_t i = 0; i < receiverTexts_.size(); ++i)
            sheet_->addText(frames.at(i).translated(0, y), receiverTexts_.at(i), kDetailReceiverFontSizes[i], kDetailReceiverColours[i]);
    }
    // The next y is y + kReceiverAdvance + 1, for the full-width line.
    return setLineView(y + kReceiverAdvance, 0);
}

std::array<QRectF, 3> MyOrderDetailViewController::receiverTextFrames(double width)
{
    const OrderDetailLayout l;
    // Frames are relative to the box. E.g. for width 512: name (60, 10, 375, 20), address (60, 30,
    // 375, 30), phone (60, 60, 375, 20).
    const QRectF name(l.receiverName.x(), l.receiverName.y(), width + l.receiverName.width(), l.receiverName.height());
    const QRectF address(name.x(), name.bottom(), name.width(), l.addressHeight);
    return {name, address, QRectF(name.x(), address.bottom(), name.width(), l.phoneHeight)};
}

void MyOrderDetailViewController::showReceiverTexts()
{
    const std::array<UILabel *, 3> labels = {labelReceiptname_, labelAddress_, labelPhone_};
    for (size_t i = 0; i < labels.size(); ++i)
        labels.at(i)->setText(receiverTexts_.at(i));
}

void MyOrderDetailViewController::makeReceiverLabels()
{
    // Done at most once, and only after a layout has set the receiver box.
    if (labelReceiptname_ || receiverBox_.isNull() || !sheet_ || !bgscrollview_)
        return;
    // The labels take over the receiver's texts from the sheet.
    std::array<QPointer<UILabel> *, 3> kept = {&labelReceiptname_, &labelAddress_, &labelPhone_};
    for (size_t i = 0; i < kept.size(); ++i) {
        *kept.at(i) = orderdetail::makeLabel(QRectF(), kDetailReceiverFontSizes[i], kDetailReceiverColours[i]);
        bgscrollview_->addSubview(*kept.at(i));
        // Blanks the sheet's copy of each text so it is not drawn under the new label.
        sheet_->setTextAt(receiverSheetText_ + qsizetype(i), QString());
    }
    placeReceiverLabels();
    showReceiverTexts();
}

void MyOrderDetailViewController::placeReceiverLabels()
{
    const auto frames = receiverTextFrames(receiverBox_.width());
    const std::array<UILabel *, 3> labels = {labelReceiptname_, labelAddress_, labelPhone_};
    for (size_t i = 0; i < labels.size(); ++i) {
        // The frames are relative to the box, so they are moved by its top-left into scroll-view
        // coordinates.
        labels.at(i)->setFrame(frames.at(i).translated(receiverBox_.topLeft()));
        labels.at(i)->setHidden(false);
        // Recorded so hideUnshownContent keeps the labels visible.
        shownContent_.append(labels.at(i));
    }
}

// Asking for any receiver label makes all three and moves the receiver's texts off the sheet.
UILabel *MyOrderDetailViewController::labelReceiptname()
{
    makeReceiverLabels();
    return labelReceiptname_;
}

UILabel *MyOrderDetailViewController::labelAddress()
{
    makeReceiverLabels();
    return labelAddress_;
}

UILabel *MyOrderDetailViewController::labelPhone()
{
    makeReceiverLabels();
    return labelPhone_;
}

double MyOrderDetailViewController::updateShopView(double y)
{
    const OrderDetailLayout l;
    const double w = bgscrollview_->frame().width();
    const QRectF row(0, y, w, kShopAdvance);
    sheet_->addFill(row, Qt::white, true);
    // The shop's name as the row's left-aligned title, 20 points in.
    if (!orderDetail_->ShopName().isNull())
        sheet_->addText(row.adjusted(l.shopTitleInset, 0, 0, 0), orderDetail_->ShopName(), 16, orderdetail::kDarkGrey);
    sheet_->addText(l.shopEnter.translated(w, y), QStringLiteral("进入店铺"), 14, orderdetail::kLightGrey);
    static const UIImage arrow = UIImage::imageNamed(QStringLiteral("arrow_right"));
    sheet_->addImage(l.shopArrow.translated(w, y), arrow);
    // Tapped through the products' tap target, which starts at this row.
    shopRow_ = row;
    return setLineView(y + kShopAdvance, 20);
}

double MyOrderDetailViewController::updateCommodity(double y)
{
    const bool hasProducts = orderDetail_->products && !orderDetail_->products->isEmpty();
    // The rows are filled when they come near the visible part (showContentNear).
    const double top = receiverBox_.top();
    const qsizetype rows = hasProducts ? orderDetail_->products->size() : 0;
    rowFrames_.reserve(rows);
    rowFilled_.reserve(rows);
    rowTexts_.reserve(rows);
    for (qsizetype i = 0; i < rows; ++i) {
        rowFrames_.append(QRectF(0, y, kPanelWidth, kProductAdvance));
        rowFilled_.append(false);
        rowTexts_.append(ShopProductView::Texts());
        // Each row's step includes the 1-point separator inset 20 under it.
        y = setLineView(y + kProductAdvance, 20);
    }
    // One tap target from the receiver's box over the shop row and every product row: the box or
    // row under the finger is the one tapped.
    const QRectF tapFrame(0, top, bgscrollview_->frame().width(), y - top);
    contentView(productsTap_, [&] {
        auto *tap = new UIButton(tapFrame);
        tap->setBackgroundColor(Qt::transparent);
        tap->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
        tap->addTarget(this, [this](UIControl *sender, UIEvent *event) { productsTapped(qobject_cast<UIButton *>(sender), event); },
                       UIControlEventTouchUpInside);
        return tap;
    });
    // Set again on reuse, since the product count can change between loads.
    productsTap_->setFrame(tapFrame);
    return y;
}

void MyOrderDetailViewController::productsTapped(UIButton *tap, UIEvent *event)
{
    if (!tap || !event || event->allTouches().isEmpty())
        return;
    // Converted to scroll-view coordinates, the same space as receiverBox_, shopRow_ and
    // rowFrames_.
    const QPointF point = tap->convertPointToView(event->allTouches().first()->locationInView(tap), bgscrollview_);
    // The receiver's box and the shop row stretch with the panel: only their heights decide.
    if (point.y() >= receiverBox_.top() && point.y() < receiverBox_.bottom()) {
        btnReceiverPress();
        return;
    }
    // With no shop section, shopRow_ stays an empty rectangle at y = 0 with height 0, so this test
    // never matches.
    if (point.y() >= shopRow_.top() && point.y() < shopRow_.bottom()) {
        btnShopPress();
        return;
    }
    for (int i = 0; i < rowFrames_.size(); ++i) {
        if (rowFrames_.at(i).contains(point)) {
            // The tag carries the row index to BtnPress, which checks it against the product
            // count.
            tap->setTag(i);
            BtnPress(tap);
            return;
        }
    }
}

void MyOrderDetailViewController::fillProductRow(int i)
{
    const QRectF frame = rowFrames_.at(i);
    const std::shared_ptr<CommonProduct> &product = orderDetail_->products->at(i);
    // Marked before either path, so a row drawn on the sheet is never drawn again in the same
    // layout.
    rowFilled_[i] = true;
    // A row without a picture only shows: the content's sheet draws it.
    if (product && product->img_url().isNull()) {
        rowTexts_[i] = ShopProductView::drawRow(sheet_, frame, *product);
        return;
    }
    // Pads the list with null slots so slot i exists before contentView makes the view there.
    while (productRows_.size() <= i)
        productRows_.append(nullptr);
    ShopProductView *row = contentView(productRows_[i], [&] {
        auto *made = new ShopProductView(frame);
        made->setSuperViewController(this);
        return made;
    });
    row->setFrame(frame);
    row->upDateView(product);
    // Kept for productTexts, which reports the texts of filled rows only.
    rowTexts_[i] = row->texts();
}

QList<ShopProductView::Texts> MyOrderDetailViewController::productTexts() const
{
    QList<ShopProductView::Texts> texts;
    // Rows not yet filled are left out, so the result covers only rows that came near the visible
    // part, in row order.
    for (qsizetype i = 0; i < rowFilled_.size(); ++i) {
        if (rowFilled_.at(i))
            texts.append(rowTexts_.at(i));
    }
    return texts;
}

QList<PXJson> MyOrderDetailViewController::usableGifts(const OrderDetailInfo &detail)
{
    QList<PXJson> gifts;
    if (!detail.products)
        return gifts;
    // Room for every listed gift at once; the lists are read in place.
    qsizetype listed = 0;
    for (const auto &product : *detail.products)
        listed += product && product->gift_list().isArray() ? product->gift_list().count() : 0;
    gifts.reserve(listed);
    for (const auto &product : *detail.products) {
        if (!product || !product->gift_list().isArray())
            continue;
        const PXJson &list = product->gift_list();
        for (qsizetype i = 0; i < list.count(); ++i) {
            const PXJson gift = list.at(i);
            const PXJson id = gift["gift_product_id"];
            const QString text = id.isNil() ? QString() : id.stringValue();
            // Gifts with no id, or with an id whose text is "0" or a single blank, are skipped.
            if (id.isNil() || text == QLatin1String("0") || text == QLatin1String(" "))
                continue;
            gifts.append(gift);
        }
    }
    return gifts;
}

double MyOrderDetailViewController::updateGiftView(double y)
{
    // gifts_: the usable gifts, found by the layout.
    const double height = GiftListView::calulatedGiftViewHeightWithGifts(gifts_);
    giftFrame_ = QRectF(0, y, bgscrollview_->frame().width(), height);
    // The block itself is made or refilled by showContentNear once the frame comes near.
    giftFilled_ = false;
    // The separator lies on the block's last point, so the returned y adds no extra point.
    setLineView(y + height - 1, 20);
    return y + height;
}

void MyOrderDetailViewController::fillGiftBlock()
{
    // A kept block gets the new frame and gifts here; contentView then only shows it. A first
    // block is made with them directly.
    if (giftBlock_) {
        giftBlock_->setFrame(giftFrame_);
        giftBlock_->setGifts(gifts_);
    }
    contentView(giftBlock_, [&] { return new GiftListView(giftFrame_, gifts_); });
    giftFilled_ = true;
}

void MyOrderDetailViewController::setUpCashInfoViews(PXSheetView *box, const QString &title, const QString &cashInfo,
                                                     double positionX, double positionY)
{
    // The title from the title column, the amount ending 30 points from the panel's right edge;
    // neither needs its width here (a left- or right-aligned text draws where it did in a
    // frame of its own width).
    const double right = kPanelWidth - kDetailMoneyRight;
    box->addText(QRectF(positionX, positionY, right - positionX, kDetailMoneyLineHeight), title, 14, orderdetail::kMidGrey);
    box->addText(QRectF(0, positionY, right, kDetailMoneyLineHeight), cashInfo, 14, orderdetail::kMidGrey, NSTextAlignment::Right);
}

double MyOrderDetailViewController::updateTotalPrice(double y)
{
    const double w = bgscrollview_->frame().width();
    sheet_->addFill(QRectF(0, y, w, kMoneyAdvance), Qt::white, true);
    const OrderDetailInfo &d = *orderDetail_;
    const QString minus = QStringLiteral("-¥ ");
    const std::array<std::pair<QString, QString>, std::size(kDetailMoneyLineTops)> lines = {{
        {QStringLiteral("商品金额总计:"), pxPriceAsSent(d.ProductTotal(), u"¥ ")},
        {QStringLiteral("运费:"), pxPriceAsSent(d.ShippingFee(), u"¥ ")},
        {QStringLiteral("使用礼券:"), pxPriceAsSent(d.CouponAmount(), minus)},
        {QStringLiteral("使用余额:"), pxPriceAsSent(d.CustCreditUsed(), minus)},
        {QStringLiteral("积分冲抵:"), pxPriceAsSent(d.PointDeductionAmount(), minus)},
        {QStringLiteral("手机下单扣减:"), pxPriceAsSent(d.TotalActivityFee(), minus)},
    }};
    // One title column: its left edge is the first amount's left edge minus the first title's
    // width minus 50.
    const QFont font = UIFont::systemFontOfSize(14);
    // E.g. an amount 60 wide gives firstAmountLeft = kPanelWidth - 90, and a title 90 wide then
    // gives titleLeft = kPanelWidth - 230. Every title uses this left edge, measured from the
    // first line only.
    const double firstAmountLeft = kPanelWidth - kDetailMoneyRight - PXTextMeasure::widthOfText(lines.front().second, font);
    const double titleLeft = firstAmountLeft - PXTextMeasure::widthOfText(lines.front().first, font) - kDetailMoneyTitleGap;
    for (size_t i = 0; i < lines.size(); ++i)
        setUpCashInfoViews(sheet_, lines.at(i).first, lines.at(i).second, titleLeft, y + kDetailMoneyLineTops[i]);
    // The "减" badge right after the last title.
    const double badgeLeft = titleLeft + PXTextMeasure::widthOfText(lines.back().first, font) + 5;
    // The badge is 13 x 13, set 5 points after the last title's text and 6 points below its line
    // top.
    const QRectF badge(badgeLeft, y + kDetailMoneyLineTops[5] + 6, 13, 13);
    sheet_->addText(badge, QStringLiteral("减"), 10, kDetailBadgeOrange, NSTextAlignment::Center);
    sheet_->addBorder(badge, kDetailBadgeOrange, 0.5);
    y += kMoneyAdvance;

    // The total line: the amount ends 30 points from the right edge, "合计:" ends 10 points
    // before the amount.
    sheet_->addFill(QRectF(0, y, w, kTotalAdvance), Qt::white, true);
    // The total row starts with an inset line and ends with a full-width one one point above its
    // bottom.
    setLineView(y, 20);
    const QString amount = pxPriceAsSent(d.payable(), u"¥ ");
    // Measured at 16 points, the same size the amount is drawn at, so "合计:" can end exactly 10
    // points before it.
    const double amountLeft = kPanelWidth - kDetailMoneyRight - PXTextMeasure::widthOfText(amount, UIFont::systemFontOfSize(16));
    sheet_->addText(QRectF(0, y + 5, kPanelWidth - kDetailMoneyRight, 25), amount, 16, orderdetail::kAccentRed, NSTextAlignment::Right);
    sheet_->addText(QRectF(0, y + 5, amountLeft - 10, 25), QStringLiteral("合计:"), 16, orderdetail::kDarkGrey, NSTextAlignment::Right);
    setLineView(y + kTotalAdvance - 1, 0);
    return y + kTotalAdvance;
}

double MyOrderDetailViewController::addbgTitleView(double y, double height)
{
    // Grey fill, followed by a full-width line; the returned y is past that line.
    sheet_->addFill(QRectF(0, y, bgscrollview_->frame().width(), height), orderdetail::kBackgroundGrey, true);
    return setLineView(y + height, 0);
}

double MyOrderDetailViewController::updateOrderdetailView2(double y)
{
    const OrderDetailLayout l;
    const double w = bgscrollview_->frame().width();
    sheet_->addFill(QRectF(0, y, w, kOrderNumberAdvance), Qt::white, true);
    sheet_->addText(l.orderNumberCaption.translated(0, y), QStringLiteral("订单号"), 14, orderdetail::kDarkGrey);
    sheet_->addText(l.orderDateCaption.translated(0, y), QStringLiteral("下单时间"), 14, orderdetail::kDarkGrey);
    // Translated by the view width, so the number's frame starts 130 points from the right edge
    // and is right-aligned inside it.
    sheet_->addText(l.orderNumber.translated(w, y), orderDetail_->OrderId(), 14, orderdetail::kMidGrey, NSTextAlignment::Right);
    sheet_->addText(l.orderDate.translated(w, y), orderDetail_->OrderCreationDate(), 14, orderdetail::kMidGrey,
                    NSTextAlignment::Right);
    return setLineView(y + kOrderNumberAdvance, 20);
}

double MyOrderDetailViewController::infoRow(double y, const QString &caption, const QRectF &valueFrame, const QString &value,
                                            int lines)
{
    const OrderDetailLayout l;
    // The caption is placed by the row's y; the caller passes the value frame already in content
    // coordinates.
    sheet_->addText(l.infoCaption.translated(0, y), caption, 14, orderdetail::kDarkGrey);
    sheet_->addText(valueFrame, value, 14, orderdetail::kMidGrey, NSTextAlignment::Left, lines);
    // Each info row advances by kInfoRowAdvance, whatever its value's line count.
    return y + kInfoRowAdvance;
}

QString MyOrderDetailViewController::shipTypeText(const QString &shipType)
{
    const qsizetype cut = shipType.indexOf(kDetailLinkCut);
    return cut < 0 ? shipType : shipType.left(cut);
}

double MyOrderDetailViewController::updateShipTypeView(double y)
{
    const OrderDetailLayout l;
    // Delivery is the one info row given two lines and its own fixed value frame.
    return infoRow(y, QStringLiteral("送货方式: "), l.shipValue.translated(0, y), shipTypeText(orderDetail_->ShipType()), 2);
}

double MyOrderDetailViewController::updatePayTypeNameView(double y)
{
    const OrderDetailLayout l;
    const double w = bgscrollview_->frame().width();
    // The value is 40 points narrower than the view, e.g. 472 for 512.
    const QRectF frame(l.infoValue.x(), y + l.infoValue.y(), w + l.infoValue.width(), l.infoValue.height());
    return infoRow(y, QStringLiteral("付款方式: "), frame, orderDetail_->PayTypeName());
}

QString MyOrderDetailViewController::pointsNote(const OrderDetailInfo &detail)
{
    const QString code = detail.OrderStatusCode();
    // The exact codes -100 and 1100 are checked before the range, so they get their own notes.
    // E.g. "500" gives the pending note, "1000" shows the points obtained, and any other code
    // gives an empty value.
    if (code == QLatin1String("-100"))
        return QStringLiteral("此订单已取消，不能获得积分");
    if (code == QLatin1String("1100"))
        return QStringLiteral("此订单交易失败，不能获得积分");
    const int value = pxIntValue(code);
    if (value >= 0 && value <= 999)
        return QStringLiteral("此订单积分将在交易成功后计入您的账户");
    if (code == QLatin1String("1000"))
        return QStringLiteral("此订单获得积分:%1").arg(detail.ObtainTotalPoints());
    return QString();
}

double MyOrderDetailViewController::updateTotalPointsView(double y)
{
    const OrderDetailLayout l;
    const double w = bgscrollview_->frame().width();
    const QRectF frame(l.infoValue.x(), y + l.infoValue.y(), w + l.infoValue.width(), l.infoValue.height());
    return infoRow(y, QStringLiteral("积分说明: "), frame, pointsNote(*orderDetail_));
}

double MyOrderDetailViewController::updateInvoiceTitleView(double y)
{
    const OrderDetailLayout l;
    sheet_->addText(l.invoiceCaption.translated(0, y), QStringLiteral("发票信息: "), 14, orderdetail::kDarkGrey);
    // The row (a button and its label) is made when it comes near the visible part.
    invoiceFrame_ = QRectF(0, y, bgscrollview_->frame().width(), l.invoiceButtonHeight);
    invoiceFilled_ = false;
    return setLineView(y + kInvoiceAdvance, 0);
}

void MyOrderDetailViewController::fillInvoiceRow()
{
    const OrderDetailLayout l;
    const double w = invoiceFrame_.width();
    contentView(invoiceRow_, [&] {
        // No tap action is attached; the control only holds the label.
        UIControl *button = orderDetailTapTarget(invoiceFrame_, this, nullptr);
        // Made inside the lambda, so the label is made once, together with its row.
        labeInvoiceTitle_ = orderdetail::makeLabel(
            QRectF(l.invoiceValue.x(), l.invoiceValue.y(), w + l.invoiceValue.width(), l.invoiceValue.height()), 14,
            orderdetail::kMidGrey);
        button->addSubview(labeInvoiceTitle_);
        return button;
    });
    invoiceRow_->setFrame(invoiceFrame_);
    const QString title = orderDetail_->InvoiceTitle();
    // A blank or "(null)" title shows kNoInvoiceText.
    labeInvoiceTitle_->setText(detailIsBlank(title) ? kNoInvoiceText : title);
    invoiceFilled_ = true;
}

UILabel *MyOrderDetailViewController::labeInvoiceTitle()
{
    // Asking for the label fills the row at once, even when it is not near the visible part yet.
    if (!invoiceFilled_ && orderDetail_ && bgscrollview_)
        fillInvoiceRow();
    return labeInvoiceTitle_;
}

double MyOrderDetailViewController::setLineView(double y, double margin)
{
    const double w = bgscrollview_->frame().width();
    // White across the full width under the separator, so its left margin shows white rather than
    // the background; returns y + 1.
    sheet_->addFill(QRectF(0, y, w, 1), Qt::white, true);
    sheet_->addFill(QRectF(margin, y, w - margin, 1), orderdetail::kSeparatorLine, true);
    return y + 1;
}

// ---- action bar -----------------------------------------------------------------------------------

QList<MyOrderDetailViewController::ActionSlot> MyOrderDetailViewController::actionSlots(const OrderDetailInfo &detail)
{
    // Decided by the status text first, then by the numeric code; the slot number picks one of
    // four columns.
    const QString status = detail.OrderStatus();
    if (status == kToPayStatus)
        return {{Action::Cancel, 2}, {Action::Pay, 3}};
    if (status == QStringLiteral("等待自提"))
        return {{Action::Confirm, 3}};
    if (status == QStringLiteral("交易成功") || status == QStringLiteral("交易未成功"))
        return {{Action::Logistics, 2}, {Action::BuyAgain, 3}};
    const int code = pxIntValue(detail.OrderStatusCode());
    if (code == -100)
        return {{Action::BuyAgain, 3}};
    // Codes 0 to 199 show Cancel only for a non-shop order or for code 0; e.g. shop id "12" with
    // code 100 shows no button.
    if (code >= 0 && code <= 199) {
        if (pxIntValue(detail.shop_id()) != 0 && code != 0)
            return {};
        return {{Action::Cancel, 3}};
    }
    if (code == 300)
        return {{Action::Logistics, 2}, {Action::Confirm, 3}};
    if (code == 400)
        return {{Action::Logistics, 3}};
    return {};
}

void MyOrderDetailViewController::updateCheckOutButtons()
{
    const OrderDetailLayout l;
    const double w = view()->frame().width();
    const double h = view()->frame().height();
    // Four equal slots with 20-point gaps, e.g. (512 - 100) / 4 = 103, so slot 3 starts at 20 + 3
    // * 123 = 389 and ends at 492.
    const double slotWidth = (w - 100) / 4;
    if (!actionBar_) {
        // The bar draws its caption and amount itself; its buttons are made as statuses place them.
        auto *bar = new PXSheetView(QRectF(0, h - kActionBarHeight, w, kActionBarHeight));
        bar->setBackgroundColor(Qt::white);
        bar->setUserInteractionEnabled(true);
        bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
        view()->addSubview(bar);
        actionBar_ = bar;
    }
    // The caption and amount are drawn again on each call, so a reload shows the new payable.
    actionBar_->clear();
    actionBar_->addText(QRectF(l.barCaption.x(), l.barCaption.y(), slotWidth, l.barTextHeight), QStringLiteral("金额合计:"), 16,
                        orderdetail::kDarkGrey);
    actionBar_->addText(QRectF(slotWidth - 10, l.barCaption.y(), slotWidth, l.barTextHeight), pxPriceAsSent(orderDetail_->payable(), u"¥ "),
                        16, orderdetail::kAccentRed);
    const QList<ActionSlot> shownSlots = actionSlots(*orderDetail_);
    std::array<bool, std::tuple_size_v<decltype(actionButtons_)>> placed{};
    for (const ActionSlot &slot : shownSlots)
        placed[size_t(slot.action)] = true;
    for (size_t i = 0; i < actionButtons_.size(); ++i) {
        // Buttons of actions this status does not show are hidden before the shown ones are
        // placed.
        if (actionButtons_[i] && !placed[i])
            actionButtons_[i]->setHidden(true);
    }
    for (const ActionSlot &slot : shownSlots) {
        const QRectF frame(20 + slot.slot * (slotWidth + 20), l.actionButtonY, slotWidth, l.actionButtonHeight);
        // A button made earlier, including a hidden one made by actionButton, is moved into its
        // slot and shown.
        if (UIButton *button = actionButtons_.at(size_t(slot.action))) {
            button->setFrame(frame);
            button->setHidden(false);
        } else {
            makeActionButton(slot.action, frame, false);
        }
    }
}

UIButton *MyOrderDetailViewController::makeActionButton(Action action, const QRectF &frame, bool hidden)
{
    // The style row is picked by the action's index in the table.
    UIButton *button = orderDetailActionButton(this, kDetailButtons[size_t(action)], frame, hidden);
    actionBar_->addSubview(button);
    actionButtons_[size_t(action)] = button;
    return button;
}

UIButton *MyOrderDetailViewController::actionButton(Action action)
{
    const auto index = size_t(action);
    // Returns null before the bar exists, that is, before the first answer was laid out.
    if (!actionBar_ || index >= actionButtons_.size())
        return nullptr;
    if (!actionButtons_.at(index)) {
        // Made when a status first places it (or hidden, when asked for before).
        const OrderDetailLayout l;
        const double slotWidth = (view()->frame().width() - 100) / 4;
        // Made at x 0 and hidden; the next updateCheckOutButtons places and shows it if the status
        // calls for it.
        makeActionButton(action, QRectF(0, l.actionButtonY, slotWidth, l.actionButtonHeight), true);
    }
    return actionButtons_.at(index);
}

QString MyOrderDetailViewController::payLink() const
{
    if (!strOrderId_.isNull() && orderDetail_ && !orderDetail_->payable().isNull())
        return QStringLiteral("paycenter://%1,%2").arg(strOrderId_, orderDetail_->payable());
    return QStringLiteral("paycenter://");
}

void MyOrderDetailViewController::btnPayPress()
{
    openLink(payLink());
    logTap(QStringLiteral("立即支付"));
}

void MyOrderDetailViewController::cancelPress()
{
    // The confirm action goes through a QPointer, so it does nothing if the detail is gone by the
    // time the alert is answered.
    QPointer<MyOrderDetailViewController> self(this);
    PXAlertView::callAlert(QStringLiteral("取消订单"), QStringLiteral("订单取消后不能恢复，您确定要取消此订单吗？"), this,
                           QStringLiteral("取消订单"), [self] { if (self) self->cancelOrder(); },
                           QStringLiteral("返回"), PXAlertAction());
    logTap(QStringLiteral("取消订单"));
}

void MyOrderDetailViewController::cancelOrder()
{
    if (!cancelService_)
        cancelService_ = std::make_shared<PXOrderService>(this, [this](const PXModelPtr &m) { cancelOrderDataLoad(m); });
    // Uses the loaded order's id when there is one, else the id the screen was opened with.
    cancelService_->cancelOrder(orderDetail_ ? orderDetail_->OrderId() : strOrderId_);
}

QString MyOrderDetailViewController::cancelNote(const OrderDetailInfo &detail)
{
    // An empty id reads as a null text; the answer itself tells whether the key was there.
    const PXJson raw = detail.dictOriginalData()["CouponId"];
    // There is no note only when the id is null and the key is absent or null in the raw answer.
    if (detail.CouponId().isNull() && (raw.isAbsent() || raw.isNull()))
        return QString();
    return detail.CouponId().startsWith(kDetailGiftCardPrefix) ? QStringLiteral("订单已取消，礼品卡冲抵金额稍后返还账户")
                                                               : QStringLiteral("订单已取消，礼券冲抵金额稍后返还账户");
}

void MyOrderDetailViewController::cancelOrderDataLoad(const PXModelPtr &model)
{
    if (!model)
        return;
    if (model->hasError()) {
        showWarning(model->errorMsg(), kDetailActionToastSeconds);
        return;
    }
    // Posted before any note or reload, so listeners learn of the cancellation even if the reload
    // fails.
    NSNotificationCenter::defaultCenter()->postNotificationName(kDetailStatusChangedNotification);
    const QString note = orderDetail_ ? cancelNote(*orderDetail_) : QString();
    if (!note.isEmpty())
        PXAlertView::callAlert(QStringLiteral("温馨提示"), note, this, QStringLiteral("确定"), PXAlertAction());
    surecancelOrder();
}

void MyOrderDetailViewController::surecancelOrder()
{
    // The reload overtakes any request still out. Because sections are laid out, a failed reload
    // leaves the shown order in place and only warns.
    GetOrderDetail(strOrderId_);
    auto *form = new CancelReasonViewController();
    form->setOrderID(strOrderId_);
    pushScreen(form, view()->bounds());
}

void MyOrderDetailViewController::confirmReceiveButtonPressed()
{
    QPointer<MyOrderDetailViewController> self(this);
    PXAlertView::callAlert(QStringLiteral("温馨提示"), QStringLiteral("您确定已经收到相关商品了吗？"), this,
                           QStringLiteral("确认收货"), [self] { if (self) self->Confirmload(); },
                           QStringLiteral("取消"), PXAlertAction());
    logTap(QStringLiteral("确认收获"));
}

void MyOrderDetailViewController::Confirmload()
{
    if (!confReceiveService_)
        confReceiveService_ = std::make_shared<PXOrderService>(this, [this](const PXModelPtr &m) { confirmReceiveDateDidLoad(m); });
    confReceiveService_->commitReceived(strOrderId_);
    // The spinner is closed by confirmReceiveDateDidLoad, whatever the answer.
    PXPadToast::showToastFromView(view(), PXToastTypeSpinner, QStringLiteral("加载中..."));
}

void MyOrderDetailViewController::confirmReceiveDateDidLoad(const PXModelPtr &model)
{
    PXPadToast::closeToast();
    if (!model)
        return;
    if (model->hasError()) {
        showWarning(model->errorMsg(), kDetailActionToastSeconds);
        return;
    }
    NSNotificationCenter::defaultCenter()->postNotificationName(kDetailStatusChangedNotification);
    showWarning(QStringLiteral("确认收货成功"), kDetailActionToastSeconds);
    // After a successful confirmation the whole slide-in panel closes, rather than the detail
    // reloading.
    PXSlideLayer::sharedLayer()->closeSlideLayer();
}

void MyOrderDetailViewController::showExpressButtonPressed()
{
    UIViewController *express = PXScreenFactory::make(QStringLiteral("DetailExpressViewController"),
                                                      {{QStringLiteral("orderId"), strOrderId_},
                                                       {QStringLiteral("backIsBack"), true}});
    if (express) {
        MainViewController *main = MainViewController::share();
        // Half the main view's width; when the main view is not loaded, 2 * kPanelWidth / 2 gives
        // kPanelWidth.
        const double rootWidth = main && main->isViewLoaded() ? main->view()->bounds().width() : 2 * kPanelWidth;
        pushScreen(express, QRectF(0, 0, rootWidth / 2, view()->frame().height()));
    }
    logTap(QStringLiteral("查看物流"));
}

QString MyOrderDetailViewController::reBuyText(const OrderDetailInfo &detail)
{
    QString text;
    if (!detail.products)
        return text;
    for (const auto &product : *detail.products) {
        // Products marked not buyable ("0") are skipped. E.g. two buyable items give
        // "101.2,205.1": id, a dot and quantity, joined by commas.
        if (!product || product->is_buyable() == QLatin1String("0"))
            continue;
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += QStringLiteral("%1.%2").arg(product->product_id(), product->Quantity());
    }
    return text;
}

void MyOrderDetailViewController::reBuyButtonPressed()
{
    if (!addCartService_)
        addCartService_ = std::make_shared<PXCartService>(this, [this](const PXModelPtr &m) { addCartDataLoad(m); });
    // With no order loaded, the cart request is sent with an empty text.
    addCartService_->addCart(orderDetail_ ? reBuyText(*orderDetail_) : QString());
    logTap(QStringLiteral("重新购买"));
}

void MyOrderDetailViewController::addCartDataLoad(const PXModelPtr &model)
{
    if (!model)
        return;
    if (model->hasError()) {
        showWarning(model->errorMsg(), kDetailActionToastSeconds);
        return;
    }
    showWarning(QStringLiteral("添加成功"), kDetailActionToastSeconds);
    PXUIUtils::refreshCart();
}

void MyOrderDetailViewController::BtnPress(UIButton *sender)
{
    if (!sender || !orderDetail_ || !orderDetail_->products)
        return;
    const int i = sender->tag();
    if (i >= 0 && i < orderDetail_->products->size())
        shouldShowProductInfo(orderDetail_->products->at(i));
}

void MyOrderDetailViewController::shouldShowProductInfo(const std::shared_ptr<CommonProduct> &product)
{
    if (product)
        openLink(QStringLiteral("product://pid=%1").arg(product->product_id()));
}

void MyOrderDetailViewController::btnShopPress()
{
    if (orderDetail_ && !detailIsBlank(orderDetail_->shop_id()))
        openLink(QStringLiteral("shop://id=%1").arg(orderDetail_->shop_id()));
}

void MyOrderDetailViewController::btnReceiverPress()
{
    // Makes the next appearance keep the screen instead of reloading.
    isupdata_ = true;
    PXLOG(QStringLiteral("修改收货地址"));
}

void MyOrderDetailViewController::btnUpdateSelect()
{
    isupdata_ = true;
    auto *invoice = new InvoiceViewController();
    invoice->setShop_id(orderDetail_ ? orderDetail_->shop_id() : QString());
    // The invoice screen gets this detail as its delegate and the order's current title and
    // content as its starting values.
    invoice->setIdelegate(this);
    auto old = std::make_shared<PXInvoice>();
    if (orderDetail_) {
        old->setInvoice_content(orderDetail_->InvoiceContent());
        old->setInvoice_title(orderDetail_->InvoiceTitle());
    }
    invoice->setOld_Invoice(old);
    pushScreen(invoice, view()->bounds());
}

void MyOrderDetailViewController::updataInvoiceContent(const QString &content, const QString &title)
{
    // The fields build up in receiverOrder_, which only viewDidLoad resets; updateOrderLoadData
    // checks the invoice title first, then the content, then the receiver fields.
    receiverOrder_.order_id = orderDetail_ ? orderDetail_->OrderId() : strOrderId_;
    receiverOrder_.invoice_title = title;
    receiverOrder_.invoice_content = content;
    if (orderDetail_) {
        receiverOrder_.old_invoice_title = orderDetail_->InvoiceTitle();
        receiverOrder_.old_invoice_content = orderDetail_->InvoiceContent();
    }
    getOrderInvoice(receiverOrder_);
}

void MyOrderDetailViewController::updataAddressContent(const QString &name, const QString &phone)
{
    receiverOrder_.order_id = orderDetail_ ? orderDetail_->OrderId() : strOrderId_;
    receiverOrder_.receiver_name = name;
    receiverOrder_.receiver_mobile_tel = phone;
    if (orderDetail_) {
        receiverOrder_.old_receiver_name = orderDetail_->ReceiverName();
        receiverOrder_.old_receiver_mobile_tel = orderDetail_->ReceiverMobilePhone();
    }
    getOrderInvoice(receiverOrder_);
}

void MyOrderDetailViewController::getOrderInvoice(const ReceiverOrder &order)
{
    pxSendOrderUpdate(updateOrderService_, this, &MyOrderDetailViewController::updateOrderLoadData, order);
}

void MyOrderDetailViewController::updateOrderLoadData(const PXModelPtr &model)
{
    if (model)
        PXLOG(QStringLiteral("update_invoice_receiver %1 %2").arg(model->errorCode()).arg(model->errorMsg()));
    // A missing answer is a failure that has nothing to say.
    if (pxOrderUpdateFailed(view(), model, kDetailToastSeconds))
        return;
    const ReceiverOrder &r = receiverOrder_;
    if (!r.invoice_title.isNull()) {
        // A sent invoice title is shown as "抬头: " plus the title.
        if (UILabel *label = labeInvoiceTitle())
            label->setText(QStringLiteral("抬头: %1").arg(r.invoice_title));
    } else if (!r.invoice_content.isNull()) {
        return;
    } else if (!r.receiver_name.isNull() || !r.receiver_mobile_tel.isNull()) {
        // A field not sent falls back to the order's current value. E.g. a new name with no new
        // phone shows the name, two blanks and the old phone.
        const QString name = !r.receiver_name.isNull() ? r.receiver_name : (orderDetail_ ? orderDetail_->ReceiverName() : QString());
        const QString phone = !r.receiver_mobile_tel.isNull()
                                  ? QStringLiteral(" %1").arg(r.receiver_mobile_tel)
                                  : QStringLiteral("  %1").arg(orderDetail_ ? orderDetail_->ReceiverMobilePhone() : QString());
        if (UILabel *label = labelReceiptname())
            label->setText(name + phone);
    }
}

// ---- helpers --------------------------------------------------------------------------------------

void MyOrderDetailViewController::btnClose()
{
    // In back mode the close button pops the navigation stack; otherwise it closes the slide-in
    // layer.
    if (backIsBack_) {
        if (navigationController())
            navigationController()->popViewController(true);
        return;
    }
    PXSlideLayer::sharedLayer()->closeSlideLayer();
}

void MyOrderDetailViewController::showWarning(const QString &text, double seconds)
{
    PXPadToast::showToastFromView(view(), PXToastTypeWarning, text, seconds);
}

void MyOrderDetailViewController::logTap(const QString &label) const
{
    // Every action-button tap is logged under the same page and event, told apart by "tab=" and
    // the label.
    UserOperateLog::AddUserOperate(kLogPage, kTapEvent, QStringLiteral("tab=%1").arg(label));
}

void MyOrderDetailViewController::openLink(const QString &link) const
{
    PXUIUtils::actionForLinkURL(link, kLogPage, QVariant());
}

void MyOrderDetailViewController::pushScreen(UIViewController *screen, const QRectF &frame)
{
    screen->view()->setFrame(frame);
    screen->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // Without a navigation controller the screen is not shown and is scheduled for deletion.
    if (UINavigationController *nav = navigationController())
        nav->pushViewController(screen, true);
    else
        screen->deleteLater();
}
