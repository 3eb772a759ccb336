/*
 * Builds shared style items (a colour or a font, each tied to a text range or to the whole text)
 * and an attributed text that applies them as spans. The text lays itself out, hit-tests and draws
 * one character at a time. Each of those steps goes through advance(), so the widths used for line
 * breaking, for hit testing and for drawing always agree. A span overrides the default font or
 * colour only for the characters it covers, and later spans win where spans overlap.
 */
#include "PXDevLib/PXUILib/PXStyleLabel/NSObject+AttrLabel.h"

#include "platform/uikit/UIFont.h"

#include <QFontMetricsF>
#include <QPainter>

std::shared_ptr<PXAttrObject> PXAttrObject::color(const QColor &c)
{
    // make_shared is what makes the shared_from_this() calls in setTheAttrRange and
    // setTheFullRange valid; an object not owned by a shared_ptr could not return itself from
    // them.
    auto o = std::make_shared<PXAttrObject>();
    o->kind_ = Kind::Color;
    o->color_ = c;
    return o;
}

std::shared_ptr<PXAttrObject> PXAttrObject::font(const QFont &f)
{
    auto o = std::make_shared<PXAttrObject>();
    o->kind_ = Kind::Font;
    o->font_ = f;
    return o;
}

std::shared_ptr<PXAttrObject> PXAttrObject::other()
{
    // The kind stays Other, so apply() skips this item whatever range it carries.
    return std::make_shared<PXAttrObject>();
}

NSRange PXAttrObject::attrRange() const
{
    // The slot holds either a range or a flag, whichever was set last; when it holds the flag or
    // nothing, the result is an empty default range.
    if (slot_ && std::holds_alternative<NSRange>(*slot_))
        return std::get<NSRange>(*slot_);
    return NSRange{};
}

bool PXAttrObject::fullRange() const
{
    // Setting a range replaces the flag, so fullRange() becomes false again after setAttrRange.
    return slot_ && std::holds_alternative<bool>(*slot_) && std::get<bool>(*slot_);
}

std::shared_ptr<PXAttrObject> PXAttrObject::setTheAttrRange(NSRange range)
{
    setAttrRange(range);
    return shared_from_this();
}

std::shared_ptr<PXAttrObject> PXAttrObject::setTheFullRange(bool full)
{
    setFullRange(full);
    return shared_from_this();
}

void PXAttributedText::addColor(const QColor &c, NSRange r)
{
    spans_.append(Span{false, c, QFont(), r.location, r.length});
}

void PXAttributedText::addFont(const QFont &f, NSRange r)
{
    spans_.append(Span{true, QColor(), f, r.location, r.length});
}

void PXAttributedText::apply(const PXAttrItem &item)
{
    if (!item)
        return;
    // A whole-text item ignores any range and covers every character, e.g. {0, 5} for a
    // five-character text.
    const NSRange r = item->fullRange() ? NSRange{0, int(text_.size())} : item->attrRange();
    // A range past the end of the text is cut to the text rather than trusted.
    NSRange clipped = r;
    clipped.location = qBound(0, r.location, int(text_.size()));
    // Clipping example for a 5-character text: {3, 10} becomes location 3 and length qBound(0, 10,
    // 2) = 2; {7, 2} becomes location 5 and length 0, which styles nothing.
    clipped.length = qBound(0, r.length, int(text_.size()) - clipped.location);
    if (item->kind() == PXAttrObject::Kind::Color)
        addColor(item->colorValue(), clipped);
    else if (item->kind() == PXAttrObject::Kind::Font)
        addFont(item->fontValue(), clipped);
}

QColor PXAttributedText::colorAt(int index, const QColor &fallback) const
{
    QColor c = fallback;
    // Every span is scanned without an early exit, so the last matching span decides the colour.
    for (const Span &s : spans_)
        if (!s.isFont && index >= s.start && index < s.start + s.length)
            c = s.color;
    return c;
}

QFont PXAttributedText::fontAt(int index, const QFont &fallback) const
{
    QFont f = fallback;
    for (const Span &s : spans_)
        if (s.isFont && index >= s.start && index < s.start + s.length)
            f = s.font;
    return f;
}

QList<PXTextRun> PXAttributedText::runs(const QFont &defaultFont, const QColor &defaultColor) const
{
    QList<PXTextRun> out;
    for (int i = 0; i < text_.size(); ++i) {
        const QFont f = fontAt(i, defaultFont);
        const QColor c = colorAt(i, defaultColor);
        // Adjacent characters that share the same font and the same colour are merged into one
        // run; any change in either starts a new run.
        if (!out.isEmpty() && out.last().font == f && out.last().color == c) {
            out.last().text += text_[i];
        } else {
            PXTextRun run;
            run.text = text_[i];
            run.font = f;
            run.color = c;
            out.append(run);
        }
    }
    return out;
}

double PXAttributedText::advance(int index, const QFont &defaultFont) const
{
    // Each character is measured on its own, so no pairing between neighbouring characters enters
    // the width.
    return PXTextMeasure::widthOfText(QString(text_[index]), fontAt(index, defaultFont));
}

QList<PXAttributedText::Line> PXAttributedText::layout(double width, const QFont &defaultFont) const
{
    QList<Line> lines;
    // Closes the line [start, end) and sets its ascent, descent and leading to the largest of any
    // font in it. Its top is the previous line's top plus that line's height.
    auto finish = [&](int start, int end) {
        Line l;
        l.start = start;
        l.length = end - start;
        double asc = 0, desc = 0, lead = 0;
        auto measure = [&](const QFont &f) {
            QFontMetricsF fm(f);
            asc = qMax(asc, fm.ascent());
            desc = qMax(desc, fm.descent());
            lead = qMax(lead, PXTextMeasure::lineHeight(f) - fm.ascent() - fm.descent());
        };
        // An empty line, from a blank paragraph or an empty text, still takes its height from the
        // font at start. Spans are clipped to the text, so at the end of the text this is the
        // default font.
        if (l.length == 0)
            measure(fontAt(start, defaultFont));
        for (int i = start; i < end; ++i) {
            l.width += advance(i, defaultFont);
            measure(fontAt(i, defaultFont));
        }
        l.ascent = asc;
        l.descent = desc;
        l.leading = qMax(0.0, lead);
        l.top = lines.isEmpty() ? 0 : lines.last().top + lines.last().height();
        lines.append(l);
    };
    int start = 0;
    double x = 0;
    int lastSpace = -1;
    for (int i = 0; i < text_.size(); ++i) {
        if (text_[i] == QLatin1Char('\n')) {
            finish(start, i);
            start = i + 1;
            x = 0;
            lastSpace = -1;
            continue;
        }
        const double a = advance(i, defaultFont);
        // A break happens only when the line already holds a character, so one character wider
        // than the width still gets a line of its own instead of looping.
        if (width > 0 && x + a > width && i > start) {
            // Example with width 50 and every character 10 wide, text "ab cdef": at 'e' (i = 5) x
            // is 50, lastSpace is 2, so the line is "ab " and breakAt is 3. The new line then
            // starts with x = 20 for "cd". A space at the very start of a line does not count as a
            // break point.
            int breakAt = lastSpace > start ? lastSpace + 1 : i;
            finish(start, breakAt);
            start = breakAt;
            x = 0;
            for (int k = start; k < i; ++k)
                x += advance(k, defaultFont);
            lastSpace = -1;
        }
        if (text_[i] == QLatin1Char(' '))
            lastSpace = i;
        x += a;
    }
    // The trailing part becomes a line; an empty text still yields one empty line, and a text
    // ending in '\n' gets its final empty line here.
    if (start < text_.size() || lines.isEmpty() || text_.endsWith(QLatin1Char('\n')))
        finish(start, int(text_.size()));
    return lines;
}

int PXAttributedText::characterIndexAt(const Line &line, double x, const QFont &defaultFont) const
{
    if (x < 0)
        return -1;
    double pos = 0;
    for (int i = line.start; i < line.start + line.length; ++i) {
        pos += advance(i, defaultFont);
        // Returns the first character whose right edge lies past x, so a point on a character's
        // left half still hits that character.
        if (x < pos)
            return i;
    }
    return -1;
}

void PXAttributedText::drawLine(QPainter *p, const Line &line, double x, double baseline,
                                const QFont &defaultFont, const QColor &defaultColor) const
{
    double pos = x;
    for (int i = line.start; i < line.start + line.length; ++i) {
        const QFont f = fontAt(i, defaultFont);
        p->setFont(f);
        p->setPen(colorAt(i, defaultColor));
        p->drawText(QPointF(pos, baseline), QString(text_[i]));
        // The pen moves by the same advance used in layout, so drawn positions match line widths
        // and hit tests.
        pos += advance(i, defaultFont);
    }
}

QSizeF PXAttributedText::suggestedSize(double width, const QFont &defaultFont) const
{
    const QList<Line> lines = layout(width, defaultFont);
    double w = 0, h = 0;
    for (const Line &l : lines) {
        w = qMax(w, l.width);
        // The block is as wide as its widest line and as tall as the sum of all line heights.
        h += l.height();
    }
    return QSizeF(w, h);
}
