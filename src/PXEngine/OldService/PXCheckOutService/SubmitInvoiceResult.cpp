/*
 * Builds the SubmitInvoiceResult registry once, with only the fields of the base PXModel registry.
 */
#include "PXEngine/OldService/PXCheckOutService/SubmitInvoiceResult.h"

const PXModelFieldRegistry &SubmitInvoiceResult::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        return r;
    }();
    return registry;
}
