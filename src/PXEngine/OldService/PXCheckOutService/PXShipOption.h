#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/Model/PXModelList.h"
#include "PXEngine/OldService/PXCheckOutService/PXShip_Date.h"

#include <memory>

// One ship type offered for an order, with its delivery dates and pick-up points.
class PXShipOption : public PXModel
{
    PX_TEXT_FIELD(city_name, setCity_name)
    PX_TEXT_FIELD(cod_area_desc, setCod_area_desc)
    PX_TEXT_FIELD(cod_desc, setCod_desc)
    PX_TEXT_FIELD(return_desc, setReturn_desc)
    PX_TEXT_FIELD(send_time, setSend_time)
    PX_TEXT_FIELD(seq_no, setSeq_no)
    PX_TEXT_FIELD(ship_type, setShip_type)
    PX_TEXT_FIELD(ship_type_desc, setShip_type_desc)
    PX_TEXT_FIELD(gm_shipping_fee1, setGm_shipping_fee1)
    PX_TEXT_FIELD(shipping_fee_explain, setShipping_fee_explain)
    PX_TEXT_FIELD(type_name, setType_name)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXShipOption"); }

    QList<std::shared_ptr<PXShip_Date>> ship_date;   // always a list
    PXJson pick_up = PXJson::array({});   // the entries as they come; always a list
};
