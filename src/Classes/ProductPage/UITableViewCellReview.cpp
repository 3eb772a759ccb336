/*
 * Lays out a review row 580 by 110: a title with a smaller grey label to its right, a two-line
 * body, then five stars, another small label and the date along the bottom. displayStar passes the
 * stars and starNames_ to the shared row star rule.
 */
#include "Classes/ProductPage/UITableViewCellReview.h"

#include "Classes/ProductPage/ProductRowLook.h"

UITableViewCellReview::UITableViewCellReview(const QString &reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    setFrame(QRectF(0, 0, 580, 110));
    const QColor dark(50, 50, 50);
    const QColor light(150, 150, 150);
    labelTitle_ = productRowLabel(contentView(), QRectF(10, 10, 400, 20), dark, 15);
    labelTitleName_ = productRowLabel(contentView(), QRectF(420, 10, 150, 20), light, 12);
    labelBody_ = productRowLabel(contentView(), QRectF(10, 34, 560, 40), dark);
    labelBody_->setNumberOfLines(2);
    labelCustom_ = productRowLabel(contentView(), QRectF(100, 82, 300, 18), light, 12);
    labelDate_ = productRowLabel(contentView(), QRectF(420, 82, 150, 18), light, 12);
    for (int i = 0; i < 5; ++i) {
        // Stars start at x = 10 and step 16, so the fifth ends at 88, left of the bottom label
        // that starts at 100.
        auto *star = new UIImageView(QRectF(10 + 16 * i, 84, 14, 14));
        contentView()->addSubview(star);
        stars_.append(star);
    }
}

void UITableViewCellReview::displayStar(const QString &full, const QString &hasHalfStar)
{
    productRowDisplayStars(stars_, starNames_, full, hasHalfStar);
}
