#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/Model/PXModelList.h"
#include "PXEngine/OldService/PXCheckOutService/OrderFlowDetailN.h"

#include <memory>

// The list-form order flow: totals of the whole checkout and one detail per order.
class OrderFlowN : public PXModel
{
    PX_TEXT_FIELD(gift_card_charge, setGift_card_charge)
    PX_TEXT_FIELD(total, setTotal)
    PX_TEXT_FIELD(payment_password_enabled, setPayment_password_enabled)
    PX_TEXT_FIELD(is_set_payment_password, setIs_set_payment_password)
    PX_TEXT_FIELD(has_address_list, setHas_address_list)
    PX_TEXT_FIELD(bargin_total, setBargin_total)
    PX_TEXT_FIELD(pxmoney, setPxmoney)
    PX_TEXT_FIELD(coupon_number, setCoupon_number)
    PX_TEXT_FIELD(coupon_amount, setCoupon_amount)
    PX_TEXT_FIELD(cust_cash, setCust_cash)
    PX_TEXT_FIELD(has_coupon, setHas_coupon)
    PX_TEXT_FIELD(has_pelora_money, setHas_pelora_money)
    PX_TEXT_FIELD(payable_amount, setPayable_amount)
    PX_TEXT_FIELD(promo_discount_amount, setPromo_discount_amount)
    PX_TEXT_FIELD(cust_cash_used, setCust_cash_used)
    PX_TEXT_FIELD(shipping_fee, setShipping_fee)
    PX_TEXT_FIELD(control_pxmoney, setControl_pxmoney)
    PX_TEXT_FIELD(control_coupon, setControl_coupon)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("OrderFlowN"); }

    PXModelList<OrderFlowDetailN> order_list;
    PXJson coupons;   // the entries as they come; absent when none
    PXJson promotion_list;   // the entries as they come; absent when none
    std::shared_ptr<OrderFlowDetailN> orderFlow;
};
