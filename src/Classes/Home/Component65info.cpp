/*
 * Builds once Component65Item's registry: its single html text field over the pxCmsEmptyRegistry()
 * base.
 */
#include "Classes/Home/Component65info.h"

const PXModelFieldRegistry &Component65Item::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(pxCmsEmptyRegistry());
        PX_REG_TEXT(r, Component65Item, html);
        return r;
    }();
    return registry;
}

