#include "Classes/MyPelora/MyWishlist/UITableViewCellWish.h"

#include "PXDevLib/PXFuncLib/HYHelper/HYHelper.h"
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "PXEngine/Common/PXMoney.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

namespace {

const QRectF kWishRowNameFrame{150, 20, 300, 40};
const QRectF kWishRowPriceFrame{150, 66, 100, 20};
const QRectF kWishRowFormerFrame{260, 66, 100, 20};
const QRectF kWishRowStockFrame{150, 92, 150, 20};

UILabel *wishRowLabel(UIView *parent, const QRectF &frame, const QColor &color)
{
    auto *label = new UILabel(frame);
    label->setFont(UIFont::systemFontOfSize(14));
    label->setTextColor(color);
    parent->addSubview(label);
    return label;
}

} // namespace

UITableViewCellWish::UITableViewCellWish(const QString &reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    auto *selected = new UIImageView(bounds());
    selected->setImage(UIImage::imageNamed(QStringLiteral("liebiao_pre.png")));
    setSelectedBackgroundView(selected);
    picture_ = new PXImageView(kPictureFrame);
    picture_->layer()->setBorderWidth(1);
    picture_->layer()->setBorderColor(QColor(230, 230, 230));
    contentView()->addSubview(picture_);
    name_ = wishRowLabel(contentView(), kWishRowNameFrame, QColor(50, 50, 50));
    name_->setNumberOfLines(2);
    price_ = wishRowLabel(contentView(), kWishRowPriceFrame, QColor(255, 70, 60));
    former_ = wishRowLabel(contentView(), kWishRowFormerFrame, QColor(150, 150, 150));
    formerLine_ = new UIImageView(QRectF());
    formerLine_->setBackgroundColor(QColor(150, 150, 150));
    contentView()->addSubview(formerLine_);
    stock_ = wishRowLabel(contentView(), kWishRowStockFrame, QColor(100, 100, 100));
    activityIndicatorView_ = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    activityIndicatorView_->setCenter(kPictureFrame.center());
    contentView()->addSubview(activityIndicatorView_);
}

QString UITableViewCellWish::stockText(const QString &code)
{
    if (code == QLatin1String("0"))
        return QStringLiteral("现在缺货");
    if (code == QLatin1String("1"))
        return QStringLiteral("现在有货");
    if (code == QLatin1String("2"))
        return QStringLiteral("区域购买");
    return QString(QLatin1String(""));
}

void UITableViewCellWish::shouldGetProductImage()
{
    if (!pxProduct_)
        return;
    picture_->setImageURL(pxProduct_->img_url());
    name_->setText(pxProduct_->name());
    price_->setText(pxPriceAsSent(pxProduct_->price(), u"￥"));
    former_->setText(pxPriceAsSent(pxProduct_->original_price(), u"￥"));
    HYHelper::displayImageViewDeleteLine(formerLine_, former_);
    stock_->setText(stockText(pxProduct_->stock()));
}

void UITableViewCellWish::shouldGetProductBestsell()
{
    if (!productbestsellitem_)
        return;
    picture_->setImageURL(productbestsellitem_->img_path());
    name_->setText(productbestsellitem_->product_name());
    price_->setText(pxPriceAsSent(productbestsellitem_->pxprice(), u"￥"));
    // A best seller has no former price: nothing to strike through.
    former_->setText(QString());
    formerLine_->setHidden(true);
    stock_->setText(stockText(productbestsellitem_->stock()));
}
