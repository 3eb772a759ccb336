#pragma once

#include "PXEngine/Model/PXModel.h"

// The result of cancel_order: no fields of its own; callers read the error fields.
class CancelOrderResult : public PXModel
{
public:
    QString className() const override { return QStringLiteral("CancelOrderResult"); }
    QString description() override { return QStringLiteral("CancelOrderResult"); }
};
