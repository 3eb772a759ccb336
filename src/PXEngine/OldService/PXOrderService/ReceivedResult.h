#pragma once

#include "PXEngine/Model/PXModel.h"

// The result of express_submit: no fields of its own; callers read the error fields.
class ReceivedResult : public PXModel
{
public:
    QString className() const override { return QStringLiteral("ReceivedResult"); }
    QString description() override { return QStringLiteral("ReceivedResult"); }
};
