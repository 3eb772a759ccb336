/*
 * Builds one coupon from its JSON entry: text fields come through cartText, the start and end
 * times through cartDate, and a missing "isReceived" key leaves the coupon not received.
 */
#include "Classes/Cart/NewCart/Common/PXShopCouponItem.h"

#include "Classes/Cart/NewCart/Common/PXCartValues.h"

PXShopCouponItem::PXShopCouponItem(const PXJson &info)
    : money_(info["money"].integerValue()),
      startDate_(cartDate(cartText(info, "startTime"))),
      endDate_(cartDate(cartText(info, "endTime"))),
      name_(cartText(info, "name")),
      date_(cartText(info, "date")),
      applyId_(cartText(info, "applyId")),
      isReceived_(info.contains(std::string_view("isReceived")) && cartFlag(cartText(info, "isReceived")))
{
}
