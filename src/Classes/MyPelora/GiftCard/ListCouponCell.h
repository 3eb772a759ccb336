#pragma once

#include "PXEngine/OldService/PXRuzuzurService/PXYBCouponModels.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"

#include <memory>

// One card row of the gift-card screen: end date, face value, balance and state in four
// columns and an arrow. Only a card whose status is "可用" is drawn in the strong colours. The
// card's password is never put on screen. Cells are reused: a column whose field the new card
// lacks keeps its text. Main thread.
class ListCouponCell : public UITableViewCell
{
    Q_OBJECT
public:
    static constexpr double kArrowX = 710;

    ListCouponCell(UITableViewCellStyle style, const QString &reuseIdentifier);

    void setPXYBGiftCard(const std::shared_ptr<PXYBCardGift> &card);

    UILabel *dateLabel() const;
    UILabel *statusLabel() const;
    UILabel *facevalueLabel() const;
    UILabel *moneyLabel() const;
    const std::shared_ptr<PXYBCardGift> &yCardGift() const { return yCardGift_; }

private:
    std::shared_ptr<PXYBCardGift> yCardGift_;
};
