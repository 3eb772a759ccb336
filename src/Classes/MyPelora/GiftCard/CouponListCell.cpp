/*
 * Builds and fills one coupon row through GiftCardStyle: the constructor adds the four tagged
 * column labels and the arrow to the content view once, setPXYBCouponItem writes a coupon's texts
 * and colours into those labels on every reuse, and the getters find each column again by its tag.
 */
#include "Classes/MyPelora/GiftCard/CouponListCell.h"

#include "Classes/MyPelora/GiftCard/GiftCardStyle.h"

CouponListCell::CouponListCell(UITableViewCellStyle style, const QString &reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    GiftCardStyle::addRowColumns(contentView(), kArrowX);
}

void CouponListCell::setPXYBCouponItem(const std::shared_ptr<PXYBCouponItem> &item)
{
    couponitem_ = item;
    // A null coupon is stored, but the labels keep whatever the previous coupon left in them.
    if (!item)
        return;
    const QString texts[GiftCardStyle::ColumnCount] = {item->end_date(), GiftCardStyle::faceColumnText(item->face_value()),
                                                       GiftCardStyle::balanceColumnText(item->money()), item->flag()};
    // Strong colours need both the flag "可用" and readable amounts, so a "即将到期" coupon is drawn
    // grey.
    GiftCardStyle::fillRowColumns(contentView(), texts, item->flag() == GiftCardStyle::kUsableState && amountsRead(*item));
}

bool CouponListCell::amountsRead(const PXYBCouponItem &coupon)
{
    return GiftCardStyle::amountReads(coupon.face_value()) && GiftCardStyle::amountReads(coupon.money());
}

UILabel *CouponListCell::dateLabel() const { return GiftCardStyle::rowColumn(contentView(), GiftCardStyle::DateColumn); }
UILabel *CouponListCell::statusLabel() const { return GiftCardStyle::rowColumn(contentView(), GiftCardStyle::StateColumn); }
UILabel *CouponListCell::facevalueLabel() const { return GiftCardStyle::rowColumn(contentView(), GiftCardStyle::FaceColumn); }
UILabel *CouponListCell::moneyLabel() const { return GiftCardStyle::rowColumn(contentView(), GiftCardStyle::BalanceColumn); }
