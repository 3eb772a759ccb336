#pragma once

#include "PXEngine/Model/PXModel.h"

#include <memory>

// The answer to an invoice title entry: only what every answer carries (error code and message).
class PXInvoiceAddResult : public PXModel
{
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXInvoiceAddResult"); }
};
