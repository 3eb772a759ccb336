#include "PXDevLib/PXFuncLib/PXFunction/UIImage+Resize.h"

#include <QPainter>

#include <cmath>

QImage getImageFromImage(const QImage &image, const QRectF &frame)
{
    if (image.isNull())
        return QImage();
    const QRect wanted = frame.toAlignedRect();
    const QRect part = wanted.intersected(image.rect());
    if (part.isEmpty())
        return QImage();
    QImage out = image.copy(part);
    out.setDevicePixelRatio(1.0);
    return out;
}

UIImage getImageFromImage(const UIImage &image, const QRectF &frame)
{
    if (image.isNull())
        return UIImage();
    const QImage out = getImageFromImage(image.toImage(), frame);
    return out.isNull() ? UIImage() : UIImage(out);
}

QImage scaleImage(const QImage &image, const QSizeF &size)
{
    const int w = int(size.width()), h = int(size.height());
    if (w <= 0 || h <= 0)
        return QImage();
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    if (!image.isNull()) {
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(0, 0, w, h), image);
    }
    return out;
}

UIImage scaleImage(const UIImage &image, const QSizeF &size)
{
    const QImage out = scaleImage(image.isNull() ? QImage() : image.toImage(), size);
    return out.isNull() ? UIImage() : UIImage(out);
}

UIImage scaleToSize(const UIImage &image, const QSizeF &size)
{
    return scaleImage(image, size);
}

UIImage cmsCompressedImage(const UIImage &image)
{
    const QSizeF s = image.size();
    return scaleImage(image, QSizeF(std::trunc(s.width() * 0.6), std::trunc(s.height() * 0.6)));
}

UIImage imageWithColor(const QColor &color, const QSizeF &size)
{
    const int w = int(size.width()), h = int(size.height());
    if (w <= 0 || h <= 0)
        return UIImage();
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    out.fill(color.isValid() ? color : QColor(Qt::transparent));
    return UIImage(out);
}
