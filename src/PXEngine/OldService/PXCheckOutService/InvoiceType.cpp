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
    return QStringLiteral("Invoice types:\n%1").arg(typeArray.description());
}
