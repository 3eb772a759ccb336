#pragma once

// UIButton(PXWebImageEngine): a button's image or background image for a control state from a
// URL. A button's image and background image of one state share one engine slot: the newer
// request supersedes the older.

#include <QString>

class QObject;
class UIButton;

void setImageWithUrl(UIButton *button, const QString &url, unsigned state, QObject *page, bool withAnimation);
// Keeps the current image until the new one arrives.
void setImageWithUrlString(UIButton *button, const QString &url, unsigned state, QObject *page, bool withAnimation);
// Shows a light grey 1 x 1 picture until the new one arrives (unless it is cached).
void setBackgroundImageWithUrl(UIButton *button, const QString &url, unsigned state, QObject *page,
                               bool withAnimation);
