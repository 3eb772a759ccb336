/*
 * Registers the six text fields of an outlet model on top of the empty CMS registry, in a static
 * that is built on the first call and shared from then on.
 */
#include "Classes/Home/Outlets.h"

const PXModelFieldRegistry &Outlets::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(pxCmsEmptyRegistry());
        PX_REG_TEXT(r, Outlets, shop_id);
        PX_REG_TEXT(r, Outlets, img_url);
        PX_REG_TEXT(r, Outlets, active_id);
        PX_REG_TEXT(r, Outlets, brand_id);
        PX_REG_TEXT(r, Outlets, outlets_title);
        PX_REG_TEXT(r, Outlets, outlets_link_url);
        return r;
    }();
    return registry;
}

