#include "Classes/Home/PXComponentView/UIButton+CMS_LINK_URL.h"

#include "platform/uikit/UIButton.h"

#include <QVariant>

namespace {
constexpr char kCmsLinkUrlKey[] = "_px_cms_link_url";
}

QString cmsLinkUrl(const UIButton *button)
{
    return button ? button->property(kCmsLinkUrlKey).toString() : QString();
}

void setCmsLinkUrl(UIButton *button, const QString &linkUrl)
{
    if (button)
        button->setProperty(kCmsLinkUrlKey, linkUrl);
}
