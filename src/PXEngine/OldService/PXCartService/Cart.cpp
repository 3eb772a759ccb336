/*
 * Registers the cart answer's four text fields, the totals, change count and status, on the base
 * registry; the per-shop list stays outside it.
 */
#include "PXEngine/OldService/PXCartService/Cart.h"

const PXModelFieldRegistry &Cart::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, Cart, total_product_count);
        PX_REG_TEXT(r, Cart, total_product_price);
        PX_REG_TEXT(r, Cart, change_num);
        PX_REG_TEXT(r, Cart, statusCode);
        return r;
    }();
    return registry;
}
