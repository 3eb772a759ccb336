// The price block and the promotion sections of the product body.

#include "Classes/ProductPage/GeneralProductView.h"

#include "Classes/Main/PXUIUtils.h"
#include "PXDevLib/PXUILib/PXSheetView/PXSheetView.h"
#include "Classes/ProductPage/ProductPageStyle.h"
#include "Classes/ProductPage/ProductPriceText.h"
#include "Classes/ProductPage/ProductRowControl.h"
#include "Classes/ProductPage/ProductViewCtrlor.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIButton+ColorButton.h"
#include "PXDevLib/PXUILib/PXTimerLabel/PXTimerLabel.h"
#include "PXDevLib/PXUILib/PXURLImageView/PXURLImageView.h"
#include "PXEngine/Common/PXMoney.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

namespace {
// Builds the product body's price section and its promotion rows from the product data in
// infoDic_. addPriceBuyView makes one self-drawing sheet, keeps it in priceSheet_, then adds the
// price label, the points and VIP lines and the buy area before sizing the sheet to the height
// that comes back. Promotion rows are stacked at once at a fixed height but only filled by
// fillPromotionRow once makeWhenNear runs. Gift and exchange rows are kept in promoGiftRows_, and
// the choices that changePromoGiftNameShow records in promoGiftChoices_ (keyed by label tag) are
// applied to them whichever of the two comes first. Taps on promotion and outlets rows end in
// promotionAction or outletsAction, which report the promotion or open a link with kPriceLogPage.
constexpr int kPriceLogPage = 1010;
// Only the sheet's starting height: addPriceBuyView replaces it with the height returned by
// addBuyArea.
constexpr double kPriceAreaHeight = 235;
// Height of every promotion, shop and outlets row; the badge, text and arrow frames below are laid
// out to centre in it.
constexpr double kPriceRowHeight = 45;
constexpr double kPriceGiveAllHeight = 150;
// Each gift tile is this wide and the n-th shown tile starts at n times this, e.g. the third at
// 396.
constexpr double kPriceGiftTileStep = 198;
// A mobile-exclusive price text measured wider than this is broken into two lines at its "~".
constexpr double kPriceWideRange = 200;

constexpr double kPriceBadgeFontSize = 14;
constexpr double kPriceRowBadgeFontSize = 10;
constexpr double kPriceRowFontSize = 14;
// 22 points high at y 11.5, which centres the badge in a 45-point row: (45 - 22) / 2 = 11.5.
const QRectF kPriceRowBadge(10, 11.5, 74, 22);

// The red-bordered badge in front of a price or a promotion row, drawn by the sheet as a
// bordered label on white draws it.
void priceSheetBadge(PXSheetView *sheet, const QRectF &frame, const QString &text, double fontSize)
{
    sheet->addRoundedRect(frame, Qt::white, 0, productRed(), 1);
    sheet->addText(frame, text, fontSize, productRed(), NSTextAlignment::Center);
}

// The frame of a promotion row's description.
QRectF priceRowTextFrame(double bodyWidth)
{
    // Starts at 100, past the badge (10 + 74 = 84), and ends 27 points before the right edge, left
    // of the arrow at width - 17; for a 768-wide body the text spans 100 to 741 and the arrow
    // starts at 751.
    return QRectF(100, 0, bodyWidth - 127, kPriceRowHeight);
}

// A promotion row's description label (a row whose text the page changes later).
UILabel *priceRowLabel(double bodyWidth)
{
    auto *label = new UILabel(priceRowTextFrame(bodyWidth));
    label->setBackgroundColor(Qt::transparent);
    label->setUserInteractionEnabled(false);
    label->setFont(UIFont::systemFontOfSize(kPriceRowFontSize));
    // Any number of lines, but the frame stays 45 high, so a long description wraps and its last
    // visible line is cut with an ellipsis.
    label->setNumberOfLines(0);
    label->setTextColor(productGrey(50));
    label->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    return label;
}

UIImageView *priceRowPicture(const QString &name, const QRectF &frame)
{
    auto *picture = new UIImageView(UIImage::imageNamed(name));
    picture->setFrame(frame);
    picture->setUserInteractionEnabled(false);
    return picture;
}

UIImageView *priceRowArrow(double sectionWidth)
{
    // A 7 by 13 arrow at y 16 sits centred in a 45-point row, (45 - 13) / 2 = 16, with 10 points
    // to its right.
    return priceRowPicture(QStringLiteral("arrow_right.png"), QRectF(sectionWidth - 17, 16, 7, 13));
}

// A section whose lines, pictures and fixed texts are drawn by itself; its subviews (buttons,
// strips) still take touches.
PXSheetView *priceSheetSection(double width, double height)
{
    auto *section = new PXSheetView(QRectF(0, 0, width, height));
    section->setUserInteractionEnabled(true);
    // Only the width follows the body; the height stays as given until the caller sets a new
    // frame.
    section->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    return section;
}

// The grey line along a section's top, as the body's other sections have it.
void priceSheetTopLine(PXSheetView *sheet, double width)
{
    sheet->addFill(QRectF(0, 0, width, 1), productGrey(230), true);
}
} // namespace

void GeneralProductView::addPriceBuyView()
{
    PXSheetView *area = priceSheetSection(frame().width(), kPriceAreaHeight);
    // Must be set before addPriceBlock: the price badges and the points and VIP labels are put on
    // priceSheet_, not on the area argument.
    priceSheet_ = area;
    // The returned value is the bottom of the last price, points or VIP line.
    const double blockBottom = addPriceBlock(area);
    // The buy buttons start 20 points below the price block.
    const double areaHeight = addBuyArea(area, blockBottom + 20);
    // Resized only now, because the area's real height is only known once the buy area has been
    // laid out.
    area->setFrame(QRectF(0, 0, frame().width(), areaHeight));
    priceSheetTopLine(area, frame().width());
    stack(area, false);
}

double GeneralProductView::addPriceBlock(UIView *area)
{
    const PXJson &info = infoDic_;
    const QString minShow = productText(info, QStringLiteral("product_attr.mainproduct.min_show_price"));
    const QString maxShow = productText(info, QStringLiteral("product_attr.mainproduct.max_show_price"));
    // A range needs both show prices valid and different; e.g. min "99" and max "129" give
    // "99~129", while equal prices leave the range empty and each branch falls back to its own
    // price field.
    const bool hasRange = productValidText(info, QStringLiteral("product_attr.mainproduct.min_show_price"))
                          && productValidText(info, QStringLiteral("product_attr.mainproduct.max_show_price"))
                          && productPricesDiffer(minShow, maxShow);
    const QString range = hasRange ? QStringLiteral("%1~%2").arg(minShow, maxShow) : QString();
    // Returns the range when there is one, otherwise the text at the given path, so a range always
    // takes the place of the single price.
    auto rangeOr = [&](const char *path) { return hasRange ? range : productText(info, QString::fromLatin1(path)); };

    // The same font draws and measures the price, so the measured sizes below match what is drawn.
    const QFont priceFont = UIFont::systemFontOfSize(24);
    auto *price = new UILabel();
    price->setNumberOfLines(0);
    price->setBackgroundColor(Qt::transparent);
    price->setTextAlignment(NSTextAlignment::Left);
    price->setUserInteractionEnabled(false);
    price->setTextColor(productRed());
    price->setFont(priceFont);
    bool mobileExclusive = false;
    bool hasPrice = true;
    const QString showName = productText(info, QStringLiteral("product_info_new.show_price_name"));
    // Only a non-empty string chooses the price field; otherwise the else-branch picks the promo
    // or sale price itself.
    if (productValue(info, QStringLiteral("product_info_new.show_price_name")).isString() && !showName.isEmpty()) {
        if (showName == QLatin1String("item_mobile_exclusive_price")) {
            mobileExclusive = true;
            QString text = pxPriceRangeAsSent(rangeOr("product_info_new.item_mobile_exclusive_price"), u"¥ ");
            const QString badge = QStringLiteral("iPad专享");
            // Measured at the same 14 points it is drawn at; the extra 10 leaves the badge its
            // margins.
            const double w = getTextSizeWithText(badge, UIFont::systemFontOfSize(kPriceBadgeFontSize), QSizeF(100, 60)).width();
            const QRectF badgeFrame(10, 25, w + 10, 20);
            priceSheetBadge(priceSheet_, badgeFrame, badge, kPriceBadgeFontSize);
            QSizeF size = getTextSizeWithText(text, priceFont, QSizeF(380, 40));
            const QStringList parts = text.split(QLatin1Char('~'));
            double y = 20;
            // E.g. a text measured 230 wide that contains "~" becomes two lines split after the
            // "~", and the label moves up from y 20 to 10 so the taller text stays level with the
            // badge.
            if (size.width() > kPriceWideRange && parts.size() >= 2) {
                text = QStringLiteral("%1~\n%2").arg(parts.at(0), parts.at(1));
                // Two lines of the system font need a little more than 60 points here; the
                // height limit must not cut the second line.
                size = getTextSizeWithText(text, priceFont, QSizeF(380, std::max(60.0, 2 * PXTextMeasure::lineHeight(priceFont))));
                y = 10;
            }
            price->setText(text);
            // The price starts 5 points right of the badge.
            price->setFrame(QRectF(badgeFrame.right() + 5, y, size.width(), size.height()));
        } else if (showName == QLatin1String("bd_promo_price")) {
            const QString text = pxPriceRangeAsSent(rangeOr("product_info_new.bd_promo_price"), u"¥ ");
            const QString badge = QStringLiteral("促");
            // Measured a size smaller than it is drawn, which leaves the badge its margins.
            const double w = getTextSizeWithText(badge, UIFont::systemFontOfSize(12), QSizeF(100, 60)).width();
            const QRectF badgeFrame(10, 25, w + 10, 20);
            priceSheetBadge(priceSheet_, badgeFrame, badge, kPriceBadgeFontSize);
            const QSizeF size = getTextSizeWithText(text, priceFont, QSizeF(380, 40));
            price->setText(text);
            // The badge starts at x 10, so width + 15 puts the price 5 points past the badge's
            // right edge, as in the mobile-exclusive branch.
            price->setFrame(QRectF(badgeFrame.width() + 15, 20, size.width(), size.height()));
        } else if (showName == QLatin1String("sale_price")) {
            const QString text = pxPriceRangeAsSent(rangeOr("product_info_new.sale_price"), u"¥ ");
            const QSizeF size = getTextSizeWithText(text, priceFont, QSizeF(380, 40));
            price->setText(text);
            price->setFrame(QRectF(10, 20, size.width(), size.height()));
        } else {
            // An unknown show name leaves an empty, zero-sized label; hasPrice stays true, so it
            // is still added and the points line is placed with a price height of 0.
            price->setFrame(QRectF(10, 20, 0, 0));
        }
    } else {
        QString amount;
        const QString promo = productText(info, QStringLiteral("product_info_new.bd_promo_price"));
        // The promo price wins only when valid and above zero; a range still replaces it, and
        // otherwise the sale price (or the range) is used.
        if (productValidText(info, QStringLiteral("product_info_new.bd_promo_price")) && productPriceAboveZero(promo))
            amount = hasRange ? range : promo;
        else
            amount = rangeOr("product_info_new.sale_price");
        // An invalid amount means no price at all: the label is deleted below and the price height
        // passed on is 0.
        hasPrice = PXFunction::checkStringValid(PXJson::fromString(amount));
        if (hasPrice) {
            const QString text = pxPriceRangeAsSent(amount, u"¥ ");
            price->setText(text);
            // Here the height is fixed at 40 rather than measured.
            price->setFrame(QRectF(10, 20, getTextSizeWithText(text, priceFont, QSizeF(380, 40)).width(), 40));
        }
    }
    if (hasPrice) {
        // The variant chosen on the chooser shows its own price (the label keeps its frame).
        if (ProductViewCtrlor *owner = productCtr_.data()) {
            const QString chosen = owner->colorAndSizeDict().value(QStringLiteral("price")).toString();
            if (!chosen.isEmpty())
                price->setText(pxPriceAsSent(chosen, u"¥ "));
        }
        area->addSubview(price);
        priceLabel_ = price;
    } else {
        // The label was never added to a view, so it is deleted here.
        delete price;
    }
    return addPointsAndMemberPrices(hasPrice ? price->frame().height() : 0, mobileExclusive);
}

double GeneralProductView::addPointsAndMemberPrices(double priceHeight, bool mobileExclusive)
{
    const PXJson &info = infoDic_;

    // Without a points line the block ends at 60, which is the 20-point top of the price plus its
    // 40-point label.
    double bottom = 60;
    const QString points = productText(info, QStringLiteral("product_info_new.product_points"));
    // A points value of 0 shows no line; when shown, the line sits 30 below the price height and
    // the block's bottom becomes price height + 40.
    if (productValidText(info, QStringLiteral("product_info_new.product_points")) && pxIntValue(points) != 0) {
        const QString text = QStringLiteral("购买送积分:%1").arg(points);
        auto *label = new UILabel(QRectF(10, priceHeight + 30,
                                         getTextSizeWithText(text, UIFont::systemFontOfSize(14), QSizeF(200, 20)).width(), 20));
        label->setBackgroundColor(Qt::transparent);
        label->setClipsToBounds(true);
        label->setTextAlignment(NSTextAlignment::Left);
        label->setTextColor(productGrey(100));
        label->setFont(UIFont::systemFontOfSize(14));
        label->setText(text);
        priceSheet_->addSubview(label);
        bottom = priceHeight + 40;
    }
    const PXJson promos = productValue(info, QStringLiteral("product_info_new.promo_model"));
    const bool hasPromotions = promos.isArray() && promos.count() > 0;
    // VIP prices are shown only when the price is not mobile-exclusive, there are no promotions
    // and is_vip_discount is 1.
    if (!mobileExclusive && !hasPromotions && productValidText(info, QStringLiteral("product_info_new.is_vip_discount"))
        && pxIntValue(productText(info, QStringLiteral("product_info_new.is_vip_discount"))) == 1) {
        bottom += 15;
        // The table's order is the order of the lines on screen: vip_price_2 first, then 1, then
        // 3.
        static const struct {
            const char *path;
            const char *format;
        } vipRows[] = {
            {"product_info_new.vip_price_2", "钻石VIP价格: ¥ %1"},
            {"product_info_new.vip_price_1", "金卡VIP价格: ¥ %1"},
            {"product_info_new.vip_price_3", "银卡VIP价格: ¥ %1"},
        };
        for (const auto &row : vipRows) {
            const QString path = QString::fromLatin1(row.path);
            // A missing tier leaves no gap; each shown line adds 22 (a 20-point label and 2 of
            // space), so two tiers after a bottom of 60 sit at 75 and 97 and return 119.
            if (!productValidText(info, path))
                continue;
            auto *label = new UILabel(QRectF(10, bottom, 290, 20));
            label->setBackgroundColor(Qt::transparent);
            label->setTextAlignment(NSTextAlignment::Left);
            label->setUserInteractionEnabled(false);
            label->setTextColor(productGrey(100));
            label->setFont(UIFont::systemFontOfSize(14));
            label->setText(QString::fromUtf8(row.format).arg(productText(info, path)));
            priceSheet_->addSubview(label);
            bottom += 22;
        }
    }
    return bottom;
}

// ---- promotion rows ----

void GeneralProductView::addPromotionView(const PXJson &promotion)
{
    const double width = frame().width();
    const QString type = promotion["promotion_type"].stringValue();
    // With variants the gift is chosen in the cart: that row only tells so and takes no taps.
    const bool tappable = !(checkIfNeedColorSize() && type == QLatin1String("3"));
    UIView *row = nullptr;
    if (tappable) {
        // The row is stacked now at its final height so the layout below it is known, while its
        // contents wait for makeWhenNear.
        auto *control = new ProductRowControl(QRectF(0, 0, width, kPriceRowHeight));
        control->setRowData(promotion);
        // The cast is sound because this target is only added to a ProductRowControl.
        control->addTarget(this, [this](UIControl *sender, UIEvent *) { promotionAction(static_cast<ProductRowControl *>(sender)); },
                           UIControlEventTouchUpInside);
        row = control;
    } else {
        // Nothing to press: the row draws its parts itself.
        row = new PXSheetView(QRectF(0, 0, width, kPriceRowHeight));
    }
    row->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    stack(row, false);
    // A QPointer is captured rather than the raw row, as the fill may run after the row's lifetime
    // has been decided elsewhere.
    QPointer<UIView> made = row;
    makeWhenNear(row, 0, [this, made, promotion, tappable] { fillPromotionRow(made, promotion, tappable); });
}

void GeneralProductView::fillPromotionRow(UIView *row, const PXJson &promotion, bool tappable)
{
    // The width is read when the row is filled, which may differ from the width at creation since
    // the row resizes with the body.
    const double width = row->frame().width();
    const QString type = promotion["promotion_type"].stringValue();
    // A row that takes taps shows its pressed grey under a sheet of its parts.
    auto *sheet = tappable ? new PXSheetView(row->bounds()) : static_cast<PXSheetView *>(row);
    sheet->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    if (tappable)
        sheet->addImage(QRectF(width - 17, 16, 7, 13), UIImage::imageNamed(QStringLiteral("arrow_right.png")));
    priceSheetBadge(sheet, kPriceRowBadge, Utilities::promotionTextForType(type), kPriceRowBadgeFontSize);
    priceSheetTopLine(sheet, width);
    const QString word = tappable ? (promotion["word"].isNil() ? QString() : promotion["word"].stringValue())
                                  : QStringLiteral("请先加入购物车，然后在购物车中挑选赠品");
    // The sheet is added before the label, so the label lies above the drawn badge and line.
    if (sheet != row)
        row->addSubview(sheet);
    UILabel *label = priceRowLabel(width);
    label->setText(word);
    // The gift and exchange rows show the offer the shopper chose for them, also one chosen
    // before the row was made.
    const int tag = type == QLatin1String("3") ? TagGiftPromotionLabel : type == QLatin1String("28") ? TagExchangePromotionLabel : 0;
    if (tag) {
        label->setTag(tag);
        promoGiftRows_.append({label, promotion, word});
        // Shown at once so a choice recorded before this row existed is applied to it.
        showPromoGiftChoice(promoGiftRows_.constLast());
    }
    row->addSubview(label);
}

void GeneralProductView::promotionAction(ProductRowControl *row)
{
    if (!row)
        return;
    // Type "3" reports the gift with a "cart" origin, "28" reports the exchange, and any other
    // type of 1 or more with a valid id opens the product list for that promotion id; anything
    // else does nothing.
    const PXJson promotion = row->rowData();
    if (!PXFunction::checkStringValid(promotion["promotion_type"]))
        return;
    const QString type = promotion["promotion_type"].toString();
    if (type == QLatin1String("3")) {
        report(ActionGiftPromotion, QVariantMap{{QStringLiteral("data"), QVariant::fromValue(promotion)},
                                                {QStringLiteral("from"), QStringLiteral("cart")}});
    } else if (type == QLatin1String("28")) {
        report(ActionExchangePromotion, QVariant::fromValue(promotion));
    } else if (pxIntValue(type) >= 1 && PXFunction::checkStringValid(promotion["promotion_id"])) {
        PXUIUtils::actionForLinkURL(QStringLiteral("local_productlist://promo_id=%1").arg(promotion["promotion_id"].toString()),
                                    kPriceLogPage, QVariant());
    }
}

void GeneralProductView::changePromoGiftNameShow(const QString &giftName, const QString &promoType, const PXJson &promotion)
{
    // An invalid gift name or type, or a type other than "3" or "28", changes nothing.
    if (!PXFunction::checkStringValid(PXJson::fromString(giftName)) || !PXFunction::checkStringValid(PXJson::fromString(promoType)))
        return;
    int tag = 0;
    if (promoType == QLatin1String("3"))
        tag = TagGiftPromotionLabel;
    else if (promoType == QLatin1String("28"))
        tag = TagExchangePromotionLabel;
    if (!tag)
        return;
    // A new choice replaces the earlier one for the same tag; the stored promotion is the
    // promo_model entry found for it, which is what the rows hold and are compared against.
    promoGiftChoices_.insert(tag, {giftName, promotionShowingGift(promoType, promotion)});
    // Every tracked row is redrawn, so a row whose promotion no longer matches returns to its own
    // word.
    for (const PromoGiftRow &row : std::as_const(promoGiftRows_))
        showPromoGiftChoice(row);
}

// Returns the promo_model entry of this type that equals the given promotion, otherwise the first
// entry of the type, and a nil value when there is none or promo_model is not an array; e.g. with
// type-3 entries A and B and no match, A is returned.
PXJson GeneralProductView::promotionShowingGift(const QString &type, const PXJson &promotion) const
{
    const PXJson promos = productValue(infoDic_, QStringLiteral("product_info_new.promo_model"));
    if (!promos.isArray())
        return PXJson();
    PXJson first;
    for (const PXJson &promo : promos.elements()) {
        if (!promo.isObject() || !PXFunction::checkStringValid(promo["promotion_type"]) || promo["promotion_type"].toString() != type)
            continue;
        if (promo == promotion)
            return promo;
        if (first.isNil())
            first = promo;
    }
    return first;
}

void GeneralProductView::showPromoGiftChoice(const PromoGiftRow &row) const
{
    if (!row.label)
        return;
    const auto choice = promoGiftChoices_.constFind(row.label->tag());
    // The chosen name shows only on the row whose promotion equals the chosen one, so of two gift
    // rows just the matching one changes.
    const bool chosen = choice != promoGiftChoices_.cend() && choice->promotion == row.promotion;
    row.label->setText(chosen ? choice->name : row.word);
}

// ---- buy one, get all ----

void GeneralProductView::addBuyOneGiveAllView(const PXJson &promotion)
{
    const PXJson gifts = promotion["gift_list"];
    // A missing or empty gift list adds no section at all.
    if (!gifts.isArray() || gifts.count() == 0)
        return;
    const double width = frame().width();
    PXSheetView *section = priceSheetSection(width, kPriceGiveAllHeight);
    UILabel *label = priceRowLabel(width);
    label->setText(promotion["word"].isNil() ? QString() : promotion["word"].stringValue());
    section->addSubview(label);
    const QString badge = productPromoBadgeName(promotion["promotion_type"].stringValue());
    // The badge picture is drawn only when the type has a badge name.
    if (!badge.isEmpty())
        section->addImage(kPriceRowBadge, UIImage::imageNamed(badge));
    priceSheetTopLine(section, width);
    stack(section, false);
    // The gift strip is built only when makeStripWhenNear calls the closure, which captures the
    // gifts and the width as they are now.
    makeStripWhenNear(section, QRectF(10, 55, 25, 150), TagGiftStripLeftMask,
                      [this, gifts, width] { return giveAllScrollForGiftList(gifts, width - 20); });
}

UIScrollView *GeneralProductView::giveAllScrollForGiftList(const PXJson &gifts, double stripWidth)
{
    // The strip is 80 high at y 55, 20 narrower than the body so it keeps 10 points on each side.
    auto *strip = new UIScrollView(QRectF(10, 55, stripWidth, 80));
    strip->setBackgroundColor(Qt::transparent);
    strip->setAlwaysBounceHorizontal(true);
    strip->setShowsHorizontalScrollIndicator(false);
    strip->setShowsVerticalScrollIndicator(false);
    strip->setDecelerationRate(UIScrollViewDecelerationRateFast);
    strip->setDelegate(this);
    strip->setTag(TagGiftStrip);
    int shown = 0;
    for (const PXJson &gift : gifts.elements()) {
        const PXJson status = gift["stock"]["stock_status"];
        // A gift with a missing or zero stock status is skipped and takes no slot, since shown
        // counts only the tiles placed.
        if (!PXFunction::checkStringValid(status) || pxIntValue(status.toString()) == 0)
            continue;
        auto *tile = new UIView(QRectF(kPriceGiftTileStep * shown, 0, kPriceGiftTileStep, 80));
        tile->setUserInteractionEnabled(false);
        auto *picture = new PXURLImageView(QRectF(0, 0, 80, 80));
        picture->setBShowSpinner(true);
        picture->setBUseUrlCache(true);
        picture->setBSelectEffect(false);
        QString url = gift["gift_img_url"].isNil() ? QString() : gift["gift_img_url"].stringValue();
        // On a high-resolution screen the first "_m." in the URL and every later one are replaced
        // with "_l." before loading.
        if (PXUIUtils::isHighScreen())
            url.replace(QStringLiteral("_m."), QStringLiteral("_l."));
        picture->startLoading(url);
        tile->addSubview(picture);
        if (PXFunction::checkStringValid(gift["gift_name"])) {
            // The name sits right of the 80-point picture with 10 points between.
            auto *name = new UILabel(QRectF(90, 5, 90, 70));
            name->setBackgroundColor(Qt::transparent);
            name->setNumberOfLines(0);
            name->setFont(UIFont::systemFontOfSize(14));
            name->setTextColor(productGrey(100));
            name->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
            name->setText(gift["gift_name"].toString());
            tile->addSubview(name);
        }
        strip->addSubview(tile);
        ++shown;
    }
    // The content is at least as wide as the strip, so a short list can still bounce; e.g. 3 tiles
    // need 594, which a 748-wide strip raises to 748, while 5 tiles give 990.
    strip->setContentSize(QSizeF(std::max(kPriceGiftTileStep * shown, stripWidth), 80));
    return strip;
}

// ---- the shop's promotion and the clearance sale ----

void GeneralProductView::addShopPromoView()
{
    const PXJson promo = productValue(infoDic_, QStringLiteral("shop_promo"));
    // The section is added only for a non-empty object with a non-empty promotion name.
    if (!promo.isObject() || promo.count() == 0 || promo["promotion_name"].isNil()
        || promo["promotion_name"].stringValue().isEmpty())
        return;
    auto *section = new UIView(QRectF(0, 0, frame().width(), kPriceRowHeight));
    section->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    section->setBackgroundColor(Qt::transparent);
    if (PXFunction::checkStringValid(promo["promotion_type"])) {
        const QString badge = productPromoBadgeName(promo["promotion_type"].toString());
        if (!badge.isEmpty())
            section->addSubview(priceRowPicture(badge, QRectF(10, 11.5, 74, 22)));
    }
    if (PXFunction::checkStringValid(promo["promotion_name"])) {
        // The label keeps a fixed 480 width and up to two lines, cut with an ellipsis.
        auto *label = new UILabel(QRectF(104, 0, 480, kPriceRowHeight));
        label->setBackgroundColor(Qt::transparent);
        label->setNumberOfLines(2);
        label->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
        label->setFont(UIFont::systemFontOfSize(14));
        label->setTextColor(productGrey(50));
        label->setText(promo["promotion_name"].toString());
        section->addSubview(label);
    }
    stack(section);
}

void GeneralProductView::addOutletsView()
{
    const PXJson outlets = productValue(infoDic_, QStringLiteral("product_info_new.outlets"));
    // Only a product whose type is "88" and whose outlets value is an object gets this row.
    if (!productValidText(infoDic_, QStringLiteral("product_info_new.product_type"))
        || productText(infoDic_, QStringLiteral("product_info_new.product_type")) != QLatin1String("88") || !outlets.isObject())
        return;
    const double width = frame().width();
    auto *section = new UIView(QRectF(0, 0, width, kPriceRowHeight));
    section->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    section->setBackgroundColor(Qt::transparent);
    UIButton *button = buttonWithColor(QColor(), productGrey(217));
    button->setFrame(QRectF(0, 0, width, kPriceRowHeight));
    button->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    button->addTarget(this, [this](UIControl *sender, UIEvent *) { outletsAction(static_cast<UIButton *>(sender)); },
                      UIControlEventTouchUpInside);
    // The button is added first and fills the row; the picture, countdown and arrow above it take
    // no touches, so a tap anywhere on the row reaches it.
    section->addSubview(button);
    section->addSubview(priceRowPicture(QStringLiteral("ipad_Promo_208.png"), QRectF(10, 11.5, 74, 22)));
    auto *countdown = new PXTimerLabel(QRectF(104, 0, 480, kPriceRowHeight));
    countdown->textLabel()->setFont(UIFont::systemFontOfSize(14));
    countdown->textLabel()->setTextColor(productGrey(50));
    countdown->setHeadText(QStringLiteral("还剩"));
    countdown->setTailText(QStringLiteral("结束"));
    countdown->setTimerDuration(1);
    countdown->setUserInteractionEnabled(false);
    if (PXFunction::checkStringValid(outlets["end_time"])) {
        const QDateTime end = PXFunction::dateFromString(outlets["end_time"].toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // An end time that is missing or does not parse in this format leaves the countdown
        // without a date before it is refreshed.
        if (end.isValid())
            countdown->setAdvanceDate(end);
    }
    countdown->refreshText();
    section->addSubview(countdown);
    section->addSubview(priceRowArrow(width));
    stack(section);
}

void GeneralProductView::outletsAction(UIButton *)
{
    const QString path = QStringLiteral("product_info_new.outlets.brand_path");
    if (!productValidText(infoDic_, path))
        return;
    // A path of exactly three parts gives the shop, activity and brand ids in that order, e.g.
    // "12_34_56" gives shop_id=12, active_id=34 and brand_id=56; any other count opens the general
    // outlets link.
    const QStringList parts = productText(infoDic_, path).split(QLatin1Char('_'));
    const QString link = parts.size() == 3
                             ? QStringLiteral("outlets_products://shop_id=%1&active_id=%2&brand_id=%3").arg(parts.at(0), parts.at(1), parts.at(2))
                             : QStringLiteral("outlets://");
    PXUIUtils::actionForLinkURL(link, kPriceLogPage, QVariant());
}
