#pragma once

#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIView.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <optional>

class PXSheetView;
class UIScrollView;

// The delivery progress of an order as a horizontal timeline on the order detail: one
// 120-point column per route step (dot, connector, description, time). Steps up to the last one
// with a time are red, later steps grey; the last reached step's connector is half red, half
// grey. Five or more steps scroll sideways. The columns are drawn by one view in the scroll
// view (they only show). Main thread only.
class PXOrderRouteView : public UIView
{
    Q_OBJECT
public:
    static constexpr double kColumnWidth = 120;
    static constexpr double kColumnHeight = 75;
    static inline const QColor kReachedRed{255, 0, 0};
    static inline const QColor kPendingDotGrey{232, 232, 232};
    static inline const QColor kPendingConnectorGrey{225, 225, 225};

    // What one column shows.
    struct Column {
        QColor dot;
        bool dotRing = false;          // a pending step's dot has a thin grey ring
        QColor longConnector;          // invalid: not shown
        bool shortConnector = false;   // the red first half, over the long one
        QString desc;
        QString time;
    };

    explicit PXOrderRouteView(const QRectF &frame);

    const std::optional<QList<PXJson>> &routeInfo() const { return routeInfo_; }
    void setRouteInfo(const std::optional<QList<PXJson>> &steps) { routeInfo_ = steps; }
    // Draws the timeline anew from routeInfo.
    void resetView();
    // The columns drawn by the last resetView.
    const QList<Column> &columns() const { return columns_; }

    // The first step still to come: the one after the last step with a time; none when no step
    // has a time or the last one has.
    static std::optional<int> firstPendingStep(const QList<PXJson> &steps);
    // The columns of the steps.
    static QList<Column> columnsOf(const QList<PXJson> &steps);
    UIScrollView *scrollView() const { return scrollView_; }
    PXSheetView *timeline() const { return timeline_; }

private:
    std::optional<QList<PXJson>> routeInfo_;
    QList<Column> columns_;
    UIScrollView *scrollView_ = nullptr;
    PXSheetView *timeline_ = nullptr;
};
