#pragma once

#include "PXEngine/Model/PXModel.h"

#include <memory>

// The answer to a message to the shop: only what every answer carries (error code and message).
class ShopMessageResult : public PXModel
{
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("ShopMessageResult"); }
};
