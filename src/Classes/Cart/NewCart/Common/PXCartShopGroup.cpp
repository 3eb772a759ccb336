/*
 * Builds a shop group whose id is the shop id followed by "_s", marks the trimmed shop id 0 as
 * Pelora, and tells the shop rows whenever its coupon is replaced.
 */
#include "Classes/Cart/NewCart/Common/PXCartShopGroup.h"

#include "Classes/Cart/NewCart/Common/PXShopCoupon.h"

PXCartShopGroup::PXCartShopGroup(const QString &shopId, const QString &name)
    : PXCartGroup(QStringLiteral("%1_s").arg(shopId), name)
{
    setType(ShopType);
    setShopId(shopId.trimmed().toLongLong());
    isPelora_ = shopId.trimmed().toLongLong() == 0;
}

PXCartShopGroup::~PXCartShopGroup() = default;

void PXCartShopGroup::setShopCoupon(std::shared_ptr<PXShopCoupon> coupon)
{
    shopCoupon_ = std::move(coupon);
    emit shopCouponChanged();
}
