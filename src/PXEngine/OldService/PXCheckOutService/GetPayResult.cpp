/*
 * Registers GetPayResult's two text fields once, on top of PXModel's static registry; pay_result
 * stays text, unparsed.
 */
#include "PXEngine/OldService/PXCheckOutService/GetPayResult.h"

const PXModelFieldRegistry &GetPayResult::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, GetPayResult, pay_url);
        PX_REG_TEXT(r, GetPayResult, pay_result);
        return r;
    }();
    return registry;
}
