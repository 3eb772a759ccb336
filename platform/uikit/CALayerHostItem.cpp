#include "platform/uikit/CALayerHostItem.h"

#include "platform/uikit/CALayer.h"
#include "platform/uikit/PXAnimator.h"

#include <QPainter>
#include <QVariantAnimation>
#include <cmath>

namespace {
// Antialiased edges reach a little past what a layer says it covers.
constexpr double kLayerHostEdgeMargin = 2;

// The area a layer and its sublayers draw on, in its superlayer's coordinates.
QRectF layerHostTreeRect(const CALayer &layer)
{
    QRectF r = layer.drawnRect();
    for (const auto &sub : layer.sublayers())
        if (sub)
            r |= layerHostTreeRect(*sub);
    return r.translated(layer.frame().topLeft());
}
} // namespace

CALayerHostItem::CALayerHostItem(std::shared_ptr<CALayer> layer, QGraphicsItem *view)
    : QGraphicsObject(view), layer_(std::move(layer))
{
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    drawn_ = treeRect();
}

CALayerHostItem::~CALayerHostItem()
{
    // The animations are children of this item: they only have to stop calling it.
    for (const QPointer<QVariantAnimation> &anim : std::as_const(animations_))
        if (anim)
            anim->disconnect(this);
}

QRectF CALayerHostItem::treeRect() const
{
    if (!layer_)
        return {};
    return layerHostTreeRect(*layer_).adjusted(-kLayerHostEdgeMargin, -kLayerHostEdgeMargin, kLayerHostEdgeMargin,
                                               kLayerHostEdgeMargin);
}

void CALayerHostItem::layerChanged()
{
    const QRectF r = treeRect();
    if (r != drawn_) {
        prepareGeometryChange();
        drawn_ = r;
        if (rotation_ != 0)
            applyRotation(rotation_);
    }
    update();
}

void CALayerHostItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (layer_)
        layer_->renderTree(painter);
}

void CALayerHostItem::applyRotation(double radians)
{
    rotation_ = radians;
    // Turned about the middle of the layer's frame (its anchor point).
    const QPointF c = layer_ ? layer_->frame().center() : QPointF();
    QTransform t;
    t.translate(c.x(), c.y());
    t.rotateRadians(radians);
    t.translate(-c.x(), -c.y());
    setTransform(t);
}

// Plays "transform.rotation.z" (and "transform.rotation"): the other key paths a sublayer may
// carry change nothing on screen here.
void CALayerHostItem::startAnimation(const QString &key, const std::shared_ptr<CABasicAnimation> &a)
{
    stopAnimation(key);
    if (!a || (a->keyPath != QLatin1String("transform.rotation.z") && a->keyPath != QLatin1String("transform.rotation")))
        return;
    auto *anim = new QVariantAnimation(this);
    PXAnimator::setUpLayerAnimation(anim, *a, 0.0);
    connect(anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { applyRotation(v.toDouble()); });
    const auto didStop = a->didStop;
    const QPointer<CALayerHostItem> self(this);
    connect(anim, &QVariantAnimation::finished, this, [self, key, didStop] {
        if (self)
            self->stopAnimation(key);
        if (didStop)
            didStop(true);
    });
    animations_.insert(key, anim);
    anim->start();
}

void CALayerHostItem::stopAnimation(const QString &key)
{
    const QPointer<QVariantAnimation> anim = animations_.take(key);
    if (anim) {
        anim->disconnect();
        anim->stop();
        anim->deleteLater();
    }
    if (animations_.isEmpty() && rotation_ != 0)
        applyRotation(0);
}
