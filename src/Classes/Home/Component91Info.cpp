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
    QStringList words;
    for (const auto &k : keyArray)
        words.append(k ? k->hot_word() : QString());
    return QStringLiteral("CMS host search keys:(") + words.join(QStringLiteral(", ")) + QLatin1Char(')');
}
