/*
 * Lays out a compact product row: the constructor makes the name and price labels, and
 * shouldUpdateInterface fills them from pxProduct, sets the pressed background and loads the
 * bordered picture.
 */
#include "Classes/Category/UITableViewCellProductInfo.h"

#include "Classes/ProductPage/ProductRowLook.h"
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "platform/uikit/CALayer.h"

UITableViewCellProductInfo::UITableViewCellProductInfo(const QString &reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    setFrame(QRectF(0, 0, 282, 98));
    labelName_ = productRowLabel(contentView(), kNameFrame, QColor(50, 50, 50));
    labelPrice_ = productRowLabel(contentView(), kPriceFrame, QColor(50, 50, 50));
}

void UITableViewCellProductInfo::shouldUpdateInterface()
{
    if (!pxProduct_)
        return;
    const QColor grey(50, 50, 50);
    productRowSetName(labelName_, kNameFrame, pxProduct_->name());
    // Normal and highlighted colours match, so selecting the row leaves the text grey.
    labelName_->setHighlightedTextColor(grey);
    labelPrice_->setText(productRowPrice(pxProduct_->price()));
    labelPrice_->setTextColor(grey);
    labelPrice_->setHighlightedTextColor(grey);

    // Each call installs a fresh pressed background in place of the previous one.
    auto *selected = new UIImageView(QRectF(0, 0, 282, 98));
    selected->setImage(UIImage::imageNamed(QStringLiteral("liebiao_pre.png")));
    setSelectedBackgroundView(selected);

    // The picture view is made on the first update only and reused after; it is added to the cell
    // itself, not to the content view.
    if (!imageView_) {
        imageView_ = new PXImageView(kPictureFrame);
        imageView_->setBackgroundColor(Qt::transparent);
        imageView_->layer()->setBorderWidth(1);
        imageView_->layer()->setBorderColor(QColor::fromRgbF(0.8, 0.8, 0.8, 0.8));
        addSubview(imageView_);
    }
    imageView_->setImageURLWithIndicator(pxProduct_->image_url());
}
