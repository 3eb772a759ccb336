/*
 * Builds Component132Item's field registry once, on first use, as the base model registry plus the
 * item's seven text fields, and returns that same instance on every call.
 */
#include "Classes/Category/Model/PXCategory.h"

const PXModelFieldRegistry &Component132Item::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, Component132Item, img_url);
        PX_REG_TEXT(r, Component132Item, link_url);
        PX_REG_TEXT(r, Component132Item, hot_word);
        PX_REG_TEXT(r, Component132Item, link_type);
        PX_REG_TEXT(r, Component132Item, area_num);
        PX_REG_TEXT(r, Component132Item, line_num);
        PX_REG_TEXT(r, Component132Item, model_cid);
        return r;
    }();
    return registry;
}
