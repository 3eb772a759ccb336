/*
 * Builds the screen that tracks one order's delivery. viewDidLoad lays a white scroll area under
 * the title bar, starts the express request for orderId_, then adds the title bar and its close
 * button. OrderExpressDidload turns the answer into a bordered card of order fields, a divider
 * image with a line under it, and the step timeline from ExprOrderListView; the scroll content is
 * sized to where the timeline ends. A missing, failed or wrongly typed answer lays the empty view
 * over the scroll area instead. closePress pops the navigation stack or closes the slide layer,
 * depending on backIsBack_.
 */
#include "Classes/MyPelora/MyOrderExpress/DetailExpressViewController.h"

#include "Classes/Main/PXSlideLayer.h"
#include "Classes/MyPelora/MyOrderDetail/OrderDetailStyle.h"
#include "Classes/MyPelora/MyOrderExpress/ExprOrderListView.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXEngine/OldService/PXExpressService/PXExpressService.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScrollView.h"

namespace {

const QColor kExpressCardBorder(217, 217, 217);
const QColor kExpressDividerLine(220, 220, 220);
constexpr double kExpressEmptySize = 150;

// One rectangle table of the logistics card; x < 0 counts from the right edge.
struct ExpressCardLayout {
    // A negative x or width is added to the view or card width. With a 512-point view the title is
    // 272 wide (512 - 240), the status starts at 417 (512 - 95) and the phone at 394, so both end
    // 15 points from the right edge.
    QRectF title{120, 15, -240, 20};        // width: view width - 240
    QRectF orderNumber{15, 10, 180, 20};
    QRectF status{-95, 10, 80, 20};
    QRectF carrier{15, 30, 190, 30};
    QRectF phone{-118, 30, 103, 30};
    // The divider image starts right under the 70-point card, and its 2-point line ends at 77,
    // which is where kTimelineTop puts the first step.
    QRectF divider{0, 70, 0, 5};
    QRectF dividerLine{0, 75, 0, 2};
};

// Only a JSON string gives text; a missing key or a number gives an empty string, so the label
// shows only its prefix, such as "订单号：".
QString expressInfoText(const PXJson &info, const char *key)
{
    const PXJson value = info[key];
    return value.isString() ? value.toString() : QString();
}

// Moves a rectangle with a negative x by the width. For example, x -95 at width 512 becomes 417; a
// rectangle with x of 0 or more is returned as it is.
QRectF expressFromRight(const QRectF &r, double width)
{
    return r.x() < 0 ? r.translated(width, 0) : r;
}

} // namespace

DetailExpressViewController::DetailExpressViewController(QObject *parent) : UIViewController(parent) {}

// The service exists only once a request has been made, so a screen closed before loading has
// nothing to release.
DetailExpressViewController::~DetailExpressViewController()
{
    if (detailService_)
        detailService_->releaseService();
}

// Before viewDidLoad only the flag is stored, and makeCloseButton reads it then. After load the
// button's image is swapped in place.
void DetailExpressViewController::setBackIsBack(bool back)
{
    backIsBack_ = back;
    if (closeButton_)
        closeButton_->setImage(UIImage::imageNamed(back ? QStringLiteral("btn_back") : QStringLiteral("btn_close")));
}

void DetailExpressViewController::viewDidLoad()
{
    const ExpressCardLayout l;
    const double w = view()->frame().width();
    const double h = view()->frame().height();
    view()->setBackgroundColor(Qt::white);
    // The scroll area starts one point below the title bar and fills the rest of the height,
    // following the view as it resizes.
    bgscrollview_ = new UIScrollView(QRectF(0, orderdetail::kTitleBarHeight + 1, w, h - orderdetail::kTitleBarHeight - 1));
    bgscrollview_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    bgscrollview_->setBackgroundColor(Qt::white);
    bgscrollview_->setAlwaysBounceVertical(true);
    bgscrollview_->setShowsVerticalScrollIndicator(false);
    bgscrollview_->setClipsToBounds(false);
    view()->addSubview(bgscrollview_);
    // The request reads orderId_ here, so the id must be set before the view loads; setting it
    // later fetches nothing new.
    updateOrderExpress(orderId_);
    // The title is 240 points narrower than the view: w + l.title.width(), where that width is
    // negative.
    UIView *bar = orderdetail::makeTitleBar(view(), orderdetail::kBackgroundGrey, QStringLiteral("物流查询"),
                               QRectF(l.title.x(), l.title.y(), w + l.title.width(), l.title.height()));
    closeButton_ = orderdetail::makeCloseButton(backIsBack_);
    closeButton_->addTarget(this, [this](UIControl *, UIEvent *) { closePress(); }, UIControlEventTouchUpInside);
    bar->addSubview(closeButton_);
}

void DetailExpressViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    if (navigationController())
        navigationController()->setNavigationBarHidden(true);
    UserOperateLog::AddUserOperate(kLogPage, kShowEvent);
}

void DetailExpressViewController::closePress()
{
    // When pushed by the order detail, close goes back one level. Otherwise the screen is a
    // slide-in panel and the shared layer closes it.
    if (backIsBack_) {
        if (navigationController())
            navigationController()->popViewController(true);
        return;
    }
    PXSlideLayer::sharedLayer()->closeSlideLayer();
}

void DetailExpressViewController::updateOrderExpress(const QString &orderId)
{
    // One service is made on the first request and kept for later ones. The destructor releases
    // it.
    if (!detailService_)
        detailService_ = std::make_shared<PXExpressService>(this, &DetailExpressViewController::OrderExpressDidload);
    // Nothing shows the request running: the page stays blank until the steps or the empty
    // state come.
    detailService_->GetOrderExpress(orderId);
}

UIView *DetailExpressViewController::makeEmptyView(const QRectF &bounds)
{
    const double w = bounds.width();
    const double h = bounds.height();
    auto *empty = new UIView(bounds);
    empty->setBackgroundColor(Qt::white);
    empty->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // The picture is centred and raised 40 points. In 512 x 600 bounds it sits at (181, 185), and
    // the text goes at 185 + 150 + 20 = 355. Margin masks keep it centred when the view resizes.
    const QRectF picture(w / 2 - kExpressEmptySize / 2, h / 2 - kExpressEmptySize / 2 - 40, kExpressEmptySize, kExpressEmptySize);
    auto *image = new UIImageView(picture);
    image->setImage(UIImage::imageNamed(QStringLiteral("express_empty")));
    image->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin
                               | UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
    empty->addSubview(image);
    UILabel *text = orderdetail::makeLabel(QRectF(0, picture.bottom() + 20, w, 20), 14, orderdetail::kLightGrey, QStringLiteral("暂时没有物流信息"),
                              NSTextAlignment::Center);
    text->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin
                              | UIViewAutoresizingFlexibleBottomMargin);
    empty->addSubview(text);
    return empty;
}

void DetailExpressViewController::showEmpty()
{
    UIView *empty = makeEmptyView(view()->bounds());
    // Under the top bar, so the close button stays usable.
    view()->insertSubviewAbove(empty, bgscrollview_);
    emptyView_ = empty;
}

void DetailExpressViewController::OrderExpressDidload(const PXModelPtr &model)
{
    auto express = std::dynamic_pointer_cast<PXExpressOrder>(model);
    // A null model, an error, or a model that is not a PXExpressOrder all lead to the same empty
    // state.
    if (!model || model->hasError() || !express) {
        showEmpty();
        return;
    }
    orderexpress_ = express;
    const ExpressCardLayout l;
    // Widths come from the scroll area, so the card and the lines span its full width.
    const double w = bgscrollview_->frame().width();
    auto *card = new UIView(QRectF(0, 0, w, kCardHeight));
    card->setBackgroundColor(Qt::white);
    card->layer()->setBorderWidth(1);
    card->layer()->setBorderColor(kExpressCardBorder);
    card->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    const PXJson &info = express->order_info;
    card->addSubview(orderdetail::makeLabel(l.orderNumber, 16, orderdetail::kDarkGrey, QStringLiteral("订单号：") + expressInfoText(info, "OrderId")));
    card->addSubview(orderdetail::makeLabel(expressFromRight(l.status, w), 16, orderdetail::kDarkGrey, expressInfoText(info, "OrderStatus"),
                               NSTextAlignment::Right));
    UILabel *carrier = orderdetail::makeLabel(l.carrier, 12, orderdetail::kLightGrey, QStringLiteral("配送公司：") + expressInfoText(info, "SendCompany"));
    // Two lines fit in the 30-point height when the carrier name is long; the phone label below
    // does the same.
    carrier->setNumberOfLines(2);
    card->addSubview(carrier);
    UILabel *phone = orderdetail::makeLabel(expressFromRight(l.phone, w), 12, orderdetail::kLightGrey, expressInfoText(info, "SendCompanyTel"),
                               NSTextAlignment::Right);
    phone->setNumberOfLines(2);
    card->addSubview(phone);
    bgscrollview_->addSubview(card);
    auto *divider = new UIImageView(QRectF(0, l.divider.y(), w, l.divider.height()));
    divider->setImage(UIImage::imageNamed(QStringLiteral("express_detail")));
    divider->setContentMode(UIViewContentMode::ScaleToFill);
    bgscrollview_->addSubview(divider);
    bgscrollview_->addSubview(orderdetail::makeLine(QRectF(0, l.dividerLine.y(), w, l.dividerLine.height()), kExpressDividerLine));

    // The timeline starts at kTimelineTop and returns the y under its last entry. That y becomes
    // the scroll height, so an answer with no steps scrolls only to 77.
    const double y = ExprOrderListView::addTimeline(bgscrollview_, express->list, kTimelineTop, w, Qt::white);
    bgscrollview_->setContentSize(QSizeF(w, y));
}

// Fixed coordinates: both the title (412 + 200 / 2) and the track (262 + 500 / 2) are centred on x
// = 512.
void LogisticViewController::viewDidLoad()
{
    view()->setBackgroundColor(QColor(170, 170, 170));
    auto *title = new UILabel(QRectF(412, 329, 200, 40));
    title->setText(QStringLiteral("物流查询"));
    title->setFont(UIFont::boldSystemFontOfSize(24));
    title->setBackgroundColor(Qt::transparent);
    title->setTextAlignment(NSTextAlignment::Center);
    view()->addSubview(title);
    // The progress bar's empty track.
    auto *progress = new UIView(QRectF(262, 0, 500, 10));
    progress->setBackgroundColor(QColor(220, 220, 220));
    progress->layer()->setCornerRadius(5);
    view()->addSubview(progress);
}
