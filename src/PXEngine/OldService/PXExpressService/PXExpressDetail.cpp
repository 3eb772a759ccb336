/*
 * Builds the PXExpressDetail registry once from the base registry. It binds the answer keys
 * "time", "desc" and "warehouse" to their members.
 */
#include "PXEngine/OldService/PXExpressService/PXExpressDetail.h"

const PXModelFieldRegistry &PXExpressDetail::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        // The string is the answer key that is read, and the template argument is the member it
        // fills.
        r.text<PXExpressDetail, &PXExpressDetail::m_time>("time");
        r.text<PXExpressDetail, &PXExpressDetail::m_desc>("desc");
        r.text<PXExpressDetail, &PXExpressDetail::m_warehouse>("warehouse");
        return r;
    }();
    return registry;
}
