#include "Classes/Ruzuzurroveriv/Rewards/listProductCell.h"

#include "Classes/Home/SuperItem.h"
#include "Classes/ProductPage/Model/ProductV2.h"
#include "Classes/Ruzuzurroveriv/Rewards/RuzuzurListViewController.h"
#include "Classes/Ruzuzurroveriv/RuzuzurStyle.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/Common/PXMoney.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"

#include <QFontMetricsF>

#include <cmath>

namespace {

// One rectangle table of the tile.
struct ListProductLayout {
    QRectF image{0, 0, 216, 216};
    QRectF name{0, 226, 150, 40};
    QRectF caption{150, 227, 76, 20};
    QRectF discount{150, 247, 80, 20};
    QRectF market{0, 271, 100, 25};
    QRectF price{110, 271, 100, 30};
    double strikeOffset = 13;
    double priceRightGap = 10;
    double badgeExtra = 5;
    double couponPriceHeight = 25;
    double pointsPriceHeight = 30;
};

const QColor kListProductText(50, 50, 50);
const QColor kListProductGrey(150, 150, 150);
const QColor kListProductLine(230, 230, 230);

double listProductWidth(const UILabel *label, const QString &text)
{
    return std::ceil(QFontMetricsF(label->font()).horizontalAdvance(text));
}

} // namespace

listProductCell::listProductCell() : UITableViewCell(UITableViewCellStyle::Default, QString())
{
    const ListProductLayout l;
    setFrame(QRectF(0, 0, kWidth, kHeight));
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    imageview_ = new PXImageView(l.image);
    imageview_->setBackgroundColor(Qt::transparent);
    imageview_->layer()->setBorderWidth(1);
    imageview_->layer()->setBorderColor(kListProductLine);
    contentView()->addSubview(imageview_);
    labelname_ = ruzuzurLabel(l.name, 14, kListProductText, NSTextAlignment::Left, 0);
    labelname_->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    contentView()->addSubview(labelname_);
    auto *caption = ruzuzurLabel(l.caption, 12, listProductCell::kBadgeRed);
    caption->setText(QStringLiteral("元宝绝杀价"));
    contentView()->addSubview(caption);
    labeldiscount_ = ruzuzurLabel(l.discount, 12, listProductCell::kBadgeRed);
    contentView()->addSubview(labeldiscount_);
    labelorganleprice_ = ruzuzurLabel(l.market, 14, kListProductGrey);
    contentView()->addSubview(labelorganleprice_);
    lineimageview_ = new UIView(QRectF());
    lineimageview_->setBackgroundColor(kListProductGrey);
    contentView()->addSubview(lineimageview_);
    badge_ = new UIView(QRectF());
    contentView()->addSubview(badge_);
    labelprice_ = ruzuzurLabel(l.price, 14, Qt::white);
    contentView()->addSubview(labelprice_);
    clear();
}

void listProductCell::clear()
{
    const ListProductLayout l;
    itemInfo_.reset();
    productInfo_.reset();
    imageview_->setImage(UIImage());
    for (UILabel *label : {labelname_.data(), labeldiscount_.data(), labelorganleprice_.data(), labelprice_.data()})
        label->setText(QString());
    labeldiscount_->setFrame(l.discount);
    labelorganleprice_->setFrame(l.market);
    labelprice_->setFrame(l.price);
    lineimageview_->setHidden(true);
    badge_->setHidden(true);
}

void listProductCell::showMarketPrice(const QString &price)
{
    const ListProductLayout l;
    const QString text = QStringLiteral("市场价") + pxPriceAsSent(price, u"¥");
    const double w = listProductWidth(labelorganleprice_, text);
    labelorganleprice_->setText(text);
    labelorganleprice_->setFrame(QRectF(0, l.market.y(), w, l.market.height()));
    lineimageview_->setFrame(QRectF(0, l.market.y() + l.strikeOffset, w, 1));
    // Only a price is crossed out, not the unavailable wording.
    lineimageview_->setHidden(!pxPriceCents(price));
}

void listProductCell::showPrice(const QString &text, double height, const QColor *badgeColour)
{
    const ListProductLayout l;
    const double u = listProductWidth(labelprice_, text);
    const QRectF frame(kWidth - u - l.priceRightGap, l.price.y(), u + l.badgeExtra, height);
    labelprice_->setText(text);
    labelprice_->setFrame(frame);
    if (!badgeColour)
        return;
    badge_->setFrame(frame);
    badge_->setBackgroundColor(*badgeColour);
    badge_->setHidden(false);
}

QString listProductCell::pointsPriceText(const QString &benefitsPrice, const QString &points)
{
    // The money part as the mall sends it; a money part that is no price makes no price at all,
    // rather than "¥abc" or a negative sum beside the points.
    if (!pxPriceCents(benefitsPrice))
        return QStringLiteral("  %1 ").arg(pxPriceUnavailableText());
    // The points as the mall sends them when they start with a count; a text that is no count
    // adds nothing, rather than "+abc元宝" shown as if it were one.
    qint64 count = 0;
    if (pxMoneyLeadingCents(points, &count) != PXMoneyRead::Amount || count < 0)
        return QStringLiteral("  ¥%1 ").arg(benefitsPrice);
    return QStringLiteral("  ¥%1+%2元宝 ").arg(benefitsPrice, points);
}

void listProductCell::updateView()
{
    const ListProductLayout l;
    const auto &item = itemInfo_;
    if (!item)
        return;
    if (!item->img_url().isEmpty())
        imageview_->setImageURL(item->img_url());
    if (!item->product_name().isEmpty())
        labelname_->setText(item->product_name());
    if (!item->sale_price().isEmpty())
        showMarketPrice(item->sale_price());
    if (!item->discount().isEmpty()) {
        // The server's discount text as it comes: no rounding, no conversion.
        const QString text = QStringLiteral("%1折").arg(item->discount());
        labeldiscount_->setText(text);
        labeldiscount_->setFrame(QRectF(l.discount.x(), l.discount.y(), listProductWidth(labeldiscount_, text), l.discount.height()));
    }
    if (!item->benefits_price().isEmpty()) {
        const bool soldOut = item->is_soldout().toInt() != 0;
        showPrice(pointsPriceText(item->benefits_price(), item->consume_yb()), l.pointsPriceHeight,
                  soldOut ? &kBadgeGrey : &kBadgeRed);
    }
}

void listProductCell::updateView(const std::shared_ptr<CommonProduct> &product)
{
    const ListProductLayout l;
    if (!product)
        return;
    if (!product->img_url().isEmpty())
        imageview_->setImageURL(product->img_url());
    if (!product->product_name().isEmpty())
        labelname_->setText(product->product_name());
    if (!product->sale_price().isEmpty())
        showMarketPrice(product->sale_price());
    if (!product->price().isEmpty())
        showPrice(pxPriceAsSent(product->price(), u"  ¥"), l.pointsPriceHeight, nullptr);
}

void listProductCell::updateProductInfoView()
{
    const ListProductLayout l;
    const auto &product = productInfo_;
    if (!product)
        return;
    if (!product->img_path().isEmpty())
        imageview_->setImageURL(product->img_path());
    if (!product->product_name().isEmpty())
        labelname_->setText(product->product_name());
    if (!product->original_price().isEmpty()) {
        // The mall's digits without a sign, white on a badge: without one the white price
        // would not show on the white table.
        const QString text = pxPriceAsSent(product->sale_price(), u"");
        labelprice_->setText(text);
        labelprice_->setFrame(QRectF(l.price.x(), l.price.y(), listProductWidth(labelprice_, text), l.couponPriceHeight));
        badge_->setFrame(labelprice_->frame());
        badge_->setBackgroundColor(kBadgeRed);
        badge_->setHidden(false);
    }
}

void listProductCell::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    UITableViewCell::touchesEnded(touches, event);
    if (!superviewcontroller_)
        return;
    if (itemInfo_)
        superviewcontroller_->shouldShowproductInfo(itemInfo_->product_id());
    else if (productInfo_)
        superviewcontroller_->shouldShowproductInfo(productInfo_->product_id());
}
