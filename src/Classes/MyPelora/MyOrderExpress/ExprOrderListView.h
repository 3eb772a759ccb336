#pragma once

#include "platform/uikit/UIView.h"

#include <QList>

#include <memory>

class PXExpressDetail;
class UILabel;

// One delivery step on the logistics screens: time, description (as many lines as it needs)
// and place (one measured line), with the rail and its dot on the left — red for the newest
// step (position 0), grey for the others. Filling sets the entry's own height. Main thread only.
class ExprOrderListView : public UIView
{
    Q_OBJECT
public:
    static constexpr double kTextLeft = 43;
    static constexpr double kTextWidth = 272;
    static inline const QColor kNewestDot{255, 0, 0};
    static inline const QColor kOlderDot{171, 171, 171};

    explicit ExprOrderListView(const QRectF &frame);

    void updateExpreListView(const std::shared_ptr<PXExpressDetail> &step, int index);
    // The timeline of the steps (answer order, oldest first) into `parent` from `top`, newest
    // first: one entry per step, `width` wide on `background`, a 1-point line under each (from
    // the text column, the last across the width). Returns the y under the last entry.
    static double addTimeline(UIView *parent, const QList<std::shared_ptr<PXExpressDetail>> &steps, double top,
                              double width, const QColor &background);
    // A step text without "<null>" and "(null)".
    static QString cleanText(const QString &text);

    UILabel *timeLabel() const { return timeLabel_; }
    UILabel *descLabel() const { return descLabel_; }
    UILabel *placeLabel() const { return placeLabel_; }
    UIView *dot() const { return dot_; }

private:
    UILabel *timeLabel_ = nullptr;
    UILabel *descLabel_ = nullptr;
    UILabel *placeLabel_ = nullptr;
    UIView *dot_ = nullptr;
};
