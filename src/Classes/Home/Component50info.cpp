/*
 * Builds, once on the first call, Component50Item's registry: query_str, btn_word and img_url as
 * text fields over the pxCmsEmptyRegistry() base.
 */
#include "Classes/Home/Component50info.h"

const PXModelFieldRegistry &Component50Item::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(pxCmsEmptyRegistry());
        PX_REG_TEXT(r, Component50Item, query_str);
        PX_REG_TEXT(r, Component50Item, btn_word);
        PX_REG_TEXT(r, Component50Item, img_url);
        return r;
    }();
    return registry;
}

