/*
 * Builds and fills one row of the older flat order list: fixed caption and value labels placed by
 * TypeOrderLayout on a 640-wide row, a hidden multi-line logistics label, and two buttons whose
 * taps go to getexpress and showorder. shouldDisplay fills every label from a ListRow through
 * display; its two-argument form also grows and shows the logistics label. getexpress picks
 * expanding or collapsing from the row's current height, so the screen must resize the row between
 * taps. The screen is called only while its lifetime object still exists.
 */
#include "Classes/MyPelora/MyOrderList/UITableViewCellTypeOrder.h"

#include "Classes/MyPelora/MyOrderDetail/OrderDetailStyle.h"
#include "PXEngine/Common/PXMoney.h"

namespace {

const QColor kTypeOrderButtonHighlight(21, 188, 255);
const QColor kTypeOrderIdHighlight(224, 11, 11);
const QColor kTypeOrderPriceHighlight(213, 7, 7);
const QColor kTypeOrderGrey(71, 71, 71);
// Zero height and placed at y 168, the collapsed row's bottom edge, so it takes space only once
// the expanded form adds kExpressGrowth.
const QRectF kTypeOrderExpressFrame{20, 168, 600, 0};

// The row's arrangement: a caption and its value per line, the two buttons, the logistics text.
struct TypeOrderLayout {
    QRectF orderIdCaption{20, 10, 70, 20};
    QRectF orderId{90, 10, 200, 20};
    QRectF dateCaption{300, 10, 80, 20};
    QRectF date{380, 10, 200, 20};
    QRectF payName{20, 40, 260, 20};
    QRectF priceCaption{300, 40, 80, 20};
    QRectF price{380, 40, 200, 20};
    QRectF sendDate{20, 70, 260, 20};
    QRectF shipName{300, 70, 280, 20};
    QRectF shopName{20, 100, 260, 20};
    QRectF statusCaption{300, 100, 80, 20};
    QRectF status{380, 100, 200, 20};
    QRectF expressButton{20, 130, 120, 30};
    QRectF orderButton{160, 130, 120, 30};
};

// Every label shares one 14-point grey style and is added to the given parent at creation.
UILabel *typeOrderLabel(UIView *parent, const QRectF &frame, const QString &text = QString())
{
    UILabel *label = orderdetail::makeLabel(frame, 14, kTypeOrderGrey, text);
    parent->addSubview(label);
    return label;
}

UIButton *typeOrderButton(UIView *parent, const QRectF &frame, const QString &title)
{
    auto *button = new UIButton(frame);
    button->setTitle(title);
    button->setTitleColor(kTypeOrderGrey);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    parent->addSubview(button);
    return button;
}

} // namespace

UITableViewCellTypeOrder::UITableViewCellTypeOrder() : BaseCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
    const TypeOrderLayout l;
    // The row starts at kCollapsedHeight, so the first logistics tap counts as an expansion.
    setFrame(QRectF(0, 0, 640, kCollapsedHeight));
    UIView *c = contentView();
    label_static_OrderID_ = typeOrderLabel(c, l.orderIdCaption, QStringLiteral("订单号："));
    labelOrderID_ = typeOrderLabel(c, l.orderId);
    label_static_OrderDate_ = typeOrderLabel(c, l.dateCaption, QStringLiteral("下单时间："));
    labelOrderDate_ = typeOrderLabel(c, l.date);
    labelPayName_ = typeOrderLabel(c, l.payName);
    label_static_Price_ = typeOrderLabel(c, l.priceCaption, QStringLiteral("订单金额："));
    labelPrice_ = typeOrderLabel(c, l.price);
    labelSendDate_ = typeOrderLabel(c, l.sendDate);
    labelShipName_ = typeOrderLabel(c, l.shipName);
    labelShopName_ = typeOrderLabel(c, l.shopName);
    label_static_Status_ = typeOrderLabel(c, l.statusCaption, QStringLiteral("订单状态："));
    labelStatus_ = typeOrderLabel(c, l.status);
    labelExpress_ = typeOrderLabel(c, kTypeOrderExpressFrame);
    labelExpress_->setNumberOfLines(0);
    labelExpress_->setHidden(true);
    buttonexpress_ = typeOrderButton(c, l.expressButton, QStringLiteral("+ 物流详情"));
    buttonexpress_->addTarget(this, [this](UIControl *, UIEvent *) { getexpress(); }, UIControlEventTouchUpInside);
    buttonshoworder_ = typeOrderButton(c, l.orderButton, QStringLiteral("查看订单"));
    buttonshoworder_->addTarget(this, [this](UIControl *, UIEvent *) { showorder(); }, UIControlEventTouchUpInside);
}

void UITableViewCellTypeOrder::setSuperViewController(UITableViewCellTypeOrderScreen *screen, QObject *lifetime)
{
    screen_ = screen;
    lifetime_ = lifetime;
}

QString UITableViewCellTypeOrder::priceText(const QString &price)
{
    return pxPriceShown(price, u"￥");
}

// Runs on every display: the id turns red and the price a deeper red when highlighted, while the
// listed captions and values keep the same grey, so highlighting leaves them unchanged.
void UITableViewCellTypeOrder::applyHighlightColours()
{
    buttonexpress_->setTitleColor(kTypeOrderButtonHighlight, UIControlStateHighlighted);
    labelOrderID_->setHighlightedTextColor(kTypeOrderIdHighlight);
    labelPrice_->setHighlightedTextColor(kTypeOrderPriceHighlight);
    for (UILabel *label : {label_static_OrderID_.data(), label_static_OrderDate_.data(), label_static_Price_.data(),
                           label_static_Status_.data(), labelOrderDate_.data(), labelStatus_.data(), labelExpress_.data()})
        label->setHighlightedTextColor(kTypeOrderGrey);
}

void UITableViewCellTypeOrder::display(const ListRow &order, const QString &expressTitle)
{
    setBackgroundColor(kBackground);
    contentView()->setBackgroundColor(kBackground);
    buttonexpress_->setTitle(expressTitle);
    applyHighlightColours();
    labelOrderID_->setText(order.orderid());
    labelOrderDate_->setText(order.orderdate());
    labelPayName_->setText(order.payname());
    labelSendDate_->setText(order.send_date());
    labelShipName_->setText(order.shipname());
    labelShopName_->setText(order.shopname());
    labelStatus_->setText(order.status());
    labelPrice_->setText(priceText(order.price()));
    // Only the exact status "等待到款" turns red (224, 11, 11); any other status, empty included,
    // stays grey.
    labelStatus_->setTextColor(order.status() == kAwaitingPaymentStatus ? kAwaitingPaymentColour : kStatusColour);
}

void UITableViewCellTypeOrder::shouldDisplay(const std::shared_ptr<ListRow> &order)
{
    if (!order)
        return;
    // A null order returns early above, so the row keeps its previous order and texts.
    pxOrder_ = order;
    display(*order, QStringLiteral("+ 物流详情"));
    labelExpress_->setHidden(true);
}

void UITableViewCellTypeOrder::shouldDisplay(const std::shared_ptr<ListRow> &order, const QString &showexpress)
{
    if (!order)
        return;
    // Adds kExpressGrowth to the label's current height, for example from 0 to 128 on the first
    // expansion.
    QRectF f = labelExpress_->frame();
    f.setHeight(f.height() + kExpressGrowth);
    labelExpress_->setFrame(f);
    pxOrder_ = order;
    display(*order, QStringLiteral("- 物流详情"));
    labelExpress_->setHidden(false);
    labelExpress_->setText(showexpress);
}

void UITableViewCellTypeOrder::getexpress()
{
    // lifetime_ becomes null once its object is destroyed, so the screen pointer is used only
    // while that object lives.
    UITableViewCellTypeOrderScreen *screen = lifetime_ ? screen_ : nullptr;
    // At 168 or less the row counts as collapsed and asks the screen for logistics; a taller row
    // asks to collapse. The flag flips even when no screen is left to call.
    if (frame().height() <= kCollapsedHeight) {
        boolexpress_ = true;
        if (screen)
            screen->getexpress(this);
    } else {
        boolexpress_ = false;
        if (screen)
            screen->recoverHeight(this);
    }
}

void UITableViewCellTypeOrder::showorder()
{
    if (UITableViewCellTypeOrderScreen *screen = lifetime_ ? screen_ : nullptr)
        screen->showorder(this);
}
