#pragma once

#include <QString>

class UIButton;

// UIButton(PXSearchHotWordBtn): the link and link type a hot-word button of the search panel
// carries from the CMS answer to its tap. Both read as a null QString until set (and for a
// null button).
QString linkUrl(const UIButton *button);
void setLinkUrl(UIButton *button, const QString &linkUrl);
QString linkType(const UIButton *button);
void setLinkType(UIButton *button, const QString &linkType);
