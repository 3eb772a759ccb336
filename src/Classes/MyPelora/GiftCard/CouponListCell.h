#pragma once

#include "PXEngine/OldService/PXRuzuzurService/PXYBCouponModels.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"

#include <QVariantMap>

#include <memory>

// One coupon row of the coupon screen: end date, face value, balance and state in four
// columns and an arrow. Only a coupon whose flag is "可用" is drawn in the strong colours, and
// only while its amounts read as money: a negative or unreadable face value or balance shows as
// unavailable and the coupon grey, whatever its flag says. Cells are reused: a column whose
// field the new coupon lacks keeps its text. Main thread.
class CouponListCell : public UITableViewCell
{
    Q_OBJECT
public:
    static constexpr double kArrowX = 680;

    CouponListCell(UITableViewCellStyle style, const QString &reuseIdentifier);

    void setPXYBCouponItem(const std::shared_ptr<PXYBCouponItem> &item);
    // Whether the coupon's face value and balance both read as money (GiftCardStyle::amountReads).
    static bool amountsRead(const PXYBCouponItem &coupon);

    UILabel *dateLabel() const;
    UILabel *statusLabel() const;
    UILabel *facevalueLabel() const;
    UILabel *moneyLabel() const;
    const std::shared_ptr<PXYBCouponItem> &couponitem() const { return couponitem_; }

private:
    QVariantMap listDict_;   // kept empty: nothing reads it
    std::shared_ptr<PXYBCouponItem> couponitem_;
};
