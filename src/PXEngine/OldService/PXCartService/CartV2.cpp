/*
 * Registers CartV2's six text fields on the base registry; the PXJson blocks, dictionaries and
 * checkable counters in the class are not registered.
 */
#include "PXEngine/OldService/PXCartService/CartV2.h"

const PXModelFieldRegistry &CartV2::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, CartV2, total_product_count);
        PX_REG_TEXT(r, CartV2, total_product_price);
        PX_REG_TEXT(r, CartV2, change_num);
        PX_REG_TEXT(r, CartV2, statusCode);
        PX_REG_TEXT(r, CartV2, inew_cart_id);
        PX_REG_TEXT(r, CartV2, yb_order);
        return r;
    }();
    return registry;
}
