#include "Classes/MyPelora/ProductHistoryCell.h"

#include "Classes/MyPelora/HistoryStyle.h"
#include "PXDevLib/PXUILib/PXStrikeLabel/PXStrikeLabel.h"
#include "PXDevLib/PXUILib/PXWebImage/UIImageView+PXWebImageEngine.h"
#include "PXEngine/Common/PXMoney.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

ProductHistoryCell::ProductHistoryCell() : BaseCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
    setFrame(QRectF(0, 0, HistoryStyle::kPageSize.width(), kRowHeight));
    productImageView_ = new UIImageView(kImageFrame);
    productImageView_->layer()->setBorderWidth(1);
    productImageView_->layer()->setBorderColor(HistoryStyle::kBorder);
    contentView()->addSubview(productImageView_);
    productNameLabel_ = new UILabel(kNameFrame);
    productNameLabel_->setFont(UIFont::systemFontOfSize(15));
    productNameLabel_->setTextColor(HistoryStyle::kText);
    productNameLabel_->setNumberOfLines(2);
    contentView()->addSubview(productNameLabel_);
    priceLabel_ = new UILabel(kPriceFrame);
    priceLabel_->setFont(UIFont::systemFontOfSize(16));
    priceLabel_->setTextColor(HistoryStyle::kRed);
    contentView()->addSubview(priceLabel_);
    originalPriceLabel_ = new StrikeThroughLabel(kPriceFrame.translated(0, 24));
    originalPriceLabel_->setFont(UIFont::systemFontOfSize(13));
    originalPriceLabel_->setTextColor(HistoryStyle::kGrey);
    contentView()->addSubview(originalPriceLabel_);
    auto *line = new UIView(QRectF(20, kRowHeight - 0.5, HistoryStyle::kPageSize.width() - 40, 0.5));
    line->setBackgroundColor(HistoryStyle::kLine);
    contentView()->addSubview(line);
}

void ProductHistoryCell::bindCommonProduct(const std::shared_ptr<CommonProduct> &product)
{
    if (!product)
        return;
    setImageWithUrl(productImageView_, product->image_url(), UIImage(), this, false);
    productNameLabel_->setText(product->name());
    // A product kept without a price shows the sign alone; a text that is no price the wording.
    const QString price = product->price();
    priceLabel_->setText(price.isEmpty() ? QStringLiteral("¥") : pxPriceAsSent(price, u"¥"));
    priceLabel_->sizeToFit();
    originalPriceLabel_->setHidden(true);
}
