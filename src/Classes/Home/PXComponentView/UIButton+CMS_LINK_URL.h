#pragma once

#include <QString>

class UIButton;

// UIButton(CMS_LINK_URL): the in-app link a floor element carries. Floors set it when they build
// the element and read it back in the tap handler. A null button reads as the empty text.
QString cmsLinkUrl(const UIButton *button);
void setCmsLinkUrl(UIButton *button, const QString &linkUrl);
