#pragma once

#include "platform/uikit/UIGeometry.h"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>

// Fonts in points (1 point = 1 scene unit). The system font is Noto Sans CJK SC, regular and
// bold, chosen explicitly so layout is the same on every machine.
class QPainter;

class UIFont
{
public:
    static QString systemFontFamily();
    static QFont systemFontOfSize(double points);
    static QFont boldSystemFontOfSize(double points);
    static QFont italicSystemFontOfSize(double points);
    // A named font ("Helvetica", "Helvetica-Bold", ...): unknown names map to the system font,
    // a "-Bold" suffix to its bold weight.
    static QFont fontWithName(const QString &name, double points);
    static QFont fontWithSize(const QFont &font, double points);
    static double pointSize(const QFont &font);
    static double lineHeight(const QFont &font);
    // Loads the system font files when the font database does not know the family yet.
    static void ensureLoaded();
};

// One place to measure text so every widget wraps and truncates the same way.
class PXTextMeasure
{
public:
    // A line's glyphs as shaped for drawing, kept once made (see drawLines).
    struct ShapedLine;
    struct Line {
        QString text;     // the text shown on this line (with an ellipsis when truncated)
        double width = 0;
        double y = 0;     // top of the line, from the top of the text block
        // Shared by every copy of the layout (the measure cache's, a label's): the line is
        // shaped at its first drawing on the GUI thread and drawn from the glyphs after that.
        std::shared_ptr<ShapedLine> shaped;
    };
    struct Layout {
        QList<Line> lines;
        QSizeF size;      // width of the widest line, total height
        bool truncated = false;
    };

    // Lays out `text` in at most `width` points (<= 0: unlimited) and `maxLines` lines
    // (0: unlimited), breaking and truncating as `mode` says. `maxHeight` (<= 0: unlimited)
    // also limits the lines.
    static Layout layout(const QString &text, const QFont &font, double width,
                         NSLineBreakMode mode = NSLineBreakMode::ByWordWrapping, int maxLines = 0,
                         double maxHeight = 0);
    static QSizeF sizeOfText(const QString &text, const QFont &font, double width = 0,
                             NSLineBreakMode mode = NSLineBreakMode::ByWordWrapping, int maxLines = 0);
    // Width of a single line of text.
    static double widthOfText(const QString &text, const QFont &font);
    // Where a label of `frame` shows `text`: the lines as it lays them out, and the top of the
    // first, the text sitting in the middle of the frame (one line is one line high whatever it
    // says).
    struct Placed {
        Layout layout;
        double top = 0;
    };
    static Placed placeInFrame(const QString &text, const QFont &font, const QRectF &frame, NSLineBreakMode mode,
                               int maxLines);
    // Draws `layout`'s lines as a label does: from the top of `rect`, each aligned in its width,
    // moved by `offset`, in `font` and the painter's pen. On the GUI thread a line is shaped
    // once and its glyphs kept with the layout, so a text painted again (a label's next paint,
    // the same text on another screen) is not shaped again.
    static void drawLines(QPainter *painter, const Layout &layout, const QFont &font, const QRectF &rect,
                          NSTextAlignment alignment, const QPointF &offset = QPointF());
    static double lineHeight(const QFont &font);
    // How many lines `layout` gives at most for a line limit (0: none) and a height limit
    // (<= 0: none), with lines `lineHeight` tall.
    static int lineLimit(double lineHeight, int maxLines, double maxHeight);
    // Forgets the measured texts the GUI thread keeps (the fonts' files changed, or a bench
    // wants to see a first measuring).
    static void clearCache();

private:
    static Layout layoutText(const QString &text, const QFont &font, double width, NSLineBreakMode mode,
                             int maxLines, double maxHeight);
};
