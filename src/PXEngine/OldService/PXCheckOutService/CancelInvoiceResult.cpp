/*
 * A registry that adds no fields of its own to PXModel's static registry.
 */
#include "PXEngine/OldService/PXCheckOutService/CancelInvoiceResult.h"

const PXModelFieldRegistry &CancelInvoiceResult::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        return r;
    }();
    return registry;
}
