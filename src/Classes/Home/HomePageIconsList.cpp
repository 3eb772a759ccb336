/*
 * Builds, once each on the first call, the registries of an icon and of the icon list. The icon's
 * five text fields sit over the pxCmsEmptyRegistry() base, while the list's three header fields
 * are added to Compo::compoRegistry().
 */
#include "Classes/Home/HomePageIconsList.h"

const PXModelFieldRegistry &HomePageIconsListInfo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(pxCmsEmptyRegistry());
        PX_REG_TEXT(r, HomePageIconsListInfo, img_url);
        PX_REG_TEXT(r, HomePageIconsListInfo, img_url_selected);
        PX_REG_TEXT(r, HomePageIconsListInfo, link_url);
        PX_REG_TEXT(r, HomePageIconsListInfo, show_word);
        PX_REG_TEXT(r, HomePageIconsListInfo, key_word);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &HomePageIconsList::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(Compo::compoRegistry());
        PX_REG_TEXT(r, HomePageIconsList, model_name);
        PX_REG_TEXT(r, HomePageIconsList, head_url);
        PX_REG_TEXT(r, HomePageIconsList, head_url_plus);
        return r;
    }();
    return registry;
}

