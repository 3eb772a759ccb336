/*
 * Builds the registries of the shopper's coupon and gift-card records in the same once-only,
 * function-local way as the account records. It also gives the gift-card records debug
 * descriptions. A card's description shows only its number and status. The list's description
 * shows counts, or PXModel's own description when the record carries an error.
 */
#include "PXEngine/OldService/PXRuzuzurService/PXYBCouponModels.h"

const PXModelFieldRegistry &PXYBCouponItem::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXYBCouponItem, apply_id);
        PX_REG_TEXT(r, PXYBCouponItem, cust_id);
        PX_REG_TEXT(r, PXYBCouponItem, end_date);
        PX_REG_TEXT(r, PXYBCouponItem, face_value);
        PX_REG_TEXT(r, PXYBCouponItem, flag);
        PX_REG_TEXT(r, PXYBCouponItem, medium_scope_id);
        PX_REG_TEXT(r, PXYBCouponItem, memo);
        PX_REG_TEXT(r, PXYBCouponItem, minprice);
        PX_REG_TEXT(r, PXYBCouponItem, money);
        PX_REG_TEXT(r, PXYBCouponItem, name);
        PX_REG_TEXT(r, PXYBCouponItem, order_id);
        PX_REG_TEXT(r, PXYBCouponItem, produced_order_id);
        PX_REG_TEXT(r, PXYBCouponItem, remark);
        PX_REG_TEXT(r, PXYBCouponItem, shop_id);
        PX_REG_TEXT(r, PXYBCouponItem, shop_name);
        PX_REG_TEXT(r, PXYBCouponItem, simple_name);
        PX_REG_TEXT(r, PXYBCouponItem, simple_shop_name);
        PX_REG_TEXT(r, PXYBCouponItem, source);
        PX_REG_TEXT(r, PXYBCouponItem, start_date);
        PX_REG_TEXT(r, PXYBCouponItem, type);
        PX_REG_TEXT(r, PXYBCouponItem, valid_date);
        PX_REG_TEXT(r, PXYBCouponItem, use_platform);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &PXYBCouponList::fieldRegistry() const
{
    // PXYBCouponList has no text fields, and both coupon lists are kept outside the registry.
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &PXYBCardGift::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXYBCardGift, active_date);
        PX_REG_TEXT(r, PXYBCardGift, buyer_cust_id);
        PX_REG_TEXT(r, PXYBCardGift, buyer_order_id);
        PX_REG_TEXT(r, PXYBCardGift, cust_id);
        PX_REG_TEXT(r, PXYBCardGift, deadline);
        PX_REG_TEXT(r, PXYBCardGift, end_date);
        PX_REG_TEXT(r, PXYBCardGift, face_value);
        PX_REG_TEXT(r, PXYBCardGift, money_id);
        // password is registered like every other text field of the card; only the descriptions
        // below leave it out.
        PX_REG_TEXT(r, PXYBCardGift, password);
        PX_REG_TEXT(r, PXYBCardGift, receiver_email);
        PX_REG_TEXT(r, PXYBCardGift, remain_value);
        PX_REG_TEXT(r, PXYBCardGift, send_date);
        PX_REG_TEXT(r, PXYBCardGift, send_status);
        PX_REG_TEXT(r, PXYBCardGift, source);
        PX_REG_TEXT(r, PXYBCardGift, start_date);
        PX_REG_TEXT(r, PXYBCardGift, status);
        PX_REG_TEXT(r, PXYBCardGift, valid_date);
        PX_REG_TEXT(r, PXYBCardGift, flag);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &PXYBCardGiftList::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        // Only the two totals are text fields; the card lists stay outside the registry.
        PX_REG_TEXT(r, PXYBCardGiftList, cust_id);
        PX_REG_TEXT(r, PXYBCardGiftList, sum_remain_value);
        return r;
    }();
    return registry;
}

QString PXYBCardGift::description()
{
    // The two-argument arg() fills %1 with money_id and %2 with status in one pass, so a % sign
    // inside money_id cannot be taken for a placeholder.
    return QStringLiteral("<<PXYBCardGift money_id:%1 status:%2>>").arg(money_id(), status());
}

QString PXYBCardGiftList::description()
{
    // An error answer keeps the base description, so the error shows instead of counts of 0.
    if (hasError())
        return PXModel::description();
    return QStringLiteral("<<PXYBCardGiftList cards:%1 not activated:%2>>")
        .arg(pxmoney_list ? pxmoney_list->size() : 0)
        .arg(notActi_list ? notActi_list->size() : 0);
}
