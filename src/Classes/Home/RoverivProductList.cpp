/*
 * Builds the field registries that map CMS answer keys onto the text fields of a reward product
 * entry and of the component that lists those entries, and prints that list.
 */
#include "Classes/Home/RoverivProductList.h"

const PXModelFieldRegistry &RoverivProductListInfo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        // Entry fields start from pxCmsEmptyRegistry, not the component registry, so an entry
        // carries only its own three keys.
        PXModelFieldRegistry r(pxCmsEmptyRegistry());
        PX_REG_TEXT(r, RoverivProductListInfo, apply_id);
        PX_REG_TEXT(r, RoverivProductListInfo, img_url);
        PX_REG_TEXT(r, RoverivProductListInfo, link_url);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &RoverivProductList::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        // Built once on first call; the component adds page_count to the fields it shares with
        // every other component.
        PXModelFieldRegistry r(Compo::compoRegistry());
        PX_REG_TEXT(r, RoverivProductList, page_count);
        return r;
    }();
    return registry;
}

QString RoverivProductList::description()
{
    // The list prints like the platform's array description, one element per line.
    QVariantList parts;
    for (const auto &v : values())
        parts.append(v ? v->description() : QString());
    return QStringLiteral("CMS host search keys:") + pxDescription(QVariant(parts));
}
