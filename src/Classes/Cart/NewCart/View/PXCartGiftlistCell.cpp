/*
 * Lays out and fills one 512 x 180 row of the older gift list chooser. The constructor places
 * every subview once at fixed spots, with the text column at x 225 and 270 wide.
 * setViewWithGiftProduct then fills the row from either a GiftProduct or an ExchangeProduct and
 * shows or hides the exchange-price pair to match. It also sizes the name label and the strike
 * line to their texts and enables the select button only while stock is non-zero. The list view
 * wires the select button and reads its tag and selected state.
 */
#include "Classes/Cart/NewCart/View/PXCartGiftlistCell.h"

#include "Classes/Cart/NewCart/View/PXCartViewStyle.h"
#include "PXDevLib/PXUILib/PXURLImageView/PXURLImageView.h"
#include "PXEngine/Common/PXMoney.h"
#include "PXEngine/OldService/PXCartService/ExchangeProduct.h"
#include "PXEngine/OldService/PXCartService/GiftProduct.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"

namespace {
// Left edge and width shared by the name, price, exchange and limit texts; the name's one-line
// test compares against this width.
constexpr double kGiftlistTextX = 225;
constexpr double kGiftlistTextWidth = 270;
} // namespace

PXCartGiftlistCell::PXCartGiftlistCell(const QString &reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    setFrame(QRectF(0, 0, 512, 180));
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    UIView *content = contentView();
    // The select button spans the full row height at the left; its selected image marks the chosen
    // offer.
    selectBtn_ = new UIButton(QRectF(0, 0, 65, 180));
    selectBtn_->setImage(UIImage::imageNamed(QStringLiteral("select_normal.png")));
    selectBtn_->setImage(UIImage::imageNamed(QStringLiteral("select_select.png")), UIControlStateSelected);
    content->addSubview(selectBtn_);
    productImageView_ = PXURLImageView::imageWithFrame(QRectF(65, 20, 140, 140), QString(), UIImage());
    content->addSubview(productImageView_);
    labelName_ = cartLabel(QRectF(kGiftlistTextX, 20, kGiftlistTextWidth, 50), 14, cartGrey(50), Qt::transparent);
    labelName_->setNumberOfLines(2);
    content->addSubview(labelName_);
    UILabel *priceCaption = cartLabel(QRectF(kGiftlistTextX, 80, 60, 20), 14, cartGrey(150), Qt::transparent);
    priceCaption->setText(QStringLiteral("朗阅价："));
    content->addSubview(priceCaption);
    labelPrice_ = cartLabel(QRectF(kGiftlistTextX + 60, 80, 150, 20), 14, cartGrey(150), Qt::transparent);
    content->addSubview(labelPrice_);
    // Starts zero-wide; setViewWithGiftProduct sizes and places it over the price text.
    priceline_ = new UIImageView(QRectF(kGiftlistTextX + 60, 90, 0, 1));
    priceline_->setBackgroundColor(cartGrey(100));
    content->addSubview(priceline_);
    textExchangePriceLbl_ = cartLabel(QRectF(kGiftlistTextX, 105, 60, 20), 14, cartGrey(150), Qt::transparent);
    textExchangePriceLbl_->setText(QStringLiteral("换购价："));
    content->addSubview(textExchangePriceLbl_);
    exchangePriceLbl_ = cartLabel(QRectF(kGiftlistTextX + 60, 105, 150, 20), 14, cartGrey(150), Qt::transparent);
    content->addSubview(exchangePriceLbl_);
    numLbl_ = cartLabel(QRectF(kGiftlistTextX, 130, 150, 20), 14, cartGrey(150), Qt::transparent);
    content->addSubview(numLbl_);
}

void PXCartGiftlistCell::setViewWithGiftProduct(const PXModelPtr &offer)
{
    QString name, price, stock;
    // A gift has no exchange price, so both exchange labels are hidden here and shown again in the
    // exchange branch; both branches set them because a reused cell keeps the previous row's
    // state. An offer of neither type leaves name, price and stock empty and keeps the picture,
    // limit and exchange labels as last set.
    if (auto gift = std::dynamic_pointer_cast<GiftProduct>(offer)) {
        name = gift->g_p_name();
        price = gift->g_o_price();
        stock = gift->gift_stock();
        productImageView_->startLoading(gift->image_url());
        numLbl_->setText(QStringLiteral("限选%1件").arg(gift->gift_count()));
        textExchangePriceLbl_->setHidden(true);
        exchangePriceLbl_->setHidden(true);
    } else if (auto exchange = std::dynamic_pointer_cast<ExchangeProduct>(offer)) {
        name = exchange->gift_name();
        price = exchange->gift_original_price();
        stock = exchange->gift_stock();
        productImageView_->startLoading(exchange->image_url());
        exchangePriceLbl_->setText(pxPriceAsSent(exchange->gift_exchange_price(), u"¥ "));
        numLbl_->setText(QStringLiteral("限选%1件").arg(exchange->gift_count()));
        textExchangePriceLbl_->setHidden(false);
        exchangePriceLbl_->setHidden(false);
    }
    labelName_->setText(name);
    // A name that fits in 270 points gets a 30-high frame and a longer one the 50-high two-line
    // frame, so a 300-wide name wraps to two lines.
    const bool oneLine = PXTextMeasure::widthOfText(name, labelName_->font()) <= kGiftlistTextWidth;
    labelName_->setFrame(QRectF(kGiftlistTextX, 20, kGiftlistTextWidth, oneLine ? 30 : 50));
    labelPrice_->setText(pxPriceAsSent(price, u"¥ "));
    const double w = PXTextMeasure::widthOfText(labelPrice_->text(), labelPrice_->font());
    // The line starts at the price label's left edge, at its vertical middle (y 90 for the 80 to
    // 100 label), and is exactly as wide as the drawn text.
    priceline_->setFrame(QRectF(labelPrice_->frame().x(), labelPrice_->frame().center().y(), w, 1));
    // Only a price is crossed out, not the unavailable wording.
    priceline_->setHidden(!pxPriceCents(price));
    // A stock of 0 disables the button, and the list view forwards row taps only to enabled
    // buttons, so a sold-out offer cannot be chosen either way.
    selectBtn_->setEnabled(pxIntValue(stock) != 0);
}
