#include "platform/uikit/UIGeometry.h"

#include <algorithm>

QRectF UIContentModeRect(UIViewContentMode mode, const QSizeF &content, const QRectF &b)
{
    if (content.isEmpty())
        return b;
    const double w = content.width(), h = content.height();
    switch (mode) {
    case UIViewContentMode::ScaleToFill:
    case UIViewContentMode::Redraw:
        return b;
    case UIViewContentMode::ScaleAspectFit:
    case UIViewContentMode::ScaleAspectFill: {
        const double sx = b.width() / w, sy = b.height() / h;
        const double s = mode == UIViewContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        QSizeF sz(w * s, h * s);
        return QRectF(b.center().x() - sz.width() / 2, b.center().y() - sz.height() / 2, sz.width(), sz.height());
    }
    case UIViewContentMode::Center:
        return QRectF(b.center().x() - w / 2, b.center().y() - h / 2, w, h);
    case UIViewContentMode::Top:
        return QRectF(b.center().x() - w / 2, b.top(), w, h);
    case UIViewContentMode::Bottom:
        return QRectF(b.center().x() - w / 2, b.bottom() - h, w, h);
    case UIViewContentMode::Left:
        return QRectF(b.left(), b.center().y() - h / 2, w, h);
    case UIViewContentMode::Right:
        return QRectF(b.right() - w, b.center().y() - h / 2, w, h);
    case UIViewContentMode::TopLeft:
        return QRectF(b.left(), b.top(), w, h);
    case UIViewContentMode::TopRight:
        return QRectF(b.right() - w, b.top(), w, h);
    case UIViewContentMode::BottomLeft:
        return QRectF(b.left(), b.bottom() - h, w, h);
    case UIViewContentMode::BottomRight:
        return QRectF(b.right() - w, b.bottom() - h, w, h);
    }
    return b;
}
