#include "Classes/MyPelora/ShopHistoryCell.h"

#include "Classes/MyPelora/HistoryStyle.h"
#include "PXDevLib/PXUILib/PXStarView/PXStarView.h"
#include "PXDevLib/PXUILib/PXWebImage/UIImageView+PXWebImageEngine.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

ShopHistoryCell::ShopHistoryCell() : BaseCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
    setFrame(QRectF(0, 0, HistoryStyle::kPageSize.width(), kRowHeight));
    shopIconImageView_ = new UIImageView(kLogoFrame);
    shopIconImageView_->layer()->setBorderWidth(1);
    shopIconImageView_->layer()->setBorderColor(HistoryStyle::kBorder);
    contentView()->addSubview(shopIconImageView_);
    shopNameLabel_ = new UILabel(kNameFrame);
    shopNameLabel_->setFont(UIFont::systemFontOfSize(16));
    shopNameLabel_->setTextColor(HistoryStyle::kText);
    contentView()->addSubview(shopNameLabel_);
    starsView_ = new PXStarView(kStarsFrame);
    contentView()->addSubview(starsView_);
    auto *line = new UIView(QRectF(20, kRowHeight - 0.5, HistoryStyle::kPageSize.width() - 40, 0.5));
    line->setBackgroundColor(HistoryStyle::kLine);
    contentView()->addSubview(line);
}

void ShopHistoryCell::bindShopDictionary(const QVariantMap &shop)
{
    if (shop.isEmpty())
        return;
    const QString logo = shop.value(QStringLiteral("shop_logo")).toString();
    if (!logo.isEmpty())
        setImageWithUrl(shopIconImageView_, logo, UIImage(), this, false);
    const QString name = shop.value(QStringLiteral("shop_name")).toString();
    if (!name.isEmpty())
        shopNameLabel_->setText(name);
    starsView_->setNormalStar(UIImage::imageNamed(QStringLiteral("star_blank")));
    starsView_->setHighlightedStar(UIImage::imageNamed(QStringLiteral("star_fill")));
    starsView_->setHalfStar(UIImage::imageNamed(QStringLiteral("star_half")));
    starsView_->setFlagWidth(kStarGap);
    starsView_->setStarPoint(shop.value(QStringLiteral("averagePoint")).toFloat());
}
