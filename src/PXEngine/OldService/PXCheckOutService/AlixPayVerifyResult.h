#pragma once

#include "PXEngine/Model/PXModel.h"

#include <memory>

// The answer to the payment verification: only what every answer carries (error code and message).
class AlixPayVerifyResult : public PXModel
{
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("AlixPayVerifyResult"); }
};
