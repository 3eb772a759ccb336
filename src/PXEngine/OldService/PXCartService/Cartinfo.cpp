/*
 * Registers a cart shop block's seven text fields, from shop_id to show_shop_id, on the base
 * registry; its product list is not registered.
 */
#include "PXEngine/OldService/PXCartService/Cartinfo.h"

const PXModelFieldRegistry &Cartinfo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, Cartinfo, shop_id);
        PX_REG_TEXT(r, Cartinfo, shop_name);
        PX_REG_TEXT(r, Cartinfo, shop_type);
        PX_REG_TEXT(r, Cartinfo, shop_url);
        PX_REG_TEXT(r, Cartinfo, status);
        PX_REG_TEXT(r, Cartinfo, promo_msg);
        PX_REG_TEXT(r, Cartinfo, show_shop_id);
        return r;
    }();
    return registry;
}
