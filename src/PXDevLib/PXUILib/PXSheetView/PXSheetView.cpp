/*
 * Records display-only drawing in three lists (shapes, pictures, texts) and paints the whole sheet
 * from those lists in paintContent. Every add, clear and setTextAt goes through changedContent,
 * which asks for one repaint until the next paint clears updateAsked_. Shapes are painted first,
 * then pictures, then texts, so a text always lies above a fill at the same place. Text layout is
 * worked out at first paint and cached in the Text record's mutable fields; setTextAt clears
 * `placed` so that text is laid out again. Stretched shapes keep a right inset and take their
 * right edge from the current bounds at each paint.
 */
#include "PXDevLib/PXUILib/PXSheetView/PXSheetView.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

PXSheetView::PXSheetView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(Qt::transparent);
    setUserInteractionEnabled(false);
}

void PXSheetView::changedContent()
{
    // Nothing is recorded at display: the content is painted from the lists, so one update
    // until the next paint covers every change a layout makes.
    if (updateAsked_)
        return;
    // The flag is cleared at the start of paintContent, so any change after that paint asks for a
    // fresh update.
    updateAsked_ = true;
    update();
}

void PXSheetView::clear()
{
    // Clearing an already empty sheet asks for no repaint.
    if (shapes_.isEmpty() && pictures_.isEmpty() && texts_.isEmpty())
        return;
    shapes_.clear();
    pictures_.clear();
    texts_.clear();
    changedContent();
}

void PXSheetView::addFill(const QRectF &rect, const QColor &color, bool stretch)
{
    Shape &shape = newShape();
    shape.rect = rect;
    shape.fill = color;
    // Example: sheet width 320 and rect right edge 300 give an inset of 20; once the sheet is 375
    // wide, drawShape puts the right edge at 355. A rect reaching past the edge gets inset 0.
    // Non-stretched shapes keep -1, which means a fixed edge.
    if (stretch)
        shape.rightInset = std::max(0.0, bounds().width() - rect.right());
    changedContent();
}

void PXSheetView::reserve(qsizetype texts, qsizetype shapes)
{
    // Pictures get no reservation; only texts and shapes are reserved.
    texts_.reserve(texts);
    shapes_.reserve(shapes);
}

PXSheetView::Shape &PXSheetView::newShape()
{
    // The returned reference points into shapes_, and a later append may move the list's storage.
    // Callers fill the shape before adding anything else.
    return shapes_.emplaceBack();
}

void PXSheetView::addBorder(const QRectF &rect, const QColor &color, double width)
{
    // The invalid fill colour makes drawShape skip the fill, so only the outline is drawn.
    addRoundedRect(rect, QColor(), 0, color, width);
}

void PXSheetView::addRoundedRect(const QRectF &rect, const QColor &fill, double radius, const QColor &border,
                                          double borderWidth)
{
    Shape &shape = newShape();
    shape.rect = rect;
    shape.fill = fill;
    shape.radius = radius;
    shape.border = border;
    shape.borderWidth = borderWidth;
    changedContent();
}

void PXSheetView::addText(const QRectF &frame, const QString &text, double fontSize, const QColor &color,
                                   NSTextAlignment alignment, int lines, NSLineBreakMode mode)
{
    Text &t = texts_.emplaceBack();
    t.frame = frame;
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = alignment;
    // Negative line counts are clamped to 0 so placeInFrame never receives one.
    t.lines = std::max(0, lines);
    t.mode = mode;
    changedContent();
}

void PXSheetView::setTextAt(qsizetype index, const QString &text)
{
    // An out-of-range index is ignored. An unchanged text is also ignored, so it costs no relayout
    // and no repaint.
    if (index < 0 || index >= texts_.size() || texts_.at(index).text == text)
        return;
    Text &t = texts_[index];
    t.text = text;
    // The cached layout was made for the old string; clearing `placed` makes drawText lay out the
    // new one.
    t.placed = false;
    changedContent();
}

void PXSheetView::addImage(const QRectF &frame, const UIImage &image)
{
    // A null image is dropped without asking for a repaint.
    if (image.isNull())
        return;
    pictures_.append({frame, image});
    changedContent();
}

const PXSheetView::Text *PXSheetView::textAt(const QPointF &point) const
{
    for (const Text &t : texts_) {
        // When frames overlap, the text added earliest wins.
        if (t.frame.contains(point))
            return &t;
    }
    return nullptr;
}

bool PXSheetView::hasText(const QString &text) const
{
    return std::any_of(texts_.cbegin(), texts_.cend(), [&](const Text &t) { return t.text == text; });
}

void PXSheetView::drawText(QPainter *p, const Text &t) const
{
    // Empty texts skip layout as well as drawing.
    if (t.text.isEmpty())
        return;
    // The font is found at paint: a QFont held per text costs more to make than the text.
    const QFont font = UIFont::systemFontOfSize(t.fontSize);
    // Only the first paint lays the text out. Frame, font size and line settings cannot change
    // after addText, and setTextAt resets `placed`, so the cache matches the record.
    if (!t.placed) {
        const PXTextMeasure::Placed placed = PXTextMeasure::placeInFrame(t.text, font, t.frame, t.mode, t.lines);
        t.top = placed.top;
        t.layout = placed.layout;
        t.placed = true;
    }
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setRenderHint(QPainter::TextAntialiasing);
    p->setPen(t.color);
    // The lines are drawn from the placed top instead of the frame's top, which gives the vertical
    // centring; left, width and height stay those of the frame.
    PXTextMeasure::drawLines(p, t.layout, font, QRectF(t.frame.left(), t.top, t.frame.width(), t.frame.height()), t.alignment);
    p->restore();
}

void PXSheetView::drawShape(QPainter *p, const Shape &shape) const
{
    QRectF r = shape.rect;
    // A rightInset of 0 or more marks a stretched shape.
    if (shape.rightInset >= 0)
        r.setRight(bounds().width() - shape.rightInset);
    const bool rounded = shape.radius > 0;
    // A plain square fill with no outline takes a quick fill path with no antialiasing.
    if (!rounded && !shape.border.isValid()) {
        p->fillRect(r, shape.fill);
        return;
    }
    p->save();
    // Antialiasing is used only for rounded corners, so square edges stay crisp.
    p->setRenderHint(QPainter::Antialiasing, rounded);
    // Invalid or fully transparent fills are skipped, including the invalid fill that addBorder
    // passes.
    if (shape.fill.isValid() && shape.fill.alpha() > 0) {
        QPainterPath path;
        path.addRoundedRect(r, shape.radius, shape.radius);
        p->fillPath(path, shape.fill);
    }
    if (shape.borderWidth > 0 && shape.border.isValid()) {
        QPen pen(shape.border, shape.borderWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        const double half = shape.borderWidth / 2;
        // The pen is centred on the path, so the path is inset by half the width to keep the
        // stroke inside the rect. Example: width 2 on (0,0,100,40) strokes from (1,1) to (99,39)
        // and covers 0–2 and 98–100.
        const QRectF inner = r.adjusted(half, half, -half, -half);
        // Shrinking the radius by half the width keeps the stroke's outer edge on the fill's
        // corner curve: radius 8 with width 2 gives 7.
        const double radius = std::max(0.0, shape.radius - half);
        if (radius > 0)
            p->drawRoundedRect(inner, radius, radius);
        else
            p->drawRect(inner);
    }
    p->restore();
}

void PXSheetView::paintContent(QPainter *p)
{
    // Reset first, so a change made during or after this paint asks for another update.
    updateAsked_ = false;
    UIView::paintContent(p);
    // Only what the painter will show is drawn (a long sheet scrolled shows a part of it).
    const QRectF shown = p->hasClipping() ? p->clipBoundingRect() : QRectF();
    // The one-point margin lets an antialiased edge lying on the clip border still be drawn.
    auto visible = [&](const QRectF &r) { return shown.isNull() || shown.intersects(r.adjusted(-1, -1, 1, 1)); };
    for (const Shape &shape : std::as_const(shapes_)) {
        // Stretched shapes are always drawn, because their stored right edge no longer matches
        // where they are drawn.
        if (shape.rightInset >= 0 || visible(shape.rect))
            drawShape(p, shape);
    }
    if (!pictures_.isEmpty()) {
        p->save();
        // Pictures are stretched over their frames, so smooth scaling is switched on for them.
        p->setRenderHint(QPainter::SmoothPixmapTransform);
        for (const Picture &picture : std::as_const(pictures_)) {
            if (visible(picture.frame))
                picture.image.drawInRect(p, picture.frame);
        }
        p->restore();
    }
    for (const Text &text : std::as_const(texts_)) {
        if (visible(text.frame))
            drawText(p, text);
    }
}
