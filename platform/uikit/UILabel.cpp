#include "platform/uikit/UILabel.h"

#include "platform/uikit/UIFont.h"

#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>

UILabel::UILabel(const QRectF &frame) : UIView(frame), font_(UIFont::systemFontOfSize(17))
{
    setUserInteractionEnabled(false);
    setContentMode(UIViewContentMode::Redraw);
    // Text is costly to lay out on every frame: keep the drawn label as a device pixmap.
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

namespace {
// A label keeps this many layouts: its display pass asks for at most two (the text's rect, then
// the lines drawn in it), usually the same one.
constexpr int kLabelKeptLayouts = 2;
} // namespace

void UILabel::changed()
{
    layouts_.clear();
    lineHeight_ = -1;
    adjustedWidth_ = -1;
    setNeedsDisplay();
}

double UILabel::lineHeightOf(const QFont &font) const
{
    if (lineHeight_ < 0 || !lineHeightFont_ || !(*lineHeightFont_ == font)) {
        lineHeightFont_ = font;
        lineHeight_ = PXTextMeasure::lineHeight(font);
    }
    return lineHeight_;
}

PXTextMeasure::Layout UILabel::spacedLayout(PXTextMeasure::Layout layout) const
{
    for (qsizetype i = 1; i < layout.lines.size(); ++i)
        layout.lines[i].y += double(i) * lineSpacing_;
    if (layout.lines.size() > 1)
        layout.size.rheight() += double(layout.lines.size() - 1) * lineSpacing_;
    return layout;
}

const PXTextMeasure::Layout &UILabel::layoutFor(const QFont &font, double width, int lines, double maxHeight) const
{
    // With a line spacing each line but the first needs its spacing too: the limit is counted
    // in spaced lines, and the text is laid out under that line limit alone.
    const bool spaced = lineSpacing_ > 0;
    const int limit = spaced ? PXTextMeasure::lineLimit(lineHeightOf(font) + lineSpacing_, lines,
                                                        maxHeight > 0 ? maxHeight + lineSpacing_ : 0)
                             : PXTextMeasure::lineLimit(lineHeightOf(font), lines, maxHeight);
    for (const CachedLayout &c : std::as_const(layouts_)) {
        if (c.width != width || c.mode != lineBreak_ || !(c.font == font))
            continue;
        // A text that ran out of lines before its limit lays out the same under any limit
        // that still holds all its lines.
        const int used = int(c.layout.lines.size());
        if (c.lineLimit == limit || (used < c.lineLimit && !c.layout.truncated && used <= limit))
            return c.layout;
    }
    if (layouts_.size() >= kLabelKeptLayouts)
        layouts_.removeFirst();
    ++layoutCount_;
    if (spaced) {
        const int spacedLines = limit == INT_MAX ? 0 : limit;
        layouts_.append({font, width, lineBreak_, limit,
                         spacedLayout(PXTextMeasure::layout(text_, font, width, lineBreak_, spacedLines, 0))});
    } else {
        layouts_.append({font, width, lineBreak_, limit, PXTextMeasure::layout(text_, font, width, lineBreak_, lines, maxHeight)});
    }
    return layouts_.last().layout;
}

void UILabel::setText(const QString &t) { if (t != text_) { text_ = t; changed(); } }
// Cells given out again set every property anew for each row: a value that does not change
// keeps the label's text layout and drawing.
void UILabel::setFont(const QFont &f) { if (!(f == font_)) { font_ = f; changed(); } }
void UILabel::setTextColor(const QColor &c) { if (c != textColor_) { textColor_ = c; changed(); } }
void UILabel::setTextAlignment(NSTextAlignment a) { if (a != alignment_) { alignment_ = a; changed(); } }
void UILabel::setNumberOfLines(int n) { if (std::max(0, n) != lines_) { lines_ = std::max(0, n); changed(); } }
void UILabel::setLineBreakMode(NSLineBreakMode m) { if (m != lineBreak_) { lineBreak_ = m; changed(); } }
// A button sets its title label's shadow colour with every change of its own state.
void UILabel::setShadowColor(const QColor &c) { if (c != shadowColor_) { shadowColor_ = c; changed(); } }
void UILabel::setShadowOffset(const QSizeF &o) { if (o != shadowOffset_) { shadowOffset_ = o; changed(); } }
void UILabel::setHighlighted(bool h) { if (h != highlighted_) { highlighted_ = h; changed(); } }
void UILabel::setHighlightedTextColor(const QColor &c) { if (c != highlightedColor_) { highlightedColor_ = c; changed(); } }
void UILabel::setEnabled(bool e) { if (e != enabled_) { enabled_ = e; changed(); } }
void UILabel::setAdjustsFontSizeToFitWidth(bool a) { if (a != adjusts_) { adjusts_ = a; changed(); } }
void UILabel::setMinimumScaleFactor(double s) { if (s != minScale_) { minScale_ = s; changed(); } }
void UILabel::setMinimumFontSize(double s) { if (s != minFontSize_) { minFontSize_ = s; changed(); } }
void UILabel::setLineSpacing(double s) { if (s != lineSpacing_) { lineSpacing_ = s; changed(); } }

QFont UILabel::effectiveFont() const
{
    if (!adjusts_ || lines_ != 1 || text_.isEmpty())
        return font_;
    const double width = bounds().width();
    if (adjustedFont_ && adjustedWidth_ == width)
        return *adjustedFont_;
    double size = UIFont::pointSize(font_);
    double minSize = minScale_ > 0 ? size * minScale_ : (minFontSize_ > 0 ? minFontSize_ : size);
    QFont f = font_;
    while (size > minSize && PXTextMeasure::widthOfText(text_, f) > width) {
        size -= 1;
        f = UIFont::fontWithSize(font_, std::max(size, minSize));
    }
    adjustedFont_ = f;
    adjustedWidth_ = width;
    return f;
}

QSizeF UILabel::sizeThatFits(const QSizeF &size) const
{
    const double w = size.width() > 0 && (lines_ != 1) ? size.width() : 0;
    const NSLineBreakMode mode = lines_ == 1 ? NSLineBreakMode::ByClipping : lineBreak_;
    if (lineSpacing_ > 0)
        return spacedLayout(PXTextMeasure::layout(text_, font_, w, mode, lines_)).size;
    return PXTextMeasure::sizeOfText(text_, font_, w, mode, lines_);
}

QRectF UILabel::textRectForBounds(const QRectF &b, int lines) const
{
    // One line of text is one line high whatever it says: no need to shape it to know.
    if (lines == 1 && !adjusts_ && !text_.isEmpty())
        return QRectF(b.x(), b.y(), b.width(), std::min(b.height(), lineHeightOf(font_)));
    const PXTextMeasure::Layout &l = layoutFor(effectiveFont(), b.width(), lines, b.height());
    return QRectF(b.x(), b.y(), b.width(), std::min(b.height(), l.size.height()));
}

QStringList UILabel::visibleLines() const
{
    QStringList out;
    const PXTextMeasure::Layout &l = layoutFor(effectiveFont(), bounds().width(), lines_, bounds().height());
    for (const auto &line : l.lines)
        out.append(line.text);
    return out;
}

bool UILabel::isTruncated() const
{
    return layoutFor(effectiveFont(), bounds().width(), lines_, bounds().height()).truncated;
}

void UILabel::drawRect(const QRectF &rect)
{
    // Text sits vertically centred in the bounds. A label lower than one line of its text
    // draws that line whole all the same, centred on the label and over its top and bottom
    // edges (the label does not clip).
    const QRectF tr = textRectForBounds(rect, lines_);
    const double height = text_.isEmpty() ? tr.height() : std::max(tr.height(), lineHeightOf(effectiveFont()));
    const double over = std::max(0.0, (height - rect.height()) / 2);
    setDrawingOutset(QMarginsF(0, std::ceil(over), 0, std::ceil(over)));
    drawTextInRect(QRectF(tr.x(), rect.top() + (rect.height() - height) / 2, tr.width(), height));
}

void UILabel::drawTextInRect(const QRectF &rect)
{
    if (text_.isEmpty())
        return;
    const QFont font = effectiveFont();
    TextPlan plan{rect, lines_, std::max(rect.height(), lineHeightOf(font)), font,
                  highlighted_ && highlightedColor_.isValid() ? highlightedColor_ : textColor_, QColor(), QPointF(),
                  alignment_};
    if (!enabled_)
        plan.color.setAlphaF(plan.color.alphaF() * 0.44f);
    if (shadowColor_.isValid() && shadowColor_.alpha() > 0) {
        plan.shadowColor = shadowColor_;
        plan.shadowOffset = QPointF(shadowOffset_.width(), shadowOffset_.height());
    }
    // Leaves the text colour as the pen and fill colour, like a drawing context after text.
    UIView::setContextColor(plan.color);
    if (UIView::isRecordingDisplay()) {
        plans_.append(plan);
        return;
    }
    if (QPainter *p = UIView::currentContext())
        drawPlan(p, plan);
}

void UILabel::drawPlan(QPainter *p, const TextPlan &plan) const
{
    const PXTextMeasure::Layout &layout = layoutFor(plan.font, plan.rect.width(), plan.lines, plan.maxHeight);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setRenderHint(QPainter::TextAntialiasing);
    auto drawLines = [&](const QColor &c, const QPointF &offset) {
        p->setPen(c);
        PXTextMeasure::drawLines(p, layout, plan.font, plan.rect, plan.alignment, offset);
    };
    if (plan.shadowColor.isValid())
        drawLines(plan.shadowColor, plan.shadowOffset);
    drawLines(plan.color, QPointF());
    p->restore();
}

void UILabel::paintContent(QPainter *painter)
{
    for (const TextPlan &plan : std::as_const(plans_))
        drawPlan(painter, plan);
    UIView::paintContent(painter);
}
