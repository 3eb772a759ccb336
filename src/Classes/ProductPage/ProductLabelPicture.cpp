#include "Classes/ProductPage/ProductLabelPicture.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>

namespace {
// At most this many Qt views keep a picture of the text (a window and its snapshots).
constexpr int kLabelPictureViews = 4;

// Whether a picture drawn under `t` can be moved along when only the position changes: no
// shear and no turn other than a quarter.
bool labelPictureTransformIsSimple(const QTransform &t)
{
    if (t.type() <= QTransform::TxScale)
        return true;
    return t.type() == QTransform::TxRotate && t.m11() == 0 && t.m22() == 0 && std::abs(t.m12()) == 1
           && std::abs(t.m21()) == 1;
}
} // namespace

ProductLabelPicture::Picture &ProductLabelPicture::pictureFor(const QWidget *view)
{
    for (Picture &picture : pictures_)
        if (picture.view == view)
            return picture;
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
    const QRect deviceRect = transform.mapRect(QRectF(QPointF(0, 0), size)).toRect().adjusted(-1, -1, 1, 1);
    if (deviceRect.isEmpty())
        return;
    Picture &picture = pictureFor(paintingFor_);
    bool invertible = true;
    QTransform moved = picture.lastTransform.inverted(&invertible);
    if (invertible)
        moved *= transform;
    picture.lastTransform = transform;
    const bool onlyMoved = invertible && moved.type() <= QTransform::TxTranslate && labelPictureTransformIsSimple(transform);
    const double ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    if (!onlyMoved || !(picture.style == style) || picture.image.size() != deviceRect.size() * ratio) {
        picture.style = style;
        picture.image = QImage(deviceRect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        picture.image.setDevicePixelRatio(ratio);
        render(picture, transform * QTransform::fromTranslate(-deviceRect.x(), -deviceRect.y()), painter->renderHints());
    }
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->drawImage(deviceRect.topLeft(), picture.image);
    painter->restore();
}

void ProductLabelPicture::render(Picture &picture, const QTransform &transform, QPainter::RenderHints hints)
{
    picture.image.fill(Qt::transparent);
    const Style &s = picture.style;
    const double width = s.frame.width();
    const double height = s.frame.height();
    const double lineHeight = PXTextMeasure::lineHeight(s.font);
    // The lines sit vertically centred in the frame; one line is one line high without laying
    // it out.
    double textHeight = std::min(height, lineHeight);
    if (s.lines != 1)
        textHeight = std::min(height, PXTextMeasure::layout(s.text, s.font, width, s.lineBreak, s.lines, height).size.height());
    const double top = (height - textHeight) / 2;
    const PXTextMeasure::Layout layout =
        PXTextMeasure::layout(s.text, s.font, width, s.lineBreak, s.lines, std::max(textHeight, lineHeight));
    QPainter p(&picture.image);
    p.setRenderHints(p.renderHints(), false);
    p.setRenderHints(hints | QPainter::Antialiasing | QPainter::TextAntialiasing, true);
    p.setWorldTransform(transform, true);
    p.setFont(s.font);
    p.setPen(s.color);
    const QFontMetricsF metrics(s.font);
    const double extra = (std::ceil(metrics.height()) - metrics.height()) / 2;
    for (const PXTextMeasure::Line &line : layout.lines) {
        double x = 0;
        if (s.alignment == NSTextAlignment::Center)
            x = (width - line.width) / 2;
        else if (s.alignment == NSTextAlignment::Right)
            x = width - line.width;
        p.drawText(QPointF(x, top + line.y + extra + metrics.ascent()), line.text);
    }
}
