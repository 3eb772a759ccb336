#pragma once

#include "platform/foundation/PXJson.h"

#include <QList>
#include <QString>

#include <memory>

class PXShopCouponItem;

// The coupons one shop offers, attached to its shop groups after a reload. Items are sorted
// largest first; of equal value, the one that ends first.
class PXShopCoupon
{
public:
    explicit PXShopCoupon(const PXJson &info);   // initWithInfo
    ~PXShopCoupon();

    const QString &shopName() const { return shopName_; }
    void setShopName(const QString &v) { shopName_ = v; }
    const QString &shop_id() const { return shop_id_; }
    const QList<std::shared_ptr<PXShopCouponItem>> &items() const { return items_; }

private:
    QString shopName_;
    QString shop_id_;
    QList<std::shared_ptr<PXShopCouponItem>> items_;
};
