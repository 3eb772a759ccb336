/*
 * Declares the flat order row: twelve text fields, each with a setter, plus the registry and
 * class-name overrides of PXModel.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// One order in the older flat layout (an element of list_express's "results").
class ListRow : public PXModel
{
    // All twelve fields, dates and price included, are text; the source file registers each under
    // the same name.
    PX_TEXT_FIELD(orderid, setOrderid)
    PX_TEXT_FIELD(orderdate, setOrderdate)
    PX_TEXT_FIELD(payname, setPayname)
    PX_TEXT_FIELD(price, setPrice)
    PX_TEXT_FIELD(send_date, setSend_date)
    PX_TEXT_FIELD(shipname, setShipname)
    PX_TEXT_FIELD(shopname, setShopname)
    PX_TEXT_FIELD(status, setStatus)
    PX_TEXT_FIELD(order_id, setOrder_id)
    PX_TEXT_FIELD(is_unread, setIs_unread)
    PX_TEXT_FIELD(message_type_id, setMessage_type_id)
    PX_TEXT_FIELD(msg_id, setMsg_id)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("ListRow"); }
};
