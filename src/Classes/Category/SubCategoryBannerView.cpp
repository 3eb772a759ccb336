/*
 * Builds a fixed-size tile with a centred picture and a one-line title for one third-level
 * category, and reports taps on it to a delegate. createWithDelegate creates the tile, and
 * setCategoryInfo then fills it or hides it. requireFailureOfGestureRecognizer lets a parent give
 * another gesture priority over the tile's tap.
 */
#include "Classes/Category/SubCategoryBannerView.h"

#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UILabel.h"

namespace {
constexpr double kBannerTilePicture = 80;
} // namespace

SubCategoryBannerView *SubCategoryBannerView::createWithDelegate(SubCategoryBannerViewDelegate *delegate, const QPointF &origin)
{
    auto *tile = new SubCategoryBannerView(QRectF(origin, QSizeF(kWidth, kHeight)));
    tile->delegate_ = delegate;
    return tile;
}

SubCategoryBannerView::SubCategoryBannerView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(QColor(250, 250, 250));
    setExclusiveTouch(true);
    // The 80-point picture is centred horizontally, with x = (kWidth − 80) / 2 and a 10-point top
    // margin.
    imageView_ = new PXImageView(QRectF((kWidth - kBannerTilePicture) / 2, 10, kBannerTilePicture, kBannerTilePicture));
    imageView_->setContentMode(UIViewContentMode::ScaleAspectFit);
    addSubview(imageView_);
    titleLabel_ = new UILabel(QRectF(0, 110, kWidth, 20));
    titleLabel_->setNumberOfLines(1);
    titleLabel_->setFont(UIFont::systemFontOfSize(15));
    titleLabel_->setTextColor(QColor(50, 50, 50));
    titleLabel_->setTextAlignment(NSTextAlignment::Center);
    titleLabel_->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    titleLabel_->setBackgroundColor(Qt::transparent);
    addSubview(titleLabel_);
    // The tap closure holds a guarded pointer, so a tap that arrives after the view is destroyed
    // does nothing.
    QPointer<SubCategoryBannerView> self(this);
    tap_ = new UITapGestureRecognizer(this, [self](UIGestureRecognizer *) {
        if (self)
            self->tapped();
    });
    addGestureRecognizer(tap_);
}

void SubCategoryBannerView::tapped()
{
    if (delegate_)
        delegate_->didSelectSubCategoryBannerView(this);
}

void SubCategoryBannerView::requireFailureOfGestureRecognizer(UIGestureRecognizer *other)
{
    if (tap_ && other)
        tap_->requireGestureRecognizerToFail(other);
}

void SubCategoryBannerView::setCategoryInfo(const std::shared_ptr<PXSubCategory> &info)
{
    categoryInfo_ = info;
    // A null category empties the tile, hides it and ignores its touches until a non-null category
    // is set.
    if (!info) {
        titleLabel_->setText(QString());
        imageView_->setImage(UIImage());
        setHidden(true);
        setUserInteractionEnabled(false);
        return;
    }
    titleLabel_->setText(PXFunction::checkStringValid(QVariant(info->title())) ? info->title() : QString());
    // An invalid icon path leaves the image view showing whatever it showed before.
    if (PXFunction::checkStringValid(QVariant(info->icon_path())))
        imageView_->setImageURL(info->icon_path());
    setHidden(false);
    setUserInteractionEnabled(true);
}
