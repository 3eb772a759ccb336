/*
 * Stores a floor element's link in one of two places: a field of the private CmsLinkButton
 * subclass, or, for any other button, a dynamic property under one fixed key.
 */
#include "Classes/Home/PXComponentView/UIButton+CMS_LINK_URL.h"

#include "platform/uikit/UIButton.h"

#include <QVariant>

namespace {
constexpr char kCmsLinkUrlKey[] = "_px_cms_link_url";

class CmsLinkButton final : public UIButton
{
public:
    QString linkUrl;
};
} // namespace

UIButton *cmsLinkButton()
{
    return new CmsLinkButton;
}

QString cmsLinkUrl(const UIButton *button)
{
    // Buttons made by cmsLinkButton are read from the field. A non-null other button falls back to
    // the property.
    if (auto *own = dynamic_cast<const CmsLinkButton *>(button))
        return own->linkUrl;
    return button ? button->property(kCmsLinkUrlKey).toString() : QString();
}

void setCmsLinkUrl(UIButton *button, const QString &linkUrl)
{
    if (auto *own = dynamic_cast<CmsLinkButton *>(button))
        own->linkUrl = linkUrl;
    else if (button)
        button->setProperty(kCmsLinkUrlKey, linkUrl);
}
