/*
 * Supplies the field registries of the banner, third-level and first-level category models. Each
 * registry is built once, on first use, as the base model registry extended by that class's text
 * fields. PXShow1st's banner, groups and sub_category are not in its registry and are set through
 * their setters.
 */
#include "Classes/Category/Model/PXCategory1st.h"

const PXModelFieldRegistry &PXBannerModel::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXBannerModel, link);
        PX_REG_TEXT(r, PXBannerModel, img);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &PXSubCategory::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXSubCategory, title);
        PX_REG_TEXT(r, PXSubCategory, icon_path);
        PX_REG_TEXT(r, PXSubCategory, linker);
        PX_REG_TEXT(r, PXSubCategory, desc);
        PX_REG_TEXT(r, PXSubCategory, cid);
        PX_REG_TEXT(r, PXSubCategory, link);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &PXShow1st::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXShow1st, key);
        PX_REG_TEXT(r, PXShow1st, row);
        PX_REG_TEXT(r, PXShow1st, desc);
        PX_REG_TEXT(r, PXShow1st, icon_path);
        PX_REG_TEXT(r, PXShow1st, url);
        PX_REG_TEXT(r, PXShow1st, title);
        PX_REG_TEXT(r, PXShow1st, linker);
        return r;
    }();
    return registry;
}

// Copy-constructs a new tree from this one and returns it as a shared pointer.
std::shared_ptr<PXCategory1st> PXCategory1st::copy() const
{
    auto out = std::make_shared<PXCategory1st>(*this);
    return out;
}
