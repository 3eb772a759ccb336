/*
 * Supplies OrderFlowDetail's field registry, built the first time fieldRegistry is called and
 * shared by every instance after that. It holds the base PXModel entries, then one text entry for
 * each text field the header declares, in the header's order. The five typed lists and the coupons
 * JSON have no entry, so this registry covers the texts only.
 */
#include "PXEngine/OldService/PXCheckOutService/OrderFlowDetail.h"

const PXModelFieldRegistry &OrderFlowDetail::fieldRegistry() const
{
    // A function-local static is initialised once even when first calls come from several threads
    // at once, and the returned reference stays valid for the rest of the program.
    static const PXModelFieldRegistry registry = [] {
        // Starting from a copy of the base registry keeps the entries shared by every PXModel
        // alongside this class's own.
        PXModelFieldRegistry r(PXModel::staticRegistry());
        // A text declared in the header but missing from this list gets no registry entry, so any
        // new PX_TEXT_FIELD needs a matching line here.
        PX_REG_TEXT(r, OrderFlowDetail, addr_id);
        PX_REG_TEXT(r, OrderFlowDetail, bargin_total);
        PX_REG_TEXT(r, OrderFlowDetail, city_name);
        PX_REG_TEXT(r, OrderFlowDetail, country_name);
        PX_REG_TEXT(r, OrderFlowDetail, has_address_list);
        PX_REG_TEXT(r, OrderFlowDetail, order_items_type);
        PX_REG_TEXT(r, OrderFlowDetail, payable);
        PX_REG_TEXT(r, OrderFlowDetail, province_name);
        PX_REG_TEXT(r, OrderFlowDetail, send_time_after_checkorder);
        PX_REG_TEXT(r, OrderFlowDetail, ship_address);
        PX_REG_TEXT(r, OrderFlowDetail, ship_mb);
        PX_REG_TEXT(r, OrderFlowDetail, ship_tel);
        PX_REG_TEXT(r, OrderFlowDetail, ship_name);
        PX_REG_TEXT(r, OrderFlowDetail, ship_type);
        PX_REG_TEXT(r, OrderFlowDetail, ship_type_name);
        PX_REG_TEXT(r, OrderFlowDetail, ship_zip);
        PX_REG_TEXT(r, OrderFlowDetail, shipping_fee);
        PX_REG_TEXT(r, OrderFlowDetail, shop_name);
        PX_REG_TEXT(r, OrderFlowDetail, town_id);
        PX_REG_TEXT(r, OrderFlowDetail, town_name);
        PX_REG_TEXT(r, OrderFlowDetail, ship_date_type_name);
        PX_REG_TEXT(r, OrderFlowDetail, invoice_content);
        PX_REG_TEXT(r, OrderFlowDetail, invoice_title);
        PX_REG_TEXT(r, OrderFlowDetail, invoice_need);
        PX_REG_TEXT(r, OrderFlowDetail, coupon_money);
        PX_REG_TEXT(r, OrderFlowDetail, pay_type_name);
        PX_REG_TEXT(r, OrderFlowDetail, pay_type);
        PX_REG_TEXT(r, OrderFlowDetail, pay_id_name);
        PX_REG_TEXT(r, OrderFlowDetail, pelora_total_payable);
        PX_REG_TEXT(r, OrderFlowDetail, coupon_type);
        PX_REG_TEXT(r, OrderFlowDetail, coupon_valid);
        PX_REG_TEXT(r, OrderFlowDetail, cust_cash);
        PX_REG_TEXT(r, OrderFlowDetail, coupon_amount);
        PX_REG_TEXT(r, OrderFlowDetail, cust_cash_used);
        PX_REG_TEXT(r, OrderFlowDetail, bargin_total_pub);
        PX_REG_TEXT(r, OrderFlowDetail, coupon_number);
        PX_REG_TEXT(r, OrderFlowDetail, pick_up_desc);
        PX_REG_TEXT(r, OrderFlowDetail, pick_up_id);
        PX_REG_TEXT(r, OrderFlowDetail, pick_up_name);
        PX_REG_TEXT(r, OrderFlowDetail, pick_up_time_bucket);
        PX_REG_TEXT(r, OrderFlowDetail, pick_up_town_id);
        PX_REG_TEXT(r, OrderFlowDetail, pay_id);
        PX_REG_TEXT(r, OrderFlowDetail, ship_msg);
        PX_REG_TEXT(r, OrderFlowDetail, shop_promo_msg);
        PX_REG_TEXT(r, OrderFlowDetail, order_prom_subtract);
        return r;
    }();
    return registry;
}
