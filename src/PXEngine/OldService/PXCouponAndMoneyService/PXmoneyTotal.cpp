/*
 * Builds the PXmoneyTotal registry once, from the base PXModel registry plus two text fields: the
 * total and the payable amount.
 */
#include "PXEngine/OldService/PXCouponAndMoneyService/PXmoneyTotal.h"

const PXModelFieldRegistry &PXmoneyTotal::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXmoneyTotal, pxmoney_total);
        PX_REG_TEXT(r, PXmoneyTotal, pxmoney_payable);
        return r;
    }();
    return registry;
}
