#include "platform/uikit/UIWindow.h"

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIStatusBar.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIViewOcclusion.h"
#include "platform/uikit/UIViewVisibility.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsWidget>
#include <QGraphicsSceneWheelEvent>
#include <QLineF>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

// --- scene -----------------------------------------------------------------------------------

PXWindowScene::PXWindowScene(UIWindow *window) : window_(window) {}

bool PXWindowScene::forwardNative(const QPointF &scenePos) const
{
    // An open popup of an embedded widget (a web page's select list) holds the mouse: a press
    // anywhere goes to it, and one outside closes it, as a desktop popup does.
    QGraphicsItem *grabber = mouseGrabberItem();
    if (grabber && grabber->isWidget() && static_cast<QGraphicsWidget *>(grabber)->windowType() == Qt::Popup)
        return true;
    // Items that are not views (embedded Qt editors) take the mouse the Qt way.
    QGraphicsItem *item = itemAt(scenePos, QTransform());
    if (!item)
        return false;
    QGraphicsObject *o = item->toGraphicsObject();
    return !(o && dynamic_cast<UIView *>(o));
}

void PXWindowScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (forwardNative(event->scenePos())) {
        nativeGrab_ = true;
        QGraphicsScene::mousePressEvent(event);
        return;
    }
    nativeGrab_ = false;
    if (window_->hasActiveTouches())
        window_->dispatchTouch(0, UITouchPhase::Ended, event->scenePos());
    window_->dispatchTouch(0, UITouchPhase::Began, event->scenePos());
    event->accept();
}

void PXWindowScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (nativeGrab_) {
        QGraphicsScene::mouseMoveEvent(event);
        return;
    }
    if (event->buttons() & Qt::LeftButton)
        window_->dispatchTouch(0, UITouchPhase::Moved, event->scenePos());
}

void PXWindowScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (nativeGrab_) {
        nativeGrab_ = false;
        QGraphicsScene::mouseReleaseEvent(event);
        return;
    }
    if (event->button() == Qt::LeftButton)
        window_->dispatchTouch(0, UITouchPhase::Ended, event->scenePos());
}

void PXWindowScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    mousePressEvent(event);
}

void PXWindowScene::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    if (forwardNative(event->scenePos())) {
        QGraphicsScene::wheelEvent(event);
        return;
    }
    QPointF delta = event->orientation() == Qt::Horizontal ? QPointF(event->delta(), 0) : QPointF(0, event->delta());
    if (!event->pixelDelta().isNull())
        delta = QPointF(event->pixelDelta());
    window_->dispatchWheel(event->scenePos(), delta, event->modifiers());
    event->accept();
}

// --- desktop window ---------------------------------------------------------------------------

PXScreenView::PXScreenView(QGraphicsScene *scene) : QGraphicsView(scene)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setBackgroundBrush(Qt::black);
    // Smooth picture scaling and antialiasing are each item's own hints (UIView::paint,
    // PXSmoothProxyWidget). What the view draws itself between the items are 1:1 copies of the
    // items' cached pixmaps, which look the same without them: without smooth scaling the raster
    // engine copies them directly instead of blending them span by span on its thread pool, and
    // a view, which mostly paints without antialiasing, then finds the painter as it wants it
    // (each change of antialiasing makes the raster engine apply every clip again). Clips Qt cuts
    // from views' shapes that are no rectangles on the device are cut with antialiasing
    // (UIViewOcclusion::clipShapeAsked), as the subviews' pixmaps are put down inside them.
    setRenderHints(QPainter::TextAntialiasing);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setAlignment(Qt::AlignCenter);
    setMouseTracking(false);
    // Every frame is painted whole by drawBackground and the window (no fill under them): the
    // viewport says so, or the desktop window itself fills the changed area first.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void PXScreenView::paintEvent(QPaintEvent *event)
{
    {
        const UIViewOcclusion::Frame frame(viewport(), viewportTransform(), event->region());
        QGraphicsView::paintEvent(event);
    }
    if (afterFrame_.isEmpty())
        return;
    // Taken now: work added from here on waits for the frame after this one.
    QTimer::singleShot(0, this, [ready = std::exchange(afterFrame_, {})] {
        for (const auto &[context, work] : ready)
            if (context)
                work();
    });
}

void PXScreenView::afterNextFrame(QObject *context, std::function<void()> work)
{
    afterFrame_.append({QPointer<QObject>(context), std::move(work)});
}

void PXScreenView::drawBackground(QPainter *painter, const QRectF &rect)
{
    UIViewOcclusion::setFramePainter(painter);
    // The window fills the screen with its own opaque background on every frame; filling the
    // same pixels black first would only cost a fill of the changed area per frame.
    auto *windowScene = qobject_cast<PXWindowScene *>(scene());
    const UIWindow *window = windowScene ? windowScene->uiWindow() : nullptr;
    const QRectF screen = scene() ? scene()->sceneRect() : QRectF();
    const QColor bg = window ? window->backgroundColor() : QColor();
    const bool covered = window && window->isVisible() && window->effectiveOpacity() >= 1.0 && bg.isValid()
                         && bg.alpha() == 255 && window->sceneBoundingRect().contains(screen);
    if (!covered) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QGraphicsView::drawBackground(painter, rect);
        painter->restore();
        return;
    }
    // The letterbox around the screen, with edges on the same whole pixels as the window's own
    // (not antialiased) fill: an antialiased edge would leave its last column part unpainted.
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QRectF strips[] = {QRectF(rect.left(), rect.top(), screen.left() - rect.left(), rect.height()),
                             QRectF(screen.right(), rect.top(), rect.right() - screen.right(), rect.height()),
                             QRectF(rect.left(), rect.top(), rect.width(), screen.top() - rect.top()),
                             QRectF(rect.left(), screen.bottom(), rect.width(), rect.bottom() - screen.bottom())};
    for (const QRectF &strip : strips)
        if (strip.width() > 0 && strip.height() > 0)
            painter->fillRect(strip, backgroundBrush());
}

void PXScreenView::fit()
{
    if (!scene())
        return;
    // Scale the screen to the window keeping its aspect (no margin, so a window of the
    // screen's size shows it at exactly one pixel per point); the rest is letterbox.
    const QRectF sr = scene()->sceneRect();
    const QSize vs = viewport()->size();
    if (sr.isEmpty() || vs.isEmpty())
        return;
    const double s = std::min(vs.width() / sr.width(), vs.height() / sr.height());
    setTransform(QTransform::fromScale(s, s));
    centerOn(sr.center());
}

void PXScreenView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    fit();
}

void PXScreenView::showEvent(QShowEvent *event)
{
    QGraphicsView::showEvent(event);
    fit();
}

// --- window -----------------------------------------------------------------------------------

namespace {
// Stacking of the status bar among the scene's top-level items (the window itself is at 0).
constexpr double kStatusBarLevel = 1.0e6;
}

UIWindow::UIWindow(const QRectF &frame)
    : UIView(frame.isNull() ? UIScreen::mainScreen()->bounds() : frame),
      scene_(std::make_unique<PXWindowScene>(this))
{
    scene_->setSceneRect(this->frame());
    scene_->setItemIndexMethod(QGraphicsScene::NoIndex);
    scene_->addItem(this);
    UIApplication::sharedApplication()->registerWindow(this);
}

UIWindow::~UIWindow()
{
    UIApplication::sharedApplication()->unregisterWindow(this);
    cancelAllTouches();
    view_.reset();
    statusBar_.reset();
    // The root controller's view is deleted with the subviews; the controller goes with us.
    const QList<UIView *> subs = subviews();
    for (UIView *v : subs)
        delete v;
    if (root_ && root_->parent() == this)
        delete root_.data();
    if (scene_)
        scene_->removeItem(this);
}

void UIWindow::setBounds(const QRectF &b)
{
    UIView::setBounds(b);
    if (scene_)
        scene_->setSceneRect(frame());
    if (statusBar_)
        statusBar_->setFrame(QRectF(frame().topLeft(), QSizeF(b.width(), UIStatusBar::kHeight)));
}

UIViewController *UIWindow::rootViewController() const { return root_.data(); }

void UIWindow::setRootViewController(UIViewController *vc)
{
    if (vc == root_)
        return;
    QPointer<UIViewController> old = root_;
    if (old) {
        const bool shown = isVisible() && isKeyWindow();
        if (shown)
            old->beginAppearanceTransition(false, false);
        if (old->isViewLoaded())
            old->view()->removeFromSuperview();
        if (shown)
            old->endAppearanceTransition();
        if (old->parent() == this)
            old->deleteLater();
    }
    root_ = vc;
    if (!vc)
        return;
    vc->setParent(this);
    UIView *v = vc->view();
    v->setFrame(bounds());
    v->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    const bool shown = isVisible() && hasScreenView() && view_->isVisible();
    if (shown)
        vc->beginAppearanceTransition(true, false);
    addSubview(v);
    if (shown)
        vc->endAppearanceTransition();
}

void UIWindow::makeKeyWindow() { UIApplication::sharedApplication()->setKeyWindow(this); }

bool UIWindow::isKeyWindow() const { return UIApplication::sharedApplication()->keyWindow() == this; }

void UIWindow::makeKeyAndVisible()
{
    makeKeyWindow();
    setHidden(false);
    if (!statusBar_) {
        // Not a subview: the bar stays above whatever the window shows and out of its hit tests.
        statusBar_ = std::make_unique<UIStatusBar>(bounds().width());
        statusBar_->setFrame(QRectF(frame().topLeft(), QSizeF(bounds().width(), UIStatusBar::kHeight)));
        statusBar_->setZValue(kStatusBarLevel);
        scene_->addItem(statusBar_.get());
    }
    const bool wasShown = hasScreenView() && view_->isVisible();
    PXScreenView *sv = screenView();
    if (!wasShown) {
        sv->resize(int(bounds().width()), int(bounds().height()));
        sv->show();
        if (root_) {
            root_->beginAppearanceTransition(true, false);
            root_->endAppearanceTransition();
        }
    }
    flushPendingPasses();
}

namespace {
// Tells the views waiting to be seen when the desktop window is shown, hidden, minimised or
// brought back.
class UIWindowSightFilter : public QObject
{
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type t = event->type();
        if (t == QEvent::Show || t == QEvent::Hide || t == QEvent::WindowStateChange)
            UIViewVisibility::sightMayChange(nullptr);
        return false;
    }
};
} // namespace

PXScreenView *UIWindow::screenView()
{
    if (!view_) {
        view_ = std::make_unique<PXScreenView>(scene_.get());
        view_->setWindowTitle(QStringLiteral("mall"));
        static UIWindowSightFilter sightFilter;
        view_->installEventFilter(&sightFilter);
    }
    return view_.get();
}

UIResponder *UIWindow::nextResponder() const { return UIApplication::sharedApplication(); }

QImage UIWindow::snapshotImage(double scale)
{
    flushPendingPasses();
    const QRectF r = bounds();
    QImage img(int(r.width() * scale), int(r.height() * scale), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Counted on both sides: a view changed while the scene is drawn drops the pixmaps again.
    UIView::noteSnapshotDrawing();
    scene_->render(&p, QRectF(QPointF(0, 0), img.size()), scene_->sceneRect());
    UIView::noteSnapshotDrawing();
    p.end();
    return img;
}

// --- touch dispatch ----------------------------------------------------------------------------

QList<QPointer<UIGestureRecognizer>> UIWindow::collectRecognizers(UIView *view, UITouch *touch)
{
    QList<QPointer<UIGestureRecognizer>> out;
    for (UIView *v = view; v; v = v->superview())
        for (UIGestureRecognizer *r : v->gestureRecognizers()) {
            if (!r->isEnabled())
                continue;
            if (auto *d = r->delegate(); d && !d->gestureRecognizerShouldReceiveTouch(r, touch))
                continue;
            out.append(r);
        }
    return out;
}

void UIWindow::dispatchTouch(int identifier, UITouchPhase phase, const QPointF &p)
{
    if (dispatchDepth_ == 0)
        graveyard_.clear();
    struct Depth {
        int &d;
        explicit Depth(int &d) : d(d) { ++d; }
        ~Depth() { --d; }
    } depth(dispatchDepth_);
    const double now = PXMonotonicSeconds();
    if (phase == UITouchPhase::Began) {
        if (touches_.contains(identifier))
            return;
        UIEvent probe(UIEventType::Touches, now);
        UIView *hit = hitTest(p, &probe);
        // An exclusive-touch view neither shares its touch nor joins one in progress.
        if (!touches_.isEmpty()) {
            if (hit && hit->isExclusiveTouch())
                return;
            for (ActiveTouch *a : std::as_const(touches_))
                if (a->view && a->view->isExclusiveTouch())
                    return;
        }
        auto touch = std::make_unique<UITouch>(identifier, p, hit, this, now);
        const bool newSequence = touches_.isEmpty();
        const auto recognizers = collectRecognizers(hit, touch.get());
        if (newSequence) {
            for (const auto &r : sequenceRecognizers_) {
                if (!r)
                    continue;
                if (!recognizers.contains(r) && r->state() == UIGestureRecognizerState::Possible &&
                    (r->waitsForNextSequence() || r->isWaitingForRequirement()))
                    r->forceFail();
            }
            for (const auto &r : sequenceRecognizers_)
                if (r && r->isTerminal())
                    r->reset();
            sequenceRecognizers_.clear();
        }
        for (const auto &r : recognizers) {
            if (r && r->isTerminal())
                r->reset();
            if (!sequenceRecognizers_.contains(r))
                sequenceRecognizers_.append(r);
        }
        if (now - lastTapTime_ <= 0.35 && QLineF(p, lastTapPoint_).length() <= 30)
            touch->setTapCount(lastTapCount_ + 1);
        else
            touch->setTapCount(1);
        touch->setRecognizers(recognizers);
        auto active = std::make_unique<ActiveTouch>();
        active->touch = std::move(touch);
        active->view = hit;
        touches_.insert(identifier, active.get());
        UITouch *t = active->touch.get();
        touchStore_.push_back(std::move(active));
        deliver(UITouchPhase::Began, {t});
        return;
    }
    ActiveTouch *a = touches_.value(identifier);
    if (!a)
        return;
    UITouch *t = a->touch.get();
    if (phase == UITouchPhase::Moved) {
        if (t->windowLocation() == p)
            return;
        t->moveTo(p, now);
    } else {
        t->moveTo(p, now);
        if (phase == UITouchPhase::Ended) {
            lastTapTime_ = now;
            lastTapPoint_ = p;
            lastTapCount_ = t->tapCount();
        }
    }
    t->setPhase(phase);
    deliver(phase, {t});
    if (phase == UITouchPhase::Ended || phase == UITouchPhase::Cancelled) {
        bool stillActive = false;
        for (auto it = touchStore_.begin(); it != touchStore_.end(); ++it)
            if (it->get() == a) {
                graveyard_.push_back(std::move(*it));
                touchStore_.erase(it);
                stillActive = true;
                break;
            }
        if (!stillActive)
            return;   // a handler cancelled it meanwhile
        if (touches_.value(identifier) == a)
            touches_.remove(identifier);
        endSequenceIfIdle();
    }
}

void UIWindow::deliver(UITouchPhase phase, const QList<UITouch *> &touches)
{
    UIEvent ev(UIEventType::Touches, PXMonotonicSeconds());
    UITouchSet all;
    for (ActiveTouch *a : std::as_const(touches_))
        all.append(a->touch.get());
    ev.setTouches(all);
    for (UITouch *t : touches) {
        const UITouchSet set{t};
        const auto recognizers = t->gestureRecognizers();
        for (const auto &rp : recognizers) {
            UIGestureRecognizer *r = rp.data();
            if (!r)
                continue;
            switch (phase) {
            case UITouchPhase::Began:
                r->trackTouches(set);
                if (!r->isTerminal())
                    r->touchesBegan(set, &ev);
                break;
            case UITouchPhase::Moved:
            case UITouchPhase::Stationary:
                r->trackTouches(set);
                if (rp && !r->isTerminal())
                    r->touchesMoved(set, &ev);
                break;
            case UITouchPhase::Ended:
                r->trackTouches(set);
                if (rp && !r->isTerminal())
                    r->touchesEnded(set, &ev);
                if (rp)
                    r->untrackTouches(set);
                break;
            case UITouchPhase::Cancelled:
                if (!r->isTerminal())
                    r->touchesCancelled(set, &ev);
                if (rp)
                    r->untrackTouches(set);
                break;
            }
        }
        ActiveTouch *a = touches_.value(t->identifier());
        if (!a || a->cancelledForView)
            continue;
        if (UIView *v = t->view())
            sendToView(v, phase, set, &ev);
    }
}

void UIWindow::sendToView(UIView *view, UITouchPhase phase, const UITouchSet &set, UIEvent *ev)
{
    switch (phase) {
    case UITouchPhase::Began: view->touchesBegan(set, ev); break;
    case UITouchPhase::Moved:
    case UITouchPhase::Stationary: view->touchesMoved(set, ev); break;
    case UITouchPhase::Ended: view->touchesEnded(set, ev); break;
    case UITouchPhase::Cancelled: view->touchesCancelled(set, ev); break;
    }
}

void UIWindow::recognizerRecognized(UIGestureRecognizer *r)
{
    const auto others = sequenceRecognizers_;
    for (const auto &o : others)
        if (o && o != r && o->state() == UIGestureRecognizerState::Possible && !o->isWaitingForRequirement() &&
            r->canPrevent(o))
            o->forceFail();
    if (!r->cancelsTouchesInView())
        return;
    for (ActiveTouch *a : std::as_const(touches_)) {
        if (a->cancelledForView)
            continue;
        bool involved = false;
        for (const auto &p : a->touch->gestureRecognizers())
            if (p == r)
                involved = true;
        if (!involved)
            continue;
        a->cancelledForView = true;
        if (UIView *v = a->touch->view()) {
            UIEvent ev(UIEventType::Touches, PXMonotonicSeconds());
            a->touch->setPhase(UITouchPhase::Cancelled);
            v->touchesCancelled({a->touch.get()}, &ev);
        }
    }
}

void UIWindow::endSequenceIfIdle()
{
    if (!touches_.isEmpty())
        return;
    const auto recs = sequenceRecognizers_;
    for (const auto &r : recs)
        if (r)
            r->touchSequenceDidEnd();
}

void UIWindow::cancelAllTouches()
{
    const QList<int> ids = touches_.keys();
    for (int id : ids) {
        ActiveTouch *a = touches_.value(id);
        if (a)
            dispatchTouch(id, UITouchPhase::Cancelled, a->touch->windowLocation());
    }
}

void UIWindow::dispatchWheel(const QPointF &p, const QPointF &delta, Qt::KeyboardModifiers modifiers)
{
    // The wheel is no touch: it reaches the view under it even while the content coasts.
    UIView *hit = hitTest(p, nullptr);
    if (modifiers & Qt::ControlModifier) {
        for (UIView *v = hit; v; v = v->superview())
            for (UIGestureRecognizer *r : v->gestureRecognizers())
                if (auto *pinch = qobject_cast<UIPinchGestureRecognizer *>(r); pinch && pinch->isEnabled()) {
                    pinch->wheelPinch(1.0 + delta.y() / 600.0);
                    return;
                }
    }
    for (UIView *v = hit; v; v = v->superview())
        if (v->handleWheel(delta, modifiers))
            return;
}
