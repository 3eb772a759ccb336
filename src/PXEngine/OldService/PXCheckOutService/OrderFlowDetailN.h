/*
 * Declares one order of the list-form order flow. It holds text fields mirrored one for one in the
 * .cpp registry, plus raw promo JSON, typed lists of cart items and packages, and a single shared
 * CartItem. Only the texts reach the registry that fieldRegistry returns.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/Model/PXModelList.h"
#include "PXEngine/OldService/PXCheckOutService/CartItem.h"
#include "PXEngine/OldService/PXCheckOutService/PartOrderItem.h"

#include <memory>

// One order of the list-form order flow with its receiver, delivery, payment, invoice and money.
class OrderFlowDetailN : public PXModel
{
    // All of these are text, amounts and yes/no flags included; each must keep a PX_REG_TEXT line
    // in the .cpp to be in the registry.
    PX_TEXT_FIELD(is_invoice_content_valid, setIs_invoice_content_valid)
    PX_TEXT_FIELD(cur_edit_step, setCur_edit_step)
    PX_TEXT_FIELD(invoice_need, setInvoice_need)
    PX_TEXT_FIELD(order_sequence_id, setOrder_sequence_id)
    PX_TEXT_FIELD(shop_id, setShop_id)
    PX_TEXT_FIELD(ship_type, setShip_type)
    PX_TEXT_FIELD(order_payable_amount, setOrder_payable_amount)
    PX_TEXT_FIELD(ship_date_type_name, setShip_date_type_name)
    PX_TEXT_FIELD(order_items_type, setOrder_items_type)
    PX_TEXT_FIELD(parent_order_id, setParent_order_id)
    PX_TEXT_FIELD(addr_id, setAddr_id)
    PX_TEXT_FIELD(province_name, setProvince_name)
    PX_TEXT_FIELD(country_name, setCountry_name)
    PX_TEXT_FIELD(city_name, setCity_name)
    PX_TEXT_FIELD(quarter_name, setQuarter_name)
    PX_TEXT_FIELD(ship_address, setShip_address)
    PX_TEXT_FIELD(town_name, setTown_name)
    PX_TEXT_FIELD(ship_arrive_date, setShip_arrive_date)
    PX_TEXT_FIELD(pay_type_name, setPay_type_name)
    PX_TEXT_FIELD(order_promo_discount_amount, setOrder_promo_discount_amount)
    PX_TEXT_FIELD(ship_mb, setShip_mb)
    PX_TEXT_FIELD(ship_name, setShip_name)
    PX_TEXT_FIELD(ship_tel, setShip_tel)
    PX_TEXT_FIELD(ship_type_name, setShip_type_name)
    PX_TEXT_FIELD(ship_zip, setShip_zip)
    PX_TEXT_FIELD(sender_description, setSender_description)
    PX_TEXT_FIELD(ship_message, setShip_message)
    PX_TEXT_FIELD(order_bargin_total, setOrder_bargin_total)
    PX_TEXT_FIELD(total, setTotal)
    PX_TEXT_FIELD(is_suppot_free_shipping_fee, setIs_suppot_free_shipping_fee)
    PX_TEXT_FIELD(order_shipping_fee, setOrder_shipping_fee)
    PX_TEXT_FIELD(coupon_number, setCoupon_number)
    PX_TEXT_FIELD(coupon_amount, setCoupon_amount)
    PX_TEXT_FIELD(cust_cash_used, setCust_cash_used)
    PX_TEXT_FIELD(remain_cash, setRemain_cash)
    PX_TEXT_FIELD(remain_gift_card, setRemain_gift_card)
    PX_TEXT_FIELD(invoice_content, setInvoice_content)
    PX_TEXT_FIELD(invoice_title, setInvoice_title)
    PX_TEXT_FIELD(is_surpport_share_package, setIs_surpport_share_package)
    PX_TEXT_FIELD(packing_type_name, setPacking_type_name)

public:
    // Returns the static registry built once in the .cpp and shared by every OrderFlowDetailN.
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("OrderFlowDetailN"); }

    PXJson promo_model;   // the entries as they come; absent when none
    // Typed CartItem models, one per element, kept apart from the single cartItem below.
    PXModelList<CartItem> cart_items;
    // Packages of this order, each a PartOrderItem with its own product lines.
    PXModelList<PartOrderItem> package_list;
    // Shared ownership with no initialiser, so it is null until something assigns it; readers must
    // check before dereferencing.
    std::shared_ptr<CartItem> cartItem;
};
