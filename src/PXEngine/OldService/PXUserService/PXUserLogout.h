#pragma once

#include "PXEngine/Model/PXModel.h"

// The answer of "logout_user"; it only marks which request an answer belongs to.
class PXUserLogout : public PXModel
{
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXUserLogout"); }
};
