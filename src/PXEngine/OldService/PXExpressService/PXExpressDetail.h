#pragma once

#include "PXEngine/Model/PXModel.h"

// One delivery step of an order: when, what happened, where.
class PXExpressDetail : public PXModel
{
    PX_TEXT_FIELD(time, setTime)
    PX_TEXT_FIELD(desc, setDesc)
    PX_TEXT_FIELD(warehouse, setWarehouse)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXExpressDetail"); }
};
