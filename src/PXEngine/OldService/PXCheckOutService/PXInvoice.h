#pragma once

#include "PXEngine/Model/PXModel.h"

#include <memory>

// A saved invoice title of the shopper: whose it is, its id, content and title. The order detail
// creates one to hand an order's current invoice to the invoice screens.
class PXInvoice : public PXModel
{
    PX_TEXT_FIELD(cust_id, setCust_id)
    PX_TEXT_FIELD(px_id, setPx_id)
    PX_TEXT_FIELD(invoice_content, setInvoice_content)
    PX_TEXT_FIELD(invoice_title, setInvoice_title)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXInvoice"); }
    QString description() override;
};
