/*
 * Gives the invoice-type model a registry of only the base PXModel entries, and a description
 * listing typeArray's texts, or "(null)" when absent.
 */
#include "PXEngine/OldService/PXCheckOutService/InvoiceType.h"

const PXModelFieldRegistry &InvoiceType::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        return r;
    }();
    return registry;
}

QString InvoiceType::description()
{
    return QStringLiteral("Invoice types:\n%1").arg(typeArray ? QStringLiteral("(\n    %1\n)").arg(typeArray->join(QStringLiteral(",\n    "))) : QStringLiteral("(null)"));
}
