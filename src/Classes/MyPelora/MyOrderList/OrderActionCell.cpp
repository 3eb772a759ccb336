/*
 * Builds the action row of one small order and, on each bind, fills its two labels and shows only
 * the buttons its status allows. The constructor creates all five buttons hidden at the right
 * button place. bindSmallOrder hides them again, puts the movable ones back on the right, then
 * picks buttons by status code and, for some codes, by status title or shop id. At most one button
 * is moved to the left place, so two shown buttons never overlap. The reset happens on every bind
 * because a reused cell still carries the last order's buttons.
 */
#include "Classes/MyPelora/MyOrderList/OrderActionCell.h"

#include "Classes/MyPelora/MyOrderList/OrderRowStyle.h"
#include "PXEngine/Common/PXMoney.h"
#include "PXEngine/OldService/PXOrderService/SmallOrder.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UILabel.h"

namespace {

// One rectangle table of the action row (the buttons' places are the cell's constants).
struct OrderActionLayout {
    QRectF totalQuantity{20, 0, 140, OrderActionCell::kHeight};
    QRectF totalPrice{160, 0, 240, OrderActionCell::kHeight};
    QRectF line{0, OrderActionCell::kHeight - 1, orderrow::kTableWidth, 1};
};

// Status codes that choose the buttons.
constexpr int kOrderCodeOpen = 0;
constexpr int kOrderCodePreparing = 100;
constexpr int kOrderCodeShipped = 300;
constexpr int kOrderCodeArrived = 400;
constexpr int kOrderCodeCancelled = -100;
constexpr int kOrderCodeDone = 1000;
constexpr int kOrderCodeFailed = 1100;

} // namespace

OrderActionCell::OrderActionCell() : BaseCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
    const OrderActionLayout l;
    setFrame(QRectF(0, 0, orderrow::kTableWidth, kHeight));
    setBackgroundColor(Qt::white);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    totalQuantity_ = new UILabel(l.totalQuantity);
    totalQuantity_->setFont(UIFont::systemFontOfSize(14));
    totalQuantity_->setTextColor(orderrow::kMidText);
    contentView()->addSubview(totalQuantity_);
    totalPrice_ = new UILabel(l.totalPrice);
    totalPrice_->setFont(UIFont::boldSystemFontOfSize(16));
    totalPrice_->setTextColor(orderrow::kRed);
    contentView()->addSubview(totalPrice_);
    // Every button starts at the right place; binding moves at most the cancel or the logistics
    // button to kLeftButtonFrame.
    instantPayButton_ = orderrow::makeButton(kRightButtonFrame, QStringLiteral("立即支付"), true);
    cancelOrderButton_ = orderrow::makeButton(kRightButtonFrame, QStringLiteral("取消订单"), false);
    confirmOrderButton_ = orderrow::makeButton(kRightButtonFrame, QStringLiteral("确认收货"), true);
    checkFlowButton_ = orderrow::makeButton(kRightButtonFrame, QStringLiteral("查看物流"), false);
    deleteOrderButton_ = orderrow::makeButton(kRightButtonFrame, QStringLiteral("删除订单"), false);
    for (UIButton *b : {instantPayButton_.data(), cancelOrderButton_.data(), confirmOrderButton_.data(),
                        checkFlowButton_.data(), deleteOrderButton_.data()}) {
        b->setHidden(true);
        contentView()->addSubview(b);
    }
    auto *line = new UIView(l.line);
    line->setBackgroundColor(orderrow::kLineColor);
    contentView()->addSubview(line);
}

void OrderActionCell::bindSmallOrder(const std::shared_ptr<SmallOrder> &order, const QString &shopId)
{
    // A null order returns early and leaves the row showing whatever it held before.
    if (!order)
        return;
    // The count is the number of product_list entries, so an order with three entries reads
    // "共3件商品".
    totalQuantity_->setText(QStringLiteral("共%1件商品").arg(order->product_list.size()));
    totalPrice_->setText(pxPriceAsSent(order->order_price(), u"¥ "));
    for (UIButton *b : {instantPayButton_.data(), cancelOrderButton_.data(), confirmOrderButton_.data(),
                        checkFlowButton_.data(), deleteOrderButton_.data()})
        b->setHidden(true);
    // Undoes the left-place moves of a previous bind; without this a reused row could show a lone
    // cancel or logistics button at the left place.
    cancelOrderButton_->setFrame(kRightButtonFrame);
    checkFlowButton_->setFrame(kRightButtonFrame);
    const QString &title = order->status_title();
    // A code outside the listed ones falls to default and leaves every button hidden.
    switch (pxIntValue(order->status_code())) {
    case kOrderCodeOpen:
        if (title == QStringLiteral("等待到款")) {
            instantPayButton_->setHidden(false);
            cancelOrderButton_->setHidden(false);
            // An open order waiting for payment shows pay on the right and cancel to its left; one
            // waiting for review shows only cancel, on the right.
            cancelOrderButton_->setFrame(kLeftButtonFrame);
        } else if (title == QStringLiteral("等待审核")) {
            cancelOrderButton_->setHidden(false);
        }
        break;
    case kOrderCodePreparing:
        // Cancel while being prepared appears only when the shop id reads as 0.
        if (title == QStringLiteral("正在配货") && pxIntValue(shopId) == 0)
            cancelOrderButton_->setHidden(false);
        break;
    case kOrderCodeShipped:
        // A shipped order shows confirm receipt on the right and logistics to its left.
        confirmOrderButton_->setHidden(false);
        checkFlowButton_->setHidden(false);
        checkFlowButton_->setFrame(kLeftButtonFrame);
        break;
    case kOrderCodeArrived:
        checkFlowButton_->setHidden(false);
        break;
    // Cancelled, done and failed orders share one case and show only delete.
    case kOrderCodeCancelled:
    case kOrderCodeDone:
    case kOrderCodeFailed:
        deleteOrderButton_->setHidden(false);
        break;
    default:
        break;
    }
}
