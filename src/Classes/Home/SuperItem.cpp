/*
 * Builds the field registries that map CMS answer keys onto the text fields of a points product
 * entry and of the component that lists such entries, and prints that list.
 */
#include "Classes/Home/SuperItem.h"

const PXModelFieldRegistry &SuperItemInfo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        // Entry fields start from pxCmsEmptyRegistry rather than the component registry, so an
        // entry has only its own ten keys, each read as text.
        PXModelFieldRegistry r(pxCmsEmptyRegistry());
        PX_REG_TEXT(r, SuperItemInfo, is_soldout);
        PX_REG_TEXT(r, SuperItemInfo, benefits_price);
        PX_REG_TEXT(r, SuperItemInfo, consume_yb);
        PX_REG_TEXT(r, SuperItemInfo, discount);
        PX_REG_TEXT(r, SuperItemInfo, img_url);
        PX_REG_TEXT(r, SuperItemInfo, page_id);
        PX_REG_TEXT(r, SuperItemInfo, product_id);
        PX_REG_TEXT(r, SuperItemInfo, product_name);
        PX_REG_TEXT(r, SuperItemInfo, sale_price);
        PX_REG_TEXT(r, SuperItemInfo, apply_id);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &SuperItem::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        // Built once on first call; the component adds page_count to the fields it shares with
        // every other component.
        PXModelFieldRegistry r(Compo::compoRegistry());
        PX_REG_TEXT(r, SuperItem, page_count);
        return r;
    }();
    return registry;
}

QString SuperItem::description()
{
    // The list prints like the platform's array description, one element per line.
    QVariantList parts;
    for (const auto &v : values())
        parts.append(v ? v->description() : QString());
    // The label matches the one each entry puts before its own page id.
    return QStringLiteral("CMS host search keys:") + pxDescription(QVariant(parts));
}
