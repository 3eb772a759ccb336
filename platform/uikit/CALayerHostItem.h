#pragma once

#include <QGraphicsObject>
#include <QHash>
#include <QPointer>
#include <memory>

class CALayer;
class CABasicAnimation;
class QVariantAnimation;

// Draws one sublayer of a view's own layer (with the sublayer's own sublayers) at its place among
// the view's subviews. In UIKit a view's subviews are layers of its layer, so a sublayer added
// after a subview is drawn over it (a ring over a label laid out before it). The view paints the
// sublayers that lie under all its subviews with its own content; each sublayer that lies above a
// subview gets one of these items, a child of the view stacked by z value with the subviews (see
// UIView::placeInStack). It takes no touches, as a layer takes none.
//
// It also plays the layer animations its layer is given ("transform.rotation.z" turns the
// sublayer about its centre), which a sublayer drawn with the view's content cannot.
//
// Made and deleted by UIView (when the sublayer is added or leaves); main thread only.
class CALayerHostItem : public QGraphicsObject
{
    Q_OBJECT
public:
    CALayerHostItem(std::shared_ptr<CALayer> layer, QGraphicsItem *view);
    ~CALayerHostItem() override;

    // The sublayer or one below it changed: a new drawn area, a new picture.
    void layerChanged();

    void startAnimation(const QString &key, const std::shared_ptr<CABasicAnimation> &animation);
    void stopAnimation(const QString &key);

    QRectF boundingRect() const override { return drawn_; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    // No point lies inside: a touch or a click goes to the views under it.
    bool contains(const QPointF &) const override { return false; }
    QPainterPath shape() const override { return {}; }

private:
    QRectF treeRect() const;
    void applyRotation(double radians);

    std::shared_ptr<CALayer> layer_;
    QRectF drawn_;
    double rotation_ = 0;   // the turn a running rotation gives the sublayer now, in radians
    QHash<QString, QPointer<QVariantAnimation>> animations_;
};
