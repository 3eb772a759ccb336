#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QStringList>

#include <optional>

// The invoice contents offered for an order, as texts; absent when none is offered.
class InvoiceType : public PXModel
{
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("InvoiceType"); }
    QString description() override;

    std::optional<QStringList> typeArray;   // in answer order; absent when none is offered
};
