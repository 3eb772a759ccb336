#include "Classes/MyPelora/MyOrderDetail/PXOrderRouteView.h"

#include "Classes/MyPelora/MyOrderDetail/OrderDetailStyle.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIScrollView.h"

namespace {

// One rectangle table of a timeline column.
struct OrderRouteLayout {
    QRectF dot{0, 0, 8, 8};
    QRectF longConnector{8, 3.5, 112, 1};
    QRectF shortConnector{8, 3.5, 56, 1};
    // One line of the 14-point font is 21 points here: the description keeps its middle and
    // the time gets room for its two lines.
    QRectF desc{0, 12, 110, 21};
    QRectF time{0, 33, 110, 44};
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

void PXOrderRouteView::resetView()
{
    for (UIView *old : QList<UIView *>(scrollView_->subviews())) {
        if (old->tag() >= kColumnTagBase)
            old->removeFromSuperview();
    }
    if (!routeInfo_)
        return;
    const QList<PXJson> &steps = *routeInfo_;
    const std::optional<int> pending = firstPendingStep(steps);
    const OrderRouteLayout l;
    const int n = int(steps.size());
    for (int i = 0; i < n; ++i) {
        auto *column = new UIView(QRectF(i * kColumnWidth, 0, kColumnWidth, kColumnHeight));
        column->setBackgroundColor(Qt::transparent);
        column->setTag(kColumnTagBase + i);
        const bool isPending = pending && i >= *pending;
        auto *dot = new UIView(l.dot);
        dot->setTag(kDotTag);
        dot->layer()->setCornerRadius(4);
        dot->layer()->setMasksToBounds(true);
        dot->setBackgroundColor(isPending ? kPendingDotGrey : kReachedRed);
        if (isPending) {
            dot->layer()->setBorderWidth(0.5);
            dot->layer()->setBorderColor(kPendingConnectorGrey);
        }
        column->addSubview(dot);
        UIView *longLine = orderdetail::makeLine(l.longConnector, kReachedRed);
        longLine->setTag(kLongConnectorTag);
        UIView *shortLine = orderdetail::makeLine(l.shortConnector, kReachedRed);
        shortLine->setTag(kShortConnectorTag);
        // From the step before the first pending one on, the long connector is grey, so the
        // last reached step shows half red, half grey; pending steps show only grey.
        if (pending && i >= *pending - 1)
            longLine->setBackgroundColor(kPendingConnectorGrey);
        if (isPending)
            shortLine->setHidden(true);
        if (i == n - 1) {
            longLine->setHidden(true);
            shortLine->setHidden(true);
        }
        column->addSubview(longLine);
        column->addSubview(shortLine);
        UILabel *desc = orderdetail::makeLabel(l.desc, 14, orderdetail::kMidGrey, orderRouteText(steps.at(i), "desc"));
        desc->setTag(kDescTag);
        column->addSubview(desc);
        UILabel *time = orderdetail::makeLabel(l.time, 14, orderdetail::kMidGrey, orderRouteText(steps.at(i), "time_point"));
        time->setNumberOfLines(2);
        time->setTag(kTimeTag);
        column->addSubview(time);
        scrollView_->addSubview(column);
    }
    scrollView_->setContentSize(QSizeF(n * kColumnWidth, kColumnHeight));
}
