/*
 * Draws one chosen variant row of the attribute panel: a square picture sized from the frame
 * height, a price line, the variant's values joined by "/" and a remove button. A tap on that
 * button becomes kPXAttrCombinationRemoveEvent through removeClicked, and the panel listens for
 * that event to drop the row. priceKeyOf decides which price field the row shows.
 */
#include "Classes/Cart/NewCart/View/PXCartProductAttrCombinationView.h"

#include "Classes/Cart/NewCart/Common/PXCartValues.h"
#include "Classes/Cart/NewCart/View/PXCartViewStyle.h"
#include "PXDevLib/PXUILib/PXWebImage/UIImageView+PXWebImageEngine.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIImage.h"

PXCartProductAttrCombinationView::PXCartProductAttrCombinationView(const QRectF &frame, const PXJson &combination,
                                                                   const PXProductAttrCombinationIdentifier &identifier)
    : UIControl(frame), identifier_(identifier), combination_(combination)
{
    const double W = frame.width();
    const double H = frame.height();
    setBackgroundColor(Qt::white);
    // The picture is square and inset 10 points top and bottom, e.g. 50 × 50 in a 70-point row;
    // the text starts 10 points to its right.
    image_ = new UIImageView(QRectF(0, 10, H - 20, H - 20));
    image_->setBackgroundColor(Qt::white);
    image_->layer()->setBorderWidth(0.5);
    image_->layer()->setBorderColor(cartGrey(230));
    // Only a non-empty string starts an image load; otherwise the bordered white box stays empty.
    if (combination["image"].isString() && !combination["image"].toString().isEmpty())
        setImageWithUrl(image_, combination["image"].toString(), this, false);
    addSubview(image_);
    const double x = image_->frame().right() + 10;
    price_ = cartLabel(QRectF(x, image_->frame().y(), W - x - 100, 15), 13, cartRed());
    // The price comes from the field priceKeyOf names, so a variant with an unknown
    // show_price_name shows OriginalPrice.
    price_->setText(cartPriceText(combination[priceKeyOf(combination)].stringValue(), QStringLiteral("¥ ")));
    addSubview(price_);
    const double y = price_->frame().bottom() + 5;
    combinationsTitle_ = cartLabel(QRectF(x, y, price_->frame().width(), H - 5 - y), 12, cartGrey(50));
    combinationsTitle_->setText(identifier.array().join(QLatin1Char('/')));
    addSubview(combinationsTitle_);
    // The button is much larger than its 15-point cross, which gives a bigger touch target. It
    // reaches 15 points past the right edge (W − 85 + 100).
    remove_ = new UIButton(QRectF(W - 85, H / 2 - 30, 100, 50));
    remove_->setBackgroundColor(Qt::transparent);
    auto *cross = new UIImageView(QRectF(100 - 15 - 20, 50 / 2.0 - 7.5, 15, 15));
    cross->setImage(UIImage::imageNamed(QStringLiteral("cart_product_attr_combination_remove.png")));
    // The cross lets touches through to the button under it.
    cross->setUserInteractionEnabled(false);
    remove_->addSubview(cross);
    remove_->addTarget(this, [this](UIControl *, UIEvent *) { removeClicked(); }, UIControlEventTouchUpInside);
    addSubview(remove_);
    auto line = CALayer::layer();
    // A half-point rule along the bottom edge separates stacked rows.
    line->setFrame(QRectF(0, H - 0.5, W, 0.5));
    line->setBackgroundColor(cartGrey(230));
    layer()->addSublayer(line);
}

QString PXCartProductAttrCombinationView::priceKeyOf(const PXJson &combination)
{
    const QString named = combination["show_price_name"].isString() ? combination["show_price_name"].toString() : QString();
    // Any other name, a missing one or an empty one falls back to "OriginalPrice".
    if (named == QLatin1String("item_mobile_exclusive_price") || named == QLatin1String("salePrice") || named == QLatin1String("promoPrice"))
        return named;
    return QStringLiteral("OriginalPrice");
}

void PXCartProductAttrCombinationView::setDisableCancelButton(bool v)
{
    disableCancelButton_ = v;
    // Hiding the button is what stops the row from being removed; the panel sets this when only
    // one row is left.
    remove_->setHidden(v);
}

void PXCartProductAttrCombinationView::removeClicked()
{
    sendActionsForControlEvents(kPXAttrCombinationRemoveEvent);
}
