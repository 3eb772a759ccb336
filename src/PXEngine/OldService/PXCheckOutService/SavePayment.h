#pragma once

#include "PXEngine/Model/PXModel.h"

#include <memory>

// The answer to a payment-type choice: only what every answer carries (error code and message).
class SavePayment : public PXModel
{
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("SavePayment"); }
};
