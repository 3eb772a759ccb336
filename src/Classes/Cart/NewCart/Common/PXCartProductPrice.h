#pragma once

#include "platform/foundation/PXJson.h"

#include <QString>

// The prices of one cart line (its "price" dictionary). Built on the main thread with the line;
// read by the product rows. `displayPrice` is the price the row shows: the mall price, a lower
// mobile-only price, or a member price, which wins whenever there is one.
class PXCartProductPrice
{
public:
    explicit PXCartProductPrice(const PXJson &info);   // initWithInfo

    const QString &original_price() const { return original_price_; }
    const QString &pelora_price() const { return pelora_price_; }
    const QString &promotion_price() const { return promotion_price_; }
    const QString &mobile_exclusive_price() const { return mobile_exclusive_price_; }
    const QString &vip_price() const { return vip_price_; }
    const QString &displayPrice() const { return displayPrice_; }
    // The display price in cents.
    qint64 displayPriceCents() const;
    const PXJson &info() const { return info_; }

    void setOriginal_price(const QString &v) { original_price_ = v; }
    void setPelora_price(const QString &v) { pelora_price_ = v; }
    void setPromotion_price(const QString &v) { promotion_price_ = v; }
    void setMobile_exclusive_price(const QString &v) { mobile_exclusive_price_ = v; }
    void setVip_price(const QString &v) { vip_price_ = v; }

private:
    QString original_price_;
    QString pelora_price_;
    QString promotion_price_;
    QString mobile_exclusive_price_;
    QString vip_price_;
    QString displayPrice_;
    PXJson info_;
};
