/*
 * Supplies the field registry of one list-form order, built on the first call to fieldRegistry and
 * shared by all instances. It copies the base PXModel entries, then adds a text entry for each
 * text field OrderFlowDetailN declares, in declaration order. promo_model, cart_items,
 * package_list and cartItem have no entry here.
 */
#include "PXEngine/OldService/PXCheckOutService/OrderFlowDetailN.h"

const PXModelFieldRegistry &OrderFlowDetailN::fieldRegistry() const
{
    // The lambda runs once, guarded by the language's rule for local statics, so concurrent first
    // callers all see the finished registry.
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        // Leaving a declared text out of this sequence means the registry no longer knows that
        // field; adding a PX_TEXT_FIELD to the header needs a line here as well.
        PX_REG_TEXT(r, OrderFlowDetailN, is_invoice_content_valid);
        PX_REG_TEXT(r, OrderFlowDetailN, cur_edit_step);
        PX_REG_TEXT(r, OrderFlowDetailN, invoice_need);
        PX_REG_TEXT(r, OrderFlowDetailN, order_sequence_id);
        PX_REG_TEXT(r, OrderFlowDetailN, shop_id);
        PX_REG_TEXT(r, OrderFlowDetailN, ship_type);
        PX_REG_TEXT(r, OrderFlowDetailN, order_payable_amount);
        PX_REG_TEXT(r, OrderFlowDetailN, ship_date_type_name);
        PX_REG_TEXT(r, OrderFlowDetailN, order_items_type);
        PX_REG_TEXT(r, OrderFlowDetailN, parent_order_id);
        PX_REG_TEXT(r, OrderFlowDetailN, addr_id);
        PX_REG_TEXT(r, OrderFlowDetailN, province_name);
        PX_REG_TEXT(r, OrderFlowDetailN, country_name);
        PX_REG_TEXT(r, OrderFlowDetailN, city_name);
        PX_REG_TEXT(r, OrderFlowDetailN, quarter_name);
        PX_REG_TEXT(r, OrderFlowDetailN, ship_address);
        PX_REG_TEXT(r, OrderFlowDetailN, town_name);
        PX_REG_TEXT(r, OrderFlowDetailN, ship_arrive_date);
        PX_REG_TEXT(r, OrderFlowDetailN, pay_type_name);
        PX_REG_TEXT(r, OrderFlowDetailN, order_promo_discount_amount);
        PX_REG_TEXT(r, OrderFlowDetailN, ship_mb);
        PX_REG_TEXT(r, OrderFlowDetailN, ship_name);
        PX_REG_TEXT(r, OrderFlowDetailN, ship_tel);
        PX_REG_TEXT(r, OrderFlowDetailN, ship_type_name);
        PX_REG_TEXT(r, OrderFlowDetailN, ship_zip);
        PX_REG_TEXT(r, OrderFlowDetailN, sender_description);
        PX_REG_TEXT(r, OrderFlowDetailN, ship_message);
        PX_REG_TEXT(r, OrderFlowDetailN, order_bargin_total);
        PX_REG_TEXT(r, OrderFlowDetailN, total);
        PX_REG_TEXT(r, OrderFlowDetailN, is_suppot_free_shipping_fee);
        PX_REG_TEXT(r, OrderFlowDetailN, order_shipping_fee);
        PX_REG_TEXT(r, OrderFlowDetailN, coupon_number);
        PX_REG_TEXT(r, OrderFlowDetailN, coupon_amount);
        PX_REG_TEXT(r, OrderFlowDetailN, cust_cash_used);
        PX_REG_TEXT(r, OrderFlowDetailN, remain_cash);
        PX_REG_TEXT(r, OrderFlowDetailN, remain_gift_card);
        PX_REG_TEXT(r, OrderFlowDetailN, invoice_content);
        PX_REG_TEXT(r, OrderFlowDetailN, invoice_title);
        PX_REG_TEXT(r, OrderFlowDetailN, is_surpport_share_package);
        PX_REG_TEXT(r, OrderFlowDetailN, packing_type_name);
        // Returned into the static; from then on this function only hands out a const reference,
        // so the registry is not changed through it.
        return r;
    }();
    return registry;
}
