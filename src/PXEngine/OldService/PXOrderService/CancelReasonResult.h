#pragma once

#include "PXEngine/Model/PXModel.h"

// The result of submit_order_cancel_reason: no fields of its own; callers read the error fields.
class CancelReasonResult : public PXModel
{
public:
    QString className() const override { return QStringLiteral("CancelReasonResult"); }
};
