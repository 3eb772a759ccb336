#include "Classes/MyPelora/MyWishlist/MyWishProductCell.h"

#include "Classes/MyPelora/MyWishlist/MyWishViewController.h"
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "PXEngine/Common/PXMoney.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

namespace {

const QColor kWishTileBorder(230, 230, 230);
const QColor kWishTileName(50, 50, 50);
const QColor kWishTilePrice(255, 70, 60);
const QColor kWishTileFormer(150, 150, 150);
constexpr double kWishTileFont = 14;

} // namespace

MyWishProductCell::MyWishProductCell(UITableViewCellStyle style, const QString &reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setBackgroundColor(Qt::transparent);
    imageview_ = new PXImageView(kImageFrame);
    imageview_->setBackgroundColor(Qt::transparent);
    imageview_->layer()->setBorderWidth(1);
    imageview_->layer()->setBorderColor(kWishTileBorder);
    addSubview(imageview_);

    labelname_ = new UILabel(kNameFrame);
    labelname_->setFont(UIFont::systemFontOfSize(kWishTileFont));
    labelname_->setNumberOfLines(1);
    labelname_->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    labelname_->setTextColor(kWishTileName);
    addSubview(labelname_);

    labelprice_ = new UILabel(kPriceFrame);
    labelprice_->setFont(UIFont::systemFontOfSize(kWishTileFont));
    labelprice_->setTextColor(kWishTilePrice);
    addSubview(labelprice_);

    labelorganleprice_ = new UILabel(kPriceFrame.translated(kPriceFrame.width() + kFormerPriceGap, 0));
    labelorganleprice_->setFont(UIFont::systemFontOfSize(kWishTileFont));
    labelorganleprice_->setTextColor(kWishTileFormer);
    addSubview(labelorganleprice_);
    lineimageview_ = new UIImageView(QRectF(labelorganleprice_->frame().left(), kPriceFrame.center().y(), 0, 1));
    lineimageview_->setBackgroundColor(kWishTileFormer);
    lineimageview_->setHidden(true);
    addSubview(lineimageview_);
}

void MyWishProductCell::UpdateProductView(const std::shared_ptr<CommonProduct> &product)
{
    if (!product)
        return;
    product_ = product;
    // A reused tile starts empty: a part the product lacks stays empty.
    imageview_->setImage(UIImage());
    labelname_->setText(QString());
    labelprice_->setText(QString());
    if (!product->img_url().isNull())
        imageview_->setImageURL(product->img_url());
    if (!product->name().isNull())
        labelname_->setText(product->name());
    if (!product->price().isNull())
        labelprice_->setText(pxPriceAsSent(product->price(), u"¥ "));
    const QSizeF fit = labelprice_->sizeThatFits(QSizeF(1e6, kPriceFrame.height()));
    labelprice_->setFrame(QRectF(kPriceFrame.topLeft(), QSizeF(fit.width(), kPriceFrame.height())));
    labelorganleprice_->setHidden(true);
    lineimageview_->setHidden(true);
    if (!product->original_price().isNull()) {
        labelorganleprice_->setText(pxPriceAsSent(product->original_price(), u"¥ "));
        QRectF former = labelorganleprice_->frame();
        former.moveLeft(labelprice_->frame().right() + kFormerPriceGap);
        labelorganleprice_->setFrame(former);
    }
}

void MyWishProductCell::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    UITableViewCell::touchesEnded(touches, event);
    if (superviewcontroller_ && product_)
        superviewcontroller_->showProductInfo(product_);
}
