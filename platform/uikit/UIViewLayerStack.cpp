// The stacking of a view's subviews and of the sublayers of its layer, as UIKit keeps them: one
// order of insertion, where a sublayer added after a subview is drawn over it and a subview added
// after a sublayer over that. Subviews stack by increasing z value in subview order. Sublayers
// added while the view has no subview are drawn with the view's own content, under every subview;
// each later one gets a CALayerHostItem, a child item with a z value among the subviews'.
#include "platform/uikit/CALayerHostItem.h"
#include "platform/uikit/UIView.h"

#include <algorithm>
#include <optional>

namespace {
// Room left between two neighbours in the stack before all are numbered anew.
constexpr double kStackMinimumGap = 1e-6;
// The distance between neighbours after they are numbered anew.
constexpr double kStackStep = 2;
} // namespace

QList<QGraphicsObject *> UIView::layerHosts() const
{
    QList<QGraphicsObject *> hosts;
    if (layer_)
        for (const auto &sub : layer_->sublayers_)
            if (sub->host_)
                hosts << sub->host_.data();
    return hosts;
}

// The highest z value under `z` among the subviews and the sublayer items, or z minus a step
// when nothing lies under it.
double UIView::stackZBelow(double z) const
{
    double below = z - kStackStep;
    for (const UIView *v : subviews_)
        if (v->zValue() < z)
            below = std::max(below, v->zValue());
    for (const QGraphicsObject *h : layerHosts())
        if (h->zValue() < z)
            below = std::max(below, h->zValue());
    return below;
}

// Numbers the subviews and the sublayer items anew in their stacking order, a step apart, so that
// one fits between any two. `skip` (a subview being placed) is left out.
void UIView::restackSubviews(const UIView *skip)
{
    QList<QGraphicsObject *> hosts = layerHosts();
    std::stable_sort(hosts.begin(), hosts.end(), [](auto *a, auto *b) { return a->zValue() < b->zValue(); });
    double z = 0;
    qsizetype h = 0;
    for (UIView *v : std::as_const(subviews_)) {
        if (v == skip)
            continue;
        for (; h < hosts.size() && hosts[h]->zValue() < v->zValue(); ++h, z += kStackStep)
            hosts[h]->setZValue(z);
        v->setZValue(z);
        z += kStackStep;
    }
    for (; h < hosts.size(); ++h, z += kStackStep)
        hosts[h]->setZValue(z);
}

void UIView::placeInStack(int i)
{
    // A moved or new subview takes a z between its neighbours, so adding at the end costs
    // nothing for the others; only when there is no room left are all of them renumbered.
    const int n = int(subviews_.size());
    UIView *v = subviews_[i];
    // Qt asks the item about every z it is given, even an unchanged one.
    auto place = [v](double z) {
        if (v->zValue() != z)
            v->setZValue(z);
    };
    const QList<QGraphicsObject *> hosts = layerHosts();
    if (i == n - 1) {
        // Over every other subview and every sublayer added so far.
        std::optional<double> top;
        if (n > 1)
            top = subviews_[i - 1]->zValue();
        for (const QGraphicsObject *h : hosts)
            top = std::max(top.value_or(h->zValue()), h->zValue());
        place(top ? *top + 1 : 0);
        return;
    }
    if (i == 0) {
        // Under everything, the sublayers drawn with the view's own content included: they move
        // to items of their own above it.
        hostPaintedSublayers();
        double bottom = subviews_[1]->zValue();
        for (const QGraphicsObject *h : layerHosts())
            bottom = std::min(bottom, h->zValue());
        place(bottom - 1);
        return;
    }
    // Right under the subview that follows, over any sublayer between it and the one before.
    const double hi = subviews_[i + 1]->zValue();
    double lo = subviews_[i - 1]->zValue();
    for (const QGraphicsObject *h : hosts)
        if (h->zValue() < hi)
            lo = std::max(lo, h->zValue());
    if (hi - lo > kStackMinimumGap) {
        place((lo + hi) / 2);
        return;
    }
    restackSubviews(v);
    placeInStack(i);
}

void UIView::hostSublayer(const std::shared_ptr<CALayer> &sublayer, double z)
{
    auto *host = new CALayerHostItem(sublayer, this);
    host->setZValue(z);
    sublayer->host_ = host;
}

// The sublayers drawn with the view's content (the first ones of the list, under every subview)
// each get an item of their own, in their order, under every other child item.
void UIView::hostPaintedSublayers()
{
    if (!layer_)
        return;
    std::vector<std::shared_ptr<CALayer>> painted;
    for (const auto &sub : layer_->sublayers_)
        if (!sub->host_)
            painted.push_back(sub);
    if (painted.empty())
        return;
    std::optional<double> bottom;
    for (const UIView *v : subviews_)
        bottom = std::min(bottom.value_or(v->zValue()), v->zValue());
    for (const QGraphicsObject *h : layerHosts())
        bottom = std::min(bottom.value_or(h->zValue()), h->zValue());
    const double top = bottom.value_or(0);
    const double step = 1.0 / double(painted.size() + 1);
    for (size_t k = 0; k < painted.size(); ++k)
        hostSublayer(painted[k], top - 1 + step * double(k + 1));
}

// A sublayer just went into the list of the view's layer at `index`. Put before another, it takes
// that one's place in the stack (drawn with the view's content, or just under its item); added at
// the end, it goes over every subview and sublayer there is.
void UIView::sublayerInserted(int index)
{
    const auto &subs = layer_->sublayers_;
    const std::shared_ptr<CALayer> sublayer = subs[size_t(index)];
    if (index + 1 < int(subs.size())) {
        QGraphicsObject *next = subs[size_t(index) + 1]->host_.data();
        if (!next)
            return;
        if (next->zValue() - stackZBelow(next->zValue()) <= kStackMinimumGap)
            restackSubviews();
        hostSublayer(sublayer, (stackZBelow(next->zValue()) + next->zValue()) / 2);
        return;
    }
    std::optional<double> top;
    if (!subviews_.isEmpty())
        top = subviews_.last()->zValue();
    for (const QGraphicsObject *h : layerHosts())
        top = std::max(top.value_or(h->zValue()), h->zValue());
    if (top)
        hostSublayer(sublayer, *top + 1);
}
