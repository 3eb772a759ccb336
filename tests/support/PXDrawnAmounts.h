#pragma once

// Whether an amount on a screen reads as itself: drawn on one line, whole or cut at its end with
// an ellipsis, within the width it was given. An amount wrapped onto a second line that its
// frame leaves out, or cut without an ellipsis, reads as another amount ("¥ 1299.9").

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <algorithm>

#include <ostream>

enum class PXDrawnReading {
    Whole,   // one line, the whole text
    Elided,  // one line, a start of the text and the ellipsis
    Cut,     // anything else: more lines, or a start without the ellipsis, or wider than its room
};

inline std::ostream &operator<<(std::ostream &out, PXDrawnReading reading)
{
    static const char *const names[] = {"whole", "elided", "cut"};
    return out << names[int(reading)];
}

// How `lines`, drawn in `font` for `text` in `width` points, read. Blanks at the end of the text
// (a badge's padding) are not drawn and not missed.
inline PXDrawnReading pxDrawnReading(const QStringList &lines, const QString &text, const QFont &font, double width)
{
    if (lines.size() != 1 || PXTextMeasure::widthOfText(lines.first(), font) > width + 0.01)
        return PXDrawnReading::Cut;
    const QString &line = lines.first();
    QString shown = text;
    while (shown.endsWith(QLatin1Char(' ')))
        shown.chop(1);
    if (line == text || line == shown)
        return PXDrawnReading::Whole;
    const QChar ellipsis(0x2026);
    if (line.endsWith(ellipsis) && line.size() > 1 && text.startsWith(line.chopped(1)))
        return PXDrawnReading::Elided;
    return PXDrawnReading::Cut;
}

// How a label's text reads as the label lays it out now.
inline PXDrawnReading pxDrawnReading(const UILabel *label)
{
    return pxDrawnReading(label->visibleLines(), label->text(), label->effectiveFont(), label->bounds().width());
}

// How a text drawn as a label of `frame` draws it reads (`lines` 0: any number).
inline PXDrawnReading pxDrawnReading(const QString &text, const QFont &font, const QRectF &frame, NSLineBreakMode mode,
                                     int lines)
{
    const PXTextMeasure::Placed placed = PXTextMeasure::placeInFrame(text, font, frame, mode, lines);
    QStringList shown;
    for (const PXTextMeasure::Line &line : placed.layout.lines)
        shown.append(line.text);
    return pxDrawnReading(shown, text, font, frame.width());
}

// The width a label's text takes as drawn (its one line, or its widest).
inline double pxDrawnWidth(const UILabel *label)
{
    double width = 0;
    for (const QString &line : label->visibleLines())
        width = std::max(width, PXTextMeasure::widthOfText(line, label->effectiveFont()));
    return width;
}
