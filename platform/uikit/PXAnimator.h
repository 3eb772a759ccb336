#pragma once

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <QVariant>
#include <functional>

class UIView;
class CABasicAnimation;
class QVariantAnimation;

// Internal engine of UIView's animations: the capture of property changes made inside an
// animation block and the running property animations (one per view and property).
namespace PXAnimator {

enum class Property { Center, Bounds, Transform, Alpha, Background };

// True while an animation block (or begin/commit) records changes.
bool capturing();
// Records a change of one property of `view` from its presentation value to the new model value.
void record(UIView *view, Property property, const QVariant &from, const QVariant &to);
// Stops a running animation of that property (the model value is then shown as is).
void cancel(UIView *view, Property property);
void cancelAll(UIView *view);
bool isAnimating(const UIView *view, Property property);
bool isAnimating(const UIView *view);
void viewDestroyed(UIView *view);
// True while a block animation without AllowUserInteraction moves the view.
bool blocksInteraction(const UIView *view);
// Running animations and completions waiting for their loop turn.
int runningCount();

// Layer animations ("transform.rotation.z", "transform.scale", "opacity").
void startLayerAnimation(UIView *view, const QString &key, const std::shared_ptr<CABasicAnimation> &anim);
// Gives `anim` the values, duration (times the speed factor) and repeats of a layer animation;
// `defaultFrom` stands for a missing from-value. Autoreversing is left to the caller.
void setUpLayerAnimation(QVariantAnimation *anim, const CABasicAnimation &a, double defaultFrom);
void stopLayerAnimation(UIView *view, const QString &key);

QTransform interpolate(const QTransform &a, const QTransform &b, double t);

} // namespace PXAnimator
