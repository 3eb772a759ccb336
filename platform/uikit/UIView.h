#pragma once

#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIGeometry.h"
#include "platform/uikit/UIResponder.h"

#include <QBrush>
#include <QColor>
#include <QGraphicsObject>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QTransform>
#include <QVariant>
#include <functional>
#include <memory>

class UIWindow;
class UIViewController;
class UIGestureRecognizer;
class QWheelEvent;
class QPicture;

// Options of the block animations. Curve values sit in bits 16..19.
enum UIViewAnimationOptions : unsigned {
    UIViewAnimationOptionNone = 0,
    UIViewAnimationOptionLayoutSubviews = 1u << 0,
    UIViewAnimationOptionAllowUserInteraction = 1u << 1,
    UIViewAnimationOptionBeginFromCurrentState = 1u << 2,
    UIViewAnimationOptionRepeat = 1u << 3,
    UIViewAnimationOptionAutoreverse = 1u << 4,
    UIViewAnimationOptionCurveEaseInOut = 0u << 16,
    UIViewAnimationOptionCurveEaseIn = 1u << 16,
    UIViewAnimationOptionCurveEaseOut = 2u << 16,
    UIViewAnimationOptionCurveLinear = 3u << 16,
};

enum class UIViewAnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };

// A view: a rectangle in its superview with its own drawing, subviews, touches and layer
// properties, on top of QGraphicsObject.
//
// Geometry follows the original platform: `center` is the position of the view's middle in the
// superview's bounds coordinates, `bounds` is the view's own coordinate system (its origin
// shifts every subview, which is how scrolling works), and `transform` applies around the
// centre. `frame` is derived from those when the transform is the identity. The values a
// caller sets are the model; while an animation runs, what is drawn (the Qt item's position,
// transform and opacity) follows the animation, and the model already holds the end value.
class UIView : public QGraphicsObject, public UIResponder
{
    Q_OBJECT
public:
    explicit UIView(const QRectF &frame = QRectF());
    ~UIView() override;

    // --- geometry --------------------------------------------------------------------------
    QRectF frame() const;
    virtual void setFrame(const QRectF &frame);
    QRectF bounds() const { return bounds_; }
    virtual void setBounds(const QRectF &bounds);
    QPointF center() const { return center_; }
    void setCenter(const QPointF &center);
    QTransform transform() const { return transform_; }
    void setTransform(const QTransform &t);

    // --- appearance -------------------------------------------------------------------------
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    QColor backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const QColor &color);
    // A repeating picture as background (colorWithPatternImage); cleared by setBackgroundColor.
    void setBackgroundPattern(const QPixmap &pattern);
    QBrush backgroundBrush() const;
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips);
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool o) { opaque_ = o; }
    // The part of the bounds (as drawn now) that this view's own painting is sure to cover with
    // opaque colour: an opaque background colour less rounded corners; empty when unsure. A
    // subclass that draws something opaque of its own (a picture without alpha) adds it. What
    // lies below such a rectangle in the same frame is never seen, so views behind it leave
    // their fills out there (see UIViewOcclusion).
    virtual QRectF opaqueRect() const;
    // The device pixels of opaqueRect() that this view's painting is sure to cover when the
    // window draws it under `toDevice` (which only moves and scales): every pixel lying whole
    // inside where its background is filled without antialiasing straight onto the window,
    // less a margin where its edges may be blended. A subclass that puts down something opaque
    // at known pixels (a picture copied at whole pixels) gives those.
    virtual QRect opaqueDevicePixels(const QTransform &toDevice) const;
    UIViewContentMode contentMode() const { return contentMode_; }
    void setContentMode(UIViewContentMode mode);
    QColor tintColor() const;
    void setTintColor(const QColor &c);

    // --- interaction ------------------------------------------------------------------------
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    bool isExclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool e) { exclusiveTouch_ = e; }
    bool isMultipleTouchEnabled() const { return multipleTouch_; }
    void setMultipleTouchEnabled(bool e) { multipleTouch_ = e; }

    // --- tags and hierarchy ----------------------------------------------------------------
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // This view when its tag matches, else the first match depth-first in subview order.
    UIView *viewWithTag(int tag) const;

    UIView *superview() const;
    const QList<UIView *> &subviews() const { return subviews_; }
    UIWindow *window() const;
    bool isDescendantOfView(const UIView *view) const;

    // Takes ownership of `view` (reparenting it when it already has a superview).
    void addSubview(UIView *view);
    void insertSubview(UIView *view, int index);
    void insertSubviewAbove(UIView *view, UIView *sibling);
    void insertSubviewBelow(UIView *view, UIView *sibling);
    void bringSubviewToFront(UIView *view);
    void sendSubviewToBack(UIView *view);
    void exchangeSubviewAtIndex(int index1, int index2);
    // Detaches this view from its superview. A detached view is owned by nobody, so it is
    // deleted on the next event-loop turn unless by then it has been added somewhere else, it
    // is a view controller's view (the controller keeps it), or it is marked as retained when
    // detached (reuse queues, views that are shown and hidden by adding and removing them).
    void removeFromSuperview();
    void setRetainedWhenDetached(bool retained) { retainedWhenDetached_ = retained; }
    bool isRetainedWhenDetached() const { return retainedWhenDetached_; }

    virtual void willMoveToSuperview(UIView *newSuperview) { Q_UNUSED(newSuperview); }
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(UIWindow *newWindow) { Q_UNUSED(newWindow); }
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(UIView *subview) { Q_UNUSED(subview); }
    virtual void willRemoveSubview(UIView *subview) { Q_UNUSED(subview); }

    // --- layout -------------------------------------------------------------------------------
    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool a) { autoresizesSubviews_ = a; }
    virtual void layoutSubviews() {}
    void setNeedsLayout();
    void layoutIfNeeded();
    bool needsLayout() const { return needsLayout_; }
    virtual QSizeF sizeThatFits(const QSizeF &size) const;
    void sizeToFit();

    // --- drawing ------------------------------------------------------------------------------
    // Called once after setNeedsDisplay (and once when first shown); what it draws is kept and
    // replayed until the next setNeedsDisplay. `rect` is the bounds.
    virtual void drawRect(const QRectF &rect);
    void setNeedsDisplay();
    void setNeedsDisplayInRect(const QRectF &rect);
    // Repaints the view. A view kept as a device pixmap (labels, pictures) drops the pixmap of
    // every paint device when a window snapshot has drawn the scene since it last dropped them:
    // Qt keeps one "changed" mark for all of them, taken by whichever paints first, so the
    // desktop window and a snapshot would otherwise take turns showing the old look. With the
    // desktop window as the only device, the window redraws into the pixmap it has. Hides
    // QGraphicsItem::update for every view and its subclasses.
    void update(const QRectF &rect = QRectF());
    // Told by UIWindow::snapshotImage, before and after it draws the scene into its picture.
    static void noteSnapshotDrawing();
    bool needsDisplay() const { return needsDisplay_; }
    // Runs the pending drawRect of this view now (no-op when nothing is pending).
    void displayIfNeeded();
    // Number of drawRect calls so far (diagnostics and tests).
    int drawCount() const { return drawCount_; }
    // The painter drawRect draws into (valid only inside drawRect). Asking for it starts the
    // recording's painter, so a drawRect that draws nothing should not ask.
    static QPainter *currentContext();
    // A drawRect is running (whether or not it has asked for the context yet).
    static bool isRecordingDisplay();
    // Inside drawRect: the pen and fill colour of the context, set now when the context has
    // started, else as soon as it starts (text drawn later at paint leaves its colour behind
    // for what a subclass draws after it).
    static void setContextColor(const QColor &color);

    // Made on first use: most views never touch their layer, and an idle one per view is a
    // good part of what a page of views costs to build.
    CALayer *layer() const;
    // The layer if it was made; null before (asking does not make it).
    const CALayer *existingLayer() const { return layer_.get(); }

    // --- subviews drawn inside ---------------------------------------------------------------
    // Asks this view to tell Qt that its subviews draw inside its bounds, for as long as they
    // do: Qt's paint walk then passes over the whole subtree while the view lies outside the
    // repainted area, and the subviews' repaints are cut to the view. Checked at once, and again
    // for every subview added, moved, resized, turned or given a wider drawing (a shadow), hidden
    // or not: one that would draw outside takes the promise back for good (what a clipping view
    // between them cuts away does not count). Meant for views whose content stays put once
    // placed (the floors of a page). Main thread only.
    void setSubviewsKeptInside(bool on);
    bool subviewsKeptInside() const { return subviewsKeptInside_; }

    // --- views that draw nothing -------------------------------------------------------------
    // A view of a class that paints only what UIView paints (UIView and UIScrollView themselves)
    // that draws nothing now (no visible background, border, shadow, layer contents or
    // sublayers, no drawRect picture) tells Qt so (QGraphicsItem::ItemHasNoContents) while it
    // lies in a scene, neither clips nor keeps its subviews inside (Qt skips such a view's
    // subtree by its bounds only while it draws) and has no pixmap cache: a frame then passes
    // it by and draws its subviews alone. Checked on every update(), which each change that may
    // make a view draw calls, and when the view enters a scene. On by default; off, no view is
    // marked from then on (comparisons of the window's pictures). Main thread only.
    static void setEmptyViewsMarked(bool on);

    // --- hit testing and coordinates ---------------------------------------------------------
    virtual bool pointInside(const QPointF &point, UIEvent *event) const;
    virtual UIView *hitTest(const QPointF &point, UIEvent *event);
    QPointF convertPointToView(const QPointF &point, const UIView *view) const;
    QPointF convertPointFromView(const QPointF &point, const UIView *view) const;
    QRectF convertRectToView(const QRectF &rect, const UIView *view) const;
    QRectF convertRectFromView(const QRectF &rect, const UIView *view) const;
    // Maps between this view's bounds coordinates and its window's coordinates (the model
    // geometry, not an animation's current frame). A view without window uses its top ancestor.
    QTransform transformToWindow() const;
    QPointF convertToWindow(const QPointF &p) const { return transformToWindow().map(p); }
    QPointF convertFromWindow(const QPointF &p) const;

    // --- responders ---------------------------------------------------------------------------
    UIResponder *nextResponder() const override;
    UIViewController *viewController() const;
    void setViewController(UIViewController *vc);  // used by UIViewController
    bool endEditing(bool force);

    // --- gestures -----------------------------------------------------------------------------
    // The view owns its recognisers. The window collects them through gestureRecognizers() when
    // a touch begins, so a view may make one there on first need.
    void addGestureRecognizer(UIGestureRecognizer *recognizer);
    void removeGestureRecognizer(UIGestureRecognizer *recognizer);
    virtual QList<UIGestureRecognizer *> gestureRecognizers() const;
    // Asked before a recogniser of this view or an ancestor begins for a touch on this view.
    virtual bool gestureRecognizerShouldBegin(UIGestureRecognizer *recognizer);

    // The mouse wheel goes to the nearest enclosing view that answers true here.
    virtual bool handleWheel(const QPointF &delta, Qt::KeyboardModifiers modifiers);

    // --- animations ---------------------------------------------------------------------------
    // While a block animation moves a view, the view (and what is inside it) takes no touches
    // unless the options include UIViewAnimationOptionAllowUserInteraction. Animations always
    // start from what is on screen (as if BeginFromCurrentState were given).
    static void animate(double duration, const std::function<void()> &changes,
                        const std::function<void(bool)> &completion = {});
    static void animate(double duration, double delay, unsigned options,
                        const std::function<void()> &changes,
                        const std::function<void(bool)> &completion = {});
    static void animateWithDuration(double duration, const std::function<void()> &changes,
                                    const std::function<void(bool)> &completion = {})
    {
        animate(duration, changes, completion);
    }
    // A spring: dampingRatio 1 settles without overshoot, lower values overshoot and swing back
    // (the initial velocity is not modelled).
    static void animateWithSpring(double duration, double delay, double dampingRatio, double initialVelocity,
                                  unsigned options, const std::function<void()> &changes,
                                  const std::function<void(bool)> &completion = {});
    static void performWithoutAnimation(const std::function<void()> &changes);
    // transition: replaces content with a cross-fade (the only transition played).
    static void transitionWithView(UIView *view, double duration, unsigned options,
                                   const std::function<void()> &changes,
                                   const std::function<void(bool)> &completion = {});

    static void beginAnimations(const QString &animationID = QString(), const QVariant &context = {});
    static void commitAnimations();
    static void setAnimationDuration(double duration);
    static void setAnimationDelay(double delay);
    static void setAnimationCurve(UIViewAnimationCurve curve);
    static void setAnimationRepeatCount(double count);
    static void setAnimationRepeatAutoreverses(bool autoreverses);
    static void setAnimationBeginsFromCurrentState(bool fromCurrent);
    // The delegate guards the callbacks: they are dropped when it is destroyed.
    static void setAnimationDelegate(QObject *delegate);
    static void setAnimationWillStartSelector(std::function<void(const QString &animationID, const QVariant &context)> f);
    static void setAnimationDidStopSelector(std::function<void(const QString &animationID, bool finished, const QVariant &context)> f);

    static void setAnimationsEnabled(bool enabled);
    static bool areAnimationsEnabled();
    // Multiplies every duration and delay; 0 makes animations finish on the next loop turn.
    static void setAnimationSpeedFactor(double factor);
    static double animationSpeedFactor();
    static int runningAnimationCount();

    // Stops this view's running animations (their completions get finished = false).
    void removeAllAnimations();
    bool hasRunningAnimations() const;

    // --- snapshots ------------------------------------------------------------------------
    // Renders this view and its subviews (not its siblings) into an image of bounds * scale.
    QImage snapshotImage(double scale = 1.0);

    // --- QGraphicsItem ----------------------------------------------------------------------
    QRectF boundingRect() const override;
    // The clip outline (see UIViewOcclusion::clipShapeAsked for what asking tells the window).
    QPainterPath shape() const override;
    // The outline that clips the subviews: the bounds as drawn now, with the layer's corners
    // when it masks.
    QPainterPath clipPath() const;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    enum { Type = UserType + 1001 };
    int type() const override { return Type; }

    // The presentation values (what is on screen now, mid-animation); used by the animator.
    struct Presentation {
        QRectF bounds;
        QPointF center;
        QTransform transform;
        double alpha = 1.0;
        QColor background;
        double extraRotation = 0;   // a layer "transform.rotation.z" spin
        double extraScale = 1;
    };
    const Presentation &presentation() const { return pres_; }
    void setPresentation(const Presentation &p);

    // Runs pending layout and display passes of every view (normally on the next loop turn).
    static void flushPendingPasses();

protected:
    // Draws the content below the subviews: called from paint() after the background. The
    // default replays what drawRect drew. Built-in views that paint directly override this.
    virtual void paintContent(QPainter *painter);
    // Called just before each drawRect of a display pass.
    virtual void willRecordDisplay() {}
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    // Called when this view's bounds size changed (after autoresizing of subviews).
    virtual void boundsSizeChanged(const QSizeF &oldSize) { Q_UNUSED(oldSize); }
    // Called when what this view draws around its content changed: its layer's properties, its
    // background, its content mode, or whether it is drawn turned or scaled.
    virtual void appearanceChanged() {}
    // Called by every update() of this view, before Qt is told: a view that keeps its own
    // drawing (instead of Qt's item cache) drops it here, as Qt drops its pixmaps.
    virtual void drawingInvalidated() {}
    // How far this view's own drawing reaches past its bounds on each side (a label's text
    // lines taller than the label): that room is painted and kept with the view's drawing,
    // unless the view clips to its bounds.
    void setDrawingOutset(const QMarginsF &outset);

private:
    friend class UIWindow;
    friend class CALayer;
    void applyPresentationGeometry();
    void applyModelToPresentation();
    void applyAutoresizing(const QSizeF &oldSize, const QSizeF &newSize);
    // Stacking of the subviews and of the sublayers drawn above some of them (UIViewLayerStack.cpp).
    void restackSubviews(const UIView *skip = nullptr);
    void placeInStack(int index);
    void sublayerInserted(int index);
    void hostPaintedSublayers();
    void hostSublayer(const std::shared_ptr<CALayer> &sublayer, double z);
    QList<QGraphicsObject *> layerHosts() const;
    double stackZBelow(double z) const;
    void attach(UIView *view, int index);
    void windowChanged(UIWindow *oldWindow, UIWindow *newWindow);
    void notifyWillMoveToWindow(UIWindow *w);
    void notifyDidMoveToWindow();
    void scheduleDisplay();
    void scheduleLayout();
    void recordDisplay();
    void updateGeometryCache();
    bool animating(const char *property) const;
    QTransform modelTransformToSuperview() const;
    QTransform presentationItemTransform() const;
    void layerChanged();
    QRectF paintRect() const;
    // Tells the views above that keep their subviews inside that this view's drawing moved or
    // grew; each checks that it still lies inside.
    void noteDrawingMoved();
    // Whether this view's own painting puts down nothing now (see setEmptyViewsMarked).
    bool paintsOnlyAsUIView() const;
    bool drawsNothingOfItsOwn() const;
    // Marks or unmarks the view as drawing nothing, as it now does or not.
    void syncNoContentsMark();

    QRectF bounds_;
    QPointF center_;
    QTransform transform_;
    double alpha_ = 1.0;
    bool hidden_ = false;
    QColor backgroundColor_;
    std::shared_ptr<QPixmap> backgroundPattern_;
    bool clipsToBounds_ = false;
    bool opaque_ = false;
    UIViewContentMode contentMode_ = UIViewContentMode::ScaleToFill;
    QColor tintColor_;
    bool userInteractionEnabled_ = true;
    bool exclusiveTouch_ = false;
    bool multipleTouch_ = false;
    int tag_ = 0;
    unsigned autoresizingMask_ = 0;
    bool autoresizesSubviews_ = true;
    bool needsLayout_ = false;
    bool needsDisplay_ = true;
    bool drawRectIsDefault_ = false;
    bool reachedBaseDrawRect_ = false;
    bool inLayout_ = false;
    int drawCount_ = 0;
    // What drawRect drew; only views that draw something have one.
    std::unique_ptr<QPicture> picture_;
    bool hasPicture_ = false;
    mutable std::unique_ptr<CALayer> layer_;
    // The layer's drawing properties, or the defaults of a layer never made.
    const CALayer &layerProps() const;
    // Where the view sits in the pending layout / display queue (-1: not queued). A view is
    // queued once however often it asks, and a destroyed view clears its own place.
    int layoutSlot_ = -1;
    int displaySlot_ = -1;
    // Whether the Qt item carries a transform (a plain view is placed by its position alone).
    bool itemTransformed_ = false;
    QList<UIView *> subviews_;   // owned through the QGraphicsItem parent tree
    QPointer<UIViewController> controller_;
    QList<QPointer<UIGestureRecognizer>> recognizers_;
    Presentation pres_;
    QRectF paintRect_;
    QMarginsF drawingOutset_;
    bool retainedWhenDetached_ = false;
    bool subviewsKeptInside_ = false;
    // Where the desktop window last painted this view (viewport pixels), while it may stop
    // drawing: Qt drops the pending repaint of a view marked as drawing nothing, so the mark
    // repaints this itself.
    QRect lastPaintedPixels_;
    // The snapshot count when this view last dropped its device pixmaps (see update()).
    quint64 pixmapsDroppedAt_ = 0;
    std::shared_ptr<QImage> shadowCache_;
    // What the shadow picture was made from: its key text (for pictures shared between views of
    // one shape) is built only when one of these changes, not on every paint.
    struct ShadowInputs {
        QSizeF size;
        double corner = 0;
        double radius = 0;
        QRgb color = 0;
        double opacity = 0;
        int pathElements = 0;
        double scale = 0;
        bool operator==(const ShadowInputs &o) const
        {
            return size == o.size && corner == o.corner && radius == o.radius && color == o.color && opacity == o.opacity
                   && pathElements == o.pathElements && scale == o.scale;
        }
    };
    ShadowInputs shadowInputs_;
};

// Finds the first view of class T at or below `root` (depth first).
template <typename T>
T *findSubview(UIView *root)
{
    if (!root)
        return nullptr;
    if (auto *t = dynamic_cast<T *>(root))
        return t;
    for (UIView *v : root->subviews())
        if (T *t = findSubview<T>(v))
            return t;
    return nullptr;
}
