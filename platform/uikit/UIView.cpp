#include "platform/uikit/UIView.h"

#include "platform/uikit/PXAnimator.h"
#include "platform/uikit/PXBoxBlur.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIViewBorder.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIViewOcclusion.h"
#include "platform/uikit/UIViewVisibility.h"
#include "platform/uikit/UIWindow.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QPointer>
#include <QStyleOptionGraphicsItem>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

using PXAnimator::Property;

namespace {

QPainter *gCurrentContext = nullptr;

// The recording a drawRect runs in. Its painter starts only when drawRect asks for the
// context: most views draw nothing of their own, and starting a picture painter costs more
// than the rest of their first display.
struct UIViewRecording {
    // Both made only when drawRect asks for the context: most views draw nothing themselves.
    std::optional<QPicture> picture;
    std::optional<QPainter> painter;
    std::optional<QColor> color;
    QPainter *begin()
    {
        if (!painter) {
            picture.emplace();
            painter.emplace(&*picture);
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setRenderHint(QPainter::TextAntialiasing);
            if (color)
                setColor(*color);
        }
        return &*painter;
    }
    void setColor(const QColor &c)
    {
        color = c;
        if (painter) {
            painter->setPen(c);
            painter->setBrush(c);
        }
    }
};
UIViewRecording *gCurrentRecording = nullptr;
// Set while a view that is known to be in a window asks for its display pass, which then need
// not walk up to find out.
bool gKnownInWindow = false;
// How many views keep their subviews inside (setSubviewsKeptInside): while none does, a
// geometry change looks no further.
int gUIViewKeptInsideViews = 0;
// The view whose setFrame is under way: its Qt item is placed once at the end of it.
UIView *gPlacingDeferredFor = nullptr;
bool gPlacingDeferred = false;

// Views waiting for their layout or display pass. Both run on the next loop turn. The queues
// hold plain pointers: each view knows its place and clears it when destroyed, so queueing
// costs no guard object per view. A batch taken out for running is kept safe the same way:
// while passes run, a destroyed view notes itself with the number of its destruction, and a
// batch passes over the views destroyed after it was taken (a view made later at the same
// address is not in that batch).
struct PendingPasses {
    std::vector<UIView *> layout;
    std::vector<UIView *> display;
    bool scheduled = false;
    int running = 0;
    // The event loop level the passes run at.
    int runningLoopLevel = 0;
    quint64 destructions = 0;
    std::unordered_map<const UIView *, quint64> destroyed;

    void noteDestroyed(const UIView *v)
    {
        if (running > 0)
            destroyed[v] = ++destructions;
    }
    // The view of a batch taken when `destructions` was `since` is still there.
    bool alive(const UIView *v, quint64 since) const
    {
        if (destroyed.empty())
            return true;
        const auto it = destroyed.find(v);
        return it == destroyed.end() || it->second <= since;
    }
};

// Made once and never destroyed: views may still go away while the program exits.
PendingPasses *const gPendingPasses = new PendingPasses;

PendingPasses &pending() { return *gPendingPasses; }

void schedulePasses()
{
    auto &p = pending();
    if (p.scheduled)
        return;
    // A pass asked for while the passes run is taken by their next round: posting a loop turn
    // for it would wake the event loop through a system call, once per button laid out. A
    // loop a pass runs inside itself (a modal one) gets turns of its own.
    if (p.running > 0 && QThread::currentThread()->loopLevel() == p.runningLoopLevel)
        return;
    p.scheduled = true;
    QTimer::singleShot(0, [] { UIView::flushPendingPasses(); });
}

int depthOf(const UIView *v)
{
    int d = 0;
    for (const QGraphicsItem *i = v; i; i = i->parentItem())
        ++d;
    return d;
}

// A soft shadow picture of `outline` (at its own origin, `size` big) with `pad` points of room
// around it: the shape filled with the shadow colour, then box-blurred three times, which is
// close to a Gaussian of the given radius. Made at `scale` pixels per point.
QImage makeShadowImage(const QPainterPath &outline, const QSizeF &size, double pad, double radius,
                       const QColor &color, double opacity, double scale)
{
    const int w = std::max(1, int(std::ceil((size.width() + 2 * pad) * scale)));
    const int h = std::max(1, int(std::ceil((size.height() + 2 * pad) * scale)));
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        p.translate(pad, pad);
        QColor c = color;
        c.setAlphaF(float(std::clamp(color.alphaF() * opacity, 0.0, 1.0)));
        p.fillPath(outline, c);
    }
    const int r = int(std::round(radius * scale / 2));
    if (r <= 0)
        return img;
    pxBoxBlurThreePasses(img, r);
    return img;
}

QPainterPath roundedRectPath(const QRectF &r, double radius)
{
    QPainterPath path;
    if (radius > 0)
        path.addRoundedRect(r, radius, radius);
    else
        path.addRect(r);
    return path;
}

} // namespace

UIView::UIView(const QRectF &frame)
{
    bounds_ = QRectF(QPointF(0, 0), frame.size());
    center_ = frame.center();
    pres_.bounds = bounds_;
    pres_.center = center_;
    pres_.alpha = 1.0;
    setAcceptedMouseButtons(Qt::NoButton);
    applyPresentationGeometry();
}

UIView::~UIView()
{
    if (subviewsKeptInside_)
        --gUIViewKeptInsideViews;
    PXAnimator::viewDestroyed(this);
    PendingPasses &passes = pending();
    if (layoutSlot_ >= 0)
        passes.layout[size_t(layoutSlot_)] = nullptr;
    if (displaySlot_ >= 0)
        passes.display[size_t(displaySlot_)] = nullptr;
    passes.noteDestroyed(this);
    if (gPlacingDeferredFor == this) {
        // Gone in the middle of its own setFrame: nothing left to place.
        gPlacingDeferredFor = nullptr;
        gPlacingDeferred = false;
    }
    // Delete the subviews while this is still a UIView, so they can unlink themselves.
    const QList<UIView *> subs = subviews_;
    for (UIView *v : subs)
        delete v;
    if (UIView *sv = superview())
        sv->subviews_.removeOne(this);
    if (currentFirstResponder() == this)
        setCurrentFirstResponder(nullptr);
}

// --- geometry ----------------------------------------------------------------------------------

QRectF UIView::frame() const
{
    if (transform_.isIdentity())
        return QRectF(center_.x() - bounds_.width() / 2, center_.y() - bounds_.height() / 2,
                      bounds_.width(), bounds_.height());
    // With a transform, the frame is the bounding box of the transformed bounds.
    QTransform t = modelTransformToSuperview();
    return t.mapRect(bounds_);
}

void UIView::setFrame(const QRectF &f)
{
    QRectF fr = f.normalized();
    if (!transform_.isIdentity()) {
        // Keep the transform; fit the untransformed size so the transformed box matches.
        setCenter(fr.center());
        return;
    }
    // A new centre and a new size place the Qt item once, after both.
    UIView *const outerFor = gPlacingDeferredFor;
    const bool outerPending = gPlacingDeferred;
    gPlacingDeferredFor = this;
    gPlacingDeferred = false;
    setCenter(fr.center());
    setBounds(QRectF(bounds_.topLeft(), fr.size()));
    const bool pending = gPlacingDeferred;
    gPlacingDeferredFor = outerFor;
    gPlacingDeferred = outerPending;
    if (pending)
        applyPresentationGeometry();
}

void UIView::setBounds(const QRectF &b)
{
    if (b == bounds_)
        return;
    const QSizeF oldSize = bounds_.size();
    const QRectF from = pres_.bounds;
    bounds_ = b;
    if (PXAnimator::capturing())
        PXAnimator::record(this, Property::Bounds, from, b);
    else {
        PXAnimator::cancel(this, Property::Bounds);
        pres_.bounds = b;
        applyPresentationGeometry();
    }
    if (layer_)
        layer_->frame_ = QRectF(QPointF(0, 0), b.size());
    if (oldSize != b.size()) {
        if (autoresizesSubviews_)
            applyAutoresizing(oldSize, b.size());
        setNeedsLayout();
        needsDisplay_ = true;
        scheduleDisplay();
        boundsSizeChanged(oldSize);
    }
}

void UIView::setCenter(const QPointF &c)
{
    if (c == center_)
        return;
    const QPointF from = pres_.center;
    center_ = c;
    if (PXAnimator::capturing())
        PXAnimator::record(this, Property::Center, from, c);
    else {
        PXAnimator::cancel(this, Property::Center);
        pres_.center = c;
        applyPresentationGeometry();
    }
}

void UIView::setTransform(const QTransform &t)
{
    if (t == transform_)
        return;
    const QTransform from = pres_.transform;
    transform_ = t;
    if (PXAnimator::capturing())
        PXAnimator::record(this, Property::Transform, QVariant::fromValue(from), QVariant::fromValue(t));
    else {
        PXAnimator::cancel(this, Property::Transform);
        pres_.transform = t;
        applyPresentationGeometry();
    }
}

QTransform UIView::modelTransformToSuperview() const
{
    const QPointF bc = bounds_.center();
    return QTransform::fromTranslate(-bc.x(), -bc.y()) * transform_ *
           QTransform::fromTranslate(center_.x(), center_.y());
}

QTransform UIView::presentationItemTransform() const
{
    const QPointF bc = pres_.bounds.center();
    QTransform extra;
    if (pres_.extraScale != 1)
        extra.scale(pres_.extraScale, pres_.extraScale);
    if (pres_.extraRotation != 0)
        extra.rotateRadians(pres_.extraRotation);
    return QTransform::fromTranslate(-bc.x(), -bc.y()) * extra * pres_.transform;
}

void UIView::applyPresentationGeometry()
{
    if (gPlacingDeferredFor == this) {
        gPlacingDeferred = true;
        return;
    }
    const QRectF pr = paintRect();
    if (pr != paintRect_) {
        prepareGeometryChange();
        paintRect_ = pr;
    }
    if (pres_.transform.isIdentity() && pres_.extraScale == 1 && pres_.extraRotation == 0) {
        // Only the bounds origin shifts the content: a position does it, and an item without a
        // transform is much cheaper to make and to map through than one with.
        if (itemTransformed_) {
            QGraphicsItem::resetTransform();
            itemTransformed_ = false;
            appearanceChanged();
        }
        setPos(pres_.center - pres_.bounds.center());
    } else {
        QGraphicsItem::setTransform(presentationItemTransform());
        if (!itemTransformed_) {
            itemTransformed_ = true;
            appearanceChanged();
        }
        setPos(pres_.center);
    }
    update();
    UIViewVisibility::sightMayChange(this);
    noteDrawingMoved();
}

void UIView::applyModelToPresentation()
{
    pres_.bounds = bounds_;
    pres_.center = center_;
    pres_.transform = transform_;
    pres_.alpha = alpha_;
    const bool backgroundChanged = pres_.background != backgroundColor_;
    pres_.background = backgroundColor_;
    setOpacity(alpha_);
    if (backgroundChanged)
        appearanceChanged();
    applyPresentationGeometry();
}

void UIView::setPresentation(const Presentation &p)
{
    const bool backgroundChanged = p.background != pres_.background;
    pres_ = p;
    setOpacity(std::clamp(p.alpha, 0.0, 1.0));
    if (backgroundChanged)
        appearanceChanged();
    applyPresentationGeometry();
}

// --- appearance ------------------------------------------------------------------------------

void UIView::setAlpha(double a)
{
    a = std::clamp(a, 0.0, 1.0);
    if (a == alpha_)
        return;
    const double from = pres_.alpha;
    alpha_ = a;
    if (PXAnimator::capturing())
        PXAnimator::record(this, Property::Alpha, from, a);
    else {
        PXAnimator::cancel(this, Property::Alpha);
        pres_.alpha = a;
        setOpacity(a);
        UIViewVisibility::sightMayChange(this);
    }
}

void UIView::setHidden(bool h)
{
    if (h == hidden_)
        return;
    hidden_ = h;
    setVisible(!h);
    UIViewVisibility::sightMayChange(this);
    if (!h && needsDisplay_)
        scheduleDisplay();
}

void UIView::setBackgroundColor(const QColor &c)
{
    backgroundPattern_.reset();
    const QColor from = pres_.background.isValid() ? pres_.background : QColor(0, 0, 0, 0);
    backgroundColor_ = c;
    if (PXAnimator::capturing() && (from.isValid() || c.isValid()))
        PXAnimator::record(this, Property::Background, from, c.isValid() ? c : QColor(0, 0, 0, 0));
    else {
        PXAnimator::cancel(this, Property::Background);
        pres_.background = c;
        appearanceChanged();
        update();
    }
}

void UIView::setBackgroundPattern(const QPixmap &pattern)
{
    backgroundPattern_ = std::make_shared<QPixmap>(pattern);
    backgroundColor_ = QColor();
    pres_.background = QColor();
    appearanceChanged();
    update();
}

QBrush UIView::backgroundBrush() const
{
    if (backgroundPattern_)
        return QBrush(*backgroundPattern_);
    return pres_.background.isValid() ? QBrush(pres_.background) : QBrush();
}

QRectF UIView::opaqueRect() const
{
    if (backgroundPattern_ || !pres_.background.isValid() || pres_.background.alpha() != 255)
        return {};
    return UIViewOcclusion::insideCorners(pres_.bounds, layer_ ? layer_->cornerRadius_ : 0);
}

QRect UIView::opaqueDevicePixels(const QTransform &toDevice) const
{
    const QRectF opaque = opaqueRect();
    // paint() fills a square view not turned or scaled by its own transform without
    // antialiasing; a device pixmap may have been drawn at another fraction of a pixel.
    const bool aliasedFill = opaque == UIView::opaqueRect() && cacheMode() == NoCache
                             && !(layer_ && layer_->cornerRadius_ > 0) && pres_.transform.isIdentity();
    return UIViewOcclusion::pixelsInside(opaque, toDevice, aliasedFill ? 0 : UIViewOcclusion::kBlendedEdgePixels);
}

void UIView::setClipsToBounds(bool clips)
{
    if (layer_) {
        layer_->setMasksToBounds(clips);
        return;
    }
    // Without a layer the clip is the view's own (the layer takes it over when it is made):
    // containers that clip are many, and a layer each is a good part of what they cost.
    if (clips == clipsToBounds_)
        return;
    clipsToBounds_ = clips;
    setFlag(ItemClipsChildrenToShape, clips);
    update();
    // What a clip cut away may show now (or the reverse).
    UIViewVisibility::sightMayChange(this);
}

CALayer *UIView::layer() const
{
    if (!layer_) {
        layer_ = std::make_unique<CALayer>();
        layer_->masksToBounds_ = clipsToBounds_;
        layer_->attachToView(const_cast<UIView *>(this));
        layer_->frame_ = QRectF(QPointF(0, 0), bounds_.size());
    }
    return layer_.get();
}

const CALayer &UIView::layerProps() const
{
    if (layer_)
        return *layer_;
    static const CALayer defaults;
    return defaults;
}

void UIView::setContentMode(UIViewContentMode mode)
{
    contentMode_ = mode;
    appearanceChanged();
    update();
}

QColor UIView::tintColor() const
{
    if (tintColor_.isValid())
        return tintColor_;
    if (UIView *sv = superview())
        return sv->tintColor();
    return QColor(0, 122, 255);
}

void UIView::setTintColor(const QColor &c)
{
    tintColor_ = c;
    update();
}

void UIView::layerChanged()
{
    const bool clipChanged = clipsToBounds_ != layer_->masksToBounds_;
    clipsToBounds_ = layer_->masksToBounds_;
    setFlag(ItemClipsChildrenToShape, clipsToBounds_);
    if (clipChanged)
        UIViewVisibility::sightMayChange(this);
    const QRectF pr = paintRect();
    if (pr != paintRect_) {
        prepareGeometryChange();
        paintRect_ = pr;
        noteDrawingMoved();
    }
    appearanceChanged();
    update();
}

// --- hierarchy ---------------------------------------------------------------------------------

UIView *UIView::viewWithTag(int tag) const
{
    if (tag_ == tag)
        return const_cast<UIView *>(this);
    for (UIView *v : subviews_)
        if (UIView *found = v->viewWithTag(tag))
            return found;
    return nullptr;
}

UIView *UIView::superview() const
{
    QGraphicsItem *p = parentItem();
    return p ? qobject_cast<UIView *>(p->toGraphicsObject()) : nullptr;
}

UIWindow *UIView::window() const
{
    // Asked for on every attach and display pass: Qt walks up to the top item in one call.
    return qobject_cast<UIWindow *>(topLevelItem()->toGraphicsObject());
}

bool UIView::isDescendantOfView(const UIView *view) const
{
    for (const UIView *v = this; v; v = v->superview())
        if (v == view)
            return true;
    return false;
}

void UIView::notifyWillMoveToWindow(UIWindow *w)
{
    willMoveToWindow(w);
    for (UIView *v : subviews_)
        v->notifyWillMoveToWindow(w);
}

void UIView::notifyDidMoveToWindow()
{
    didMoveToWindow();
    const bool inWindow = window() != nullptr;
    if (controller_)
        controller_->viewDidMoveToWindow(inWindow);
    if (inWindow && needsDisplay_) {
        gKnownInWindow = true;
        scheduleDisplay();
        gKnownInWindow = false;
    }
    if (inWindow && needsLayout_)
        scheduleLayout();
    const QList<UIView *> subs = subviews_;
    for (UIView *v : subs)
        v->notifyDidMoveToWindow();
}

void UIView::attach(UIView *view, int index)
{
    if (!view || view == this)
        return;
    // Not into its own subtree: the Qt items are walked up, without a cast per level.
    for (const QGraphicsItem *up = parentItem(); up; up = up->parentItem())
        if (up == view)
            return;
    UIView *oldSuper = view->superview();
    if (oldSuper == this) {
        subviews_.removeOne(view);
        index = std::clamp(index, 0, int(subviews_.size()));
        subviews_.insert(index, view);
        placeInStack(index);
        UIViewVisibility::sightMayChange(nullptr);
        return;
    }
    // A view in no scene and under no item (a new one) is in no window: a window is always in
    // its scene.
    UIWindow *oldWindow = view->parentItem() || view->scene() ? view->window() : nullptr;
    UIWindow *newWindow = window();
    view->willMoveToSuperview(this);
    if (oldWindow != newWindow)
        view->notifyWillMoveToWindow(newWindow);
    if (oldSuper) {
        oldSuper->willRemoveSubview(view);
        oldSuper->subviews_.removeOne(view);
    } else if (view->scene() && !view->parentItem()) {
        view->scene()->removeItem(view);
    }
    view->setParentItem(this);
    index = std::clamp(index, 0, int(subviews_.size()));
    subviews_.insert(index, view);
    placeInStack(index);
    view->didMoveToSuperview();
    if (oldWindow != newWindow)
        view->notifyDidMoveToWindow();
    didAddSubview(view);
    view->setNeedsLayout();
    setNeedsLayout();
    UIViewVisibility::sightMayChange(view);
    view->noteDrawingMoved();
}

void UIView::setSubviewsKeptInside(bool on)
{
    const QRectF inside = childrenBoundingRect();
    const bool kept = on && (inside.isEmpty() || boundingRect().contains(inside));
    if (kept == subviewsKeptInside_)
        return;
    subviewsKeptInside_ = kept;
    gUIViewKeptInsideViews += kept ? 1 : -1;
    setFlag(ItemContainsChildrenInShape, kept);
}

void UIView::noteDrawingMoved()
{
    if (gUIViewKeptInsideViews == 0)
        return;
    if (subviewsKeptInside_)
        setSubviewsKeptInside(true);   // this view's own bounds may have shrunk
    // Where this view and its subviews draw (scene coordinates), less what the clipping views
    // on the way up cut away; worked out only when a view above keeps its subviews inside.
    std::optional<QRectF> reach;
    for (UIView *up = superview(); up; up = up->superview()) {
        if (up->subviewsKeptInside_) {
            if (!reach) {
                const QRectF own = clipsToBounds() ? boundingRect() : boundingRect() | childrenBoundingRect();
                QRectF drawn = mapRectToScene(own);
                for (const UIView *between = superview(); between != up; between = between->superview())
                    if (between->clipsToBounds())
                        drawn &= between->mapRectToScene(between->bounds());
                reach = drawn;
            }
            if (!reach->isEmpty() && !up->mapRectToScene(up->boundingRect()).contains(*reach))
                up->setSubviewsKeptInside(false);
        }
        if (up->clipsToBounds() && reach)
            *reach &= up->mapRectToScene(up->bounds());
    }
}

void UIView::addSubview(UIView *view) { attach(view, int(subviews_.size())); }

void UIView::insertSubview(UIView *view, int index) { attach(view, index); }

void UIView::insertSubviewAbove(UIView *view, UIView *sibling)
{
    int i = subviews_.indexOf(sibling);
    if (view && view->superview() == this && subviews_.indexOf(view) < i)
        --i;
    attach(view, i < 0 ? int(subviews_.size()) : i + 1);
}

void UIView::insertSubviewBelow(UIView *view, UIView *sibling)
{
    int i = subviews_.indexOf(sibling);
    if (view && view->superview() == this && subviews_.indexOf(view) < i)
        --i;
    attach(view, i < 0 ? 0 : i);
}

void UIView::bringSubviewToFront(UIView *view)
{
    if (!subviews_.removeOne(view))
        return;
    subviews_.append(view);
    placeInStack(int(subviews_.size()) - 1);
    UIViewVisibility::sightMayChange(nullptr);
}

void UIView::sendSubviewToBack(UIView *view)
{
    if (!subviews_.removeOne(view))
        return;
    subviews_.prepend(view);
    placeInStack(0);
    UIViewVisibility::sightMayChange(nullptr);
}

void UIView::exchangeSubviewAtIndex(int a, int b)
{
    if (a < 0 || b < 0 || a >= subviews_.size() || b >= subviews_.size() || a == b)
        return;
    subviews_.swapItemsAt(a, b);
    const double za = subviews_[a]->zValue();
    subviews_[a]->setZValue(subviews_[b]->zValue());
    subviews_[b]->setZValue(za);
    UIViewVisibility::sightMayChange(nullptr);
}

void UIView::removeFromSuperview()
{
    UIView *sv = superview();
    if (!sv) {
        if (scene() && !dynamic_cast<UIWindow *>(this))
            scene()->removeItem(this);
        return;
    }
    // Seen from where it still is: what it covered may show now.
    UIViewVisibility::sightMayChange(this);
    UIWindow *oldWindow = window();
    sv->willRemoveSubview(this);
    willMoveToSuperview(nullptr);
    if (oldWindow)
        notifyWillMoveToWindow(nullptr);
    sv->subviews_.removeOne(this);
    QGraphicsScene *sc = scene();
    setParentItem(nullptr);
    if (sc)
        sc->removeItem(this);
    didMoveToSuperview();
    if (oldWindow)
        notifyDidMoveToWindow();
    sv->setNeedsLayout();
    // Nobody owns a detached view: it goes away unless someone takes it back in time.
    QPointer<UIView> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && !self->parentItem() && !self->scene() && !self->controller_ && !self->retainedWhenDetached_)
            delete self.data();
    });
}

// --- layout ---------------------------------------------------------------------------------

void UIView::applyAutoresizing(const QSizeF &oldSize, const QSizeF &newSize)
{
    const double dw = newSize.width() - oldSize.width();
    const double dh = newSize.height() - oldSize.height();
    // Along one axis, the flexible parts (left margin, size, right margin) share the change in
    // proportion to their current lengths; when those lengths are all zero they share it evenly.
    auto distribute = [](double delta, bool flexA, bool flexB, bool flexC, double a, double b, double c,
                         double &outA, double &outB) {
        outA = 0;
        outB = 0;
        const int n = int(flexA) + int(flexB) + int(flexC);
        if (n == 0 || delta == 0)
            return;
        double sum = (flexA ? a : 0) + (flexB ? b : 0) + (flexC ? c : 0);
        if (sum <= 0) {
            if (flexA)
                outA = delta / n;
            if (flexB)
                outB = delta / n;
            return;
        }
        if (flexA)
            outA = delta * a / sum;
        if (flexB)
            outB = delta * b / sum;
    };
    for (UIView *v : subviews_) {
        const unsigned m = v->autoresizingMask_;
        if (m == 0)
            continue;
        QRectF f = v->frame();
        double dx, dWidth, dy, dHeight;
        distribute(dw, m & UIViewAutoresizingFlexibleLeftMargin, m & UIViewAutoresizingFlexibleWidth,
                   m & UIViewAutoresizingFlexibleRightMargin, f.x() - bounds_.x(), f.width(),
                   oldSize.width() - (f.right() - bounds_.x()), dx, dWidth);
        distribute(dh, m & UIViewAutoresizingFlexibleTopMargin, m & UIViewAutoresizingFlexibleHeight,
                   m & UIViewAutoresizingFlexibleBottomMargin, f.y() - bounds_.y(), f.height(),
                   oldSize.height() - (f.bottom() - bounds_.y()), dy, dHeight);
        if (dx == 0 && dWidth == 0 && dy == 0 && dHeight == 0)
            continue;
        QRectF nf(f.x() + dx, f.y() + dy, std::max(0.0, f.width() + dWidth), std::max(0.0, f.height() + dHeight));
        if (v->transform_.isIdentity())
            v->setFrame(nf);
        else {
            v->setCenter(nf.center());
            v->setBounds(QRectF(v->bounds_.topLeft(), QSizeF(v->bounds_.width() + dWidth, v->bounds_.height() + dHeight)));
        }
    }
}

void UIView::setNeedsLayout()
{
    needsLayout_ = true;
    scheduleLayout();
}

void UIView::scheduleLayout()
{
    if (layoutSlot_ < 0) {
        auto &queue = pending().layout;
        layoutSlot_ = int(queue.size());
        queue.push_back(this);
    }
    schedulePasses();
}

void UIView::layoutIfNeeded()
{
    if (needsLayout_ && !inLayout_) {
        needsLayout_ = false;
        inLayout_ = true;
        layoutSubviews();
        inLayout_ = false;
    }
    // A subview that one before it removed or destroyed is no longer in the list.
    const QList<UIView *> subs = subviews_;
    for (UIView *v : subs)
        if (subviews_.contains(v))
            v->layoutIfNeeded();
}

QSizeF UIView::sizeThatFits(const QSizeF &) const
{
    return bounds_.size();
}

void UIView::sizeToFit()
{
    const QSizeF s = sizeThatFits(bounds_.size());
    QRectF f = frame();
    setFrame(QRectF(f.topLeft(), s));
}

// --- drawing ------------------------------------------------------------------------------

void UIView::drawRect(const QRectF &)
{
    reachedBaseDrawRect_ = true;
}

void UIView::setNeedsDisplay()
{
    needsDisplay_ = true;
    // An explicit request always records again: a drawRect that painted nothing last time
    // (an empty text, say) may paint now.
    drawRectIsDefault_ = false;
    scheduleDisplay();
}

void UIView::setNeedsDisplayInRect(const QRectF &) { setNeedsDisplay(); }

namespace {
// How often a window snapshot has started or finished drawing the scene: only a view whose last
// drop of device pixmaps is older than this may hold a snapshot's pixmap beside the window's.
quint64 gUIViewSnapshotDrawings = 1;
} // namespace

void UIView::noteSnapshotDrawing() { ++gUIViewSnapshotDrawings; }

void UIView::update(const QRectF &rect)
{
    drawingInvalidated();
    // Setting the same cache mode again purges the pixmaps of all devices.
    if (cacheMode() == QGraphicsItem::DeviceCoordinateCache && pixmapsDroppedAt_ != gUIViewSnapshotDrawings) {
        pixmapsDroppedAt_ = gUIViewSnapshotDrawings;
        setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    }
    // Before Qt's update: Qt takes no repaint request from a view marked as drawing nothing.
    syncNoContentsMark();
    QGraphicsObject::update(rect);
}

// --- views that draw nothing ----------------------------------------------------------------

namespace {
bool gUIViewMarksEmptyViews = true;

// UIScrollView paints what UIView paints (its indicators are views of their own), so a scroll
// view that draws nothing may be marked; this keeps it so.
struct UIViewScrollPaintCheck : UIScrollView {
    static constexpr bool kPaintsAsUIView =
        std::is_same_v<decltype(&UIViewScrollPaintCheck::paint),
                       void (UIView::*)(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)>
        && std::is_same_v<decltype(&UIViewScrollPaintCheck::paintContent), void (UIView::*)(QPainter *)>;
};
static_assert(UIViewScrollPaintCheck::kPaintsAsUIView,
              "a UIScrollView that paints by itself must leave UIView::paintsOnlyAsUIView");
} // namespace

void UIView::setEmptyViewsMarked(bool on) { gUIViewMarksEmptyViews = on; }

bool UIView::paintsOnlyAsUIView() const
{
    // A subclass may paint in paint() or paintContent(), whatever its properties say.
    const std::type_info &type = typeid(*this);
    return type == typeid(UIView) || type == typeid(UIScrollView);
}

bool UIView::drawsNothingOfItsOwn() const
{
    if (!paintsOnlyAsUIView() || hasPicture_ || cacheMode() != NoCache)
        return false;
    if (backgroundPattern_ || (pres_.background.isValid() && pres_.background.alpha() > 0))
        return false;
    if (!layer_)
        return true;
    const CALayer &L = *layer_;
    const bool shadow = L.shadowOpacity_ > 0 && L.shadowColor_.isValid();
    const bool contents = L.contents_ && !L.contents_->isNull();
    const bool border = L.borderWidth_ > 0 && L.borderColor_.isValid() && L.borderColor_.alpha() > 0;
    const bool sublayers = std::any_of(L.sublayers_.begin(), L.sublayers_.end(), [](const auto &l) { return !l->host_; });
    return !shadow && !contents && !border && !sublayers;
}

void UIView::syncNoContentsMark()
{
    // Qt passes over the subtree of a view that clips or keeps its subviews inside by that
    // view's bounds only while the view itself draws.
    constexpr GraphicsItemFlags kCulledByBounds = ItemClipsChildrenToShape | ItemContainsChildrenInShape;
    const bool marked = flags() & ItemHasNoContents;
    const bool empty = gUIViewMarksEmptyViews && scene() && !(flags() & kCulledByBounds) && drawsNothingOfItsOwn();
    if (empty == marked)
        return;
    if (empty && !lastPaintedPixels_.isEmpty()) {
        // What it drew last goes now: Qt forgets the repaint a marked view asked for. The margin
        // is the one Qt gives a view's own repaint for antialiased edges.
        constexpr int kEdgeMargin = 2;
        const QRect drawn = lastPaintedPixels_.adjusted(-kEdgeMargin, -kEdgeMargin, kEdgeMargin, kEdgeMargin);
        for (QGraphicsView *view : scene()->views())
            view->viewport()->update(drawn);
        lastPaintedPixels_ = QRect();
    }
    setFlag(ItemHasNoContents, empty);
}

void UIView::scheduleDisplay()
{
    if (drawRectIsDefault_ && !hasPicture_) {
        // drawRect is not overridden: nothing to record.
        needsDisplay_ = false;
        update();
        return;
    }
    if (!gKnownInWindow && !window())
        return;   // drawn when it reaches a window
    if (displaySlot_ < 0) {
        auto &queue = pending().display;
        displaySlot_ = int(queue.size());
        queue.push_back(this);
    }
    schedulePasses();
}

void UIView::displayIfNeeded()
{
    if (needsDisplay_)
        recordDisplay();
}

void UIView::recordDisplay()
{
    needsDisplay_ = false;
    UIViewRecording recording;
    QPainter *savedContext = gCurrentContext;
    UIViewRecording *savedRecording = gCurrentRecording;
    gCurrentContext = nullptr;
    gCurrentRecording = &recording;
    reachedBaseDrawRect_ = false;
    willRecordDisplay();
    drawRect(bounds_);
    gCurrentContext = savedContext;
    gCurrentRecording = savedRecording;
    const bool painted = recording.painter.has_value();
    if (painted)
        recording.painter->end();
    // The view draws nothing of its own when only the base drawRect ran and nothing asked for
    // the context; an override that calls the base and paints keeps its picture, and so does
    // an override that draws in paintContent from what drawRect prepared.
    drawRectIsDefault_ = reachedBaseDrawRect_ && !painted;
    if (drawRectIsDefault_) {
        hasPicture_ = false;
        picture_.reset();
    } else {
        if (painted)
            picture_ = std::make_unique<QPicture>(*recording.picture);
        else
            picture_.reset();
        hasPicture_ = true;
        ++drawCount_;
    }
    update();
}

bool UIView::isRecordingDisplay() { return gCurrentRecording != nullptr; }

void UIView::setContextColor(const QColor &color)
{
    if (gCurrentRecording)
        gCurrentRecording->setColor(color);
    else if (gCurrentContext) {
        gCurrentContext->setPen(color);
        gCurrentContext->setBrush(color);
    }
}

QPainter *UIView::currentContext()
{
    if (!gCurrentContext && gCurrentRecording)
        gCurrentContext = gCurrentRecording->begin();
    return gCurrentContext;
}

namespace {
// Takes a queue for running: the views leave it (they may queue again while it runs).
std::vector<UIView *> takeQueue(std::vector<UIView *> &queue, int UIView::*slot)
{
    std::vector<UIView *> batch;
    batch.reserve(queue.size());
    for (UIView *v : queue)
        if (v) {
            v->*slot = -1;
            batch.push_back(v);
        }
    queue.clear();
    return batch;
}
} // namespace

void UIView::flushPendingPasses()
{
    auto &p = pending();
    p.scheduled = false;
    if (p.running++ == 0)
        p.runningLoopLevel = QThread::currentThread()->loopLevel();
    for (int round = 0; round < 8 && (!p.layout.empty() || !p.display.empty()); ++round) {
        // Outer views first; each depth is found once, not at every comparison. One view's
        // pass may destroy another, so each is looked at only while it is still there.
        quint64 since = p.destructions;
        std::vector<std::pair<int, UIView *>> layout;
        for (UIView *v : takeQueue(p.layout, &UIView::layoutSlot_))
            layout.emplace_back(depthOf(v), v);
        std::stable_sort(layout.begin(), layout.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &[depth, v] : layout)
            if (p.alive(v, since) && v->needsLayout_ && !v->inLayout_) {
                v->needsLayout_ = false;
                v->inLayout_ = true;
                v->layoutSubviews();
                if (p.alive(v, since))
                    v->inLayout_ = false;
            }
        since = p.destructions;
        const std::vector<UIView *> display = takeQueue(p.display, &UIView::displaySlot_);
        for (UIView *v : display)
            if (p.alive(v, since) && v->needsDisplay_ && v->window())
                v->recordDisplay();
    }
    if (--p.running == 0)
        p.destroyed.clear();
    if (!p.layout.empty() || !p.display.empty())
        schedulePasses();
}

QRectF UIView::paintRect() const
{
    QRectF r = pres_.bounds;
    // A view that clips to its bounds keeps its own drawing inside them too.
    const QRectF drawn = drawingOutset_.isNull() || clipsToBounds_ ? r : r.marginsAdded(drawingOutset_);
    if (!layer_)
        return drawn;
    const double bw = layer_->borderWidth_;
    if (bw > 0)
        r.adjust(-1, -1, 1, 1);
    if (layer_->shadowOpacity_ > 0) {
        const double s = layer_->shadowRadius_ * 2 + 2;
        QRectF sh = r.translated(layer_->shadowOffset_.width(), layer_->shadowOffset_.height()).adjusted(-s, -s, s, s);
        r = r.united(sh);
    }
    return r.united(drawn);
}

void UIView::setDrawingOutset(const QMarginsF &outset)
{
    if (outset == drawingOutset_)
        return;
    drawingOutset_ = outset;
    const QRectF pr = paintRect();
    if (pr != paintRect_) {
        prepareGeometryChange();
        paintRect_ = pr;
        noteDrawingMoved();
    }
}

QRectF UIView::boundingRect() const { return paintRect_; }

QPainterPath UIView::shape() const
{
    UIViewOcclusion::clipShapeAsked(this);
    return clipPath();
}

QPainterPath UIView::clipPath() const
{
    return roundedRectPath(pres_.bounds, layer_ && layer_->masksToBounds_ ? layer_->cornerRadius_ : 0);
}

void UIView::paintContent(QPainter *painter)
{
    if (hasPicture_ && picture_)
        painter->drawPicture(0, 0, *picture_);
}

void UIView::paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *widget)
{
    // A view that may stop drawing remembers where the desktop window put it (Qt passes the
    // window's viewport as `widget`; pixmap caches and snapshots pass none).
    if (widget && paintsOnlyAsUIView())
        lastPaintedPixels_ = p->worldTransform().mapRect(paintRect_).toAlignedRect();
    // The desktop window leaves these hints to the items (see PXScreenView). Each is set only
    // when it changes: a change of antialiasing makes the raster engine apply every clip of
    // the painter again.
    if (!p->testRenderHint(QPainter::SmoothPixmapTransform))
        p->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r = pres_.bounds;
    const CALayer &L = layerProps();
    // Only rounded views need the path: most views paint without one.
    const QPainterPath rounded = L.cornerRadius_ > 0 ? roundedRectPath(r, L.cornerRadius_) : QPainterPath();
    const bool antialiased = L.cornerRadius_ > 0 || !pres_.transform.isIdentity();
    if (p->testRenderHint(QPainter::Antialiasing) != antialiased)
        p->setRenderHint(QPainter::Antialiasing, antialiased);
    if (L.shadowOpacity_ > 0 && L.shadowColor_.isValid()) {
        // The blurred shadow is made once per shape and kept until the shape changes.
        const QPainterPath outline = !L.shadowPath_.isEmpty() ? L.shadowPath_.translated(r.topLeft())
                                     : L.cornerRadius_ > 0    ? rounded
                                                              : roundedRectPath(r, 0);
        const QRectF ob = outline.boundingRect();
        const double pad = std::ceil(L.shadowRadius_ * 2) + 1;
        // Made at the painter's own resolution when it only scales, so drawing it is a plain
        // copy of pixels (a resampled, antialiased image on every frame is very slow).
        const QTransform wt = p->worldTransform();
        const bool plain = wt.type() <= QTransform::TxScale && std::abs(wt.m11() - wt.m22()) < 1e-9 && wt.m11() > 0;
        const double devScale = plain ? wt.m11() : 2.0;
        const ShadowInputs inputs{ob.size(), L.cornerRadius_, L.shadowRadius_, L.shadowColor_.rgba(), L.shadowOpacity_,
                                  L.shadowPath_.isEmpty() ? 0 : L.shadowPath_.elementCount(), devScale};
        if (!shadowCache_ || !(shadowInputs_ == inputs)) {
            shadowInputs_ = inputs;
            const QString key = QStringLiteral("%1,%2,%3,%4,%5,%6,%7@%8")
                                    .arg(ob.width()).arg(ob.height()).arg(L.cornerRadius_).arg(L.shadowRadius_)
                                    .arg(L.shadowColor_.rgba()).arg(L.shadowOpacity_).arg(inputs.pathElements).arg(devScale);
            // Views of the same shape share one shadow picture.
            static QHash<QString, std::weak_ptr<QImage>> shared;
            shadowCache_ = shared.value(key).lock();
            if (!shadowCache_) {
                if (shared.size() > 512)
                    shared.removeIf([](const auto &it) { return it.value().expired(); });
                shadowCache_ = std::make_shared<QImage>(makeShadowImage(outline.translated(-ob.topLeft()), ob.size(), pad,
                                                                        L.shadowRadius_, L.shadowColor_, L.shadowOpacity_,
                                                                        devScale));
                shared.insert(key, shadowCache_);
            }
        }
        const QRectF target(ob.left() - pad + L.shadowOffset_.width(), ob.top() - pad + L.shadowOffset_.height(),
                            ob.width() + 2 * pad, ob.height() + 2 * pad);
        if (plain) {
            CALayer::putDownShadow(p, *shadowCache_, wt.map(target.topLeft()));
        } else {
            p->drawImage(target, *shadowCache_);
        }
    }
    const QBrush bg = backgroundBrush();
    if (bg.style() == Qt::SolidPattern && bg.color().alpha() > 0 && !backgroundPattern_ && L.cornerRadius_ <= 0) {
        // Not under the opaque subviews that paint over it later in this frame.
        UIViewOcclusion::fillRectUnderSubviews(p, this, r, bg.color());
    } else if (bg.style() != Qt::NoBrush && (bg.style() != Qt::SolidPattern || bg.color().alpha() > 0)) {
        // A pattern starts at the view's corner; a colour fills the same from any origin.
        UIViewOcclusion::fillUnderSubviews(p, this, r, [&] {
            p->save();
            p->setBrushOrigin(r.topLeft());
            if (L.cornerRadius_ > 0)
                p->fillPath(rounded, bg);
            else
                p->fillRect(r, bg);
            p->restore();
        });
    }
    const bool clipRound = L.masksToBounds_ && L.cornerRadius_ > 0;
    if (clipRound) {
        p->save();
        p->setClipPath(rounded, Qt::IntersectClip);
    }
    if (L.contents_ && !L.contents_->isNull())
        p->drawPixmap(r, *L.contents_, QRectF(QPointF(0, 0), QSizeF(L.contents_->size())));
    paintContent(p);
    // Sublayers above a subview are drawn by items of their own (CALayerHostItem).
    for (const auto &sub : L.sublayers_)
        if (sub && !sub->host_)
            sub->renderTree(p);
    if (clipRound)
        p->restore();
    if (L.borderWidth_ > 0 && L.borderColor_.isValid() && L.borderColor_.alpha() > 0) {
        const double w = L.borderWidth_;
        QPen pen(L.borderColor_, w);
        pen.setJoinStyle(Qt::MiterJoin);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        const QRectF inner = r.adjusted(w / 2, w / 2, -w / 2, -w / 2);
        const double rr = std::max(0.0, L.cornerRadius_ - w / 2);
        if (rr > 0)
            p->drawRoundedRect(inner, rr, rr);
        else
            UIViewBorder::drawSquare(p, inner, pen);
    }
}

QVariant UIView::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Entering a scene, or starting to clip or to keep its subviews inside, may change whether
    // the view is marked as drawing nothing.
    if (change == ItemSceneHasChanged || change == ItemFlagsHaveChanged)
        syncNoContentsMark();
    return QGraphicsObject::itemChange(change, value);
}

// --- hit testing and coordinates ------------------------------------------------------------

bool UIView::pointInside(const QPointF &point, UIEvent *) const
{
    return bounds_.contains(point);
}

UIView *UIView::hitTest(const QPointF &point, UIEvent *event)
{
    if (hidden_ || !userInteractionEnabled_ || alpha_ < 0.01)
        return nullptr;
    // A view in a block animation takes no touches unless the animation allows them.
    if (PXAnimator::blocksInteraction(this))
        return nullptr;
    const bool inside = pointInside(point, event);
    if (!inside && clipsToBounds())
        return nullptr;
    for (int i = int(subviews_.size()) - 1; i >= 0; --i) {
        UIView *v = subviews_[i];
        const QPointF local = v->modelTransformToSuperview().inverted().map(point);
        if (UIView *hit = v->hitTest(local, event))
            return hit;
    }
    return inside ? this : nullptr;
}

QTransform UIView::transformToWindow() const
{
    QTransform t;
    for (const UIView *v = this; v; v = v->superview()) {
        if (!v->superview())
            break;   // the root's own coordinates are the window's
        t = t * v->modelTransformToSuperview();
    }
    return t;
}

QPointF UIView::convertFromWindow(const QPointF &p) const
{
    return transformToWindow().inverted().map(p);
}

QPointF UIView::convertPointToView(const QPointF &point, const UIView *view) const
{
    const QPointF w = convertToWindow(point);
    return view ? view->convertFromWindow(w) : w;
}

QPointF UIView::convertPointFromView(const QPointF &point, const UIView *view) const
{
    const QPointF w = view ? view->convertToWindow(point) : point;
    return convertFromWindow(w);
}

QRectF UIView::convertRectToView(const QRectF &rect, const UIView *view) const
{
    QTransform t = transformToWindow();
    if (view)
        t = t * view->transformToWindow().inverted();
    return t.mapRect(rect);
}

QRectF UIView::convertRectFromView(const QRectF &rect, const UIView *view) const
{
    QTransform t = view ? view->transformToWindow() : QTransform();
    t = t * transformToWindow().inverted();
    return t.mapRect(rect);
}

// --- responders ----------------------------------------------------------------------------

void UIView::setViewController(UIViewController *vc) { controller_ = vc; }

UIViewController *UIView::viewController() const { return controller_.data(); }

UIResponder *UIView::nextResponder() const
{
    // A controller's root view hands on to its controller, which hands on to the superview.
    if (controller_)
        return controller_.data();
    return superview();
}

bool UIView::endEditing(bool force)
{
    UIResponder *r = currentFirstResponder();
    auto *v = dynamic_cast<UIView *>(r);
    if (!v || !v->isDescendantOfView(this))
        return true;
    if (!force && !v->canResignFirstResponder())
        return false;
    return v->resignFirstResponder();
}

// --- gestures -----------------------------------------------------------------------------

void UIView::addGestureRecognizer(UIGestureRecognizer *r)
{
    if (!r)
        return;
    if (UIView *old = r->view(); old && old != this)
        old->removeGestureRecognizer(r);
    r->setParent(this);
    r->setView(this);
    for (const auto &p : recognizers_)
        if (p == r)
            return;
    recognizers_.append(r);
}

void UIView::removeGestureRecognizer(UIGestureRecognizer *r)
{
    for (int i = 0; i < recognizers_.size(); ++i)
        if (recognizers_[i] == r) {
            recognizers_.removeAt(i);
            r->setView(nullptr);
            r->deleteLater();
            return;
        }
}

QList<UIGestureRecognizer *> UIView::gestureRecognizers() const
{
    QList<UIGestureRecognizer *> out;
    for (const auto &p : recognizers_)
        if (p)
            out.append(p.data());
    return out;
}

bool UIView::gestureRecognizerShouldBegin(UIGestureRecognizer *) { return true; }

bool UIView::handleWheel(const QPointF &, Qt::KeyboardModifiers) { return false; }

// --- animations (state kept in PXAnimator) -------------------------------------------------

void UIView::removeAllAnimations() { PXAnimator::cancelAll(this); }

bool UIView::hasRunningAnimations() const { return PXAnimator::isAnimating(this); }

bool UIView::animating(const char *) const { return PXAnimator::isAnimating(this); }

// --- snapshots -------------------------------------------------------------------------------

namespace {
void prepareTree(UIView *v)
{
    v->layoutIfNeeded();
    std::function<void(UIView *)> disp = [&](UIView *x) {
        x->displayIfNeeded();
        for (UIView *s : x->subviews())
            disp(s);
    };
    disp(v);
}

void paintTree(QPainter *p, QGraphicsItem *item, const QStyleOptionGraphicsItem *opt)
{
    // The painter is in the item's coordinates.
    p->setOpacity(p->opacity() * item->opacity());
    const QTransform base = p->transform();
    // Embedded widgets (text fields' editors) draw only what the option says is exposed.
    QStyleOptionGraphicsItem itemOption(*opt);
    itemOption.exposedRect = item->boundingRect();
    item->paint(p, &itemOption, nullptr);
    if (item->flags() & QGraphicsItem::ItemClipsChildrenToShape)
        p->setClipPath(item->shape(), Qt::IntersectClip);
    QList<QGraphicsItem *> kids = item->childItems();
    std::stable_sort(kids.begin(), kids.end(), [](QGraphicsItem *a, QGraphicsItem *b) { return a->zValue() < b->zValue(); });
    for (QGraphicsItem *k : kids) {
        if (!k->isVisible())
            continue;
        p->save();
        p->setTransform(k->transform() * QTransform::fromTranslate(k->pos().x(), k->pos().y()) * base);
        paintTree(p, k, opt);
        p->restore();
    }
}
} // namespace

QImage UIView::snapshotImage(double scale)
{
    flushPendingPasses();
    prepareTree(this);
    const QSizeF sz = bounds_.size() * scale;
    QImage img(std::max(1, int(std::ceil(sz.width()))), std::max(1, int(std::ceil(sz.height()))),
               QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(scale, scale);
    p.translate(-pres_.bounds.x(), -pres_.bounds.y());
    QStyleOptionGraphicsItem opt;
    // The view itself without its own alpha and transform: a snapshot shows the view as is.
    p.save();
    const QTransform base = p.transform();
    paint(&p, &opt, nullptr);
    if (clipsToBounds())
        p.setClipPath(shape(), Qt::IntersectClip);
    QList<QGraphicsItem *> kids = childItems();
    std::stable_sort(kids.begin(), kids.end(), [](QGraphicsItem *a, QGraphicsItem *b) { return a->zValue() < b->zValue(); });
    for (QGraphicsItem *k : kids) {
        if (!k->isVisible())
            continue;
        p.save();
        p.setTransform(k->transform() * QTransform::fromTranslate(k->pos().x(), k->pos().y()) * base);
        paintTree(&p, k, &opt);
        p.restore();
    }
    p.restore();
    p.end();
    return img;
}
