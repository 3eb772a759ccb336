/*
 * Reads a line's price texts and picks the display price once, when the object is built; the
 * setters change the texts but leave the display price as it was.
 */
#include "Classes/Cart/NewCart/Common/PXCartProductPrice.h"

#include "Classes/Cart/NewCart/Common/PXCartValues.h"

PXCartProductPrice::PXCartProductPrice(const PXJson &info)
    : original_price_(cartText(info, "original_price")),
      pelora_price_(cartText(info, "pelora_price")),
      promotion_price_(cartText(info, "promotion_price")),
      mobile_exclusive_price_(cartText(info, "mobile_exclusive_price")),
      vip_price_(cartText(info, "vip_price")),
      info_(info)
{
    // Compared in cents: the texts are the server's money values.
    displayPrice_ = pelora_price_;
    const qint64 mobile = cartCents(mobile_exclusive_price_);
    // Example: mall price 59.00 and mobile price 49.00 show 49.00; a vip price of 45.00 then
    // replaces it, and so would a vip price above 49.00.
    if (cartValidText(mobile_exclusive_price_) && mobile != 0 && mobile < cartCents(pelora_price_))
        displayPrice_ = mobile_exclusive_price_;
    if (cartValidText(vip_price_) && cartCents(vip_price_) != 0)
        displayPrice_ = vip_price_;
}

qint64 PXCartProductPrice::displayPriceCents() const
{
    return cartCents(displayPrice_);
}
