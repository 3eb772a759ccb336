#include "Classes/Search/UIButton+PXSearchHotWordBtn.h"

#include "platform/uikit/UIButton.h"

#include <QVariant>

namespace {
constexpr char kHotWordLinkUrlKey[] = "_px_hot_word_link_url";
constexpr char kHotWordLinkTypeKey[] = "_px_hot_word_link_type";

QString hotWordButtonText(const UIButton *button, const char *key)
{
    if (!button)
        return QString();
    const QVariant value = button->property(key);
    return value.isValid() ? value.toString() : QString();
}
} // namespace

QString linkUrl(const UIButton *button)
{
    return hotWordButtonText(button, kHotWordLinkUrlKey);
}

void setLinkUrl(UIButton *button, const QString &linkUrl)
{
    if (button)
        button->setProperty(kHotWordLinkUrlKey, linkUrl);
}

QString linkType(const UIButton *button)
{
    return hotWordButtonText(button, kHotWordLinkTypeKey);
}

void setLinkType(UIButton *button, const QString &linkType)
{
    if (button)
        button->setProperty(kHotWordLinkTypeKey, linkType);
}
