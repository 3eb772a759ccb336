/*
 * Builds, once each, the registries of the coupon product and of its section. Unlike the other CMS
 * items, both start from PXModel::staticRegistry() rather than pxCmsEmptyRegistry(), and neither
 * registers the section's product list.
 */
#include "Classes/Home/Component93Info.h"

const PXModelFieldRegistry &RoverivProduct::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, RoverivProduct, coupon_money);
        PX_REG_TEXT(r, RoverivProduct, img_url);
        PX_REG_TEXT(r, RoverivProduct, product_id);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &Section93::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, Section93, apply_id);
        PX_REG_TEXT(r, Section93, banner_url);
        return r;
    }();
    return registry;
}

