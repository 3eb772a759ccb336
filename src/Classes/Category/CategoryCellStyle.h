#pragma once

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"

#include <QColor>
#include <QRectF>
#include <QString>

// What the older category rows share: the bundle picture named by a category key, and the
// one-point row line.

// The bundle picture "<key>.png" of a category key. The key comes from the mall's answer, so
// only a key of letters and digits names a picture; any other gives no picture.
inline QString categoryKeyImageName(const QString &key)
{
    if (key.isEmpty())
        return QString();
    for (const QChar c : key)
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return QString();
    return key + QStringLiteral(".png");
}

inline UIImage categoryKeyImage(const QString &key)
{
    const QString name = categoryKeyImageName(key);
    return name.isEmpty() ? UIImage() : UIImage::imageNamed(name);
}

// A one-point line of a plain colour (the same picture when highlighted).
inline UIImageView *categoryRowLine(const QRectF &frame, const QColor &color)
{
    auto *line = new UIImageView(frame);
    const UIImage picture = UIImage::imageWithColor(color);
    line->setImage(picture);
    line->setHighlightedImage(picture);
    return line;
}
