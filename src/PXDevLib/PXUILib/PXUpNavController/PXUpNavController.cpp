/*
 * Keeps a stack of child controllers whose views sit inside this controller's view. A present adds
 * the new view, slides it up from the bottom edge and dims the views beneath; a dismiss slides
 * views down and out. Each animation sets actioning_ while it runs, and its completion handler
 * clears it and drops controllers from the stack. The completion handlers reach the controller
 * through a QPointer, so a controller destroyed mid-animation gets no call.
 */
#include "PXDevLib/PXUILib/PXUpNavController/PXUpNavController.h"

#include "platform/uikit/UIView.h"

PXUpNavController::PXUpNavController(UIViewController *root, const QRectF &frame, QObject *parent)
    : UIViewController(parent)
{
    view()->setBackgroundColor(Qt::transparent);
    view()->setFrame(frame);
    if (root) {
        root->setParent(this);
        root_ = root;
        stack_.append(root);
        root->view()->setFrame(QRectF(QPointF(0, 0), frame.size()));
        view()->addSubview(root->view());
    }
}

QList<UIViewController *> PXUpNavController::viewControllers() const
{
    // Stack entries turn null once their controller is destroyed elsewhere; skipping them keeps
    // the indices and last() used by the other methods on live controllers.
    QList<UIViewController *> out;
    for (const auto &c : stack_)
        if (c)
            out.append(c);
    return out;
}

UIViewController *PXUpNavController::visibleViewCtrlor() const
{
    const QList<UIViewController *> list = viewControllers();
    return list.isEmpty() ? nullptr : list.last();
}

void PXUpNavController::presentViewController(UIViewController *controller, qint32 dealMethod)
{
    if (!controller)
        return;
    if (actioning_) {
        // Ignored, but handed over all the same: the stack owns what it is given, so the
        // controller goes with the stack instead of belonging to nobody.
        if (!controller->parent())
            controller->setParent(this);
        return;
    }
    actioning_ = true;
    dealMethod_ = dealMethod;
    controller->setParent(this);
    stack_.append(controller);
    const QSizeF size = view()->bounds().size();
    UIView *top = controller->view();
    top->setFrame(QRectF(QPointF(0, 0), size));
    view()->addSubview(top);
    const QList<UIViewController *> list = viewControllers();
    if (list.size() >= 2) {
        // The list is captured by value. For [A, B, C, D] with D just added, C fades to 0.5 and A
        // and B fade to 0.
        UIView::animate(kFadeSeconds, [list] {
            for (int i = 0; i < list.size() - 1; ++i)
                list[i]->view()->setAlpha(i == list.size() - 2 ? 0.5 : 0.0);
        });
    }
    // The view starts one full height below the top. With a height of 600 it slides from y 600 to
    // y 0.
    top->setFrame(QRectF(QPointF(0, size.height()), size));
    QPointer<PXUpNavController> self(this);
    QPointer<UIView> moving(top);
    UIView::animate(
        kPresentSeconds, 0, UIViewAnimationOptionCurveEaseInOut,
        [moving, size] {
            if (moving)
                moving->setFrame(QRectF(QPointF(0, 0), size));
        },
        [self](bool) {
            if (self)
                self->presentDidStop();
        });
}

void PXUpNavController::drop(UIViewController *controller)
{
    // The view leaves its superview before the entry leaves the stack. The controller is deleted
    // only while this controller is its parent, so one given another parent survives.
    controller->view()->removeFromSuperview();
    stack_.removeAll(QPointer<UIViewController>(controller));
    if (controller->parent() == this)
        controller->deleteLater();
}

void PXUpNavController::presentDidStop()
{
    actioning_ = false;
    QList<UIViewController *> list = viewControllers();
    // The dimming only lasted for the slide, so every view beneath gets its full opacity back.
    if (list.size() > 1)
        for (int i = 0; i < list.size() - 1; ++i)
            list[i]->view()->setAlpha(1);
    // With [R, A, B], deal method 1 drops A and leaves [R, B]. With two controllers it drops
    // nothing, so the root is never dropped. Deal method 2 drops everything beneath B, including
    // R.
    if (dealMethod_ == 1 && list.size() >= 3) {
        drop(list[list.size() - 2]);
    } else if (dealMethod_ == 2) {
        for (int i = 0; i < list.size() - 1; ++i)
            drop(list[i]);
    }
    list = viewControllers();
    // After deal method 2, the lone survivor becomes the new root.
    if (list.size() == 1)
        root_ = list.first();
}

bool PXUpNavController::beginDismiss()
{
    const QList<UIViewController *> list = viewControllers();
    if (list.isEmpty() || actioning_)
        return false;
    if (list.size() == 1) {
        root_ = list.first();
        return false;
    }
    actioning_ = true;
    return true;
}

void PXUpNavController::dismissTopViewController()
{
    if (!beginDismiss())
        return;
    const QList<UIViewController *> list = viewControllers();
    const double height = view()->bounds().height();
    QPointer<UIView> top(list.last()->view());
    QPointer<PXUpNavController> self(this);
    UIView::animate(
        kPresentSeconds, 0, UIViewAnimationOptionCurveEaseInOut,
        [top, height] {
            if (top)
                top->setFrame(QRectF(QPointF(top->frame().x(), height), top->frame().size()));
        },
        [self](bool) {
            if (self)
                self->topDismissDidStop();
        });
}

void PXUpNavController::topDismissDidStop()
{
    actioning_ = false;
    const QList<UIViewController *> list = viewControllers();
    // The handler drops whatever is last when the animation ends.
    if (!list.isEmpty())
        drop(list.last());
}

void PXUpNavController::dismissToRootViewController()
{
    if (!beginDismiss())
        return;
    const QList<UIViewController *> list = viewControllers();
    const QRectF topFrame = list.last()->view()->frame();
    const double height = view()->bounds().height();
    QList<QPointer<UIView>> above;
    for (int i = 1; i < list.size(); ++i)
        above.append(list[i]->view());
    QPointer<PXUpNavController> self(this);
    UIView::animate(
        kPresentSeconds, 0, UIViewAnimationOptionCurveEaseInOut,
        [above, topFrame, height] {
            for (const auto &v : above)
                if (v)
                    v->setFrame(QRectF(topFrame.x(), height, topFrame.width(), topFrame.height()));
        },
        [self](bool) {
            if (self)
                self->dismissToRootDidStop();
        });
}

void PXUpNavController::dismissToRootDidStop()
{
    actioning_ = false;
    const QList<UIViewController *> list = viewControllers();
    // The loop starts at 1, so the first live controller stays.
    for (int i = 1; i < list.size(); ++i)
        drop(list[i]);
}

void PXUpNavController::fixUpNavFrame(const QRectF &frame)
{
    view()->setFrame(frame);
    view()->setBackgroundColor(Qt::white);
    // Only the root view is resized; views stacked above it keep their frames.
    if (root_)
        root_->view()->setFrame(QRectF(QPointF(0, 0), frame.size()));
}

void PXUpNavController::moveWithOffsetX(float offsetX, float offsetY, bool animated)
{
    QPointer<UIView> container(view());
    const auto move = [container, offsetX, offsetY] {
        if (container)
            container->setFrame(container->frame().translated(offsetX, offsetY));
    };
    if (animated)
        UIView::animate(kMoveSeconds, 0, UIViewAnimationOptionCurveEaseInOut, move);
    else
        move();
}
