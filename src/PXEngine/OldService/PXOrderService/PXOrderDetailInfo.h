/*
 * Declares PXOrderDetailInfo, a PXModel of twenty-six text fields declared with PX_TEXT_FIELD plus
 * one raw JSON member, and the two overrides that name its registry and its class.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// An order in the older detail layout; no answer is parsed into it.
class PXOrderDetailInfo : public PXModel
{
    // The field names match the PX_REG_TEXT calls in PXOrderDetailInfo.cpp one for one; adding a
    // field here means adding its registration there too.
    PX_TEXT_FIELD(assure_type, setAssure_type)
    PX_TEXT_FIELD(custid, setCustid)
    PX_TEXT_FIELD(from_platform, setFrom_platform)
    PX_TEXT_FIELD(is_can_edit, setIs_can_edit)
    PX_TEXT_FIELD(is_need_assure, setIs_need_assure)
    PX_TEXT_FIELD(is_need_onlinepay, setIs_need_onlinepay)
    PX_TEXT_FIELD(is_shop_reviewed, setIs_shop_reviewed)
    PX_TEXT_FIELD(order_creation_date, setOrder_creation_date)
    PX_TEXT_FIELD(order_id, setOrder_id)
    PX_TEXT_FIELD(order_status, setOrder_status)
    PX_TEXT_FIELD(orderdate, setOrderdate)
    PX_TEXT_FIELD(ordertype, setOrdertype)
    PX_TEXT_FIELD(payableprice, setPayableprice)
    PX_TEXT_FIELD(payid, setPayid)
    PX_TEXT_FIELD(paymentid, setPaymentid)
    PX_TEXT_FIELD(payname, setPayname)
    PX_TEXT_FIELD(price, setPrice)
    PX_TEXT_FIELD(receiver_city_id, setReceiver_city_id)
    PX_TEXT_FIELD(receiver_date, setReceiver_date)
    PX_TEXT_FIELD(send_date, setSend_date)
    PX_TEXT_FIELD(shipname, setShipname)
    PX_TEXT_FIELD(shop_id, setShop_id)
    PX_TEXT_FIELD(shopid, setShopid)
    PX_TEXT_FIELD(shopname, setShopname)
    PX_TEXT_FIELD(status, setStatus)
    PX_TEXT_FIELD(is_unread, setIs_unread)

public:
    // Returns the static registry built once in the .cpp.
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXOrderDetailInfo"); }

    // Kept as raw JSON and left out of the registry built in the .cpp.
    PXJson order_items;
};
