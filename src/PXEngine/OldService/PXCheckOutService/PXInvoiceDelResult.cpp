/*
 * Builds once, for the delete result, a registry holding only the base PXModel entries.
 */
#include "PXEngine/OldService/PXCheckOutService/PXInvoiceDelResult.h"

const PXModelFieldRegistry &PXInvoiceDelResult::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        return r;
    }();
    return registry;
}
