/*
 * Builds and fills one flash-kill tile. The constructor lays out the picture, name, list price,
 * strike line and price. updateProductView writes the product's texts, re-measures the two price
 * labels and then calls drawLeftview. drawLeftview passes the product's section, deadline and
 * stock and a clock reading to stateFor, and turns the result into an optional veil, an optional
 * corner badge and isChoose_.
 */
#include "Classes/Ruzuzurroveriv/FlashSale/ListKillView.h"

#include "PXEngine/Common/PXMoney.h"
#include "platform/foundation/PXClock.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"

namespace {
const QColor kKillTileRed(255, 70, 60);
const QColor kKillTileGrey(150, 150, 150);
const QColor kKillTileName(50, 50, 50);
constexpr double kKillTilePriceY = 203;
constexpr double kKillTileBadgeSide = 64;

// Shared label recipe for the tile: system font of the given size, the given colour and line
// count, transparent background.
UILabel *killTileLabel(const QRectF &frame, double fontSize, const QColor &colour, int lines)
{
    auto *label = new UILabel(frame);
    label->setNumberOfLines(lines);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(colour);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

// A wire text that is there: absent, JSON null ("" or "(null)") counts as missing.
bool killTileHas(const QString &text)
{
    return !text.isEmpty() && text != QLatin1String("(null)");
}
} // namespace

ListKillView::State ListKillView::stateFor(const QString &sectionType, const QString &advanceDate,
                                           const QString &stockStatus, qint64 now)
{
    // Starts choosable with no veil and no badge; only the branches below change that.
    State s;
    // A coming sale gets the badge only, no veil, and the tile cannot be chosen whatever the stock
    // or deadline.
    if (pxIntValue(sectionType) != 1) {
        s.badge = QStringLiteral("will_sale.png");
        s.isChoose = false;
        return s;
    }
    // Strictly later: a deadline equal to now has not passed.
    if (now > pxIntegerValue(advanceDate)) {
        // For advanceDate 1000, now 1001 ends the sale and blocks taps; now 1000 still falls
        // through to the stock checks.
        s.veil = true;
        s.badge = QStringLiteral("sold_out.png");
        s.isChoose = false;
        return s;
    }
    // A running, unexpired sale stays choosable in every stock case: 0 only adds the veil and the
    // sold-out badge, 1 shows nothing, and any other value, such as 2, shows the few-left badge.
    const int stock = pxIntValue(stockStatus);
    if (stock == 0) {
        s.veil = true;
        s.badge = QStringLiteral("sold_out.png");
    } else if (stock != 1) {
        s.badge = QStringLiteral("will_soldout.png");
    }
    return s;
}

ListKillView::ListKillView(const QRectF &frame) : UIView(frame)
{
    imageview_ = new PXImageView(QRectF(0, 0, kWidth, kPictureHeight));
    imageview_->setBackgroundColor(Qt::transparent);
    addSubview(imageview_);
    labelname_ = killTileLabel(QRectF(0, 155, 190, 40), 14, kKillTileName, 0);
    labelname_->setTextAlignment(NSTextAlignment::Left);
    addSubview(labelname_);
    labelorganleprice_ = killTileLabel(QRectF(0, 200, 100, 25), 14, kKillTileGrey, 1);
    addSubview(labelorganleprice_);
    lineimageview_ = new UIView(QRectF());
    lineimageview_->setBackgroundColor(kKillTileGrey);
    addSubview(lineimageview_);
    labelprice_ = killTileLabel(QRectF(105, 200, 100, 25), 16, kKillTileRed, 1);
    addSubview(labelprice_);
}

void ListKillView::updateProductView(const std::shared_ptr<NewKillElement> &product)
{
    if (!product || !killTileHas(product->product_id()))
        return;
    killProduct_ = product;

    // The picture frame and its light-grey border are set on every fill, not only in the
    // constructor.
    imageview_->setFrame(QRectF(0, 0, kWidth, kPictureHeight));
    imageview_->layer()->setBorderWidth(1);
    imageview_->layer()->setBorderColor(QColor::fromRgbF(0.8, 0.8, 0.8, 0.8));
    if (killTileHas(product->img_url()))
        imageview_->setImageURL(product->img_url());

    if (killTileHas(product->product_name())) {
        labelname_->setText(product->product_name());
        labelname_->setNumberOfLines(1);
    }
    // The name moves from the constructor's two-line box at y 155 to one row at y 170 across the
    // full tile width, whether or not a name came.
    labelname_->setFrame(QRectF(0, 170, kWidth, 20));

    const QFont priceFont = UIFont::systemFontOfSize(16);
    if (killTileHas(product->sale_price())) {
        labelprice_->setText(pxPriceAsSentPadded(product->sale_price(), u" ¥"));
        labelprice_->setTextColor(kKillTileRed);
    }
    // The width follows whatever text the label holds in 16-point type, so without a sale price
    // the previous text decides it.
    labelprice_->setFrame(QRectF(10, kKillTilePriceY, PXTextMeasure::widthOfText(labelprice_->text(), priceFont), 25));

    const bool hasListPrice = killTileHas(product->original_price());
    if (hasListPrice) {
        labelorganleprice_->setText(pxPriceAsSentPadded(product->original_price(), u" ¥"));
        labelorganleprice_->setTextAlignment(NSTextAlignment::Right);
    }
    // Only a price is crossed out, not the unavailable wording.
    lineimageview_->setHidden(!hasListPrice || !pxPriceCents(product->original_price()));
    // The list price ends at the tile's right edge, the strike line across its figures.
    const double a = PXTextMeasure::widthOfText(labelorganleprice_->text(), priceFont);
    // With the text measuring 80, the label sits at x 213 and ends at 293. The strike starts 10 in
    // at 223, 72 wide, at y 215.5, half-way down the 25-high label. qMax keeps a text narrower
    // than 8 from giving a negative width.
    labelorganleprice_->setFrame(QRectF(kWidth - a, kKillTilePriceY, a, 25));
    lineimageview_->setFrame(QRectF(labelorganleprice_->frame().x() + 10, kKillTilePriceY + 12.5, qMax(0.0, a - 8), 1));

    drawLeftview(product);
}

void ListKillView::drawLeftview(const std::shared_ptr<NewKillElement> &product)
{
    // A servertime_ of 0 (none handed over) or below falls back to the device clock in seconds.
    const qint64 now = servertime_ >= 1 ? servertime_ : PXClock::nowSecs();
    const State s = stateFor(product->section_type(), product->advance_date(), product->stock_status(), now);
    isChoose_ = s.isChoose;
    // A tile filled twice shows the state of its last product only.
    for (int tag : {kVeilTag, kBadgeTag}) {
        if (UIView *old = viewWithTag(tag))
            old->removeFromSuperview();
    }
    // The veil darkens only the 150-high picture area; the badge sits in its top-left corner, 64
    // points square.
    if (s.veil) {
        auto *veil = new UIView(QRectF(0, 0, kWidth, kPictureHeight));
        veil->setBackgroundColor(Qt::black);
        veil->setAlpha(0.3);
        veil->setTag(kVeilTag);
        addSubview(veil);
    }
    if (!s.badge.isEmpty()) {
        auto *badge = new UIImageView(QRectF(0, 0, kKillTileBadgeSide, kKillTileBadgeSide));
        badge->setBackgroundColor(Qt::transparent);
        badge->setImage(UIImage::imageNamed(s.badge));
        badge->setTag(kBadgeTag);
        addSubview(badge);
    }
}
