/*
 * Builds the closing cell: a note label and three bordered buttons in a row, all made by one
 * helper. Each button's handler forwards to the owner set on the cell. The order button also
 * passes the id set through setOrderID, so that id should be set before the tap.
 */
#include "Classes/Cart/NewCart/View/UITableViewOrderSubmitLastCell.h"

#include "Classes/Cart/NewCart/View/PXCartLegacyCellLook.h"
#include "platform/uikit/UIButton.h"

namespace {
// Makes a grey-titled button with a one-point light border and adds it to parent, then returns it.
UIButton *orderSubmitLastButton(UIView *parent, const QRectF &frame, const QString &title)
{
    auto *button = new UIButton(frame);
    button->setTitle(title);
    button->setTitleColor(legacyCellGrey());
    button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    button->layer()->setBorderWidth(1);
    button->layer()->setBorderColor(QColor(222, 222, 222));
    parent->addSubview(button);
    return button;
}
} // namespace

UITableViewOrderSubmitLastCell::UITableViewOrderSubmitLastCell(const QString &reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    UIView *content = contentView();
    showtext_ = legacyCellLabel(content, QRectF(20, 10, 600, 20));
    btnSubmitOther_ = orderSubmitLastButton(content, QRectF(20, 40, 120, 40), QStringLiteral("返回首页"));
    btnSubmitOther_->addTarget(this, [this](UIControl *, UIEvent *) { actionClose(); }, UIControlEventTouchUpInside);
    btnContinue_ = orderSubmitLastButton(content, QRectF(160, 40, 120, 40), QStringLiteral("继续购物"));
    // The second button's handler is actionPay, which asks the owner for shouldActionClose.
    btnContinue_->addTarget(this, [this](UIControl *, UIEvent *) { actionPay(); }, UIControlEventTouchUpInside);
    btnShowOrder_ = orderSubmitLastButton(content, QRectF(300, 40, 120, 40), QStringLiteral("查看订单"));
    btnShowOrder_->addTarget(this, [this](UIControl *, UIEvent *) { actionShowOrder(); }, UIControlEventTouchUpInside);
}

void UITableViewOrderSubmitLastCell::actionClose()
{
    if (PXCartLegacyCellOwner *owner = owner_.get())
        owner->shouldShowMainView();
}

void UITableViewOrderSubmitLastCell::actionPay()
{
    if (PXCartLegacyCellOwner *owner = owner_.get())
        owner->shouldActionClose();
}

void UITableViewOrderSubmitLastCell::actionShowOrder()
{
    // An id that was never set is passed as an empty string.
    if (PXCartLegacyCellOwner *owner = owner_.get())
        owner->shouldGetOrder(orderID_);
}
