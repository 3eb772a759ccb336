/*
 * Declares the detail model of one order flow. It holds a block of text fields, each mirrored by a
 * PX_REG_TEXT line in the matching .cpp, and six members outside that registry: five typed model
 * lists and the raw coupons JSON. fieldRegistry hands PXModel the texts-only registry, and
 * className gives the model's fixed name.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/Model/PXModelList.h"
#include "PXEngine/OldService/PXCheckOutService/CartItem.h"
#include "PXEngine/OldService/PXCheckOutService/CollectionDeductinfo.h"
#include "PXEngine/OldService/PXCheckOutService/CollectionPromoInfo.h"
#include "PXEngine/OldService/PXCheckOutService/PartOrderItem.h"
#include "PXEngine/OldService/PXCheckOutService/ProdsLack.h"

#include <memory>

// The detail of one order flow: receiver, delivery, invoice, payment, money and lines.
class OrderFlowDetail : public PXModel
{
    // Every value, amounts and flags included, is kept as text, so any arithmetic or yes/no test
    // happens in the code that reads it.
    PX_TEXT_FIELD(addr_id, setAddr_id)
    PX_TEXT_FIELD(bargin_total, setBargin_total)
    PX_TEXT_FIELD(city_name, setCity_name)
    PX_TEXT_FIELD(country_name, setCountry_name)
    PX_TEXT_FIELD(has_address_list, setHas_address_list)
    PX_TEXT_FIELD(order_items_type, setOrder_items_type)
    PX_TEXT_FIELD(payable, setPayable)
    PX_TEXT_FIELD(province_name, setProvince_name)
    PX_TEXT_FIELD(send_time_after_checkorder, setSend_time_after_checkorder)
    PX_TEXT_FIELD(ship_address, setShip_address)
    PX_TEXT_FIELD(ship_mb, setShip_mb)
    PX_TEXT_FIELD(ship_tel, setShip_tel)
    PX_TEXT_FIELD(ship_name, setShip_name)
    PX_TEXT_FIELD(ship_type, setShip_type)
    PX_TEXT_FIELD(ship_type_name, setShip_type_name)
    PX_TEXT_FIELD(ship_zip, setShip_zip)
    PX_TEXT_FIELD(shipping_fee, setShipping_fee)
    PX_TEXT_FIELD(shop_name, setShop_name)
    PX_TEXT_FIELD(town_id, setTown_id)
    PX_TEXT_FIELD(town_name, setTown_name)
    PX_TEXT_FIELD(ship_date_type_name, setShip_date_type_name)
    PX_TEXT_FIELD(invoice_content, setInvoice_content)
    PX_TEXT_FIELD(invoice_title, setInvoice_title)
    PX_TEXT_FIELD(invoice_need, setInvoice_need)
    PX_TEXT_FIELD(coupon_money, setCoupon_money)
    PX_TEXT_FIELD(pay_type_name, setPay_type_name)
    PX_TEXT_FIELD(pay_type, setPay_type)
    PX_TEXT_FIELD(pay_id_name, setPay_id_name)
    PX_TEXT_FIELD(pelora_total_payable, setPelora_total_payable)
    PX_TEXT_FIELD(coupon_type, setCoupon_type)
    PX_TEXT_FIELD(coupon_valid, setCoupon_valid)
    PX_TEXT_FIELD(cust_cash, setCust_cash)
    PX_TEXT_FIELD(coupon_amount, setCoupon_amount)
    PX_TEXT_FIELD(cust_cash_used, setCust_cash_used)
    PX_TEXT_FIELD(bargin_total_pub, setBargin_total_pub)
    PX_TEXT_FIELD(coupon_number, setCoupon_number)
    PX_TEXT_FIELD(pick_up_desc, setPick_up_desc)
    PX_TEXT_FIELD(pick_up_id, setPick_up_id)
    PX_TEXT_FIELD(pick_up_name, setPick_up_name)
    PX_TEXT_FIELD(pick_up_time_bucket, setPick_up_time_bucket)
    PX_TEXT_FIELD(pick_up_town_id, setPick_up_town_id)
    PX_TEXT_FIELD(pay_id, setPay_id)
    PX_TEXT_FIELD(ship_msg, setShip_msg)
    PX_TEXT_FIELD(shop_promo_msg, setShop_promo_msg)
    PX_TEXT_FIELD(order_prom_subtract, setOrder_prom_subtract)

public:
    // Returns the one shared registry built in the .cpp; it lists the base entries and the texts
    // above, and none of the lists below.
    const PXModelFieldRegistry &fieldRegistry() const override;
    // A fixed literal, so renaming the class leaves the reported name unchanged unless this text
    // is edited too.
    QString className() const override { return QStringLiteral("OrderFlowDetail"); }

    // Each element is a CartItem model; this list, like the ones after it except coupons, is typed
    // rather than kept as raw JSON.
    PXModelList<CartItem> cartItems;
    PXJson coupons;   // the entries as they come; absent when none
    PXModelList<CollectionDeductinfo> collectionDeductInfo;
    PXModelList<CollectionPromoInfo> colletionPromoInfo;
    // Part orders of this detail, each PartOrderItem carrying its own product lines and collection
    // lists.
    PXModelList<PartOrderItem> partOrderItems;
    PXModelList<ProdsLack> prodsLack;
};
