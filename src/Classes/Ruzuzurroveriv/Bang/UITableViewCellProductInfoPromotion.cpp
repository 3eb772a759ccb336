/*
 * Lays out and fills a promotion-list row. The constructor places the picture, name and price
 * views from one rectangle table. Later, shouldUpdateInterface fills them from the record given
 * through setPxListPromoSubProduct and passes the picture URL to shouldRequestProductImage. The
 * record must be set before that call; without one the call does nothing.
 */
#include "Classes/Ruzuzurroveriv/Bang/UITableViewCellProductInfoPromotion.h"

#include "PXEngine/OldService/PXBangService/PXBangModels.h"

namespace {

// One rectangle table of the row.
struct PromotionRowLayout {
    QRectF image{15, 18, 73, 73};
    QRectF name{100, 18, 170, 20};
    QRectF price{100, 65, 170, 20};
    QRectF selected{0, 0, 280, 100};
};

} // namespace

UITableViewCellProductInfoPromotion::UITableViewCellProductInfoPromotion(UITableViewCellStyle style,
                                                                         const QString &reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    // The table is built again in shouldUpdateInterface, so both places read the same rectangles.
    const PromotionRowLayout l;
    imageViewProduct_ = new UIImageView(UIImage());
    imageViewProduct_->setFrame(l.image);
    labelName_ = new UILabel(l.name);
    oldRankStyle(labelName_, kOldRankText);
    labelPrice_ = new UILabel(l.price);
    oldRankStyle(labelPrice_, kOldRankRed);
    for (UIView *v : {static_cast<UIView *>(imageViewProduct_.data()), static_cast<UIView *>(labelName_.data()),
                      static_cast<UIView *>(labelPrice_.data())})
        contentView()->addSubview(v);
}

void UITableViewCellProductInfoPromotion::shouldUpdateInterface()
{
    // With no record the row keeps whatever texts and picture it showed before.
    if (!pxListPromoSubProduct_)
        return;
    const PromotionRowLayout l;
    // The name frame is reset before each fit, so every fit starts from the same rectangle when
    // the cell is reused.
    labelName_->setFrame(l.name);
    oldRankFitName(labelName_, pxListPromoSubProduct_->name());
    labelPrice_->setText(oldRankPrice(pxListPromoSubProduct_->pxprice(), u"￥"));
    setSelectedBackgroundView(oldRankSelectedBackground(l.selected));
    shouldRequestProductImage(pxListPromoSubProduct_->img_url());
}

void UITableViewCellProductInfoPromotion::shouldRequestProductImage(const QString &url)
{
    // kPictureFrame holds the same rectangle as the table's image entry, so the picture covers the
    // placeholder view.
    oldRankPicture(pxImageView_, contentView(), kPictureFrame, url, kPictureBorderAlpha);
}
