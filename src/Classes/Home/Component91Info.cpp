/*
 * Builds the hot-word registry once over the pxCmsEmptyRegistry() base, and prints the component
 * as a heading followed by each key's description.
 */
#include "Classes/Home/Component91Info.h"

const PXModelFieldRegistry &CMSHotKey::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(pxCmsEmptyRegistry());
        PX_REG_TEXT(r, CMSHotKey, hot_word);
        PX_REG_TEXT(r, CMSHotKey, link_url);
        PX_REG_TEXT(r, CMSHotKey, link_type);
        return r;
    }();
    return registry;
}

QString Component91Info::description()
{
    // The list prints like the platform's array description, one element per line.
    QVariantList parts;
    for (const auto &v : keyArray)
        parts.append(v ? v->description() : QString());
    return QStringLiteral("CMS host search keys:") + pxDescription(QVariant(parts));
}
