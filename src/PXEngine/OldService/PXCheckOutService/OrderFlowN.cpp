/*
 * Supplies the registry of the list-form order flow's totals, built once on first use and shared
 * by every instance. It copies the base PXModel entries and adds one text entry for each text
 * field OrderFlowN declares. order_list, coupons, promotion_list and orderFlow have no entry, so
 * the registry covers the checkout-wide texts only.
 */
#include "PXEngine/OldService/PXCheckOutService/OrderFlowN.h"

const PXModelFieldRegistry &OrderFlowN::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, OrderFlowN, gift_card_charge);
        PX_REG_TEXT(r, OrderFlowN, total);
        PX_REG_TEXT(r, OrderFlowN, payment_password_enabled);
        PX_REG_TEXT(r, OrderFlowN, is_set_payment_password);
        PX_REG_TEXT(r, OrderFlowN, has_address_list);
        PX_REG_TEXT(r, OrderFlowN, bargin_total);
        PX_REG_TEXT(r, OrderFlowN, pxmoney);
        PX_REG_TEXT(r, OrderFlowN, coupon_number);
        PX_REG_TEXT(r, OrderFlowN, coupon_amount);
        PX_REG_TEXT(r, OrderFlowN, cust_cash);
        PX_REG_TEXT(r, OrderFlowN, has_coupon);
        PX_REG_TEXT(r, OrderFlowN, has_pelora_money);
        PX_REG_TEXT(r, OrderFlowN, payable_amount);
        PX_REG_TEXT(r, OrderFlowN, promo_discount_amount);
        PX_REG_TEXT(r, OrderFlowN, cust_cash_used);
        PX_REG_TEXT(r, OrderFlowN, shipping_fee);
        PX_REG_TEXT(r, OrderFlowN, control_pxmoney);
        PX_REG_TEXT(r, OrderFlowN, control_coupon);
        return r;
    }();
    return registry;
}
