/*
 * Defines the field registries of the top-up answer models and PXChargeList's text form. Each
 * registry is built once, in a function-local static, from PXModel's static registry plus the
 * class's own text fields, so every instance of a class shares it. PXChargeList's amount list and
 * every field of PXChargeOrderList are in no registry; PXChargeService sets them itself.
 */
#include "PXEngine/OldService/PXChargeService/PXChargeModels.h"

const PXModelFieldRegistry &PXChargeList::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        // is_outofstock and sale_price_range are registered on PXChargePriceRange too; both models
        // come from "recharge_price" answers.
        PX_REG_TEXT(r, PXChargeList, is_outofstock);
        PX_REG_TEXT(r, PXChargeList, default_charge_amount);
        PX_REG_TEXT(r, PXChargeList, sale_price_range);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &PXChargePhoneLocation::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXChargePhoneLocation, input_phone_num);
        PX_REG_TEXT(r, PXChargePhoneLocation, location_area_id);
        PX_REG_TEXT(r, PXChargePhoneLocation, location_area_name);
        PX_REG_TEXT(r, PXChargePhoneLocation, supplier_id);
        PX_REG_TEXT(r, PXChargePhoneLocation, supplier_name);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &PXChargePriceRange::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXChargePriceRange, is_outofstock);
        PX_REG_TEXT(r, PXChargePriceRange, sale_price_range);
        PX_REG_TEXT(r, PXChargePriceRange, sale_price);
        PX_REG_TEXT(r, PXChargePriceRange, product_id);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &PXChargeBalance::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXChargeBalance, cust_cash_amount);
        PX_REG_TEXT(r, PXChargeBalance, if_validate_cust_cash);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &PXChargeMakeOrderResult::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXChargeMakeOrderResult, generate_order_result);
        PX_REG_TEXT(r, PXChargeMakeOrderResult, order_id);
        PX_REG_TEXT(r, PXChargeMakeOrderResult, payable_amount);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &PXChargeOrder::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        // order_id and payable_amount also appear on PXChargeMakeOrderResult, under the same
        // names.
        PX_REG_TEXT(r, PXChargeOrder, order_id);
        PX_REG_TEXT(r, PXChargeOrder, cust_id);
        PX_REG_TEXT(r, PXChargeOrder, order_creation_date);
        PX_REG_TEXT(r, PXChargeOrder, order_recharge_mobile);
        PX_REG_TEXT(r, PXChargeOrder, order_status_code);
        PX_REG_TEXT(r, PXChargeOrder, order_status_name);
        PX_REG_TEXT(r, PXChargeOrder, face_value);
        PX_REG_TEXT(r, PXChargeOrder, order_total);
        PX_REG_TEXT(r, PXChargeOrder, recharge_success_date);
        PX_REG_TEXT(r, PXChargeOrder, payable_amount);
        return r;
    }();
    return registry;
}

QString PXChargeList::description()
{
    // Stays "(null)" when the list is absent, which differs from a present but empty list, printed
    // as "(\n)".
    QString amounts = QStringLiteral("(null)");
    if (m_charge_amount_list) {
        amounts = QStringLiteral("(\n");
        // Each amount goes on its own line, indented four spaces, with a comma after all but the
        // last: ["30","50"] gives "(\n    30,\n    50\n)".
        for (qsizetype i = 0; i < m_charge_amount_list->size(); ++i)
            amounts += QStringLiteral("    ") + m_charge_amount_list->at(i) +
                       (i + 1 < m_charge_amount_list->size() ? QStringLiteral(",\n") : QStringLiteral("\n"));
        amounts += QLatin1Char(')');
    }
    // The heading comes first in every case, including "(null)".
    return QStringLiteral("充值列表:\n%1").arg(amounts);
}
