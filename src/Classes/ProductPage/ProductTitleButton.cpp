/*
 * Keeps per-state titles and colours, a font and a line count, each setter asking for a repaint.
 * paintContent draws the inherited background first, then hands the label picture a Style built
 * from the current state and titleRect. paint routes the whole paint through that picture so it
 * knows which Qt view is being painted.
 */
#include "Classes/ProductPage/ProductTitleButton.h"

#include "platform/uikit/UIControlStateValue.h"
#include "platform/uikit/UIFont.h"

#include <algorithm>
#include <cmath>

namespace {
// A title wider than the button loses its middle, as a button's title label does.
constexpr NSLineBreakMode kTitleBreak = NSLineBreakMode::ByTruncatingMiddle;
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
    // Negative counts clamp to 0, which means every line.
    lines_ = std::max(0, lines);
    update();
}

QSizeF ProductTitleButton::titleSize(const QString &title) const
{
    if (title.isEmpty())
        return QSizeF();
    // Widths are rounded up to whole points so the box is never narrower than the text: a width of
    // 73.2 gives 74.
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
    // A title wider than the bounds gets the bounds' width, and the middle truncation applies
    // within it. The box is centred both ways, so a title 40 high in bounds from y 0 to 44 starts
    // at y 2.
    const double width = std::max(0.0, std::min(size.width(), area.width()));
    return QRectF(area.center().x() - width / 2, area.center().y() - size.height() / 2, width, size.height());
}

void ProductTitleButton::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // paintOwner paints the button as a view paints itself and records the widget, which draw then
    // uses in paintContent to pick the picture for that view.
    picture_.paintOwner(this, painter, option, widget);
}

void ProductTitleButton::paintContent(QPainter *painter)
{
    ProductPictureButton::paintContent(painter);
    picture_.draw(painter, {currentTitle(), font_, titleColorForState(state()), NSTextAlignment::Left, kTitleBreak, lines_, titleRect()});
}
