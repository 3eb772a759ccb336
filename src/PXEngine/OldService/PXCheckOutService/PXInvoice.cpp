/*
 * Registers the invoice's four text fields over the base PXModel entries, and describes an invoice
 * as its title followed by its content.
 */
#include "PXEngine/OldService/PXCheckOutService/PXInvoice.h"

const PXModelFieldRegistry &PXInvoice::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXInvoice, cust_id);
        PX_REG_TEXT(r, PXInvoice, px_id);
        PX_REG_TEXT(r, PXInvoice, invoice_content);
        PX_REG_TEXT(r, PXInvoice, invoice_title);
        return r;
    }();
    return registry;
}

QString PXInvoice::description()
{
    // Example: title "A" and content "B" give "发票 A,B".
    return QStringLiteral("发票 %1,%2").arg(invoice_title(), invoice_content());
}
