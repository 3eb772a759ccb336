#pragma once

#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIView.h"

#include <QList>
#include <optional>

class UIScrollView;

// The delivery progress of an order as a horizontal timeline on the order detail: one
// 120-point column per route step (dot, connector, description, time). Steps up to the last one
// with a time are red, later steps grey; the last reached step's connector is half red, half
// grey. Five or more steps scroll sideways. Main thread only.
class PXOrderRouteView : public UIView
{
    Q_OBJECT
public:
    static constexpr double kColumnWidth = 120;
    static constexpr double kColumnHeight = 75;
    static constexpr int kColumnTagBase = 1000;
    // Subview tags inside a column.
    static constexpr int kDotTag = 1;
    static constexpr int kLongConnectorTag = 2;
    static constexpr int kShortConnectorTag = 3;
    static constexpr int kDescTag = 4;
    static constexpr int kTimeTag = 5;
    static inline const QColor kReachedRed{255, 0, 0};
    static inline const QColor kPendingDotGrey{232, 232, 232};
    static inline const QColor kPendingConnectorGrey{225, 225, 225};

    explicit PXOrderRouteView(const QRectF &frame);

    const std::optional<QList<PXJson>> &routeInfo() const { return routeInfo_; }
    void setRouteInfo(const std::optional<QList<PXJson>> &steps) { routeInfo_ = steps; }
    // Draws the timeline anew from routeInfo.
    void resetView();

    // The first step still to come: the one after the last step with a time; none when no step
    // has a time or the last one has.
    static std::optional<int> firstPendingStep(const QList<PXJson> &steps);
    UIScrollView *scrollView() const { return scrollView_; }

private:
    std::optional<QList<PXJson>> routeInfo_;
    UIScrollView *scrollView_ = nullptr;
};
