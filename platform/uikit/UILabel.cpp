#include "platform/uikit/UILabel.h"

#include "platform/uikit/UIFont.h"

#include <QPainter>
#include <cmath>

UILabel::UILabel(const QRectF &frame) : UIView(frame), font_(UIFont::systemFontOfSize(17))
{
    setUserInteractionEnabled(false);
    setContentMode(UIViewContentMode::Redraw);
    // Text is costly to lay out on every frame: keep the drawn label as a device pixmap.
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

void UILabel::changed()
{
    setNeedsDisplay();
}

void UILabel::setText(const QString &t) { if (t != text_) { text_ = t; changed(); } }
void UILabel::setFont(const QFont &f) { font_ = f; changed(); }
void UILabel::setTextColor(const QColor &c) { textColor_ = c; changed(); }
void UILabel::setTextAlignment(NSTextAlignment a) { alignment_ = a; changed(); }
void UILabel::setNumberOfLines(int n) { lines_ = std::max(0, n); changed(); }
void UILabel::setLineBreakMode(NSLineBreakMode m) { lineBreak_ = m; changed(); }
void UILabel::setShadowColor(const QColor &c) { shadowColor_ = c; changed(); }
void UILabel::setShadowOffset(const QSizeF &o) { shadowOffset_ = o; changed(); }
void UILabel::setHighlighted(bool h) { if (h != highlighted_) { highlighted_ = h; changed(); } }
void UILabel::setHighlightedTextColor(const QColor &c) { highlightedColor_ = c; changed(); }
void UILabel::setEnabled(bool e) { enabled_ = e; changed(); }
void UILabel::setAdjustsFontSizeToFitWidth(bool a) { adjusts_ = a; changed(); }
void UILabel::setMinimumScaleFactor(double s) { minScale_ = s; changed(); }
void UILabel::setMinimumFontSize(double s) { minFontSize_ = s; changed(); }

QFont UILabel::effectiveFont() const
{
    if (!adjusts_ || lines_ != 1 || text_.isEmpty())
        return font_;
    const double width = bounds().width();
    double size = UIFont::pointSize(font_);
    double minSize = minScale_ > 0 ? size * minScale_ : (minFontSize_ > 0 ? minFontSize_ : size);
    QFont f = font_;
    while (size > minSize && PXTextMeasure::widthOfText(text_, f) > width) {
        size -= 1;
        f = UIFont::fontWithSize(font_, std::max(size, minSize));
    }
    return f;
}

QSizeF UILabel::sizeThatFits(const QSizeF &size) const
{
    const double w = size.width() > 0 && (lines_ != 1) ? size.width() : 0;
    return PXTextMeasure::sizeOfText(text_, font_, w, lines_ == 1 ? NSLineBreakMode::ByClipping : lineBreak_, lines_);
}

QRectF UILabel::textRectForBounds(const QRectF &b, int lines) const
{
    const QFont f = effectiveFont();
    const auto l = PXTextMeasure::layout(text_, f, b.width(), lineBreak_, lines, b.height());
    return QRectF(b.x(), b.y(), b.width(), std::min(b.height(), l.size.height()));
}

QStringList UILabel::visibleLines() const
{
    QStringList out;
    const auto l = PXTextMeasure::layout(text_, effectiveFont(), bounds().width(), lineBreak_, lines_, bounds().height());
    for (const auto &line : l.lines)
        out.append(line.text);
    return out;
}

bool UILabel::isTruncated() const
{
    return PXTextMeasure::layout(text_, effectiveFont(), bounds().width(), lineBreak_, lines_, bounds().height()).truncated;
}

void UILabel::drawRect(const QRectF &rect)
{
    // Text sits vertically centred in the bounds.
    const QRectF tr = textRectForBounds(rect, lines_);
    QRectF r = tr;
    r.moveTop(rect.top() + (rect.height() - tr.height()) / 2);
    drawTextInRect(r);
}

void UILabel::drawTextInRect(const QRectF &rect)
{
    QPainter *p = UIView::currentContext();
    if (!p || text_.isEmpty())
        return;
    const QFont f = effectiveFont();
    const auto layout = PXTextMeasure::layout(text_, f, rect.width(), lineBreak_, lines_, std::max(rect.height(), PXTextMeasure::lineHeight(f)));
    QColor color = highlighted_ && highlightedColor_.isValid() ? highlightedColor_ : textColor_;
    if (!enabled_)
        color.setAlphaF(color.alphaF() * 0.44f);
    p->setFont(f);
    QFontMetricsF fm(f);
    const double ascent = fm.ascent();
    const double lh = PXTextMeasure::lineHeight(f);
    const double extra = (lh - fm.height()) / 2;
    auto drawLines = [&](const QColor &c, const QPointF &offset) {
        p->setPen(c);
        for (const auto &line : layout.lines) {
            double x = rect.left();
            if (alignment_ == NSTextAlignment::Center)
                x += (rect.width() - line.width) / 2;
            else if (alignment_ == NSTextAlignment::Right)
                x += rect.width() - line.width;
            p->drawText(QPointF(x, rect.top() + line.y + extra + ascent) + offset, line.text);
        }
    };
    if (shadowColor_.isValid() && shadowColor_.alpha() > 0)
        drawLines(shadowColor_, QPointF(shadowOffset_.width(), shadowOffset_.height()));
    drawLines(color, QPointF());
    // Leaves the text colour as the fill colour, like a drawing context after text.
    p->setBrush(color);
}
