#pragma once

#include "PXEngine/Model/PXModel.h"

#include <memory>

// One pick-up point (the shipment options keep theirs as dictionaries of these keys).
class PXPickup : public PXModel
{
    PX_TEXT_FIELD(px_id, setPx_id)
    PX_TEXT_FIELD(name, setName)
    PX_TEXT_FIELD(city_id, setCity_id)
    PX_TEXT_FIELD(town_id, setTown_id)
    PX_TEXT_FIELD(address, setAddress)
    PX_TEXT_FIELD(contact, setContact)
    PX_TEXT_FIELD(contact_tel, setContact_tel)
    PX_TEXT_FIELD(org_name, setOrg_name)
    PX_TEXT_FIELD(customer_service_tel, setCustomer_service_tel)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXPickup"); }
};
