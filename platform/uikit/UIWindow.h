#pragma once

#include "platform/uikit/UIView.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>

class UIStatusBar;
class UIViewController;
class UIWindow;

// The scene a window lives in. Mouse events become touches (see UIWindow::dispatch*).
class PXWindowScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit PXWindowScene(UIWindow *window);
    UIWindow *uiWindow() const { return window_; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    bool forwardNative(const QPointF &scenePos) const;
    UIWindow *window_;   // owns this scene
    bool nativeGrab_ = false;
};

// The desktop window showing a UIWindow: it scales the 1024 x 768 screen to its size, keeping
// the aspect ratio (letterboxed on black).
class PXScreenView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit PXScreenView(QGraphicsScene *scene);

    // Runs `work` once, in the event loop's turn after the next frame this window paints (its
    // pixels handed to the desktop by then), unless `context` has gone. Main thread.
    void afterNextFrame(QObject *context, std::function<void()> work);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Each paint is a frame of UIViewOcclusion: views leave out fills their subviews cover.
    void paintEvent(QPaintEvent *event) override;
    // Black only where the window's own background does not cover the screen.
    void drawBackground(QPainter *painter, const QRectF &rect) override;

private:
    void fit();

    QList<std::pair<QPointer<QObject>, std::function<void()>>> afterFrame_;
};

// The root of a view tree. It owns its scene and, once shown, the desktop window.
// Touch dispatch: a press hit-tests from the window; the touch then sticks to that view. The
// gesture recognisers of the view and its ancestors see each touch before the view does.
class UIWindow : public UIView
{
    Q_OBJECT
public:
    explicit UIWindow(const QRectF &frame = QRectF());
    ~UIWindow() override;

    UIViewController *rootViewController() const;
    // The window keeps the controller (and deletes the previous one's view from the window).
    void setRootViewController(UIViewController *vc);
    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;
    double windowLevel() const { return level_; }
    void setWindowLevel(double level) { level_ = level; }

    QGraphicsScene *graphicsScene() const { return scene_.get(); }
    // The platform's status bar over the window's top 20 points, made when the window is first
    // made key and visible (null before).
    UIStatusBar *statusBar() const { return statusBar_.get(); }
    // The desktop window (created by makeKeyAndVisible, or on demand).
    PXScreenView *screenView();
    bool hasScreenView() const { return bool(view_); }

    UIResponder *nextResponder() const override;

    // --- event dispatch (mouse, and synthetic touches in tests) -------------------------------
    void dispatchTouch(int identifier, UITouchPhase phase, const QPointF &windowPoint);
    void dispatchWheel(const QPointF &windowPoint, const QPointF &delta, Qt::KeyboardModifiers modifiers);
    bool hasActiveTouches() const { return !touches_.isEmpty(); }
    // Cancels every touch in flight (an alert appearing, a window going away).
    void cancelAllTouches();

    // Renders the whole window (presentation state) into an image of bounds * scale.
    QImage snapshotImage(double scale = 1.0);

    void setBounds(const QRectF &bounds) override;

private:
    struct ActiveTouch {
        std::unique_ptr<UITouch> touch;
        QPointer<UIView> view;
        bool cancelledForView = false;
    };
    void deliver(UITouchPhase phase, const QList<UITouch *> &touches);
    void sendToView(UIView *view, UITouchPhase phase, const UITouchSet &set, UIEvent *ev);
    void recognizerRecognized(UIGestureRecognizer *r);
    QList<QPointer<UIGestureRecognizer>> collectRecognizers(UIView *view, UITouch *touch);
    void endSequenceIfIdle();
    friend class UIGestureRecognizer;

    std::unique_ptr<PXWindowScene> scene_;
    std::unique_ptr<PXScreenView> view_;
    std::unique_ptr<UIStatusBar> statusBar_;   // a top-level item of scene_, above the window
    QPointer<UIViewController> root_;
    double level_ = 0;
    QHash<int, ActiveTouch *> touches_;
    std::vector<std::unique_ptr<ActiveTouch>> touchStore_;
    // Ended touches are kept until the outermost dispatch returns: a handler may cancel every
    // touch (an alert appearing) while the dispatcher still walks the touch it is delivering.
    std::vector<std::unique_ptr<ActiveTouch>> graveyard_;
    int dispatchDepth_ = 0;
    QList<QPointer<UIGestureRecognizer>> sequenceRecognizers_;
    QPointF lastTapPoint_;
    double lastTapTime_ = -10;
    int lastTapCount_ = 0;
};
