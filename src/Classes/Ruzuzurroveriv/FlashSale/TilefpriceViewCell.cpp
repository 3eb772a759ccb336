/*
 * Builds and fills one flash-price tile. The constructor places a bordered square picture, a name
 * label and a red price label. UpdateView writes a record's picture, name and price, then sizes
 * the price label to its text. priceText turns a price text into the shown wording.
 */
#include "Classes/Ruzuzurroveriv/FlashSale/TilefpriceViewCell.h"

#include "PXEngine/Common/PXMoney.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"


namespace {
const QColor kFpriceRed(255, 70, 60);
const QColor kFpriceName(50, 50, 50);

// All tile labels start with 14-point, left-aligned, transparent styling; UpdateView later
// switches the price label to 18 points.
UILabel *fpriceLabel(const QRectF &frame, int lines, const QColor &colour)
{
    auto *label = new UILabel(frame);
    label->setNumberOfLines(lines);
    label->setTextAlignment(NSTextAlignment::Left);
    label->setFont(UIFont::systemFontOfSize(14));
    label->setTextColor(colour);
    label->setBackgroundColor(Qt::transparent);
    return label;
}
} // namespace

TilefpriceViewCell::TilefpriceViewCell(const QRectF &frame) : UIView(frame)
{
    imageview_ = new PXImageView(QRectF(0, 0, kWidth, kWidth));
    imageview_->setBackgroundColor(Qt::transparent);
    imageview_->layer()->setBorderWidth(1);
    imageview_->layer()->setBorderColor(QColor(230, 230, 230));
    addSubview(imageview_);
    labelname_ = fpriceLabel(QRectF(0, 220, 190, 40), 0, kFpriceName);
    addSubview(labelname_);
    labelprice_ = fpriceLabel(QRectF(0, 265, 200, 25), 1, kFpriceRed);
    addSubview(labelprice_);
}

QString TilefpriceViewCell::priceText(const QString &price)
{
    const std::optional<qint64> cents = pxPriceCents(price);
    // A readable price becomes " ¥ " plus the money text; anything pxPriceCents rejects shows the
    // unavailable wording instead. Both are padded with one space on each side.
    return QStringLiteral(" %1 ").arg(cents ? QStringLiteral("¥ ") + pxMoneyText(*cents) : pxPriceUnavailableText());
}

void TilefpriceViewCell::UpdateView(const std::shared_ptr<Priceproduct> &record)
{
    if (!record)
        return;
    comproduct_ = record;
    imageview_->setFrame(QRectF(0, 0, kWidth, kWidth));
    // An empty text leaves the previous picture, name or price in place.
    if (!record->img_url().isEmpty())
        imageview_->setImageURL(record->img_url());
    if (!record->product_name().isEmpty()) {
        labelname_->setText(record->product_name());
        labelname_->setNumberOfLines(1);
        labelname_->setFont(UIFont::systemFontOfSize(14));
        labelname_->setTextColor(kFpriceName);
    }
    // The name drops from the constructor's two-line box at y 220 to one row at y 232 spanning the
    // tile width.
    labelname_->setFrame(QRectF(0, 232, kWidth, 20));
    const QFont priceFont = UIFont::systemFontOfSize(18);
    if (!record->sale_price().isEmpty()) {
        labelprice_->setText(priceText(record->sale_price()));
        labelprice_->setTextColor(kFpriceRed);
        labelprice_->setFont(priceFont);
    }
    // Measured in 18-point type on whatever text the label holds, at x 0, y 262.
    labelprice_->setFrame(QRectF(0, 262, PXTextMeasure::widthOfText(labelprice_->text(), priceFont), 25));
}
