#pragma once

#include "PXEngine/Model/PXModel.h"

#include <memory>

// The answer to an invoice submission by shop: only what every answer carries (error code and message).
class SubmitInvoiceResult : public PXModel
{
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("SubmitInvoiceResult"); }
};
