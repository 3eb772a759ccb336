/*
 * Declares the multi-line label: an optional attributed string, the colour and font used as its
 * base, a line limit, line spacing and a strikethrough flag, plus the line positions recorded at
 * the last drawing. The setters only store values; setString is what rebuilds the text and
 * requests a redraw.
 */
#pragma once

#include "PXDevLib/PXUILib/PXStyleLabel/NSObject+AttrLabel.h"
#include "platform/uikit/UIGeometry.h"
#include "platform/uikit/UIView.h"

#include <QStringList>
#include <initializer_list>
#include <optional>

// A label drawing an attributed text line by line, up to numberOfLines lines, with the block
// centred vertically and every line starting at the left edge; optionally struck through.
class PXMLLabel : public UIView
{
    Q_OBJECT
public:
    // Where each line went at the last drawing (view coordinates), for layout checks.
    struct DrawnLine {
        double x = 0;
        // Baseline y, including the vertical centring shift.
        double baseline = 0;
        double width = 0;
        bool struck = false;
        // strikeY and strikeEndX carry meaning only when struck is true.
        double strikeY = 0;
        // The end x of the strike line is the width of the whole laid-out block, not of this line.
        double strikeEndX = 0;
    };

    explicit PXMLLabel(const QRectF &frame = QRectF());

    void setString(const QString &s, std::initializer_list<PXAttrItem> attrs = {});
    void setString(const QString &s, const QList<PXAttrItem> &attrs);
    // Drops the text; no redraw is requested here.
    void clear() { attrString_.reset(); }
    void drawRect(const QRectF &rect) override;
    void drawNew(const QRectF &rect);
    static QString visibleStringRange(const QString &s, const QRectF &rect, const QFont &font);
    static QStringList keyPathsForValuesAffectingDrawingContents();

    bool strikethrough() const { return strikethrough_; }
    void setStrikethrough(bool s) { strikethrough_ = s; }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s) { lineSpacing_ = s; }
    const std::optional<PXAttributedText> &attrString() const { return attrString_; }
    unsigned suggestLineCount() const { return suggestLineCount_; }
    void setSuggestLineCount(unsigned n) { suggestLineCount_ = n; }
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int n) { numberOfLines_ = n; }
    QColor color() const { return color_; }
    void setColor(const QColor &c) { color_ = c; }
    QFont font() const { return font_; }
    void setFont(const QFont &f) { font_ = f; hasFont_ = true; }
    int alignment() const { return alignment_; }
    void setAlignment(int a) { alignment_ = a; }
    UIEdgeInsets edgeInsets() const { return edgeInsets_; }
    void setEdgeInsets(const UIEdgeInsets &i) { edgeInsets_ = i; }

    const QList<DrawnLine> &drawnLines() const { return drawn_; }

private:
    bool strikethrough_ = false;
    // Subtracted inside the strike offset during drawing.
    float lineSpacing_ = 2;
    std::optional<PXAttributedText> attrString_;
    unsigned suggestLineCount_ = 0;
    // When drawing, this is capped at the number of laid-out lines; 0 or less draws nothing.
    int numberOfLines_ = 1;
    // An invalid colour means black when drawing, and no colour is added in setString.
    QColor color_;
    QFont font_;
    // Set only by setFont; until then drawing uses the 12-point system font and setString adds no
    // font.
    bool hasFont_ = false;
    int alignment_ = 0;
    UIEdgeInsets edgeInsets_;
    QList<DrawnLine> drawn_;
};
