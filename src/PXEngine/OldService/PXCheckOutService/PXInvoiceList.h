#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/Model/PXModelList.h"
#include "PXEngine/OldService/PXCheckOutService/PXInvoice.h"

#include <memory>

// The shopper's saved invoice titles, the personal title left out; absent when none is saved.
class PXInvoiceList : public PXModel
{
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXInvoiceList"); }
    QString description() override;

    PXModelList<PXInvoice> invoiceList;
};
