#include "Classes/Shopstore/Model/PXFavoriteShopListModel.h"

const PXModelFieldRegistry &PXFavoriteShopModel::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXFavoriteShopModel, shop_id);
        PX_REG_TEXT(r, PXFavoriteShopModel, shop_name);
        PX_REG_TEXT(r, PXFavoriteShopModel, shop_logo_url);
        PX_REG_TEXT(r, PXFavoriteShopModel, shop_grade);
        return r;
    }();
    return registry;
}
