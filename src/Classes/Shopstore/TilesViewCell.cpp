/*
 * Fills one product or brand tile from one of three record forms; each form resizes the picture
 * and places the name and price for its own grid. tilePrice sizes the price label to its measured
 * text, so the label hugs the amount. tileText reads raw answer fields for the two forms that take
 * a model.
 */
#include "Classes/Shopstore/TilesViewCell.h"

#include "PXEngine/Common/PXMoney.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"

namespace {
const QColor kTileNameGrey(50, 50, 50);
const QColor kTileRed(255, 70, 60);

// A model text as it stands, or a null QString when the answer did not carry it (or carried a
// JSON null).
QString tileText(const PXModelPtr &model, const char *key)
{
    const PXJson value = model->dictOriginalData()[key];
    // Strings and numbers both come back as text; any other JSON kind gives a null QString.
    return value.isString() || value.isNumber() ? value.stringValue() : QString();
}

void tilePrice(UILabel *label, const QString &text, double font, double x, double y)
{
    label->setText(text);
    label->setFont(UIFont::systemFontOfSize(font));
    label->setTextColor(kTileRed);
    label->setNumberOfLines(1);
    // The width is the measured text width and the height is fixed at 25.
    const double width = PXTextMeasure::widthOfText(text, label->font());
    label->setFrame(QRectF(x, y, width, 25));
}
} // namespace

TilesViewCell::TilesViewCell(const QRectF &frame) : UIView(frame)
{
    // This is only the starting frame; each update form sets its own picture size.
    imageview_ = new PXImageView(QRectF(0, 0, 300, 132));
    imageview_->setBackgroundColor(Qt::transparent);
    imageview_->layer()->setBorderWidth(1);
    imageview_->layer()->setBorderColor(QColor(230, 230, 230));
    addSubview(imageview_);
    // Empty frame until an update places it.
    labelname_ = new UILabel(QRectF());
    labelname_->setFont(UIFont::systemFontOfSize(14));
    labelname_->setTextColor(kTileNameGrey);
    labelname_->setNumberOfLines(0);
    labelname_->setBackgroundColor(Qt::transparent);
    addSubview(labelname_);
    labelprice_ = new UILabel(QRectF());
    labelprice_->setNumberOfLines(1);
    labelprice_->setFont(UIFont::systemFontOfSize(14));
    labelprice_->setTextColor(kTileRed);
    labelprice_->setBackgroundColor(Qt::transparent);
    addSubview(labelprice_);
}

void TilesViewCell::UpdateView(const std::shared_ptr<Storeproduct> &product)
{
    if (!product)
        return;
    // Only this form keeps its record; UpdateProductView and UpdateBrandView store nothing.
    storeProduct_ = product;
    imageview_->setFrame(QRectF(0, 0, 212, 212));
    // An answer without a picture (absent, or a JSON null read as "(null)") loads nothing.
    const QString url = product->image_url();
    if (!url.isEmpty() && url != QLatin1String("(null)"))
        imageview_->setImageURL(url);
    labelname_->setText(product->product_name());
    labelname_->setNumberOfLines(1);
    labelname_->setFrame(QRectF(0, 229, 212, 20));
    // The price row sits 10 points below the name: 229 + 20 + 10 gives y 259.
    tilePrice(labelprice_, pxPriceAsSentPadded(product->price(), u" ¥ "), 18, 0, labelname_->frame().bottom() + 10);
}

void TilesViewCell::UpdateProductView(const PXModelPtr &product)
{
    if (!product)
        return;
    imageview_->setFrame(QRectF(0, 0, 215, 215));
    imageview_->layer()->setBorderWidth(1);
    imageview_->layer()->setBorderColor(QColor::fromRgbF(0.8, 0.8, 0.8, 0.8));
    imageview_->setImageURL(tileText(product, "img_url"));
    labelname_->setText(tileText(product, "name"));
    labelname_->setNumberOfLines(1);
    labelname_->setFrame(QRectF(0, 235, 215, 20));
    // When the tile holds a view tagged kPriceShiftTag, the price starts to the right of it; a
    // 30-point view moves the price from x 10 to x 40.
    const UIView *shift = viewWithTag(kPriceShiftTag);
    tilePrice(labelprice_, pxPriceAsSentPadded(tileText(product, "price"), u" ¥"), 16,
              10 + (shift ? shift->frame().width() : 0), labelname_->frame().bottom() + 10);
    // The stock is compared as text, so only a field reading "0" adds the 64-point sold-out mark
    // at the top left.
    if (tileText(product, "stock") == QLatin1String("0")) {
        auto *soldOut = new UIImageView(QRectF(0, 0, 64, 64));
        soldOut->setImage(UIImage::imageNamed(QStringLiteral("sold_out.png")));
        addSubview(soldOut);
    }
}

void TilesViewCell::UpdateBrandView(const PXModelPtr &brand)
{
    if (!brand)
        return;
    imageview_->setFrame(QRectF(0, 0, 293, 117.5));
    // The name and price labels are left as they were.
    imageview_->setImageURL(tileText(brand, "img_url"));
}
