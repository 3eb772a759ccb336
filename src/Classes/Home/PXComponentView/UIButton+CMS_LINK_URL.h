#pragma once

#include <QString>

class UIButton;

// UIButton(CMS_LINK_URL): the in-app link a floor element carries. Floors set it when they build
// the element and read it back in the tap handler. A null button reads as the empty text.
QString cmsLinkUrl(const UIButton *button);
void setCmsLinkUrl(UIButton *button, const QString &linkUrl);

// A custom-type button (as UIButton::buttonWithType(UIButtonType::Custom)) that keeps its link in
// a field of its own. Any other button keeps the link as a dynamic property, which costs an extra
// allocation and a property-change event per button: floors make their link buttons with this.
UIButton *cmsLinkButton();
