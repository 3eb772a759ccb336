#include "Classes/Search/TilesearchViewCell.h"

#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "PXDevLib/PXUILib/PXTilesView/PXTilesView.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/Common/PXMoney.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"


namespace {
constexpr double kPicture = 215;
constexpr double kRowY = 232;      // the mark and the name
constexpr double kPriceY = 262;    // 10 points under the name
constexpr double kPriceHeight = 25;
const QRectF kMarkFrame(0, kRowY, 56, 18);
const QRectF kSearchTileNameFrame(0, 220, 190, 40);
const QColor kNameColor(50, 50, 50);
const QColor kRed(255, 70, 60);
const QColor kLineColor(150, 150, 150);
const QString kExclusivePrice = QStringLiteral("item_mobile_exclusive_price");

UILabel *plainLabel(const QRectF &frame, double fontSize, const QColor &color)
{
    auto *label = new UILabel(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    return label;
}
} // namespace

TilesearchViewCell::TilesearchViewCell(const QRectF &frame) : UIView(frame)
{
    imageview_ = new PXImageView(QRectF(0, 0, kPicture, kPicture));
    imageview_->setBackgroundColor(Qt::transparent);
    imageview_->layer()->setBorderWidth(1);
    imageview_->layer()->setBorderColor(QColor(230, 230, 230));
    // Grids make and hand out tiles while they scroll: the picture's drawing lives in memory
    // the grid takes ahead of the tile's first paint and gives back when the tile leaves.
    imageview_->setKeepsOwnDrawing(true);
    addSubview(imageview_);

    labelname_ = plainLabel(kSearchTileNameFrame, 14, kNameColor);
    labelname_->setNumberOfLines(0);
    labelname_->setTextAlignment(NSTextAlignment::Left);
    addSubview(labelname_);

    labelprice_ = plainLabel(QRectF(), 14, kRed);
    labelprice_->setNumberOfLines(0);
    labelprice_->setTextAlignment(NSTextAlignment::Left);
    addSubview(labelprice_);

    labelorganleprice_ = plainLabel(QRectF(0, kPriceY, 0, kPriceHeight), 14, kLineColor);
    labelorganleprice_->setHidden(true);
    addSubview(labelorganleprice_);
    lineimageview_ = new UIImageView(QRectF(0, kPriceY + kPriceHeight / 2, 0, 1));
    lineimageview_->setBackgroundColor(kLineColor);
    lineimageview_->setHidden(true);
    addSubview(lineimageview_);

    exclusiveLabel_ = plainLabel(kMarkFrame, 12, kRed);
    exclusiveLabel_->setTextAlignment(NSTextAlignment::Center);
    exclusiveLabel_->layer()->setBorderWidth(1);
    exclusiveLabel_->layer()->setBorderColor(kRed);
    exclusiveLabel_->setHidden(true);
    addSubview(exclusiveLabel_);

    iconimageView_ = new UIImageView(kMarkFrame);
    iconimageView_->setImage(UIImage::imageNamed(QStringLiteral("zhuanxiang_icon.png")));
    iconimageView_->setHidden(true);
    addSubview(iconimageView_);
}

void TilesearchViewCell::prepareForReuse()
{
    // UpdateView sets every part anew except a missing name and the picture, which it clears
    // for a reused tile.
    comproduct_.reset();
    reused_ = true;
}

TilesearchViewCell *TilesearchViewCell::productTile(PXTilesView *grid, const QSizeF &size,
                                                    const std::shared_ptr<CommonProduct> &product)
{
    TilesearchViewCell *cell = grid ? grid->dequeueReusableTile<TilesearchViewCell>() : nullptr;
    if (cell) {
        cell->prepareForReuse();
    } else {
        cell = new TilesearchViewCell(QRectF(QPointF(0, 0), size));
        cell->setBackgroundColor(Qt::transparent);
    }
    cell->UpdateView(product);
    return cell;
}

QString TilesearchViewCell::priceText(const QString &price)
{
    return pxPriceAsSentPadded(price, u" ¥ ");
}

void TilesearchViewCell::UpdateView(const std::shared_ptr<CommonProduct> &product)
{
    if (!product)
        return;
    comproduct_ = product;

    imageview_->setFrame(QRectF(0, 0, kPicture, kPicture));
    const QString url = product->image_url();
    if (!url.isEmpty() && (url != pictureURL_ || imageview_->image().isNull()))
        imageview_->setImageURL(url);
    else if (url.isEmpty() && !pictureURL_.isEmpty())
        imageview_->setImageURL(QString()); // the last product's picture (or its request) goes
    pictureURL_ = url;

    if (!product->product_name().isEmpty()) {
        labelname_->setText(product->product_name());
        labelname_->setNumberOfLines(1);
        labelname_->setFont(UIFont::systemFontOfSize(14));
        labelname_->setTextColor(kNameColor);
        labelname_->setFrame(QRectF(labelname_->frame().x(), kRowY, kPicture, 20));
    } else if (reused_) {
        labelname_->setText(QString());
    }

    // The mark: the app-exclusive icon for an app-only price, else the product's discount label.
    UIView *mark = nullptr;
    if (product->show_price_name() == kExclusivePrice) {
        exclusiveLabel_->setHidden(true);
        mark = iconimageView_;
    } else {
        iconimageView_->setHidden(true);
        if (product->discount_icon_title().isEmpty()) {
            exclusiveLabel_->setHidden(true);
            labelname_->setFrame(QRectF(0, kRowY, kPicture, 20));
        } else {
            // The label says "iPad" where the mall's text says "手机" (mobile).
            QString title = product->discount_icon_title();
            exclusiveLabel_->setText(title.replace(QStringLiteral("手机"), QStringLiteral("iPad")));
            mark = exclusiveLabel_;
        }
    }
    if (mark) {
        mark->setHidden(false);
        const QRectF m = mark->frame();
        labelname_->setFrame(QRectF(m.right() + 5, kRowY, kPicture - m.width(), 20));
    }

    const QString price = priceText(product->sale_price());
    const QFont priceFont = UIFont::systemFontOfSize(18);
    labelprice_->setText(price);
    labelprice_->setTextColor(kRed);
    labelprice_->setFont(priceFont);
    const double width = PXTextMeasure::widthOfText(price, priceFont);
    labelprice_->setFrame(QRectF(0, kPriceY, width, kPriceHeight));

    // The original price stays hidden whether or not the product has one.
    labelorganleprice_->setHidden(true);
    lineimageview_->setHidden(true);
}
