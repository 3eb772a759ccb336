/*
 * Gives the add result a registry holding only the base PXModel entries, built once and shared.
 */
#include "PXEngine/OldService/PXCheckOutService/PXInvoiceAddResult.h"

const PXModelFieldRegistry &PXInvoiceAddResult::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        return r;
    }();
    return registry;
}
