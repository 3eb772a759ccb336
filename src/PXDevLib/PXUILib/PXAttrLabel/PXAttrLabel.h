#pragma once

#include "PXDevLib/PXUILib/PXStyleLabel/NSObject+AttrLabel.h"
#include "platform/uikit/UIControl.h"

#include <QStringList>
#include <initializer_list>
#include <optional>

// A label showing one text in several colours and fonts, with insets, line spacing, alignment,
// optional vertical centring, a strike-through over every line and tappable ranges. A tap on a
// character inside a range stores that range's text in clickedDetectedData and sends the
// control event kTapEvent.
class PXAttrLabel : public UIControl
{
    Q_OBJECT
public:
    static constexpr unsigned kTapEvent = 1u << 31;

    struct DrawnLine {
        double x = 0;
        double baseline = 0;   // view coordinates, top-down
        double width = 0;
        double strikeY = -1;   // -1: no strike line
    };

    explicit PXAttrLabel(const QRectF &frame = QRectF());

    void setString(const QString &text, std::initializer_list<PXAttrItem> attrs);
    void setString(const QString &text, const QList<PXAttrItem> &attrs);
    void addAttr(std::initializer_list<PXAttrItem> attrs);
    void addAttrList(const QList<PXAttrItem> &attrs);
    void adddataDetector(NSRange range, int type);
    void setdataDetector(NSRange range, int type);
    void clear();
    static bool checkStringValid(const QVariant &object);
    static QString visibleStringRange(const QString &s, const QRectF &rect, const QFont &font);
    static QStringList keyPathsForValuesAffectingDrawingContents();

    void drawRect(const QRectF &rect) override;
    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;
    // The tap rule at a point in the label's coordinates.
    void handleTapAt(const QPointF &point);

    bool strikethrough() const { return strikethrough_; }
    void setStrikethrough(bool s) { strikethrough_ = s; setNeedsDisplay(); }
    bool varticalCenter() const { return varticalCenter_; }
    void setVarticalCenter(bool c) { varticalCenter_ = c; setNeedsDisplay(); }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s);
    unsigned suggestLineCount() const { return suggestLineCount_; }
    void setSuggestLineCount(unsigned n) { suggestLineCount_ = n; }
    int numberOfLines() const { return numberOfLines_; }
    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor &c) { textColor_ = c; }
    QFont font() const { return font_; }
    void setFont(const QFont &f) { font_ = f; }
    QColor strikethroughColor() const { return strikethroughColor_; }
    void setStrikethroughColor(const QColor &c) { strikethroughColor_ = c; }
    const QList<NSRange> &dataDetectores() const { return dataDetectores_; }
    int alignment() const { return alignment_; }
    void setAlignment(int a) { alignment_ = a; setNeedsDisplay(); }
    QString clickedDetectedData() const { return clickedDetectedData_; }
    QString string() const { return string_; }
    // Rebuilds the text with the default font and colour over the whole text.
    void setString(const QString &s);
    double varticalCenterOffset() const { return varticalCenterOffset_; }
    const std::optional<PXAttributedText> &attrString() const { return attrString_; }
    UIEdgeInsets edgeInsets() const { return edgeInsets_; }
    void setEdgeInsets(const UIEdgeInsets &i) { edgeInsets_ = i; setNeedsDisplay(); }

    const QList<DrawnLine> &drawnLines() const { return drawn_; }

private:
    struct Frame {
        QList<PXAttributedText::Line> lines;
        QList<double> originY;   // baselines in flipped (bottom-up) coordinates
        QList<double> lineX;
    };
    Frame layoutFrame() const;

    std::optional<Frame> frameRef_;
    bool strikethrough_ = false;
    bool varticalCenter_ = false;
    float lineSpacing_ = 0;
    unsigned suggestLineCount_ = 0;
    int numberOfLines_ = 0;
    QColor textColor_;
    QFont font_;
    QColor strikethroughColor_;
    QList<NSRange> dataDetectores_;
    int alignment_ = 0;
    QString clickedDetectedData_;
    QString string_;
    double varticalCenterOffset_ = 0;
    std::optional<PXAttributedText> attrString_;
    UIEdgeInsets edgeInsets_;
    QList<DrawnLine> drawn_;
};
