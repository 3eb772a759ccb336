/*
 * Copies one gift entry's fields as text and turns its allow_select and is_selected flags into
 * booleans with cartFlag. The owning promotion is held by a QPointer, so parent() becomes null
 * once that promotion is destroyed.
 */
#include "Classes/Cart/NewCart/Common/PXCartPromotionGift.h"

#include "Classes/Cart/NewCart/Common/PXCartValues.h"
#include "Classes/Cart/NewCart/Common/PXPromotion.h"

PXCartPromotionGift::PXCartPromotionGift(PXPromotion *parent, const PXJson &info)
    : parent_(parent),
      cart_gift_item_id_(cartText(info, "cart_gift_item_id")),
      gift_id_(cartText(info, "gift_id")),
      gift_name_(cartText(info, "gift_name")),
      gift_image_(cartText(info, "gift_image")),
      allow_select_(cartText(info, "allow_select")),
      stock_(cartText(info, "stock")),
      isAllowSelect_(cartFlag(cartText(info, "allow_select"))),
      isSelected_(cartFlag(cartText(info, "is_selected"))),
      info_(info)
{
}

void PXCartPromotionGift::setIsSelected(bool v)
{
    isSelected_ = v;
    // The signal fires on every call, so listeners must cope with repeats of the same value.
    emit isSelectedChanged(v);
}
