#pragma once

#include "Classes/Cart/NewCart/Common/PXCartGroup.h"

#include <memory>

class PXShopCoupon;

// The lines of one shop, top level or inside a collect or unavailable group. Shop "0" is the
// mall's own store. The shop rows subscribe to shopCouponChanged.
class PXCartShopGroup : public PXCartGroup
{
    Q_OBJECT
public:
    // initWithId:name: — the shop id as the answer gives it; the group id is "<shop>_s".
    PXCartShopGroup(const QString &shopId, const QString &name);
    ~PXCartShopGroup() override;

    bool isPelora() const { return isPelora_; }
    PXShopCoupon *shopCoupon() const { return shopCoupon_.get(); }
    void setShopCoupon(std::shared_ptr<PXShopCoupon> coupon);

signals:
    void shopCouponChanged();

private:
    bool isPelora_ = false;
    std::shared_ptr<PXShopCoupon> shopCoupon_;
};
