#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QList>

#include <memory>
#include <optional>

// One delivery address of the shopper (one object of "cust_settings").
class CustSetting : public PXModel
{
    PX_TEXT_FIELD(addr_id, setAddr_id)
    PX_TEXT_FIELD(city_id, setCity_id)
    PX_TEXT_FIELD(city_name, setCity_name)
    PX_TEXT_FIELD(country_name, setCountry_name)
    PX_TEXT_FIELD(province_id, setProvince_id)
    PX_TEXT_FIELD(province_name, setProvince_name)
    PX_TEXT_FIELD(ship_address, setShip_address)
    PX_TEXT_FIELD(ship_mb, setShip_mb)
    PX_TEXT_FIELD(ship_name, setShip_name)
    PX_TEXT_FIELD(ship_tel, setShip_tel)
    PX_TEXT_FIELD(ship_zip, setShip_zip)
    PX_TEXT_FIELD(town_id, setTown_id)
    PX_TEXT_FIELD(town_name, setTown_name)
    PX_TEXT_FIELD(quarter_id, setQuarter_id)
    PX_TEXT_FIELD(quarter_name, setQuarter_name)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("CustSetting"); }
};

// The answer of every address action: the shopper's addresses in answer order.
class PXAddress : public PXModel
{
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXAddress"); }

    // Absent when the answer had no "cust_settings" array.
    std::optional<QList<std::shared_ptr<CustSetting>>> custSettings;
};
