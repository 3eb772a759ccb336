#pragma once

#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

// The swipe-to-reveal body of a cart product row: a front layer holding the row's content
// over a back layer holding an action panel at the right edge. A horizontal drag to the left
// uncovers the panel; on release the front settles open (exactly the panel's width uncovered)
// or closed, by speed first, then by how far it was dragged. Dragging on past the open
// position moves the content inside the front layer by up to half the remaining width; it
// springs back when the finger lifts. The row opens or closes it from code too.
//
// The row owns it; main thread only.
class PXCellSwipedContainer : public UIView, public UIGestureRecognizerDelegate
{
    Q_OBJECT
public:
    // A release faster than this (points per second) settles by its direction.
    static constexpr double kFlickSpeed = 500;
    static constexpr double kFlickSeconds = 0.1;
    static constexpr double kSettleSeconds = 0.2;
    static constexpr double kSpringBackSeconds = 0.25;

    explicit PXCellSwipedContainer(const QRectF &frame = QRectF());

    UIView *bottomContainer() const { return bottomContainer_.data(); }
    UIView *topContainer() const { return topContainer_.data(); }
    UIView *contentView() const { return contentView_.data(); }
    // The previous content view is removed; the new one fills the front layer.
    void setContentView(UIView *view);
    UIView *bottomView() const { return bottomView_.data(); }
    // The action panel keeps its width and sits at the right edge, full height.
    void setBottomView(UIView *view);
    void setBottomViewWidth(double width);
    bool swipedEnable() const { return swipedEnable_; }
    void setSwipedEnable(bool v) { swipedEnable_ = v; }
    bool editing() const { return editing_; }

    // Opens (front at minus the panel's width) or closes the front; 0.2 s when animated.
    void setContainerEditing(bool editing, bool animated);

    // ---- the drag, step by step (the pan recogniser calls these) ----
    void handlePan(UIPanGestureRecognizer *pan);
    // x: the finger in container coordinates; velocity: horizontal points per second.
    void panBegan(double x);
    void panChanged(double x);
    void panEnded(double velocity);
    // How long the last release's settle animation runs (0 before any), and whether it also
    // sprang the over-dragged content back.
    double lastSettleSeconds() const { return lastSettleSeconds_; }
    bool lastSettleSprangBack() const { return lastSettleSprangBack_; }

    // A pan may begin only when it is more horizontal than vertical.
    bool gestureRecognizerShouldBegin(UIGestureRecognizer *recognizer) override;

private:
    double panelWidth() const;
    void moveFront(double x, double seconds);

    QPointer<UIView> bottomContainer_;
    QPointer<UIView> topContainer_;
    QPointer<UIView> contentView_;
    QPointer<UIView> bottomView_;
    QPointer<UIPanGestureRecognizer> pan_;
    bool swipedEnable_ = true;
    bool editing_ = false;
    double previousX_ = 0;
    double lastSettleSeconds_ = 0;
    bool lastSettleSprangBack_ = false;
};
