/*
 * Builds, once on the first call, the field registry of Component46Item: its three text fields
 * over the pxCmsEmptyRegistry() base.
 */
#include "Classes/Home/Component46Info.h"

const PXModelFieldRegistry &Component46Item::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(pxCmsEmptyRegistry());
        PX_REG_TEXT(r, Component46Item, img_url);
        PX_REG_TEXT(r, Component46Item, link_url);
        PX_REG_TEXT(r, Component46Item, show_word);
        return r;
    }();
    return registry;
}

