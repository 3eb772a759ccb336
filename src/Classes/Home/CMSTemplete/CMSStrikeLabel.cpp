/*
 * Draws a label's text and then a 1-point bar through its middle in the text colour. When
 * drawTextInRect runs during a recording pass, it stores the bar in plannedLine_ and paintContent
 * draws it over the text later. Outside recording, it paints the bar straight into the current
 * context. willRecordDisplay clears the stored bar before each recording, so a label whose strike
 * is turned off loses its old bar.
 */
#include "Classes/Home/CMSTemplete/CMSStrikeLabel.h"

#include "platform/uikit/UIFont.h"

#include <QPainter>
#include <QPainterPath>

CMSStrikeLabel::CMSStrikeLabel(const QRectF &frame) : UILabel(frame) {}

QRectF CMSStrikeLabel::strikeRect(const QSizeF &size, double textWidth, NSTextAlignment alignment)
{
    // Left or natural alignment starts at x = 0. Example: a 100x20 label and 60-wide text give x =
    // 20 when centred and x = 40 when right-aligned, with the bar at y = 10.
    double x = 0;
    if (alignment == NSTextAlignment::Right)
        x = size.width() - textWidth;
    else if (alignment == NSTextAlignment::Center)
        x = (size.width() - textWidth) / 2;
    return QRectF(x, size.height() / 2, textWidth, 1);
}

void CMSStrikeLabel::drawTextInRect(const QRectF &rect)
{
    UILabel::drawTextInRect(rect);
    if (!strikeThroughEnabled_)
        return;
    // The line takes the text's colour: what the text drawing leaves as the fill colour.
    const double tw = PXTextMeasure::widthOfText(text(), font());
    // The bar is shifted by the rectangle's top so that it follows a text rectangle that does not
    // start at 0.
    const StrikeLine line{strikeRect(rect.size(), tw, textAlignment()).translated(0, rect.top()), textColor()};
    if (UIView::isRecordingDisplay()) {
        plannedLine_ = line;
        return;
    }
    if (QPainter *p = UIView::currentContext())
        drawStrikeLine(p, line);
}

void CMSStrikeLabel::willRecordDisplay()
{
    UILabel::willRecordDisplay();
    // A stale bar from the last recording would otherwise be drawn over new text.
    plannedLine_.reset();
}

void CMSStrikeLabel::paintContent(QPainter *painter)
{
    UILabel::paintContent(painter);
    if (plannedLine_)
        drawStrikeLine(painter, *plannedLine_);
}

// The line as a drawing context fills a rectangle: an outline path, smoothed edges, no pen.
void CMSStrikeLabel::drawStrikeLine(QPainter *painter, const StrikeLine &line)
{
    QPainterPath path;
    path.addRect(line.rect);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(line.color);
    painter->drawPath(path);
    painter->restore();
}

void CMSStrikeLabel::setStrikeThroughEnabled(bool enabled)
{
    strikeThroughEnabled_ = enabled;
    const QString old = text();
    setText(QString());
    setText(old);
}
