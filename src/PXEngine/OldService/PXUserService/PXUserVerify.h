#pragma once

#include "PXEngine/Model/PXModel.h"

// The answer of the activation ("reg2"); it only marks which request an answer belongs to.
class PXUserVerify : public PXModel
{
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXUserVerify"); }
};
