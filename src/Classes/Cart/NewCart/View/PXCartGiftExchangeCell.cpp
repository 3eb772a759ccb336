/*
 * Table cell for one offer in the gift and exchange chooser. refresh rebinds the cell to an offer:
 * it cuts the previous connection and connects the offer's isSelectedChanged to the check box, so
 * the box follows changes made elsewhere, such as another offer being chosen. A tap goes the other
 * way, through checkboxClicked into the offer. The connection is also cut in the destructor so no
 * signal reaches a destroyed cell.
 */
#include "Classes/Cart/NewCart/View/PXCartGiftExchangeCell.h"

#include "Classes/Cart/NewCart/Common/PXCartPromotionGift.h"
#include "Classes/Cart/NewCart/Common/PXCartValues.h"
#include "Classes/Cart/NewCart/Common/PXPromotion.h"
#include "Classes/Cart/NewCart/View/PXCartCheckbox.h"
#include "Classes/Cart/NewCart/View/PXCartViewStyle.h"
#include "Classes/Cart/NewCart/View/UIView+BoundLine.h"
#include "Classes/Main/PXUIUtils.h"
#include "PXDevLib/PXUILib/PXAttrLabel/PXAttrLabel.h"
#include "PXDevLib/PXUILib/PXMLLabel/PXMLLabel.h"
#include "PXDevLib/PXUILib/PXWebImage/UIImageView+PXWebImageEngine.h"
#include "platform/uikit/UIImageView.h"

namespace {
// Left edge of the name, caption and exchange-price column.
constexpr double kGiftCellTextX = 180;
// Promotion type numbers compared against the offer's parent promotion: the gift type picks the
// mall price as the list price, and the exchange type shows the exchange-price line.
constexpr int kGiftCellGiftPromotion = 3;
constexpr int kGiftCellExchangePromotion = 28;
} // namespace

PXCartGiftExchangeCell::PXCartGiftExchangeCell(const QString &reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(Qt::white);
    UIView *content = contentView();
    checkbox_ = new PXCartCheckbox(QRectF(35, 55, 25, 25));
    checkbox_->setIsDisableDecheck(true);
    checkbox_->addTarget(this, [this](UIControl *, UIEvent *) { checkboxClicked(); }, PXCartCheckbox::kPXCartCheckboxChangedEvent);
    content->addSubview(checkbox_);
    cover_ = new UIImageView(QRectF(70, 20, 90, 90));
    content->addSubview(cover_);
    title_ = new PXAttrLabel(QRectF(kGiftCellTextX, 20, 305, 40));
    title_->setFont(UIFont::systemFontOfSize(16));
    title_->setTextColor(cartGrey(50));
    content->addSubview(title_);
    UILabel *caption = cartLabel(QRectF(kGiftCellTextX, 65, 55, 15), 14, cartGrey(150));
    caption->setNumberOfLines(1);
    caption->setText(QStringLiteral("朗阅价: "));
    content->addSubview(caption);
    // Starts at the caption's right edge: 180 + 55 = 235.
    originalPrice_ = new PXMLLabel(QRectF(caption->frame().right(), 60, 65, 25));
    originalPrice_->setColor(cartGrey(150));
    originalPrice_->setFont(UIFont::systemFontOfSize(14));
    originalPrice_->setStrikethrough(true);
    content->addSubview(originalPrice_);
    exchangePrice_ = new PXAttrLabel(QRectF(kGiftCellTextX, 85, 305, 25));
    exchangePrice_->setFont(UIFont::systemFontOfSize(14));
    exchangePrice_->setTextColor(cartGrey(50));
    content->addSubview(exchangePrice_);
    separatorLineWithFrame(QRectF(0, 129, PXUIUtils::canvasUseableWidth() - 40, 1), content->layer());
}

PXCartGiftExchangeCell::~PXCartGiftExchangeCell()
{
    QObject::disconnect(observing_);
}

PXCartPromotionGift *PXCartGiftExchangeCell::gift() const
{
    return qobject_cast<PXCartPromotionGift *>(gift_.data());
}

void PXCartGiftExchangeCell::refresh(PXCartPromotionGift *offer)
{
    // Disconnecting first stops a reused cell from following the offer it showed before. With a
    // null offer, the cell keeps its old texts and follows nothing.
    QObject::disconnect(observing_);
    gift_ = offer;
    if (!offer)
        return;
    // checkbox_ is a QPointer, so the lambda checks it before use.
    observing_ = connect(offer, &PXCartPromotionGift::isSelectedChanged, this, [this](bool selected) {
        if (checkbox_)
            checkbox_->setIsChecked(selected);
    });
    PXPromotion *promotion = offer->parent();
    // An offer without a parent counts as type 0: it is not an exchange and its list price is its
    // original_price.
    const int promotionType = promotion ? pxIntValue(promotion->promotion_type()) : 0;
    const bool exchange = promotionType == kGiftCellExchangePromotion;
    const PXJson price = offer->info()["price"];
    // A gift's list price is its mall price; any other offer's is its original price.
    const QString listPrice = price[promotionType == kGiftCellGiftPromotion ? "pelora_price" : "original_price"].stringValue();
    // Only a price is crossed out, not the unavailable wording.
    originalPrice_->setStrikethrough(pxPriceCents(listPrice).has_value());
    originalPrice_->setString(cartPriceText(listPrice));
    title_->setString(offer->gift_name());
    exchangePrice_->setHidden(!exchange);
    if (exchange)
        exchangePrice_->setString(QStringLiteral("换购价：") + cartPriceText(price["pelora_price"].stringValue(), QStringLiteral("¥")));
    checkbox_->setIsChecked(offer->isSelected());
    setImageWithUrl(cover_, offer->gift_image(), this, true);
}

void PXCartGiftExchangeCell::checkboxClicked()
{
    PXCartPromotionGift *offer = gift();
    // The offer is written only when the box and the offer differ, so a box that already matches
    // the offer causes no write.
    if (offer && checkbox_ && checkbox_->isChecked() != offer->isSelected())
        offer->setIsSelected(checkbox_->isChecked());
}
