#pragma once

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIView.h"

#include <QFont>
#include <QStringList>

#include <optional>

// Text in one or more lines, vertically centred in the bounds. Drawing goes through
// drawTextInRect (overridable), measured by PXTextMeasure. Laying a text out (shaping it) is
// most of what a label costs, so the label keeps its last layouts until the text or a property
// changes, and its display pass only plans the text: the lines are drawn at paint, under
// whatever an overriding drawTextInRect records after calling this one.
class UILabel : public UIView
{
    Q_OBJECT
public:
    explicit UILabel(const QRectF &frame = QRectF());

    QString text() const { return text_; }
    void setText(const QString &t);
    QFont font() const { return font_; }
    void setFont(const QFont &f);
    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor &c);
    NSTextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(NSTextAlignment a);
    int numberOfLines() const { return lines_; }
    void setNumberOfLines(int n);
    NSLineBreakMode lineBreakMode() const { return lineBreak_; }
    void setLineBreakMode(NSLineBreakMode m);
    QColor shadowColor() const { return shadowColor_; }
    void setShadowColor(const QColor &c);
    QSizeF shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(const QSizeF &o);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool h);
    QColor highlightedTextColor() const { return highlightedColor_; }
    void setHighlightedTextColor(const QColor &c);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e);
    bool adjustsFontSizeToFitWidth() const { return adjusts_; }
    void setAdjustsFontSizeToFitWidth(bool a);
    double minimumScaleFactor() const { return minScale_; }
    void setMinimumScaleFactor(double s);
    double minimumFontSize() const { return minFontSize_; }
    void setMinimumFontSize(double s);
    double preferredMaxLayoutWidth() const { return preferredMax_; }
    void setPreferredMaxLayoutWidth(double w) { preferredMax_ = w; }
    // Extra space between the lines of the text (the line spacing of an attributed text's
    // paragraph style); 0 by default. Measuring and drawing both follow it.
    double lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(double spacing);

    QSizeF sizeThatFits(const QSizeF &size) const override;
    // Where the text goes inside `bounds`, for at most `lines` lines (0: any).
    virtual QRectF textRectForBounds(const QRectF &bounds, int lines) const;
    virtual void drawTextInRect(const QRectF &rect);
    void drawRect(const QRectF &rect) override;
    // Number of text layouts made so far (diagnostics and tests).
    int layoutCount() const { return layoutCount_; }

    // The font actually used once adjustsFontSizeToFitWidth has shrunk it.
    QFont effectiveFont() const;
    // The text as it is laid out now (lines, truncation).
    QStringList visibleLines() const;
    bool isTruncated() const;

protected:
    void paintContent(QPainter *painter) override;
    void willRecordDisplay() override { plans_.clear(); }

private:
    // One layout of the text, for a font, a width and a line limit.
    struct CachedLayout {
        QFont font;
        double width = 0;
        NSLineBreakMode mode = NSLineBreakMode::ByTruncatingTail;
        int lineLimit = 0;
        PXTextMeasure::Layout layout;
    };
    // Text to draw at paint, as a display pass planned it; it is laid out when first painted
    // (a label that is never on screen never shapes its text).
    struct TextPlan {
        QRectF rect;
        int lines = 1;
        double maxHeight = 0;
        QFont font;
        QColor color;
        QColor shadowColor;
        QPointF shadowOffset;
        NSTextAlignment alignment = NSTextAlignment::Left;
    };
    const PXTextMeasure::Layout &layoutFor(const QFont &font, double width, int lines, double maxHeight) const;
    double lineHeightOf(const QFont &font) const;
    // `layout` with each line moved down by the line spacing of the lines above it.
    PXTextMeasure::Layout spacedLayout(PXTextMeasure::Layout layout) const;
    void drawPlan(QPainter *painter, const TextPlan &plan) const;
    void changed();
    QString text_;
    QFont font_;
    QColor textColor_ = Qt::black;
    NSTextAlignment alignment_ = NSTextAlignment::Left;
    int lines_ = 1;
    NSLineBreakMode lineBreak_ = NSLineBreakMode::ByTruncatingTail;
    QColor shadowColor_;
    QSizeF shadowOffset_ = QSizeF(0, -1);
    bool highlighted_ = false;
    QColor highlightedColor_;
    bool enabled_ = true;
    bool adjusts_ = false;
    double minScale_ = 0;
    double minFontSize_ = 0;
    double preferredMax_ = 0;
    double lineSpacing_ = 0;
    mutable QList<CachedLayout> layouts_;
    // Fonts kept for the measures made with them; none until a first measure (a default QFont
    // copies the application font under a lock, twice per label made).
    mutable std::optional<QFont> lineHeightFont_;
    mutable double lineHeight_ = -1;
    mutable std::optional<QFont> adjustedFont_;
    mutable double adjustedWidth_ = -1;
    mutable int layoutCount_ = 0;
    QList<TextPlan> plans_;
};
