#pragma once

#include "PXEngine/Model/PXModel.h"

// The result of order_task: no fields of its own; callers read the error fields.
class PaymentOrderResult : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PaymentOrderResult"); }
    QString description() override { return QStringLiteral("PaymentOrderResult"); }
};
