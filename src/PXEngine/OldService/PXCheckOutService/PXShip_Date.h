#pragma once

#include "PXEngine/Model/PXModel.h"

#include <memory>

// One delivery-date choice of a ship option, as key and value.
class PXShip_Date : public PXModel
{
    PX_TEXT_FIELD(k, setK)
    PX_TEXT_FIELD(v, setV)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXShip_Date"); }
};
