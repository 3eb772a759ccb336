#include "Classes/Ruzuzurroveriv/Rewards/GiftlistCell.h"

#include "Classes/Ruzuzurroveriv/RuzuzurStyle.h"
#include "PXEngine/OldService/PXRuzuzurService/PXRuzuzurListModels.h"
#include "platform/uikit/UIFont.h"

namespace {

// One rectangle table of the coupon tile.
struct GiftlistLayout {
    QRectF price{0, 5, 100, 35};
    QRectF remark{5, 40, 100, 35};
    QRectF memo{115, 5, 150, 35};
    QRectF date{115, 40, 150, 35};
};

} // namespace

GiftlistCell::GiftlistCell() : UITableViewCell(UITableViewCellStyle::Default, QString())
{
    const GiftlistLayout l;
    setFrame(QRectF(0, 0, kWidth, kHeight));
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(QColor(0, 255, 0));
    for (auto [label, frame] : {std::pair{&labelPrice_, l.price}, std::pair{&labelRemark_, l.remark},
                                std::pair{&labelMemo_, l.memo}, std::pair{&labelDate_, l.date}}) {
        *label = ruzuzurLabel(frame, 14, QColor(50, 50, 50), NSTextAlignment::Center, 0);
        contentView()->addSubview(*label);
    }
}

void GiftlistCell::creatLayout()
{
    const auto &c = productinfo_;
    labelPrice_->setText(c ? c->coupon_yb_cost() : QString());
    labelRemark_->setText(c ? c->coupon_shop_name() : QString());
    labelMemo_->setText(c ? c->coupon_type_msg() : QString());
    labelDate_->setText(c ? c->coupon_end_time() : QString());
}

void GiftlistCell::getProductList()
{
    if (auto *d = ruzuzurDelegate<PXGiftlistdelegate>(delegate_); d && productinfo_)
        d->setGiftProductInfo(productinfo_);
}

void GiftlistCell::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    UITableViewCell::touchesEnded(touches, event);
    getProductList();
}
