#include "Classes/Ruzuzurroveriv/Rewards/listProductCell.h"

#include "Classes/Home/SuperItem.h"
#include "Classes/ProductPage/Model/ProductV2.h"
#include "Classes/Ruzuzurroveriv/Rewards/RuzuzurListViewController.h"
#include "Classes/Ruzuzurroveriv/RuzuzurStyle.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/Common/PXMoney.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
    // Where the price's badge ends: 10 points before the tile's edge, 5 past the price's text.
    double amountRowRight = image.width() - priceRightGap + badgeExtra;
    // Between the market price's text and the price when both share the row.
    double amountGap = 4;
    // What a price too wide for the row leaves the market price: its caption, sign and the
    // first digits before the ellipsis.
    double marketMinWidth = 80;
};

const QColor kListProductText(50, 50, 50);
const QColor kListProductGrey(150, 150, 150);
const QColor kListProductLine(230, 230, 230);

// The width `text` takes on one line of `label`, in whole points.
double listProductWidth(const UILabel *label, const QString &text)
{
    return std::ceil(PXTextMeasure::widthOfText(text, label->font()));
}

// The width `text` takes on one line of `label` at most `room` wide: the whole text when it fits,
// else the start the label keeps before its ellipsis.
double listProductShownWidth(const UILabel *label, const QString &text, double room)
{
    const PXTextMeasure::Layout fitted = PXTextMeasure::layout(text, label->font(), room, NSLineBreakMode::ByTruncatingTail, 1);
    return fitted.lines.isEmpty() ? 0 : std::min(room, std::ceil(fitted.lines.first().width));
}

// The widths the market price and the price (its badge's margin included) take in the row of
// the tile, from what each needs (0: not shown). The market price starts at the left edge, the
// price ends 5 points (the badge's margin) past its text, 10 points before the right edge. When
// the two do not fit side by side the price keeps its width as far as it leaves the market price
// its minimum, and the market price takes what is left: each shows whole or ends in an ellipsis,
// neither covers the other, neither leaves the tile.
std::pair<double, double> listProductShares(const ListProductLayout &l, double marketNeeds, double priceNeeds)
{
    const double room = l.amountRowRight - (marketNeeds > 0 && priceNeeds > 0 ? l.amountGap : 0);
    const double price = std::min(priceNeeds, room - std::min(marketNeeds, l.marketMinWidth));
    return {std::min(marketNeeds, room - price), price};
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

void listProductCell::showAmounts(const QString &marketPrice, const QString &price, double priceHeight,
                                  const QColor *badgeColour)
{
    const ListProductLayout l;
    const QString market = marketPrice.isEmpty() ? QString() : QStringLiteral("市场价") + pxPriceAsSent(marketPrice, u"¥");
    const double marketNeeds = market.isEmpty() ? 0 : listProductWidth(labelorganleprice_, market);
    const double priceNeeds = price.isEmpty() ? 0 : listProductWidth(labelprice_, price) + l.badgeExtra;
    const auto [marketWidth, priceWidth] = listProductShares(l, marketNeeds, priceNeeds);
    if (!market.isEmpty()) {
        labelorganleprice_->setText(market);
        labelorganleprice_->setFrame(QRectF(0, l.market.y(), marketWidth, l.market.height()));
        const double struck = listProductShownWidth(labelorganleprice_, market, marketWidth);
        lineimageview_->setFrame(QRectF(0, l.market.y() + l.strikeOffset, struck, 1));
        // Only a price is crossed out, not the unavailable wording.
        lineimageview_->setHidden(!pxPriceCents(marketPrice));
    }
    if (price.isEmpty())
        return;
    const QRectF frame(l.amountRowRight - priceWidth, l.price.y(), priceWidth, priceHeight);
    labelprice_->setText(price);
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
    if (!item->discount().isEmpty()) {
        // The server's discount text as it comes: no rounding, no conversion; one too long for
        // the tile ends in an ellipsis at its edge.
        const QString text = QStringLiteral("%1折").arg(item->discount());
        const double width = std::min(listProductWidth(labeldiscount_, text), kWidth - l.discount.x());
        labeldiscount_->setText(text);
        labeldiscount_->setFrame(QRectF(l.discount.x(), l.discount.y(), width, l.discount.height()));
    }
    const bool soldOut = item->is_soldout().toInt() != 0;
    showAmounts(item->sale_price(),
                item->benefits_price().isEmpty() ? QString() : pointsPriceText(item->benefits_price(), item->consume_yb()),
                l.pointsPriceHeight, soldOut ? &kBadgeGrey : &kBadgeRed);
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
    showAmounts(product->sale_price(),
                product->price().isEmpty() ? QString() : pxPriceAsSent(product->price(), u"  ¥"), l.pointsPriceHeight, nullptr);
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
        // would not show on the white table. One too long for the tile ends in an ellipsis at
        // its edge.
        const QString text = pxPriceAsSent(product->sale_price(), u"");
        const double width = std::min(listProductWidth(labelprice_, text), kWidth - l.price.x());
        labelprice_->setText(text);
        labelprice_->setFrame(QRectF(l.price.x(), l.price.y(), width, l.couponPriceHeight));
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
