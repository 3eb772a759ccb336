/*
 * Shows the gift or exchange item already chosen for a cart line, above the strip that opens the
 * chooser. There are two ways to construct it. The public constructor builds at once. The Deferred
 * one builds nothing, so a subclass can call build from its own constructor, where the virtual
 * makeTitle resolves to the subclass's override. refresh picks the line's promotion, shows its
 * last chosen offer, sets the count and badge, and then refreshes the strip with the same line.
 */
#include "Classes/Cart/NewCart/View/PXCartExchangedView.h"

#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/Common/PXCartPromotionGift.h"
#include "Classes/Cart/NewCart/Common/PXCartValues.h"
#include "Classes/Cart/NewCart/Common/PXPromotion.h"
#include "Classes/Cart/NewCart/View/PXCartExchangeTitleView.h"
#include "Classes/Cart/NewCart/View/PXCartViewStyle.h"
#include "Classes/Cart/NewCart/View/UIView+BoundLine.h"
#include "Classes/Main/PXUIUtils.h"
#include "PXDevLib/PXUILib/PXWebImage/UIImageView+PXWebImageEngine.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIImageView.h"

PXCartExchangedView::PXCartExchangedView(const QRectF &frame) : UIView(frame)
{
    build();
}

// Builds nothing: the caller must call build(), or every subview pointer stays null.
PXCartExchangedView::PXCartExchangedView(const QRectF &frame, Deferred) : UIView(frame) {}

PXCartExchangeTitleView *PXCartExchangedView::makeTitle(const QRectF &frame) const
{
    return new PXCartExchangeTitleView(frame);
}

void PXCartExchangedView::build()
{
    const double w = frame().width();
    const double h = frame().height();
    promotionName_ = cartLabel(QRectF(15, 55, 25, 15), 10, Qt::white, cartOfferPurple());
    promotionName_->layer()->setCornerRadius(2);
    promotionName_->setClipsToBounds(true);
    promotionName_->setTextAlignment(NSTextAlignment::Center);
    addSubview(promotionName_);
    cover_ = new UIImageView(QRectF(50, 20, 90, 90));
    addSubview(cover_);
    // The price column starts at 80% of the usable canvas width and is 130 points tall. The
    // strikethrough layer is centred on it (130 / 2 − 1 = 64, 2 points thick) and starts hidden.
    price_ = cartLabel(QRectF(0.8 * PXUIUtils::canvasUseableWidth(), 0, 150, 130), 16, cartRed(), Qt::transparent);
    price_->setTextAlignment(NSTextAlignment::Center);
    addSubview(price_);
    auto line = CALayer::layer();
    line->setFrame(QRectF(0, 130 / 2.0 - 1, 150, 2));
    line->setBackgroundColor(cartGrey(50));
    line->setHidden(true);
    price_->layer()->addSublayer(line);
    // The layer is kept as a plain pointer after being added under the price label's layer;
    // refresh resizes it.
    strikethrough_ = line.get();
    name_ = cartLabel(QRectF(160, 20, 235, 40), 16, cartGrey(50));
    addSubview(name_);
    // As wide as the name column: 30 points hold "x99" but cut "x170" to "x…".
    count_ = cartLabel(QRectF(160, 65, 235, 18), 16, cartGrey(100));
    addSubview(count_);
    // The strip fills the bottom 45 points. In a 175-point block it spans y 130 to 175, directly
    // under the 130-point item area.
    title_ = makeTitle(QRectF(0, h - 45, w, 45));
    addSubview(title_);
    addBoundLineWith(this, PXBoundLineLeft | PXBoundLineRight, cartLineGrey(), 1);
}

PXCartPromotionGift *PXCartExchangedView::lastChosen(PXPromotion *promotion)
{
    // Null when there is no promotion or nothing has been selected. Otherwise it is the last entry
    // of selectedGifts.
    return promotion && !promotion->selectedGifts().isEmpty() ? promotion->selectedGifts().last() : nullptr;
}

void PXCartExchangedView::showOffer(PXCartPromotionGift *offer, int lines)
{
    // With no offer, the previous picture, name and price stay as they are.
    if (!offer)
        return;
    setImageWithUrl(cover_, offer->gift_image(), this, true);
    name_->setNumberOfLines(lines);
    name_->setText(offer->gift_name());
    QRectF r(160, 20, 235, 40);
    const double textHeight = PXTextMeasure::sizeOfText(offer->gift_name(), name_->font(), r.width(),
                                                        NSLineBreakMode::ByWordWrapping, lines).height();
    // The name frame shrinks to the measured text height when that is under 40 points, and
    // otherwise stays 40. A name measuring 19 points gets a 19-point frame.
    if (textHeight < 40)
        r.setHeight(textHeight);
    name_->setFrame(r);
    price_->setText(cartPriceText(offer->info()["price"]["pelora_price"].stringValue()));
}

void PXCartExchangedView::refresh(PXCartProduct *line)
{
    if (!line)
        return;
    PXPromotion *exchange = line->promotion(QStringLiteral("28"));
    // When the line has both promotions, the exchange one is shown.
    PXPromotion *promotion = exchange ? exchange : line->promotion(QStringLiteral("3"));
    showOffer(lastChosen(promotion), 2);
    if (exchange) {
        // An exchange always shows x1. A gift follows the line's product_count, so a count of 3
        // shows "x3".
        count_->setText(QStringLiteral("x1"));
        promotionName_->setText(QStringLiteral("换购"));
    } else {
        count_->setText(QStringLiteral("x%1").arg(line->product_count()));
        promotionName_->setText(QStringLiteral("赠品"));
        QRectF r = strikethrough_->frame();
        // The strike is sized to the price text's width plus 5. Nothing in this class makes it
        // visible.
        r.setWidth(PXTextMeasure::widthOfText(price_->text(), price_->font()) + 5);
        strikethrough_->setFrame(r);
    }
    title_->refresh(line);
}
