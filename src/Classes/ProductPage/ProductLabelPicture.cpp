/*
 * Draws a label's text through a cached image kept for each Qt view. draw works out the
 * device-pixel rectangle the text covers. It renders again only when the style, the image size, or
 * more than a move of the transform has changed; otherwise it draws the cached image with the
 * world transform reset. paintOwner records which widget is painting, so each of up to four views
 * keeps its own picture.
 */
#include "Classes/ProductPage/ProductLabelPicture.h"
#include "platform/uikit/UIDeviceDrawing.h"

#include <QPaintDevice>

namespace {
// At most this many Qt views keep a picture of the text (a window and its snapshots).
constexpr int kLabelPictureViews = 4;
} // namespace

ProductLabelPicture::Picture &ProductLabelPicture::pictureFor(const QWidget *view)
{
    for (Picture &picture : pictures_)
        if (picture.view == view)
            return picture;
    // With four pictures held, the oldest one is dropped to make room for a view not seen before.
    if (pictures_.size() >= kLabelPictureViews)
        pictures_.removeFirst();
    pictures_.append(Picture());
    pictures_.last().view = view;
    return pictures_.last();
}

void ProductLabelPicture::paintOwner(UIView *owner, QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    paintingFor_ = widget;
    owner->UIView::paint(painter, option, widget);
    paintingFor_ = nullptr;
}

void ProductLabelPicture::draw(QPainter *painter, const Style &style)
{
    const QSizeF size = style.frame.size();
    if (style.text.isEmpty() || size.width() <= 0 || size.height() <= 0)
        return;
    // The label would be placed at its frame's centre less half its bounds; its picture covers
    // its bounds in whole device pixels with one pixel to spare around them.
    const QPointF position = style.frame.center() - QRectF(QPointF(0, 0), size).center();
    const QTransform transform = QTransform::fromTranslate(position.x(), position.y()) * painter->worldTransform();
    // For example, a frame at (10, 5) sized 100×20 under a world scale of 2 maps to (20, 10, 200,
    // 40), which the one-pixel margin widens to (19, 9, 202, 42).
    const QRect deviceRect = transform.mapRect(QRectF(QPointF(0, 0), size)).toRect().adjusted(-1, -1, 1, 1);
    if (deviceRect.isEmpty())
        return;
    Picture &picture = pictureFor(paintingFor_);
    const bool onlyMoved = UIDeviceDrawing::onlyMovedSince(picture.lastTransform, transform);
    const double ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    // A pure move of the transform reuses the image; any other change of transform, a different
    // style or a different pixel size renders it again.
    if (!onlyMoved || !(picture.style == style) || picture.image.size() != deviceRect.size() * ratio) {
        picture.style = style;
        picture.image = QImage(deviceRect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        picture.image.setDevicePixelRatio(ratio);
        // The extra translation moves the device rectangle's corner to the image's origin, so the
        // text lands inside the image.
        render(picture, transform * QTransform::fromTranslate(-deviceRect.x(), -deviceRect.y()), painter->renderHints());
    }
    painter->save();
    // With the identity transform the image is drawn at device pixels, unscaled, at the
    // rectangle's top-left corner.
    painter->setWorldTransform(QTransform());
    painter->drawImage(deviceRect.topLeft(), picture.image);
    painter->restore();
}

void ProductLabelPicture::render(Picture &picture, const QTransform &transform, QPainter::RenderHints hints)
{
    picture.image.fill(Qt::transparent);
    const Style &s = picture.style;
    const PXTextMeasure::Placed placed =
        PXTextMeasure::placeInFrame(s.text, s.font, QRectF(QPointF(0, 0), s.frame.size()), s.lineBreak, s.lines);
    QPainter p(&picture.image);
    // All hints are cleared first, so only the caller's hints plus antialiasing for shapes and
    // text apply.
    p.setRenderHints(p.renderHints(), false);
    p.setRenderHints(hints | QPainter::Antialiasing | QPainter::TextAntialiasing, true);
    p.setWorldTransform(transform, true);
    p.setPen(s.color);
    PXTextMeasure::drawLines(&p, placed.layout, s.font, QRectF(0, placed.top, s.frame.width(), s.frame.height()), s.alignment);
}
