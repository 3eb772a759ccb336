#pragma once

#include <QPainter>

#include "platform/uikit/UILabel.h"

// Where the strike or decorative lines of the label variants go, for a label of width w and
// height h whose one-line text is t wide.
struct PXLabelLines {
    // x of the text for an alignment (2 right, 1 centred, else left).
    static double textX(double w, double t, NSTextAlignment alignment);
    static QRectF strikeRect(double w, double h, double t, NSTextAlignment alignment);
    static QList<QRectF> specialLines(double w, double h, double t, double lineSize, NSTextAlignment alignment);
};

// A label with a line through its text (crossed-out prices), filled in the drawing's current
// fill colour, which after the base drawing is the text colour. A label that shows the
// unavailable wording of a price it could not read draws no line.
class PXStrikeLabel : public UILabel
{
    Q_OBJECT
public:
    explicit PXStrikeLabel(const QRectF &frame = QRectF()) : UILabel(frame) {}
    bool strikeThroughEnabled() const { return strikeThroughEnabled_; }
    void setStrikeThroughEnabled(bool e);
    void drawTextInRect(const QRectF &rect) override;
    // The rectangle filled at the last drawing (empty when none).
    QRectF lastStrikeRect() const { return lastStrike_; }

protected:
    // The colour the line is filled with.
    virtual QColor strikeColor(const QPainter &painter) const;

private:
    bool strikeThroughEnabled_ = false;
    QRectF lastStrike_;
};

// The same line, always in the label's text colour.
class StrikeThroughLabel : public PXStrikeLabel
{
    Q_OBJECT
public:
    explicit StrikeThroughLabel(const QRectF &frame = QRectF()) : PXStrikeLabel(frame) {}

protected:
    QColor strikeColor(const QPainter &) const override { return textColor(); }
};

// A label with decorative lines beside its text, lineSize thick.
class PXSpecialLabel : public UILabel
{
    Q_OBJECT
public:
    explicit PXSpecialLabel(const QRectF &frame = QRectF()) : UILabel(frame) {}
    float lineSize() const { return lineSize_; }
    void setLineSize(float s) { lineSize_ = s; }
    void drawTextInRect(const QRectF &rect) override;
    QList<QRectF> lastLines() const { return lastLines_; }

private:
    float lineSize_ = 0;
    QList<QRectF> lastLines_;
};
