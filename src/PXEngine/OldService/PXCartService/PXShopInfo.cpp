/*
 * Registers the shop's five text fields on the base registry; its collect and product maps are not
 * registered.
 */
#include "PXEngine/OldService/PXCartService/PXShopInfo.h"

const PXModelFieldRegistry &PXShopInfo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXShopInfo, shop_id);
        PX_REG_TEXT(r, PXShopInfo, shop_name);
        PX_REG_TEXT(r, PXShopInfo, shop_type);
        PX_REG_TEXT(r, PXShopInfo, shop_url);
        PX_REG_TEXT(r, PXShopInfo, status);
        return r;
    }();
    return registry;
}
