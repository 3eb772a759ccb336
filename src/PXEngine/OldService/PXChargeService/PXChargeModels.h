#pragma once

// The answers of the phone top-up: the amounts on offer, a number's carrier and area, the price
// of an amount, the usable balance, a placed order and the list of the shopper's top-up orders.
// Every scalar field carries the value of the answer key of the same name.

#include "PXEngine/Model/PXModelList.h"

#include <QStringList>

#include <optional>

// "recharge_price" without parameters. charge_amount_list is "|"-separated text on the wire.
class PXChargeList : public PXModel
{
    PX_TEXT_FIELD(is_outofstock, setIs_outofstock)
    PX_TEXT_FIELD(default_charge_amount, setDefault_charge_amount)
    PX_TEXT_FIELD(sale_price_range, setSale_price_range)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXChargeList"); }
    // "充值列表:\n" and the amounts.
    QString description() override;

    // The amounts in answer order; absent when the answer has no non-empty list text.
    const std::optional<QStringList> &charge_amount_list() const { return m_charge_amount_list; }
    void setCharge_amount_list(std::optional<QStringList> v) { m_charge_amount_list = std::move(v); }

private:
    std::optional<QStringList> m_charge_amount_list;
};

// "recharge_phone_location".
class PXChargePhoneLocation : public PXModel
{
    PX_TEXT_FIELD(input_phone_num, setInput_phone_num)
    PX_TEXT_FIELD(location_area_id, setLocation_area_id)
    PX_TEXT_FIELD(location_area_name, setLocation_area_name)
    PX_TEXT_FIELD(supplier_id, setSupplier_id)
    PX_TEXT_FIELD(supplier_name, setSupplier_name)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXChargePhoneLocation"); }
};

// "recharge_price" with carrier, area and amount.
class PXChargePriceRange : public PXModel
{
    PX_TEXT_FIELD(is_outofstock, setIs_outofstock)
    PX_TEXT_FIELD(sale_price_range, setSale_price_range)
    PX_TEXT_FIELD(sale_price, setSale_price)
    PX_TEXT_FIELD(product_id, setProduct_id)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXChargePriceRange"); }
};

// "recharge_cust_cash".
class PXChargeBalance : public PXModel
{
    PX_TEXT_FIELD(cust_cash_amount, setCust_cash_amount)
    PX_TEXT_FIELD(if_validate_cust_cash, setIf_validate_cust_cash)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXChargeBalance"); }
};

// "recharge_make_order".
class PXChargeMakeOrderResult : public PXModel
{
    PX_TEXT_FIELD(generate_order_result, setGenerate_order_result)
    PX_TEXT_FIELD(order_id, setOrder_id)
    PX_TEXT_FIELD(payable_amount, setPayable_amount)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXChargeMakeOrderResult"); }
};

// One element of "order_list" (a record, filled by the same rule as the answers).
class PXChargeOrder : public PXModel
{
    PX_TEXT_FIELD(order_id, setOrder_id)
    PX_TEXT_FIELD(cust_id, setCust_id)
    PX_TEXT_FIELD(order_creation_date, setOrder_creation_date)
    PX_TEXT_FIELD(order_recharge_mobile, setOrder_recharge_mobile)
    PX_TEXT_FIELD(order_status_code, setOrder_status_code)
    PX_TEXT_FIELD(order_status_name, setOrder_status_name)
    PX_TEXT_FIELD(face_value, setFace_value)
    PX_TEXT_FIELD(order_total, setOrder_total)
    PX_TEXT_FIELD(recharge_success_date, setRecharge_success_date)
    PX_TEXT_FIELD(payable_amount, setPayable_amount)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXChargeOrder"); }
};

// "recharge_order_list": the orders (absent when the answer has none), the order count and the
// paging of "page_data", each as the answer gives it (null when missing).
class PXChargeOrderList : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXChargeOrderList"); }

    const PXModelList<PXChargeOrder> &orderList() const { return m_orderList; }
    void setOrderList(PXModelList<PXChargeOrder> v) { m_orderList = std::move(v); }
    const QString &orders_count() const { return m_orders_count; }
    void setOrders_count(const QString &v) { m_orders_count = v; }
    const QString &page_count() const { return m_page_count; }
    void setPage_count(const QString &v) { m_page_count = v; }
    const QString &current_page() const { return m_current_page; }
    void setCurrent_page(const QString &v) { m_current_page = v; }
    const QString &pagesize() const { return m_pagesize; }
    void setPagesize(const QString &v) { m_pagesize = v; }

private:
    PXModelList<PXChargeOrder> m_orderList;
    QString m_orders_count;
    QString m_page_count;
    QString m_current_page;
    QString m_pagesize;
};
