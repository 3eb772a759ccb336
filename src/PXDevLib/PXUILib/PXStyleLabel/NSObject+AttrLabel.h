#pragma once

// The range attachment shared by the multi-line label and the attributed label: a colour or a
// font object carries one slot holding either a text range or a whole-text flag, saying which
// part of a text it styles. The object is shared (std::shared_ptr), so two uses of the same
// object share the range set last, as the labels' callers expect.

#include "platform/uikit/CALayer.h"
#include "platform/uikit/UITextField.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <variant>

class QPainter;

class PXAttrObject : public std::enable_shared_from_this<PXAttrObject>
{
public:
    enum class Kind { Color, Font, Other };

    static std::shared_ptr<PXAttrObject> color(const QColor &c);
    static std::shared_ptr<PXAttrObject> font(const QFont &f);
    static std::shared_ptr<PXAttrObject> other();

    Kind kind() const { return kind_; }
    QColor colorValue() const { return color_; }
    QFont fontValue() const { return font_; }

    // NSObject(AttrLabel) / NSObject(MLLabelAttrAttachment)
    void setAttrRange(NSRange range) { slot_ = range; }
    void belongToRange(NSRange range) { setAttrRange(range); }
    NSRange attrRange() const;
    void setFullRange(bool full) { slot_ = full; }
    bool fullRange() const;
    std::shared_ptr<PXAttrObject> setTheAttrRange(NSRange range);
    std::shared_ptr<PXAttrObject> setTheFullRange(bool full);

private:
    Kind kind_ = Kind::Other;
    QColor color_;
    QFont font_;
    std::optional<std::variant<NSRange, bool>> slot_;
};

using PXAttrItem = std::shared_ptr<PXAttrObject>;

// An attributed text: plain text plus colour and font spans applied in order (later spans win
// where they overlap). Layout measures through PXTextMeasure, character by character, so that
// every label breaks, measures and hit-tests text the same way.
class PXAttributedText
{
public:
    struct Line {
        int start = 0;
        int length = 0;
        double width = 0;
        double ascent = 0;
        double descent = 0;
        double leading = 0;
        double top = 0;       // from the top of the text block
        double height() const { return ascent + descent + leading; }
    };

    PXAttributedText() = default;
    explicit PXAttributedText(const QString &text) : text_(text) {}

    const QString &string() const { return text_; }
    bool isEmpty() const { return text_.isEmpty(); }
    void addColor(const QColor &c, NSRange r);
    void addFont(const QFont &f, NSRange r);
    // Applies an item over its attached range (or the whole text); other kinds are skipped.
    void apply(const PXAttrItem &item);

    QColor colorAt(int index, const QColor &fallback) const;
    QFont fontAt(int index, const QFont &fallback) const;
    QList<PXTextRun> runs(const QFont &defaultFont, const QColor &defaultColor) const;

    // Breaks into lines no wider than `width` (<= 0: one line per paragraph), at spaces when
    // possible, else between characters.
    QList<Line> layout(double width, const QFont &defaultFont) const;
    double advance(int index, const QFont &defaultFont) const;
    // Character index under x (relative to the line's start), or -1 past the end.
    int characterIndexAt(const Line &line, double x, const QFont &defaultFont) const;
    // Draws one line with its left edge at x and its baseline at `baseline`.
    void drawLine(QPainter *p, const Line &line, double x, double baseline, const QFont &defaultFont,
                  const QColor &defaultColor) const;
    // The size of the laid-out block at that width.
    QSizeF suggestedSize(double width, const QFont &defaultFont) const;

private:
    struct Span { bool isFont; QColor color; QFont font; int start; int length; };
    QString text_;
    QList<Span> spans_;
};
