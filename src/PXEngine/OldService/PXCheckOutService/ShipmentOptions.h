#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/Model/PXModelList.h"
#include "PXEngine/OldService/PXCheckOutService/PXShipOption.h"

#include <memory>

// The shipment options of an order: one option per offered ship type (always a list).
class ShipmentOptions : public PXModel
{
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("ShipmentOptions"); }

    QList<std::shared_ptr<PXShipOption>> ship_types;   // always a list
};
