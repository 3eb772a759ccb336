#pragma once

#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

class PXMoveShowView;
class UIGestureRecognizer;

// Phases of a slide-in panel; every operation is optional.
class PXMoveShowDelegate
{
public:
    virtual ~PXMoveShowDelegate() = default;
    virtual void pxMoveShowViewWillShow(PXMoveShowView *view) { Q_UNUSED(view); }
    virtual void pxMoveShowViewDidShow(PXMoveShowView *view) { Q_UNUSED(view); }
    virtual void pxMoveShowViewWillClose(PXMoveShowView *view) { Q_UNUSED(view); }
    virtual void pxMoveShowViewDidClose(PXMoveShowView *view) { Q_UNUSED(view); }
    virtual void pxMoveShowViewChangeShowPercent(PXMoveShowView *view, float percent)
    {
        Q_UNUSED(view);
        Q_UNUSED(percent);
    }
};

// A transparent full-area panel: a black backdrop that dims to half opacity and a white canvas
// sliding in from one edge (0 top, 1 bottom, 2 left, 3 right) carrying a content view. It closes
// on request, on a single tap outside the shown canvas rectangle, or when a right-edge canvas
// is dragged back out.
class PXMoveShowView : public UIView
{
    Q_OBJECT
public:
    static constexpr int kCanvasTag = 20140913;
    static constexpr double kAnimationDuration = 0.25;

    PXMoveShowView(const QRectF &frame, int contentPosition, const QSizeF &contentSize);
    ~PXMoveShowView() override;

    UIView *contentView() const { return contentView_; }
    void setContentView(UIView *view);

    UIView *backView() const { return backView_; }
    void setBackView(UIView *view) { backView_ = view; }
    UIView *canvasView() const { return canvasView_; }
    void setCanvasView(UIView *view) { canvasView_ = view; }

    bool useBackGround() const { return useBackGround_; }
    void setUseBackGround(bool use);
    bool panEnabled() const { return panEnabled_; }
    void setPanEnabled(bool enabled);
    bool sizeLocked() const { return sizeLocked_; }
    void setSizeLocked(bool locked) { sizeLocked_ = locked; }
    bool lockBlank() const { return lockBlank_; }
    void setLockBlank(bool lock) { lockBlank_ = lock; }
    bool isShowing() const { return showing_; }
    int contentPosition() const { return contentPosition_; }
    QRectF canvasShowRect() const { return canvasShowRect_; }
    QRectF canvasHideRect() const { return canvasHideRect_; }

    PXMoveShowDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(PXMoveShowDelegate *delegate) { delegate_.set(delegate); }

    void callInView(UIView *view);
    void close();

    // Internal steps, public so the drag can be driven directly.
    void showCanvasView();
    void closeCanvasView();
    void confirmContentRectsForPosition(int position, const QSizeF &contentSize);
    void handleGesture(UIGestureRecognizer *recognizer);
    // The end of a drag: a fast flick decides, otherwise the settle rule.
    void releaseWithVelocity(const QPointF &velocity);
    void fixUrlsTablePosition(const QPointF &velocity);
    void handleShowPercent(float percent);
    void animationDidStop(const QString &animationID, bool finished);

    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;
    void touchesMoved(const UITouchSet &touches, UIEvent *event) override;
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;
    void touchesCancelled(const UITouchSet &touches, UIEvent *event) override;
    void touchesCanceled() {}

    static const char *kDidCloseNotification;

private:
    void runAnimation(const QString &identifier, double backAlpha, const QRectF &canvasRect);

    QPointer<UIView> backView_;
    QPointer<UIView> canvasView_;
    QRectF canvasShowRect_;
    QRectF canvasHideRect_;
    int contentPosition_ = 0;
    bool showing_ = false;
    QPointer<UIView> contentView_;
    bool sizeLocked_ = true;
    bool lockBlank_ = false;
    bool useBackGround_ = true;
    bool panEnabled_ = true;
    float currentX_ = 0;
    UIDelegateRef<PXMoveShowDelegate> delegate_;
};
