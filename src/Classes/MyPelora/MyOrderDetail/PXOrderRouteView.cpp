#include "Classes/MyPelora/MyOrderDetail/PXOrderRouteView.h"

#include "PXDevLib/PXUILib/PXSheetView/PXSheetView.h"
#include "Classes/MyPelora/MyOrderDetail/OrderDetailStyle.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/uikit/UIScrollView.h"

namespace {

// One rectangle table of a timeline column.
struct OrderRouteLayout {
    QRectF dot{0, 0, 8, 8};
    double dotRadius = 4;
    double dotRingWidth = 0.5;
    QRectF longConnector{8, 3.5, 112, 1};
    QRectF shortConnector{8, 3.5, 56, 1};
    // One line of the 14-point font is 21 points here: the description keeps its middle and
    // the time gets room for its two lines.
    QRectF desc{0, 12, 110, 21};
    QRectF time{0, 33, 110, 44};
    double fontSize = 14;
};

QString orderRouteText(const PXJson &step, const char *key)
{
    return Utilities::stringFromJsonValue(step[key]);
}

} // namespace

PXOrderRouteView::PXOrderRouteView(const QRectF &frame) : UIView(frame)
{
    scrollView_ = new UIScrollView(QRectF(25, 0, frame.width() - 30, frame.height()));
    scrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    scrollView_->setBackgroundColor(Qt::white);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setClipsToBounds(false);
    timeline_ = new PXSheetView(QRectF(0, 0, 0, kColumnHeight));
    scrollView_->addSubview(timeline_);
    addSubview(scrollView_);
}

std::optional<int> PXOrderRouteView::firstPendingStep(const QList<PXJson> &steps)
{
    for (int k = int(steps.size()) - 1; k >= 0; --k) {
        if (!orderRouteText(steps.at(k), "time_point").isEmpty())
            return k == steps.size() - 1 ? std::nullopt : std::optional<int>(k + 1);
    }
    return std::nullopt;
}

QList<PXOrderRouteView::Column> PXOrderRouteView::columnsOf(const QList<PXJson> &steps)
{
    const int n = int(steps.size());
    QList<Column> columns(n);
    // The texts first (each read once); the first pending step follows from the times.
    std::optional<int> pending;
    for (int i = 0; i < n; ++i) {
        columns[i].desc = orderRouteText(steps.at(i), "desc");
        columns[i].time = orderRouteText(steps.at(i), "time_point");
        if (!columns.at(i).time.isEmpty())
            pending = i == n - 1 ? std::nullopt : std::optional<int>(i + 1);
    }
    for (int i = 0; i < n; ++i) {
        Column &c = columns[i];
        const bool isPending = pending && i >= *pending;
        c.dot = isPending ? kPendingDotGrey : kReachedRed;
        c.dotRing = isPending;
        // From the step before the first pending one on, the long connector is grey, so the
        // last reached step shows half red, half grey; pending steps show only grey. The last
        // step has none.
        if (i < n - 1) {
            c.longConnector = pending && i >= *pending - 1 ? kPendingConnectorGrey : kReachedRed;
            c.shortConnector = !isPending;
        }
    }
    return columns;
}

void PXOrderRouteView::resetView()
{
    columns_ = routeInfo_ ? columnsOf(*routeInfo_) : QList<Column>();
    timeline_->clear();
    // Per column: two texts, a dot and up to two connectors.
    timeline_->reserve(2 * columns_.size(), 3 * columns_.size());
    const OrderRouteLayout l;
    const double width = double(columns_.size()) * kColumnWidth;
    timeline_->setFrame(QRectF(0, 0, width, kColumnHeight));
    for (int i = 0; i < columns_.size(); ++i) {
        const Column &c = columns_.at(i);
        const double x = i * kColumnWidth;
        timeline_->addRoundedRect(l.dot.translated(x, 0), c.dot, l.dotRadius, c.dotRing ? kPendingConnectorGrey : QColor(),
                                  c.dotRing ? l.dotRingWidth : 0);
        if (c.longConnector.isValid())
            timeline_->addFill(l.longConnector.translated(x, 0), c.longConnector);
        if (c.shortConnector)
            timeline_->addFill(l.shortConnector.translated(x, 0), kReachedRed);
        timeline_->addText(l.desc.translated(x, 0), c.desc, l.fontSize, orderdetail::kMidGrey);
        timeline_->addText(l.time.translated(x, 0), c.time, l.fontSize, orderdetail::kMidGrey, NSTextAlignment::Left, 2);
    }
    if (routeInfo_)
        scrollView_->setContentSize(QSizeF(width, kColumnHeight));
}
