/*
 * Builds, once on the first call, Component63Item's registry of five text fields over the
 * pxCmsEmptyRegistry() base; unread_count is registered as text, not as a number.
 */
#include "Classes/Home/Component63Info.h"

const PXModelFieldRegistry &Component63Item::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(pxCmsEmptyRegistry());
        PX_REG_TEXT(r, Component63Item, img_url);
        PX_REG_TEXT(r, Component63Item, link_url);
        PX_REG_TEXT(r, Component63Item, show_word);
        PX_REG_TEXT(r, Component63Item, unread_count);
        PX_REG_TEXT(r, Component63Item, sub_title);
        return r;
    }();
    return registry;
}

