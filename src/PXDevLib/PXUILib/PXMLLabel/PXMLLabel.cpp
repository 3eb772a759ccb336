/*
 * Draws an attributed string as a vertically centred block of left-aligned lines. setString builds
 * the text from the label's colour and font spread over the whole string, then the given attribute
 * items, and asks for a redraw. drawRect lays the text out to the drawing width, draws up to
 * numberOfLines lines, and records where each line went in drawn_. visibleStringRange is a
 * separate helper that cuts a string to a width.
 */
#include "PXDevLib/PXUILib/PXMLLabel/PXMLLabel.h"

#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "platform/uikit/UIFont.h"

#include <QPainter>

PXMLLabel::PXMLLabel(const QRectF &frame)
    : UIView(frame)
{
    setBackgroundColor(Qt::white);
    // The label ignores touches.
    setUserInteractionEnabled(false);
}

void PXMLLabel::setString(const QString &s, std::initializer_list<PXAttrItem> attrs)
{
    setString(s, QList<PXAttrItem>(attrs));
}

void PXMLLabel::setString(const QString &s, const QList<PXAttrItem> &attrs)
{
    PXAttributedText t(s);
    // The base colour and font cover the whole string first; the items are applied after them, on
    // top of that base.
    const NSRange whole{0, int(s.size())};
    if (color_.isValid())
        t.addColor(color_, whole);
    if (hasFont_)
        t.addFont(font_, whole);
    for (const PXAttrItem &a : attrs)
        t.apply(a);
    attrString_ = t;
    setNeedsDisplay();
}

QStringList PXMLLabel::keyPathsForValuesAffectingDrawingContents()
{
    // Names of the properties whose values the drawing depends on.
    return {QStringLiteral("lineSpacing"), QStringLiteral("edgeInsets"), QStringLiteral("attrString"),
            QStringLiteral("font"), QStringLiteral("color")};
}

void PXMLLabel::drawRect(const QRectF &rect)
{
    UIView::drawRect(rect);
    drawNew(rect);
}

void PXMLLabel::drawNew(const QRectF &R)
{
    drawn_.clear();
    // drawn_ is emptied before any check, so a label without valid text reports no lines.
    if (!attrString_ || !PXFunction::checkStringValid(QVariant(attrString_->string())))
        return;
    const QFont baseFont = hasFont_ ? font_ : UIFont::systemFontOfSize(12);
    const QColor baseColor = color_.isValid() ? color_ : QColor(Qt::black);
    const QList<PXAttributedText::Line> lines = attrString_->layout(R.width(), baseFont);
    const QSizeF S = attrString_->suggestedSize(R.width(), baseFont);
    // Example: a 40-high rect with a 20-high suggested size moves the block down 10.
    const double shift = (R.height() - S.height()) * 0.5;  // centres the block vertically
    QPainter *p = UIView::currentContext();
    // Only the supported range of line counts is drawn: at least one, at most what the text forms.
    const int n = qBound(0, numberOfLines_, int(lines.size()));
    for (int i = 0; i < n; ++i) {
        const auto &l = lines[i];
        DrawnLine d;
        d.x = R.left();
        d.baseline = R.top() + l.top + l.ascent + shift;
        d.width = l.width;
        // Without a current painter the positions are still computed and recorded.
        if (p)
            attrString_->drawLine(p, l, d.x, d.baseline, baseFont, baseColor);
        if (strikethrough_) {
            const double off = (l.ascent - 6 + l.descent + l.leading - lineSpacing_) * 0.5;
            d.struck = true;
            d.strikeY = d.baseline - off;
            d.strikeEndX = S.width();
            if (p) {
                p->setPen(QPen(baseColor, 1));
                p->drawLine(QPointF(R.left(), d.strikeY), QPointF(S.width(), d.strikeY));
            }
        }
        drawn_.append(d);
    }
}

QString PXMLLabel::visibleStringRange(const QString &s, const QRectF &rect, const QFont &font)
{
    if (s.isEmpty())
        return QString();
    QString fit;
    // Grows the prefix one character at a time and keeps the longest one whose measured width fits
    // the rect.
    for (int k = 1; k <= s.size(); ++k) {
        const QString prefix = s.left(k);
        if (PXTextMeasure::widthOfText(prefix, font) > rect.width())
            break;
        fit = prefix;
    }
    // Example: if only "abcd" of "abcdef" fits, the result is "abcd..."; when even the first
    // character is too wide it is just "...".
    return fit == s ? s : fit + QStringLiteral("...");
}
