#pragma once

#include "platform/uikit/UIViewController.h"

#include <QList>
#include <QPointer>

// A controller that stacks other controllers' views inside its own view: a presented one
// slides up from the bottom edge while the views beneath it dim (the one directly beneath to
// 0.5, the rest to 0); dismissing slides the top view, or every view above the root, down and
// out. A present can drop controllers beneath the new top when it ends (deal method 1: the one
// directly beneath, never the root; 2: all beneath, the new top becomes the root). While a
// present or dismiss runs, further ones are ignored. The stack owns its controllers. Main
// thread only.
class PXUpNavController : public UIViewController
{
    Q_OBJECT
public:
    static constexpr double kPresentSeconds = 0.5;
    static constexpr double kFadeSeconds = 0.4;
    static constexpr double kMoveSeconds = 0.3;

    PXUpNavController(UIViewController *root, const QRectF &frame, QObject *parent = nullptr);

    void presentViewController(UIViewController *controller, qint32 dealMethod);
    void dismissTopViewController();
    void dismissToRootViewController();
    void fixUpNavFrame(const QRectF &frame);
    void moveWithOffsetX(float offsetX, float offsetY, bool animated);

    UIViewController *visibleViewCtrlor() const;
    UIViewController *rootViewCtrlor() const { return root_; }
    QList<UIViewController *> viewControllers() const;
    bool actioning() const { return actioning_; }
    qint32 dealMethod() const { return dealMethod_; }

private:
    // Whether a dismiss may start: not while another runs, and not on a stack of one (which
    // only makes its controller the root). Marks the dismiss as running when it may.
    bool beginDismiss();
    void presentDidStop();
    void topDismissDidStop();
    void dismissToRootDidStop();
    void drop(UIViewController *controller);

    bool actioning_ = false;
    QList<QPointer<UIViewController>> stack_;
    QPointer<UIViewController> root_;
    qint32 dealMethod_ = 0;
};
