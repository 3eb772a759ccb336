/*
 * Provides a navigation bar view and a controller that keeps a stack of child view controllers and
 * moves between them. Push, pop and set-list calls first change stack_ and then call transition,
 * which loads the incoming view, sends appearance and delegate callbacks, slides the views when
 * the controller is on screen, and finally detaches and deletes the controllers that left the
 * stack. Each transition, and each change signal of the top controller's navigation item, rebuilds
 * the bar through updateBar and showItem. stack_ entries can become null; every reader skips them,
 * so the top is the last live entry.
 */
#include "platform/uikit/UINavigationController.h"

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"

#include <QPainter>
#include <QTimer>

// --- bar ------------------------------------------------------------------------------------

UINavigationBar::UINavigationBar(const QRectF &frame)
    : UIView(frame.isNull() ? QRectF(0, 0, UIScreen::mainScreen()->bounds().width(), kHeight) : frame)
{
    // The bar makes one title label for its whole life: showItem only changes its text and
    // visibility, and layoutSubviews gives it the middle strip.
    auto *title = new UILabel();
    title->setFont(UIFont::boldSystemFontOfSize(17));
    title->setTextAlignment(NSTextAlignment::Center);
    title->setTextColor(titleColor_);
    addSubview(title);
    title_ = title;
}

UILabel *UINavigationBar::titleLabel() const { return title_.data(); }
UIButton *UINavigationBar::backButton() const { return backButton_.data(); }

void UINavigationBar::setBarTintColor(const QColor &c) { barTint_ = c; update(); }

void UINavigationBar::setTitleColor(const QColor &c)
{
    titleColor_ = c;
    if (title_)
        title_->setTextColor(c);
}

void UINavigationBar::setBackgroundImage(const QPixmap &p) { background_ = p; update(); }

// A custom view is returned untouched. Otherwise a system button is made whose width is the item's
// width if set, else its fitted width plus 10, never below 44: a fitted 30 gives 44, a fitted 60
// gives 70.
UIView *UINavigationBar::viewForItem(UIBarButtonItem *item)
{
    if (UIView *custom = item->customView())
        return custom;
    auto *b = UIButton::buttonWithType(UIButtonType::System);
    if (!item->image().isNull())
        b->setImage(item->image());
    else
        b->setTitle(item->title());
    b->titleLabel()->setFont(item->style() == UIBarButtonItemStyle::Done ? UIFont::boldSystemFontOfSize(16)
                                                                         : UIFont::systemFontOfSize(16));
    b->setEnabled(item->isEnabled());
    // The button's action holds only a guarded pointer, so a tap after the item is deleted does
    // nothing.
    QPointer<UIBarButtonItem> guard(item);
    b->addTarget(item, [guard](UIControl *, UIEvent *) {
        if (guard)
            guard->trigger();
    }, UIControlEventTouchUpInside);
    b->sizeToFit();
    QRectF f = b->frame();
    f.setWidth(std::max(item->width() > 0 ? item->width() : f.width() + 10, 44.0));
    f.setHeight(kHeight);
    b->setFrame(f);
    // The button keeps its place; only its title moves (insets that shift without shrinking).
    const UIOffset shift = item->titlePositionAdjustment(kBarMetrics);
    // Insets of (y, x, -y, -x) move the title by the offset without shrinking its space: a shift
    // of (3, -2) gives top -2, left 3, bottom 2, right -3.
    b->setTitleEdgeInsets(UIEdgeInsetsMake(shift.y(), shift.x(), -shift.y(), -shift.x()));
    return b;
}

// Everything from the previous item is dropped first, so calling this twice for the same item does
// not duplicate views. The layout is forced at the end so the new buttons are placed before the
// next paint.
void UINavigationBar::showItem(UINavigationItem *item, const QString &backTitle, std::function<void()> back)
{
    auto drop = [](QList<QPointer<UIView>> &list) {
        for (auto &v : list)
            if (v)
                v->removeFromSuperview();
        list.clear();
    };
    drop(left_);
    drop(right_);
    if (backButton_)
        backButton_->removeFromSuperview();
    // A title view is only removed if it is still in this bar; one moved elsewhere is left where
    // it is.
    if (titleView_ && titleView_->superview() == this)
        titleView_->removeFromSuperview();
    titleView_ = nullptr;
    item_ = item;
    if (!item) {
        title_->setText(QString());
        return;
    }
    title_->setText(item->title());
    if (UIView *tv = item->titleView()) {
        titleView_ = tv;
        addSubview(tv);
        title_->setHidden(true);
    } else {
        title_->setHidden(false);
    }
    const QList<UIBarButtonItem *> lefts = item->leftBarButtonItems();
    // A back button is made only when the item has no left items, there is a back title, and the
    // item does not hide it.
    if (lefts.isEmpty() && !backTitle.isEmpty() && !item->hidesBackButton()) {
        auto *b = UIButton::buttonWithType(UIButtonType::System);
        b->setTitle(QStringLiteral("‹ ") + backTitle);
        b->titleLabel()->setFont(UIFont::systemFontOfSize(16));
        b->addTarget(nullptr, [back](UIControl *, UIEvent *) {
            if (back)
                back();
        }, UIControlEventTouchUpInside);
        b->sizeToFit();
        // The back button gets its fitted width plus 16, capped at 160: a fitted 100 gives 116, a
        // fitted 200 gives 160.
        b->setFrame(QRectF(0, 0, std::min(160.0, b->frame().width() + 16), kHeight));
        addSubview(b);
        backButton_ = b;
    }
    for (UIBarButtonItem *i : lefts) {
        UIView *v = viewForItem(i);
        addSubview(v);
        left_.append(v);
    }
    const QList<UIBarButtonItem *> rights = item->rightBarButtonItems();
    for (UIBarButtonItem *i : rights) {
        UIView *v = viewForItem(i);
        addSubview(v);
        right_.append(v);
    }
    setNeedsLayout();
    layoutIfNeeded();
}

// Left views are placed from x = 8 and right views from the right edge minus 8, with 4-point gaps.
// The title strip uses the larger of the two used widths on both sides so it stays centred on the
// bar: on a 320 bar with a 60 back button and one 44 right item, x = 72, r = 264, side = 72, and
// the strip is 72 to 248.
void UINavigationBar::layoutSubviews()
{
    const QRectF b = bounds();
    double x = 8;
    if (backButton_ && backButton_->superview() == this) {
        QRectF f = backButton_->frame();
        backButton_->setFrame(QRectF(x, (b.height() - f.height()) / 2, f.width(), f.height()));
        x += f.width() + 4;
    }
    for (auto &v : left_)
        if (v) {
            QRectF f = v->frame();
            v->setFrame(QRectF(x, (b.height() - f.height()) / 2, f.width(), f.height()));
            x += f.width() + 4;
        }
    double r = b.width() - 8;
    for (auto &v : right_)
        if (v) {
            QRectF f = v->frame();
            r -= f.width();
            v->setFrame(QRectF(r, (b.height() - f.height()) / 2, f.width(), f.height()));
            r -= 4;
        }
    const double side = std::max(x, b.width() - r);
    const QRectF middle(side, 0, std::max(0.0, b.width() - 2 * side), b.height());
    // A title view keeps its own size and is only centred in the strip.
    if (titleView_) {
        QRectF f = titleView_->frame();
        titleView_->setCenter(middle.center());
        Q_UNUSED(f);
    }
    title_->setFrame(middle);
}

void UINavigationBar::paintContent(QPainter *p)
{
    // Draws from the presentation bounds, then a half-point dark line along the bottom edge over
    // the image or tint.
    const QRectF b = presentation().bounds;
    if (!background_.isNull())
        p->drawPixmap(b, background_, QRectF(background_.rect()));
    else
        p->fillRect(b, barTint_);
    p->fillRect(QRectF(b.left(), b.bottom() - 0.5, b.width(), 0.5), QColor(0, 0, 0, 77));
    UIView::paintContent(p);
}

// --- controller -----------------------------------------------------------------------------

UINavigationController::UINavigationController(UIViewController *root, QObject *parent) : UIViewController(parent)
{
    // The root becomes a child and the only stack entry at once; its view is only made in
    // loadView.
    if (root) {
        addChildViewController(root);
        stack_.append(root);
        root->didMoveToParentViewController(this);
    }
}

// The bar is added after the container so it stays above the content views; the top controller's
// view is placed at contentFrame inside the container.
void UINavigationController::loadView()
{
    auto *v = new UIView(UIScreen::mainScreen()->bounds());
    v->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    v->setClipsToBounds(true);
    auto *container = new UIView(v->bounds());
    container->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    v->addSubview(container);
    container_ = container;
    auto *bar = new UINavigationBar(QRectF(0, 0, v->bounds().width(), UINavigationBar::kHeight));
    bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    bar->setHidden(barHidden_);
    v->addSubview(bar);
    bar_ = bar;
    setView(v);
    if (UIViewController *top = topViewController()) {
        UIView *tv = top->view();
        tv->setFrame(contentFrame());
        tv->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        container_->addSubview(tv);
    }
    updateBar();
}

UINavigationBar *UINavigationController::navigationBar()
{
    // Calling view() loads the view if needed, which is what creates bar_.
    view();
    return bar_.data();
}

// Content goes under the bar's height unless the bar is hidden or the top controller extends under
// the top edge: for 320 x 568 bounds it is (0, kHeight, 320, 568 - kHeight), otherwise the full
// bounds.
QRectF UINavigationController::contentFrame() const
{
    UIView *v = viewIfLoaded();
    const QRectF b = v ? v->bounds() : UIScreen::mainScreen()->bounds();
    const UIViewController *top = topViewController();
    if (barHidden_ || (top && (top->edgesForExtendedLayout() & UIRectEdgeTop)))
        return QRectF(0, 0, b.width(), b.height());
    return QRectF(0, UINavigationBar::kHeight, b.width(), b.height() - UINavigationBar::kHeight);
}

void UINavigationController::layoutContent()
{
    if (UIViewController *top = topViewController(); top && top->isViewLoaded())
        top->view()->setFrame(contentFrame());
}

void UINavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    Q_UNUSED(animated);
    barHidden_ = hidden;
    if (bar_)
        bar_->setHidden(hidden);
    layoutContent();
}

// A delegate that is a QObject is tracked, so delegate() returns null once it is destroyed; any
// other delegate is returned as stored.
void UINavigationController::setDelegate(UINavigationControllerDelegate *d)
{
    delegate_ = d;
    auto *o = dynamic_cast<QObject *>(d);
    delegateGuard_ = o;
    delegateGuarded_ = o != nullptr;
}

UINavigationControllerDelegate *UINavigationController::delegate() const
{
    if (delegateGuarded_ && !delegateGuard_)
        return nullptr;
    return delegate_;
}

QList<UIViewController *> UINavigationController::viewControllers() const
{
    QList<UIViewController *> out;
    for (const auto &c : stack_)
        if (c)
            out.append(c.data());
    return out;
}

UIViewController *UINavigationController::topViewController() const
{
    for (int i = int(stack_.size()) - 1; i >= 0; --i)
        if (stack_[i])
            return stack_[i].data();
    return nullptr;
}

UIViewController *UINavigationController::visibleViewController() const
{
    UIViewController *top = topViewController();
    if (top && top->presentedViewController())
        return top->presentedViewController();
    return top;
}

// The back title is the previous controller's back item title, else its item title, else a fixed
// default. The bar's back action holds a guarded pointer to this controller, and UniqueConnection
// keeps repeated updates from adding a second connection to the same item.
void UINavigationController::updateBar()
{
    if (!bar_)
        return;
    UIViewController *top = topViewController();
    QString backTitle;
    const auto vcs = viewControllers();
    if (vcs.size() > 1) {
        UIViewController *prev = vcs[vcs.size() - 2];
        if (UIBarButtonItem *b = prev->navigationItem()->backBarButtonItem())
            backTitle = b->title();
        else
            backTitle = prev->navigationItem()->title().isEmpty() ? QStringLiteral("返回") : prev->navigationItem()->title();
    }
    QPointer<UINavigationController> self(this);
    bar_->showItem(top ? top->navigationItem() : nullptr, backTitle, [self] {
        if (self)
            self->popViewController(true);
    });
    if (top) {
        UINavigationItem *item = top->navigationItem();
        connect(item, &UINavigationItem::changed, this, &UINavigationController::updateBar, Qt::UniqueConnection);
    }
}

// Animation happens only when the controller has fully appeared and both ends exist and differ. A
// push starts the new view one width to the right and moves the old one 0.3 width left; a pop
// starts the new view 0.3 width left, below the old one, which slides off to the right. With width
// 320: 320 to 0 and 0 to -96.
void UINavigationController::transition(UIViewController *from, UIViewController *to, bool animated, bool forward,
                                         QList<UIViewController *> removed)
{
    const bool visible = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
    const bool shown = appearance() == Appearance::Appeared;
    animated = animated && shown && from && to && from != to;
    // The incoming view is loaded only if this controller is visible or already has its view.
    if (to && (visible || isViewLoaded()))
        to->view();
    if (to)
        if (auto *d = delegate())
            d->willShowViewController(this, to, animated);
    // After the delegate is told, a same-controller move clears from so it gets no disappear
    // callbacks.
    if (from == to) {
        from = nullptr;
    }
    if (shown) {
        if (from)
            from->beginAppearanceTransition(false, animated);
        if (to)
            to->beginAppearanceTransition(true, animated);
    }
    // Without a loaded view there is nothing to move: removed children are detached and deleted at
    // once, and the move ends here without calling finish.
    if (!isViewLoaded()) {
        for (UIViewController *r : removed)
            if (r->parentViewController() == this) {
                r->willMoveToParentViewController(nullptr);
                r->removeFromParentViewController();
                r->deleteLater();
            }
        if (to)
            to->didMoveToParentViewController(this);
        return;
    }
    const QRectF content = contentFrame();
    UIView *toView = to ? to->view() : nullptr;
    UIView *fromView = from && from->isViewLoaded() ? from->view() : nullptr;
    if (toView) {
        toView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        UIView::performWithoutAnimation([&] {
            toView->setFrame(animated ? content.translated(forward ? content.width() : -content.width() * 0.3, 0) : content);
        });
        if (forward || !fromView)
            container_->addSubview(toView);
        else
            container_->insertSubviewBelow(toView, fromView);
    }
    updateBar();
    QPointer<UINavigationController> self(this);
    QPointer<UIViewController> fromP(from), toP(to);
    QList<QPointer<UIViewController>> removedP;
    for (UIViewController *r : removed)
        removedP.append(r);
    // finish can run after the animation, so it only holds guarded pointers and stops if this
    // controller is gone. The old view stays if that controller is still the top, as when
    // setViewControllers keeps it.
    auto finish = [self, fromP, toP, removedP, shown, animated, forward](bool) {
        if (!self)
            return;
        self->transitioning_ = false;
        if (fromP && fromP->isViewLoaded() && fromP != self->topViewController())
            fromP->view()->removeFromSuperview();
        if (shown) {
            if (fromP)
                fromP->endAppearanceTransition();
            if (toP)
                toP->endAppearanceTransition();
        }
        for (const auto &r : removedP)
            if (r && r->parentViewController() == self) {
                r->willMoveToParentViewController(nullptr);
                r->removeFromParentViewController();
                r->setMovingFromParent(false);
                // Popped screens are not kept: the stack was their only owner.
                r->deleteLater();
            }
        // Only forward moves end with didMoveToParentViewController; on a pop the new top was
        // already a child.
        if (toP && forward) {
            toP->setMovingToParent(false);
            toP->didMoveToParentViewController(self);
        }
        if (toP)
            if (auto *d = self->delegate())
                d->didShowViewController(self, toP, animated);
    };
    // Set before animating and cleared only in finish, so it stays true for the whole animation.
    transitioning_ = true;
    if (animated) {
        UIView::animate(0.3, 0, UIViewAnimationOptionCurveEaseOut, [&] {
            if (toView)
                toView->setFrame(content);
            if (fromView)
                fromView->setFrame(content.translated(forward ? -content.width() * 0.3 : content.width(), 0));
        }, finish);
    } else {
        finish(true);
    }
}

namespace {
// The hook lives in a function-local static, so one hook serves every navigation controller.
std::function<void(UINavigationController *, UIViewController *)> &willPushHook()
{
    static std::function<void(UINavigationController *, UIViewController *)> hook;
    return hook;
}
}

void UINavigationController::setWillPushHook(std::function<void(UINavigationController *, UIViewController *)> hook)
{
    willPushHook() = std::move(hook);
}

void UINavigationController::pushViewController(UIViewController *vc, bool animated)
{
    // A null controller, or one already in the stack, is ignored.
    if (!vc || stack_.contains(vc))
        return;
    // The hook may delete this controller or the pushed one; if either is gone the push is
    // dropped.
    if (const auto &hook = willPushHook()) {
        QPointer<UINavigationController> self(this);
        QPointer<UIViewController> pushed(vc);
        hook(this, vc);
        if (!self || !pushed)
            return;
    }
    UIViewController *from = topViewController();
    vc->setMovingToParent(true);
    addChildViewController(vc);
    stack_.append(vc);
    transition(from, vc, animated, true, {});
}

// The root is never popped. The returned controller is scheduled for deletion with deleteLater
// when the transition finishes.
UIViewController *UINavigationController::popViewController(bool animated)
{
    if (stack_.size() <= 1)
        return nullptr;
    UIViewController *from = topViewController();
    stack_.removeLast();
    UIViewController *to = topViewController();
    from->setMovingFromParent(true);
    transition(from, to, animated, false, {from});
    return from;
}

// Nothing happens if vc is not in the stack or is already the top. Popped controllers are returned
// bottom to top; the views of those below the old top are removed at once, so only the old top is
// seen leaving.
QList<UIViewController *> UINavigationController::popToViewController(UIViewController *vc, bool animated)
{
    QList<UIViewController *> popped;
    const int idx = stack_.indexOf(vc);
    if (idx < 0 || idx == stack_.size() - 1)
        return popped;
    UIViewController *from = topViewController();
    while (stack_.size() > idx + 1)
        popped.prepend(stack_.takeLast().data());
    popped.removeAll(nullptr);
    for (UIViewController *p : popped) {
        p->setMovingFromParent(true);
        if (p != from && p->isViewLoaded())
            p->view()->removeFromSuperview();
    }
    transition(from, vc, animated, false, popped);
    return popped;
}

QList<UIViewController *> UINavigationController::popToRootViewController(bool animated)
{
    if (stack_.isEmpty())
        return {};
    return popToViewController(stack_.first().data(), animated);
}

// Controllers missing from the new list are passed as removed; new ones become children. The move
// always counts as forward, so the new top slides in from the right.
void UINavigationController::setViewControllers(const QList<UIViewController *> &vcs, bool animated)
{
    UIViewController *from = topViewController();
    QList<UIViewController *> removed;
    for (const auto &c : stack_)
        if (c && !vcs.contains(c.data()))
            removed.append(c.data());
    stack_.clear();
    for (UIViewController *c : vcs) {
        if (c->parentViewController() != this)
            addChildViewController(c);
        stack_.append(c);
    }
    for (UIViewController *r : removed)
        if (r != from && r->isViewLoaded())
            r->view()->removeFromSuperview();
    // Views of controllers below the top are not shown.
    UIViewController *to = topViewController();
    // Views of controllers kept below the new top come out of the hierarchy; only the top's view
    // is shown.
    for (UIViewController *c : vcs)
        if (c != to && c != from && c->isViewLoaded() && c->view()->superview())
            c->view()->removeFromSuperview();
    transition(from, to, animated, true, removed);
}

// If the top's view is not in the container, as after a move without a loaded view, it is placed
// there before the appearance callbacks go to the top child.
void UINavigationController::viewWillAppear(bool animated)
{
    if (UIViewController *top = topViewController()) {
        if (isViewLoaded() && top->view()->superview() != container_) {
            top->view()->setFrame(contentFrame());
            container_->addSubview(top->view());
        }
        top->beginAppearanceTransition(true, animated);
    }
}

void UINavigationController::viewDidAppear(bool)
{
    if (UIViewController *top = topViewController())
        top->endAppearanceTransition();
}

void UINavigationController::viewWillDisappear(bool animated)
{
    if (UIViewController *top = topViewController())
        top->beginAppearanceTransition(false, animated);
}

void UINavigationController::viewDidDisappear(bool)
{
    if (UIViewController *top = topViewController())
        top->endAppearanceTransition();
}
