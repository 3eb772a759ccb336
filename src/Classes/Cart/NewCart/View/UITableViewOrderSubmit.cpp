/*
 * Builds the submitted-order cell at fixed frames. Caption labels get their text here, while value
 * labels stay empty for callers to fill through the accessors. A tap on the red pay button goes
 * through payButtonPressed to the owner.
 */
#include "Classes/Cart/NewCart/View/UITableViewOrderSubmit.h"

#include "Classes/Cart/NewCart/View/PXCartLegacyCellLook.h"
#include "platform/uikit/UIButton.h"

UITableViewOrderSubmit::UITableViewOrderSubmit(const QString &reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    UIView *content = contentView();
    labelSubmit_ = legacyCellLabel(content, QRectF(20, 10, 400, 20));
    labelOrderName_ = legacyCellLabel(content, QRectF(20, 35, 70, 20));
    labelOrderName_->setText(QStringLiteral("订单号："));
    labelOrderID_ = legacyCellLabel(content, QRectF(90, 35, 250, 20));
    labelPay_ = legacyCellLabel(content, QRectF(20, 60, 70, 20));
    labelPay_->setText(QStringLiteral("应付金额："));
    // Only the amount payable is drawn in the legacy red.
    labelPayable_ = legacyCellLabel(content, QRectF(90, 60, 250, 20), legacyCellRed());
    labelSendTime_ = legacyCellLabel(content, QRectF(20, 85, 400, 20));
    partItems_ = legacyCellLabel(content, QRectF(20, 110, 70, 20));
    labelContent_ = legacyCellLabel(content, QRectF(90, 110, 400, 20));
    btnPay_ = new UIButton(QRectF(520, 40, 100, 40));
    btnPay_->setTitle(QStringLiteral("去支付"));
    btnPay_->setTitleColor(Qt::white);
    btnPay_->setBackgroundColor(legacyCellRed());
    btnPay_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    btnPay_->addTarget(this, [this](UIControl *, UIEvent *) { payButtonPressed(); }, UIControlEventTouchUpInside);
    content->addSubview(btnPay_);
}

void UITableViewOrderSubmit::payButtonPressed()
{
    // With no owner returned, the tap is dropped.
    if (PXCartLegacyCellOwner *owner = owner_.get())
        owner->payButtonPressed();
}
