/*
 * Builds, once on the first call, Component48Item's registry: its two text fields over the
 * pxCmsEmptyRegistry() base.
 */
#include "Classes/Home/Component48info.h"

const PXModelFieldRegistry &Component48Item::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(pxCmsEmptyRegistry());
        PX_REG_TEXT(r, Component48Item, query_str);
        PX_REG_TEXT(r, Component48Item, show_word);
        return r;
    }();
    return registry;
}

