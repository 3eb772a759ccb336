#pragma once

#include "PXEngine/Model/PXModel.h"

// The answer of "account_reset_password_v2"; it only marks which request an answer belongs to.
class PXUserFindPassword : public PXModel
{
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXUserFindPassword"); }
};
