#include "Classes/Search/TilesearchViewCell.h"

#include "PXDevLib/PXUILib/PXStrikeLabel/PXStrikeLabel.h"
#include "PXDevLib/PXUILib/PXWebImage/UIImageView+PXWebImageEngine.h"
#include "PXEngine/Common/CommonProduct.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

namespace {
constexpr double kPicture = 215;
const QColor kNameColor(50, 50, 50);
const QColor kPriceColor(255, 70, 60);
const QColor kOriginalColor(150, 150, 150);
} // namespace

TilesearchViewCell::TilesearchViewCell(const QRectF &frame) : UIView(frame)
{
    const double w = frame.width() > 0 ? frame.width() : kPicture;

    imageView_ = new UIImageView(QRectF((w - kPicture) / 2, 0, kPicture, kPicture));
    imageView_->setContentMode(UIViewContentMode::ScaleAspectFit);
    imageView_->setBackgroundColor(Qt::white);
    imageView_->layer()->setBorderWidth(1);
    imageView_->layer()->setBorderColor(QColor(230, 230, 230));
    addSubview(imageView_);

    nameLabel_ = new UILabel(QRectF(0, kPicture + 8, w, 20));
    nameLabel_->setBackgroundColor(Qt::transparent);
    nameLabel_->setFont(UIFont::systemFontOfSize(14));
    nameLabel_->setTextColor(kNameColor);
    nameLabel_->setNumberOfLines(1);
    nameLabel_->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    addSubview(nameLabel_);

    priceLabel_ = new UILabel(QRectF(0, kPicture + 32, w / 2, 24));
    priceLabel_->setBackgroundColor(Qt::transparent);
    priceLabel_->setFont(UIFont::systemFontOfSize(18));
    priceLabel_->setTextColor(kPriceColor);
    addSubview(priceLabel_);

    originalPriceLabel_ = new PXStrikeLabel(QRectF(w / 2, kPicture + 34, w / 2, 20));
    originalPriceLabel_->setBackgroundColor(Qt::transparent);
    originalPriceLabel_->setFont(UIFont::systemFontOfSize(13));
    originalPriceLabel_->setTextColor(kOriginalColor);
    originalPriceLabel_->setTextAlignment(NSTextAlignment::Right);
    originalPriceLabel_->setStrikeThroughEnabled(true);
    addSubview(originalPriceLabel_);

    exclusiveLabel_ = new UILabel(QRectF(0, kPicture + 58, 60, 16));
    exclusiveLabel_->setBackgroundColor(kPriceColor);
    exclusiveLabel_->setFont(UIFont::systemFontOfSize(11));
    exclusiveLabel_->setTextColor(Qt::white);
    exclusiveLabel_->setTextAlignment(NSTextAlignment::Center);
    exclusiveLabel_->setText(QStringLiteral("手机专享"));
    exclusiveLabel_->setHidden(true);
    addSubview(exclusiveLabel_);
}

void TilesearchViewCell::UpdateView(const std::shared_ptr<CommonProduct> &product)
{
    if (!product)
        return;
    product_ = product;
    if (!product->image_url().isEmpty())
        setImageWithUrl(imageView_, product->image_url(), this, false);
    nameLabel_->setText(product->product_name());
    priceLabel_->setText(product->sale_price().isEmpty() ? QString()
                                                          : QStringLiteral("¥ %1").arg(product->sale_price()));
    originalPriceLabel_->setText(product->original_price().isEmpty()
                                     ? QString()
                                     : QStringLiteral("¥ %1").arg(product->original_price()));
    exclusiveLabel_->setHidden(product->show_price_name() != QLatin1String("item_mobile_exclusive_price"));
}
