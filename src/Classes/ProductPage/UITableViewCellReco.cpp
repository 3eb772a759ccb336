/*
 * Lays out a recommendation or best-seller row and fills it from whichever product the caller set.
 * shouldUpdateInterface and shouldUpdateBestsell each return at once when their product is unset,
 * choose which fields to show, and both feed the shared showRow. displayStar passes the stars and
 * starNames_ to the shared row star rule.
 */
#include "Classes/ProductPage/UITableViewCellReco.h"

#include "Classes/ProductPage/ProductRowLook.h"
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"

namespace {
const QRectF kRecoPriceFrame{100, 50, 120, 20};
const QRectF kRecoReviewFrame{186, 72, 60, 16};
constexpr double kRecoStarX = 100;
constexpr double kRecoStarY = 74;
constexpr double kRecoStarStep = 16;
} // namespace

UITableViewCellReco::UITableViewCellReco(const QString &reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    setFrame(QRectF(0, 0, 300, 98));
    imageViewProduct_ = new UIImageView(kPictureFrame);
    contentView()->addSubview(imageViewProduct_);
    labelName_ = productRowLabel(contentView(), kNameFrame, QColor(50, 50, 50));
    labelPrice_ = productRowLabel(contentView(), kRecoPriceFrame, QColor(255, 70, 60));
    labelReviewCount_ = productRowLabel(contentView(), kRecoReviewFrame, QColor(150, 150, 150), 12);
    // Star i sits at x = 100 + 16·i, so the fifth spans 164 to 178, left of the review count frame
    // at 186.
    for (int i = 0; i < 5; ++i) {
        auto *star = new UIImageView(QRectF(kRecoStarX + kRecoStarStep * i, kRecoStarY, 14, 14));
        contentView()->addSubview(star);
        stars_.append(star);
    }
}

void UITableViewCellReco::displayStar(const QString &full, const QString &hasHalfStar)
{
    productRowDisplayStars(stars_, starNames_, full, hasHalfStar);
}

void UITableViewCellReco::showRow(const QString &name, const QString &price, const QString &reviews,
                                  const QString &picture)
{
    labelName_->setHighlightedTextColor(Qt::black);
    labelPrice_->setHighlightedTextColor(QColor(255, 70, 60));
    labelReviewCount_->setHighlightedTextColor(Qt::black);
    productRowSetName(labelName_, kNameFrame, name);
    labelPrice_->setText(productRowPrice(price));
    // The review text becomes an integer, so "12" shows "(12)"; sizeToFit then fits the label to
    // that text.
    labelReviewCount_->setText(QStringLiteral("(%1)").arg(pxIntValue(reviews)));
    labelReviewCount_->sizeToFit();
    // The network picture is created on the first showRow only and reused afterwards, added over
    // the same frame as imageViewProduct_.
    if (!pxImageView_) {
        pxImageView_ = new PXImageView(kPictureFrame);
        pxImageView_->setBackgroundColor(Qt::transparent);
        contentView()->addSubview(pxImageView_);
    }
    pxImageView_->setImageURLWithIndicator(picture);
}

void UITableViewCellReco::shouldUpdateInterface()
{
    if (!pxProduct_)
        return;
    for (UIImageView *star : stars_)
        star->setHidden(false);
    const auto &rating = pxProduct_->stars();
    displayStar(rating ? rating->full_star() : QString(), rating ? rating->has_half_star() : QString());
    showRow(pxProduct_->name(), pxProduct_->price(), pxProduct_->total_review_count(), pxProduct_->img_url());
}

void UITableViewCellReco::shouldUpdateBestsell()
{
    if (!productbestsell_)
        return;
    // Best sellers show no rating, so the stars are hidden; shouldUpdateInterface shows them again
    // if the cell later shows a recommendation.
    for (UIImageView *star : stars_)
        star->setHidden(true);
    showRow(productbestsell_->product_name(), productbestsell_->pxprice(), productbestsell_->totalreview(),
            productbestsell_->img_path());
}
