#pragma once

#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIImage.h"

// A rating shown as five star pictures (full, half, empty); with touchChangePoint the user sets
// 1 to 5 by touching or dragging across it (value-changed when the rating changes).
class PXStarView : public UIControl
{
    Q_OBJECT
public:
    // What the last drawing put in each of the five slots.
    enum class Slot { Full, Half, Empty };

    explicit PXStarView(const QRectF &frame = QRectF());
    static PXStarView *starWithPoint(float point, const UIImage &highlighted, const UIImage &normal);
    static PXStarView *starWithPoint(float point, const UIImage &highlighted, const UIImage &normal,
                                     const UIImage &half);

    void setStarPoint(float point);
    float starPoint() const { return starPoint_; }
    void setTouchChangePoint(bool enabled);
    bool touchChangePoint() const { return touchChangePoint_; }
    UIImage highlightedStar() const { return highlightedStar_; }
    void setHighlightedStar(const UIImage &i) { highlightedStar_ = i; }
    UIImage normalStar() const { return normalStar_; }
    void setNormalStar(const UIImage &i) { normalStar_ = i; }
    UIImage halfStar() const { return halfStar_; }
    void setHalfStar(const UIImage &i) { halfStar_ = i; }
    double flagWidth() const { return flagWidth_; }
    void setFlagWidth(double w) { flagWidth_ = w; }

    // The slots for a rating with the pictures held now (the drawing rule).
    QList<Slot> slotsForPoint(float point) const;
    QList<Slot> drawnSlots() const { return drawn_; }

    void drawRect(const QRectF &rect) override;
    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;
    void touchesMoved(const UITouchSet &touches, UIEvent *event) override;

private:
    void rateFromTouch(const UITouchSet &touches);

    bool touchChangePoint_ = false;
    float starPoint_ = 0;
    UIImage highlightedStar_;
    UIImage normalStar_;
    UIImage halfStar_;
    double flagWidth_ = 4;
    QList<Slot> drawn_;
};
