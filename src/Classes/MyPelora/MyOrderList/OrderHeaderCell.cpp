#include "Classes/MyPelora/MyOrderList/OrderHeaderCell.h"

#include "Classes/MyPelora/MyOrderList/OrderRowStyle.h"
#include "PXEngine/OldService/PXOrderService/BigOrder.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

namespace {

// One rectangle table of the header row (points, in the 768-point table).
struct OrderHeaderLayout {
    QRectF shopName{20, 0, 560, OrderHeaderCell::kHeight};
    QRectF enterShop{600, 0, 120, OrderHeaderCell::kHeight};
    QRectF arrow{728, 20, 13, 13};
    QRectF line{0, OrderHeaderCell::kHeight - 1, orderrow::kTableWidth, 1};
};

} // namespace

OrderHeaderCell::OrderHeaderCell() : BaseCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
    const OrderHeaderLayout l;
    setFrame(QRectF(0, 0, orderrow::kTableWidth, kHeight));
    setBackgroundColor(Qt::white);
    shopName_ = new UILabel(l.shopName);
    shopName_->setFont(UIFont::boldSystemFontOfSize(16));
    shopName_->setTextColor(orderrow::kDarkText);
    contentView()->addSubview(shopName_);
    enterShopLabel_ = new UILabel(l.enterShop);
    enterShopLabel_->setText(QStringLiteral("进入店铺"));
    enterShopLabel_->setFont(UIFont::systemFontOfSize(14));
    enterShopLabel_->setTextColor(orderrow::kGreyText);
    enterShopLabel_->setTextAlignment(NSTextAlignment::Right);
    contentView()->addSubview(enterShopLabel_);
    arrow_ = new UIImageView(l.arrow);
    arrow_->setImage(UIImage::imageNamed(QStringLiteral("arrow_right")));
    contentView()->addSubview(arrow_);
    auto *line = new UIView(l.line);
    line->setBackgroundColor(orderrow::kLineColor);
    contentView()->addSubview(line);
}

bool OrderHeaderCell::isOwnStore(const BigOrder &order)
{
    return order.shop_id() == QLatin1String("0") || order.shop_name().isEmpty();
}

void OrderHeaderCell::bindNormalBigOrder(const std::shared_ptr<BigOrder> &order)
{
    if (!order)
        return;
    const bool own = isOwnStore(*order);
    shopName_->setText(own ? kOwnStoreName : order->shop_name());
    arrow_->setHidden(own);
    enterShopLabel_->setHidden(own);
    setSelectionStyle(own ? UITableViewCellSelectionStyle::None : UITableViewCellSelectionStyle::Gray);
    setUserInteractionEnabled(!own);
}
