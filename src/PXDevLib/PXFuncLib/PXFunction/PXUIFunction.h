#pragma once

#include <QSizeF>

class UIView;

// Layered shadows around panels and the screen size computed on every call.
class PXUIFunction
{
public:
    // Adds a container layer with two side gradients and three plain lines (top, bottom and a
    // wider bottom band) around the view's bounds.
    static void renderViewShadow(UIView *view);
    // The same with only the three plain lines.
    static void renderViewShadowVertical(UIView *view);
    static QSizeF pxIPadScreenSize();
};
