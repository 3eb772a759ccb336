/*
 * Registers only the base PXModel entries and describes the list through each invoice's own
 * description, one indented line each.
 */
#include "PXEngine/OldService/PXCheckOutService/PXInvoiceList.h"

const PXModelFieldRegistry &PXInvoiceList::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        return r;
    }();
    return registry;
}

QString PXInvoiceList::description()
{
    // An absent list prints "(null)"; a present but empty list gives "(\n\n)".
    if (!invoiceList)
        return QStringLiteral("Invoice List:\n(null)");
    QStringList items;
    for (const auto &invoice : *invoiceList)
        items.append(QStringLiteral("    ") + invoice->description());
    return QStringLiteral("Invoice List:\n(\n%1\n)").arg(items.join(QStringLiteral(",\n")));
}
