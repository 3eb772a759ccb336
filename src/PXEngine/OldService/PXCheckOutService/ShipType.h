/*
 * Declares one ship type offered for an order as twelve text fields, numbers such as seq_no and
 * the shipping fees included. Each is listed in the registry that fieldRegistry() returns.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"

#include <memory>

// One ship type the native order flow offers for an order.
class ShipType : public PXModel
{
    // These fields are private by default. Each needs a matching PX_REG_TEXT in ShipType.cpp.
    PX_TEXT_FIELD(city_name, setCity_name)
    PX_TEXT_FIELD(cod_area_desc, setCod_area_desc)
    PX_TEXT_FIELD(cod_desc, setCod_desc)
    PX_TEXT_FIELD(return_desc, setReturn_desc)
    PX_TEXT_FIELD(send_time, setSend_time)
    PX_TEXT_FIELD(seq_no, setSeq_no)
    PX_TEXT_FIELD(ship_type, setShip_type)
    PX_TEXT_FIELD(ship_type_desc, setShip_type_desc)
    PX_TEXT_FIELD(shipping_fee_explain, setShipping_fee_explain)
    PX_TEXT_FIELD(type_name, setType_name)
    PX_TEXT_FIELD(book_shipping_fee1, setBook_shipping_fee1)
    PX_TEXT_FIELD(gm_shipping_fee1, setGm_shipping_fee1)

public:
    // Returns the static registry built once in ShipType.cpp.
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("ShipType"); }
};
