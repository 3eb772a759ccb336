/*
 * Lays out and fills one product row of a table list: a bordered picture, the product name, a
 * captioned market price with a strike line, and a captioned sale price. The constructor places
 * everything once from CardListRowLayout. updateData only changes the texts, the picture and the
 * strike line's width, so it clears those first for a reused row.
 */
#include "Classes/Ruzuzurroveriv/MyRuzuzur/CardListProductCell.h"

#include "Classes/ProductPage/Model/ProductV2.h"
#include "Classes/Ruzuzurroveriv/MyRuzuzur/MyRuzuzurStyle.h"
#include "PXEngine/Common/PXMoney.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/CALayer.h"

namespace {

// One rectangle table of a product row (the name's width is the page's less 200).
struct CardListRowLayout {
    // Geometry in points from the row's top-left corner; only the name takes its width from the
    // constructor's width argument.
    QRectF image{20, 20, 140, 140};
    QRectF name{180, 30, 0, 50};
    double nameInset = 200;
    QRectF marketCaption{180, 80, 57, 20};   // four 14-point characters
    QRectF marketPrice{235, 80, 200, 20};
    double strikeY = 90;
    QRectF saleCaption{180, 110, 57, 20};
    QRectF salePrice{235, 110, 200, 20};
};

const QColor kCardListImageBorder(220, 220, 220);

} // namespace

CardListProductCell::CardListProductCell(const QString &reuseIdentifier, double width)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    const CardListRowLayout l;
    setBackgroundColor(Qt::white);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    UIView *content = contentView();
    image_ = new PXImageView(l.image);
    image_->layer()->setBorderWidth(1);
    image_->layer()->setBorderColor(kCardListImageBorder);
    content->addSubview(image_);
    // A 750-wide row, for example, gives a 550-wide name label starting at x 180.
    name_ = myRuzuzurLabel(content, QRectF(l.name.x(), l.name.y(), width - l.nameInset, l.name.height()), 14,
                           kMyRuzuzurDark, NSTextAlignment::Left, QString(), 0);
    // The caption labels are not kept in members, since nothing changes them after construction.
    myRuzuzurLabel(content, l.marketCaption, 14, kMyRuzuzurDark, NSTextAlignment::Left, QStringLiteral("市场价："));
    marketPrice_ = myRuzuzurLabel(content, l.marketPrice, 16, kMyRuzuzurGrey);
    // The strike starts at the market price's left edge at y 90, the middle of its 20-high row (80
    // to 100), with zero width until a price sets it.
    strike_ = new UIView(QRectF(l.marketPrice.x(), l.strikeY, 0, 1));
    strike_->setBackgroundColor(kMyRuzuzurGrey);
    content->addSubview(strike_);
    myRuzuzurLabel(content, l.saleCaption, 14, kMyRuzuzurDark, NSTextAlignment::Left, QStringLiteral("朗阅价："));
    salePrice_ = myRuzuzurLabel(content, l.salePrice, 16, kMyRuzuzurRed);
}

void CardListProductCell::updateData(const std::shared_ptr<ProductInfoNewV2> &product)
{
    // A reused row drops what the previous product left.
    for (UILabel *label : {name_.data(), marketPrice_.data(), salePrice_.data()})
        label->setText(QString());
    // This runs before the null check, so a null product leaves the row's texts empty and the
    // strike at width 0.
    strike_->setFrame(QRectF(strike_->frame().topLeft(), QSizeF(0, 1)));
    if (!product)
        return;
    // The picture is only replaced, never cleared, so an empty path keeps the previous image.
    if (!product->img_path().isEmpty())
        image_->setImageURL(product->img_path());
    if (!product->product_name().isEmpty())
        name_->setText(product->product_name());
    // The mall's digits as sent; what is no price shows the unavailable wording, not crossed out.
    const QString market = product->original_price();
    if (!market.isEmpty()) {
        marketPrice_->setText(pxPriceAsSent(market, u""));
        // The line is as wide as the price measured in 14-point type.
        const double width = PXTextMeasure::widthOfText(market, UIFont::systemFontOfSize(14));
        QRectF line = strike_->frame();
        // A market text measuring 48 draws a 48-wide line; a text pxPriceCents cannot read leaves
        // the width at 0.
        line.setWidth(pxPriceCents(market) ? width : 0);
        strike_->setFrame(line);
    }
    if (!product->sale_price().isEmpty())
        salePrice_->setText(pxPriceAsSent(product->sale_price(), u""));
}
