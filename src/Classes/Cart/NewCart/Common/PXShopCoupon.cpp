/*
 * Builds a shop's coupon list from "itemList", which may be one object or an array (anything else
 * gives no items), and orders the list by value.
 */
#include "Classes/Cart/NewCart/Common/PXShopCoupon.h"

#include "Classes/Cart/NewCart/Common/PXCartValues.h"
#include "Classes/Cart/NewCart/Common/PXShopCouponItem.h"

#include <algorithm>

PXShopCoupon::PXShopCoupon(const PXJson &info)
    : shopName_(cartText(info, "shopName")), shop_id_(cartText(info, "shop_id"))
{
    const PXJson list = info["itemList"];
    if (list.isObject()) {
        items_.append(std::make_shared<PXShopCouponItem>(list));
    } else if (list.isArray()) {
        for (const PXJson &item : list.elements())
            items_.append(std::make_shared<PXShopCouponItem>(item));
    }
    // Items without an end date go after the dated ones of the same value.
    std::stable_sort(items_.begin(), items_.end(), [](const auto &a, const auto &b) {
        // Higher money comes first, then dated before undated, then the earlier end date; for
        // example 20, then 10 ending in March, then 10 undated. The sort is stable, so ties keep
        // the answer's order.
        if (a->money() != b->money())
            return a->money() > b->money();
        if (a->endDate().isValid() != b->endDate().isValid())
            return a->endDate().isValid();
        return a->endDate() < b->endDate();
    });
}

PXShopCoupon::~PXShopCoupon() = default;
