/*
 * Builds one gift-card row: the constructor lays out the style's columns and arrow in the content
 * view once, and setPXYBGiftCard fills those columns from a card each time the cell is reused. The
 * label accessors look the columns up again by position through GiftCardStyle instead of keeping
 * their own pointers.
 */
#include "Classes/MyPelora/GiftCard/ListCouponCell.h"

#include "Classes/MyPelora/GiftCard/GiftCardStyle.h"

ListCouponCell::ListCouponCell(UITableViewCellStyle style, const QString &reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    GiftCardStyle::addRowColumns(contentView(), kArrowX);
}

void ListCouponCell::setPXYBGiftCard(const std::shared_ptr<PXYBCardGift> &card)
{
    // The card is stored before the null check, so yCardGift() returns whatever was passed last; a
    // null card leaves the previous row texts and colours on screen.
    yCardGift_ = card;
    if (!card)
        return;
    const QString texts[GiftCardStyle::ColumnCount] = {card->end_date(), GiftCardStyle::faceColumnText(card->face_value()),
                                                       GiftCardStyle::balanceColumnText(card->remain_value()), card->status()};
    GiftCardStyle::fillRowColumns(contentView(), texts, card->status() == GiftCardStyle::kUsableState);
}

UILabel *ListCouponCell::dateLabel() const { return GiftCardStyle::rowColumn(contentView(), GiftCardStyle::DateColumn); }
UILabel *ListCouponCell::statusLabel() const { return GiftCardStyle::rowColumn(contentView(), GiftCardStyle::StateColumn); }
UILabel *ListCouponCell::facevalueLabel() const { return GiftCardStyle::rowColumn(contentView(), GiftCardStyle::FaceColumn); }
UILabel *ListCouponCell::moneyLabel() const { return GiftCardStyle::rowColumn(contentView(), GiftCardStyle::BalanceColumn); }
