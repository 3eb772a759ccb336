#pragma once

#include <QRectF>
#include <QSizeF>

// Geometry shared by the list logos (the tile grid's and the section table's): a picture above
// the first row (position 0) or below the last one (position 1) of a strip LH high and W wide.

// The picture's frame when it is set: scaled down to the strip's width, centred, at the strip's
// bottom for position 0, its top for position 1, else where it stood (currentTop).
inline QRectF pxLogoFrameForPicture(QSizeF picture, double W, double LH, double currentTop, int position)
{
    if (picture.width() > W && picture.width() > 0)
        picture = QSizeF(W, picture.height() * W / picture.width());
    double y = currentTop;
    if (position == 0)
        y = LH - picture.height();
    else if (position == 1)
        y = 0;
    return QRectF((W - picture.width()) / 2, y, picture.width(), picture.height());
}

// The picture's top while the user has pulled d points past the edge: once the gap is taller
// than the picture (lh), the picture stays in the middle of it.
inline float pxLogoTopForPull(float d, float lh, float LH, int position)
{
    if (position == 0)
        return d > lh ? LH - lh - (d - lh) / 2 : LH - lh;
    if (position == 1)
        return d > lh ? (d - lh) / 2 : 0;
    return 0;
}
