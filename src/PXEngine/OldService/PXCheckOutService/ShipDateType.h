#pragma once

#include "PXEngine/Model/PXModel.h"

#include <memory>

// The answer to the delivery-date requests: only what every answer carries (error code and message).
class ShipDateType : public PXModel
{
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("ShipDateType"); }
};
