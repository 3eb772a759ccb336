#pragma once

#include "PXEngine/Model/PXModel.h"

#include <memory>

// The answer to an invoice cancellation: only what every answer carries (error code and message).
class CancelInvoiceResult : public PXModel
{
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("CancelInvoiceResult"); }
};
