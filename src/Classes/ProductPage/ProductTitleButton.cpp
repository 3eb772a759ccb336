#include "Classes/ProductPage/ProductTitleButton.h"

#include "platform/uikit/UIControlStateValue.h"
#include "platform/uikit/UIFont.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
// A title wider than the button loses its middle, as a button's title label does.
constexpr NSLineBreakMode kTitleBreak = NSLineBreakMode::ByTruncatingMiddle;
// At most this many views keep a picture of the title (a window and its snapshots).
constexpr int kTitleKeptPictures = 4;

// Whether a picture drawn under `t` can be moved along when only the position changes: no
// shear and no turn other than a quarter.
bool titleTransformIsSimple(const QTransform &t)
{
    if (t.type() <= QTransform::TxScale)
        return true;
    return t.type() == QTransform::TxRotate && t.m11() == 0 && t.m22() == 0 && std::abs(t.m12()) == 1
           && std::abs(t.m21()) == 1;
}
} // namespace

ProductTitleButton::ProductTitleButton(const QRectF &frame)
    : ProductPictureButton(frame), font_(UIFont::systemFontOfSize(kDefaultFontSize))
{
}

void ProductTitleButton::setTitle(const QString &title, unsigned state)
{
    titles_[state] = title;
    update();
}

QString ProductTitleButton::titleForState(unsigned state) const
{
    return uiControlStateValue(titles_, state, QString());
}

void ProductTitleButton::setTitleColor(const QColor &color, unsigned state)
{
    titleColors_[state] = color;
    update();
}

QColor ProductTitleButton::titleColorForState(unsigned state) const
{
    return uiControlStateValue(titleColors_, state, QColor(Qt::white));
}

void ProductTitleButton::setTitleFont(const QFont &font)
{
    font_ = font;
    update();
}

void ProductTitleButton::setNumberOfLines(int lines)
{
    lines_ = std::max(0, lines);
    update();
}

QSizeF ProductTitleButton::titleSize(const QString &title) const
{
    if (title.isEmpty())
        return QSizeF();
    if (lines_ != 1) {
        // Several lines wrap within the button's width.
        const QSizeF size = PXTextMeasure::sizeOfText(title, font_, std::max(0.0, bounds().width()), kTitleBreak, lines_);
        return QSizeF(std::ceil(size.width()), size.height());
    }
    return QSizeF(std::ceil(PXTextMeasure::widthOfText(title, font_)), PXTextMeasure::lineHeight(font_));
}

QRectF ProductTitleButton::titleRect() const
{
    const QSizeF size = titleSize(currentTitle());
    if (size.isEmpty())
        return QRectF();
    const QRectF area = bounds();
    const double width = std::max(0.0, std::min(size.width(), area.width()));
    return QRectF(area.center().x() - width / 2, area.center().y() - size.height() / 2, width, size.height());
}

void ProductTitleButton::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // Each view that shows the button keeps its own picture of the title.
    paintingFor_ = widget;
    UIView::paint(painter, option, widget);
    paintingFor_ = nullptr;
}

ProductTitleButton::TitlePicture &ProductTitleButton::pictureFor(const QWidget *view)
{
    for (TitlePicture &picture : pictures_)
        if (picture.view == view)
            return picture;
    if (pictures_.size() >= kTitleKeptPictures)
        pictures_.removeFirst();
    pictures_.append(TitlePicture());
    pictures_.last().view = view;
    return pictures_.last();
}

void ProductTitleButton::paintContent(QPainter *painter)
{
    ProductPictureButton::paintContent(painter);
    const QString title = currentTitle();
    const QRectF rect = titleRect();
    if (title.isEmpty() || rect.width() <= 0 || rect.height() <= 0)
        return;
    // The title's box is placed as a view of that frame would be, and its picture covers the
    // box in whole device pixels with one pixel to spare around it.
    const QPointF position = rect.center() - QRectF(QPointF(0, 0), rect.size()).center();
    const QTransform transform = QTransform::fromTranslate(position.x(), position.y()) * painter->worldTransform();
    const QRect deviceRect = transform.mapRect(QRectF(QPointF(0, 0), rect.size())).toRect().adjusted(-1, -1, 1, 1);
    if (deviceRect.isEmpty())
        return;
    TitlePicture &picture = pictureFor(paintingFor_);
    bool invertible = true;
    QTransform moved = picture.lastTransform.inverted(&invertible);
    if (invertible)
        moved *= transform;
    picture.lastTransform = transform;
    const bool onlyMoved = invertible && moved.type() <= QTransform::TxTranslate && titleTransformIsSimple(transform);
    const QColor color = titleColorForState(state());
    const double ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    const bool same = picture.text == title && picture.color == color && picture.font == font_ && picture.lines == lines_
                      && picture.rect == rect && picture.image.size() == deviceRect.size() * ratio;
    if (!onlyMoved || !same) {
        picture.text = title;
        picture.color = color;
        picture.font = font_;
        picture.lines = lines_;
        picture.rect = rect;
        picture.image = QImage(deviceRect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        picture.image.setDevicePixelRatio(ratio);
        renderTitle(picture, transform * QTransform::fromTranslate(-deviceRect.x(), -deviceRect.y()), painter->renderHints());
    }
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->drawImage(deviceRect.topLeft(), picture.image);
    painter->restore();
}

void ProductTitleButton::renderTitle(TitlePicture &picture, const QTransform &transform, QPainter::RenderHints hints) const
{
    picture.image.fill(Qt::transparent);
    const double width = picture.rect.width();
    const double height = picture.rect.height();
    const double lineHeight = PXTextMeasure::lineHeight(picture.font);
    // The lines sit vertically centred in the box.
    double textHeight = std::min(height, lineHeight);
    if (picture.lines != 1)
        textHeight = std::min(height, PXTextMeasure::layout(picture.text, picture.font, width, kTitleBreak, picture.lines, height).size.height());
    const double top = (height - textHeight) / 2;
    const PXTextMeasure::Layout layout = PXTextMeasure::layout(picture.text, picture.font, width, kTitleBreak, picture.lines,
                                                               std::max(textHeight, lineHeight));
    QPainter p(&picture.image);
    p.setRenderHints(p.renderHints(), false);
    p.setRenderHints(hints | QPainter::Antialiasing | QPainter::TextAntialiasing, true);
    p.setWorldTransform(transform, true);
    p.setFont(picture.font);
    p.setPen(picture.color);
    const QFontMetricsF metrics(picture.font);
    const double extra = (std::ceil(metrics.height()) - metrics.height()) / 2;
    for (const PXTextMeasure::Line &line : layout.lines)
        p.drawText(QPointF(0, top + line.y + extra + metrics.ascent()), line.text);
}
