#pragma once

#include "PXEngine/Model/PXModel.h"

// The answer of the registration actions; it only marks which request an answer belongs to.
class PXUserSignup : public PXModel
{
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXUserSignup"); }
};
