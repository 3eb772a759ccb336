/*
 * Implements bar button items, navigation items and view controllers. A controller builds its view
 * on first access to view(), tracks appearance as a small state machine (appearing, appeared,
 * disappearing, disappeared), and passes each begin and end transition on to children whose views
 * are loaded and lie inside its own view. Presentation adds the presented view to a window, slides
 * or places it, and finishes both controllers' appearance transitions in a completion that runs
 * after the animation or on the next event-loop pass. Items and views with no owner are parented
 * to the item or controller that receives them.
 */
#include "platform/uikit/UIViewController.h"

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"

#include <QTimer>

// --- bar button item ------------------------------------------------------------------------

UIBarButtonItem::UIBarButtonItem(const QString &title, UIBarButtonItemStyle style, QObject *target, Action action)
    : title_(title), style_(style)
{
    // Recording whether a target was given lets trigger() tell an action with no target from one
    // whose target target_ no longer holds.
    setAction(target, std::move(action));
}

UIBarButtonItem::UIBarButtonItem(const QPixmap &image, UIBarButtonItemStyle style, QObject *target, Action action)
    : image_(image), style_(style)
{
    setAction(target, std::move(action));
}

UIBarButtonItem::UIBarButtonItem(UIBarButtonSystemItem item, QObject *target, Action action)
{
    switch (item) {
    // System items get a fixed title; Done also switches to the Done style, and the two space
    // items keep an empty title.
    case UIBarButtonSystemItem::Done: title_ = QStringLiteral("完成"); style_ = UIBarButtonItemStyle::Done; break;
    case UIBarButtonSystemItem::Cancel: title_ = QStringLiteral("取消"); break;
    case UIBarButtonSystemItem::Edit: title_ = QStringLiteral("编辑"); break;
    case UIBarButtonSystemItem::Save: title_ = QStringLiteral("保存"); break;
    case UIBarButtonSystemItem::Add: title_ = QStringLiteral("+"); break;
    case UIBarButtonSystemItem::Refresh: title_ = QStringLiteral("↻"); break;
    case UIBarButtonSystemItem::Action: title_ = QStringLiteral("…"); break;
    case UIBarButtonSystemItem::FlexibleSpace:
    case UIBarButtonSystemItem::FixedSpace: break;
    }
    setAction(target, std::move(action));
}

UIBarButtonItem::UIBarButtonItem(UIView *customView) { setCustomView(customView); }

UIBarButtonItem::~UIBarButtonItem()
{
    // A custom view that is not shown anywhere belongs to the item.
    if (customView_ && !customView_->parentItem() && !customView_->scene())
        delete customView_.data();
}

void UIBarButtonItem::setTitle(const QString &t) { title_ = t; emit changed(); }
void UIBarButtonItem::setImage(const QPixmap &p) { image_ = p; emit changed(); }
UIView *UIBarButtonItem::customView() const { return customView_.data(); }

void UIBarButtonItem::setCustomView(UIView *v)
{
    customView_ = v;
    // Retained when detached, the view can leave a bar and still exist; the destructor deletes it
    // only if it ends up with no parent item and no scene.
    if (v)
        v->setRetainedWhenDetached(true);
    emit changed();
}

void UIBarButtonItem::setEnabled(bool e) { enabled_ = e; emit changed(); }

void UIBarButtonItem::setTitlePositionAdjustment(const UIOffset &adjustment, UIBarMetrics metrics)
{
    // One adjustment per bar metrics: setting it again replaces it, and titlePositionAdjustment()
    // returns a default UIOffset for metrics never set.
    titleAdjustments_.insert(metrics, adjustment);
    emit changed();
}

UIOffset UIBarButtonItem::titlePositionAdjustment(UIBarMetrics metrics) const
{
    return titleAdjustments_.value(metrics);
}

void UIBarButtonItem::setAction(QObject *target, Action action)
{
    target_ = target;
    guarded_ = target != nullptr;
    action_ = std::move(action);
}

void UIBarButtonItem::trigger()
{
    // Nothing runs while disabled, without an action, or when a target was given but target_ no
    // longer holds it.
    if (!enabled_ || !action_ || (guarded_ && !target_))
        return;
    action_(this);
}

// --- navigation item ------------------------------------------------------------------------

UIView *UINavigationItem::titleView() const { return titleView_.data(); }

void UINavigationItem::setTitleView(UIView *v)
{
    titleView_ = v;
    if (v) {
        v->setRetainedWhenDetached(true);
        // Retained when detached, it is kept by nobody else: a view without an owner goes with
        // this item (a bar showing it only lends it its place).
        if (!v->parent())
            v->setParent(this);
    }
    emit changed();
}

void UINavigationItem::setLeftBarButtonItem(UIBarButtonItem *item, bool)
{
    // The animated flag is ignored; a null item empties the list.
    setLeftBarButtonItems(item ? QList<UIBarButtonItem *>{item} : QList<UIBarButtonItem *>{});
}

void UINavigationItem::setRightBarButtonItem(UIBarButtonItem *item, bool)
{
    setRightBarButtonItems(item ? QList<UIBarButtonItem *>{item} : QList<UIBarButtonItem *>{});
}

QList<UIBarButtonItem *> UINavigationItem::leftBarButtonItems() const
{
    QList<UIBarButtonItem *> out;
    // Entries whose item has been destroyed are null and are skipped.
    for (const auto &i : left_)
        if (i)
            out.append(i.data());
    return out;
}

QList<UIBarButtonItem *> UINavigationItem::rightBarButtonItems() const
{
    QList<UIBarButtonItem *> out;
    for (const auto &i : right_)
        if (i)
            out.append(i.data());
    return out;
}

void UINavigationItem::setLeftBarButtonItems(const QList<UIBarButtonItem *> &items)
{
    // Items without an owner become children of this navigation item, and each item's changed
    // signal is re-emitted as the navigation item's; UniqueConnection stops a second connection
    // when the same item is set again.
    left_.clear();
    for (UIBarButtonItem *i : items) {
        if (!i->parent())
            i->setParent(this);
        left_.append(i);
        connect(i, &UIBarButtonItem::changed, this, &UINavigationItem::changed, Qt::UniqueConnection);
    }
    emit changed();
}

void UINavigationItem::setRightBarButtonItems(const QList<UIBarButtonItem *> &items)
{
    // Same rules as the left items: unowned items are adopted and their changed signal is
    // forwarded once.
    right_.clear();
    for (UIBarButtonItem *i : items) {
        if (!i->parent())
            i->setParent(this);
        right_.append(i);
        connect(i, &UIBarButtonItem::changed, this, &UINavigationItem::changed, Qt::UniqueConnection);
    }
    emit changed();
}

void UINavigationItem::setBackBarButtonItem(UIBarButtonItem *item)
{
    // The back item is adopted only when it has no parent, so a caller that already owns it keeps
    // it.
    if (item && !item->parent())
        item->setParent(this);
    back_ = item;
    emit changed();
}

// --- controller -----------------------------------------------------------------------------

UIViewController::UIViewController(QObject *parent) : QObject(parent) {}

UIViewController::~UIViewController()
{
    // The presented controller's view sits in the window, not under this view, so it is taken off
    // screen explicitly.
    if (presented_ && presented_->view_)
        presented_->view_->removeFromSuperview();
    if (view_) {
        // The view stops pointing at this controller before it is deleted or left to its scene.
        view_->setViewController(nullptr);
        // A view that is not shown anywhere belongs to its controller.
        if (!view_->parentItem() && !view_->scene())
            delete view_.data();
    }
    if (parent_)
        parent_->children_.removeIf([this](const QPointer<UIViewController> &c) { return !c || c == this; });
}

UIView *UIViewController::view()
{
    // loading_ stops recursion: a loadView() that calls view() gets null instead of loading again.
    // If loadView() sets no view, a plain screen-sized view is used. viewDidLoad() runs after
    // loading_ is cleared, so it may call view().
    if (!view_ && !loading_) {
        loading_ = true;
        loadView();
        if (!view_)
            setView(new UIView(UIScreen::mainScreen()->bounds()));
        loading_ = false;
        viewDidLoad();
    }
    return view_.data();
}

void UIViewController::setView(UIView *view)
{
    // Without this check, setting the current view again would detach it and schedule it for
    // deletion.
    if (view_ == view)
        return;
    if (view_) {
        view_->setViewController(nullptr);
        if (!view_->parentItem() && !view_->scene())
            view_->deleteLater();
    }
    view_ = view;
    if (view)
        view->setViewController(this);
}

void UIViewController::loadView()
{
    auto *v = new UIView(UIScreen::mainScreen()->bounds());
    v->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    setView(v);
}

void UIViewController::setTitle(const QString &t)
{
    title_ = t;
    // Calling navigationItem() creates the item if needed, so the title always reaches it.
    navigationItem()->setTitle(t);
}

UINavigationItem *UIViewController::navigationItem()
{
    if (!navigationItem_) {
        navigationItem_ = new UINavigationItem(this);
        // Created lazily, the item takes the title set so far.
        navigationItem_->setTitle(title_);
    }
    return navigationItem_.data();
}

QList<UIViewController *> UIViewController::childViewControllers() const
{
    QList<UIViewController *> out;
    for (const auto &c : children_)
        if (c)
            out.append(c.data());
    return out;
}

void UIViewController::addChildViewController(UIViewController *child)
{
    // Null, itself and an existing child are ignored; a child of another controller is first
    // removed from it, which sends didMoveToParentViewController(nullptr).
    if (!child || child == this || child->parent_ == this)
        return;
    if (child->parent_)
        child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    child->parent_ = this;
    // As a QObject child, the child controller is deleted with this one.
    child->setParent(this);
    children_.append(child);
}

void UIViewController::removeFromParentViewController()
{
    UIViewController *p = parent_.data();
    if (!p)
        return;
    // The QObject parent set by addChildViewController stays; only the containment links are cut.
    p->children_.removeIf([this](const QPointer<UIViewController> &c) { return !c || c == this; });
    parent_ = nullptr;
    didMoveToParentViewController(nullptr);
}

UINavigationController *UIViewController::navigationController() const
{
    // Only the parent chain is searched: a presented controller gets null unless a navigation
    // controller is among its own parents.
    for (UIViewController *p = parent_.data(); p; p = p->parent_.data())
        if (auto *nav = qobject_cast<UINavigationController *>(p))
            return nav;
    if (presenting_)
        return nullptr;
    return nullptr;
}

void UIViewController::forwardAppearance(bool begin, bool appearing, bool animated)
{
    // Only children whose views are loaded and lie inside this view take part in the transition.
    if (!shouldAutomaticallyForwardAppearanceMethods())
        return;
    for (UIViewController *c : childViewControllers()) {
        if (!c->isViewLoaded() || !view_ || !c->view_->isDescendantOfView(view_))
            continue;
        if (begin)
            c->beginAppearanceTransition(appearing, animated);
        else
            c->endAppearanceTransition();
    }
}

void UIViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    // A second begin in the same direction is ignored. view() forces the view to load before
    // viewWillAppear, and pendingAnimated_ keeps the flag for the matching did-callback.
    if (appearing) {
        if (appearance_ == Appearance::Appeared || appearance_ == Appearance::Appearing)
            return;
        view();
        appearance_ = Appearance::Appearing;
        pendingAnimated_ = animated;
        viewWillAppear(animated);
    } else {
        if (appearance_ == Appearance::Disappeared || appearance_ == Appearance::Disappearing)
            return;
        appearance_ = Appearance::Disappearing;
        pendingAnimated_ = animated;
        viewWillDisappear(animated);
    }
    // Children begin after this controller's own will-callback.
    forwardAppearance(true, appearing, animated);
}

namespace {
std::function<void(UIViewController *)> &viewDidAppearHook()
{
    static std::function<void(UIViewController *)> hook;
    return hook;
}
}

void UIViewController::setWillRunViewDidAppearHook(std::function<void(UIViewController *)> hook)
{
    viewDidAppearHook() = std::move(hook);
}

void UIViewController::endAppearanceTransition()
{
    if (appearance_ == Appearance::Appearing) {
        appearance_ = Appearance::Appeared;
        // The hook runs before viewDidAppear; if it destroys the controller, the QPointer turns
        // null and nothing more is touched.
        if (const auto &hook = viewDidAppearHook()) {
            QPointer<UIViewController> self(this);
            hook(this);
            if (!self)
                return;
        }
        viewDidAppear(pendingAnimated_);
    } else if (appearance_ == Appearance::Disappearing) {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(pendingAnimated_);
    } else {
        return;
    }
    // Children end after this controller's own did-callback; the appearing flag matters only when
    // beginning.
    forwardAppearance(false, false, pendingAnimated_);
}

void UIViewController::viewDidMoveToWindow(bool inWindow)
{
    UIViewController *p = parent_.data();
    // Applies only when the parent has fully appeared and forwards automatically. For example, a
    // child in Disappeared whose view enters a window gets both its will- and did-appear callbacks
    // at once, without animation.
    if (!p || !p->shouldAutomaticallyForwardAppearanceMethods() || p->appearance_ != Appearance::Appeared)
        return;
    if (inWindow && appearance_ == Appearance::Disappeared) {
        beginAppearanceTransition(true, false);
        endAppearanceTransition();
    } else if (!inWindow && appearance_ == Appearance::Appeared) {
        beginAppearanceTransition(false, false);
        endAppearanceTransition();
    }
}

UIViewController *UIViewController::presentationRoot()
{
    // Climbs to the top of the parent chain, then follows presented controllers down, so a new
    // presentation stacks on the topmost one.
    UIViewController *root = this;
    while (root->parent_)
        root = root->parent_.data();
    while (root->presented_)
        root = root->presented_.data();
    return root;
}

void UIViewController::presentViewController(UIViewController *vc, bool animated, std::function<void()> completion)
{
    if (!vc || vc == this)
        return;
    UIViewController *presenter = presentationRoot();
    // The presenter's window is used, else the key window; with neither, nothing is presented and
    // the completion never runs.
    UIWindow *window = presenter->isViewLoaded() ? presenter->view_->window() : nullptr;
    if (!window)
        window = UIApplication::sharedApplication()->keyWindow();
    if (!window)
        return;
    presenter->presented_ = vc;
    vc->presenting_ = presenter;
    vc->setParent(presenter);
    UIView *v = vc->view();
    const QRectF screen = window->bounds();
    const bool sheet = vc->modalStyle_ == UIModalPresentationStyle::FormSheet ||
                       vc->modalStyle_ == UIModalPresentationStyle::PageSheet;
    // A sheet is 540 by 620 and centred: on a 1024 by 768 window, centre (512, 384), it is (242,
    // 74, 540, 620).
    const QRectF target = sheet ? QRectF(screen.center().x() - 270, screen.center().y() - 310, 540, 620) : screen;
    // Full-screen styles other than OverFullScreen hide the presenter, so it goes through a
    // disappear transition too.
    const bool coversPresenter = !sheet && vc->modalStyle_ != UIModalPresentationStyle::OverFullScreen;
    vc->beingPresented_ = true;
    vc->beginAppearanceTransition(true, animated);
    if (coversPresenter)
        presenter->beginAppearanceTransition(false, animated);
    QPointer<UIViewController> self(vc), pres(presenter);
    auto done = [self, pres, coversPresenter, completion](bool) {
        if (self) {
            self->beingPresented_ = false;
            self->endAppearanceTransition();
        }
        if (pres && coversPresenter)
            pres->endAppearanceTransition();
        if (completion)
            completion();
    };
    UIView::performWithoutAnimation([&] {
        // The start frame is moved down by screen height minus target top, so its top edge sits at
        // the screen's bottom: a sheet at top 74 on a 768 window starts at 768. Without
        // performWithoutAnimation this placement itself could be animated.
        v->setFrame(animated ? target.translated(0, screen.height() - target.top()) : target);
    });
    window->addSubview(v);
    if (animated) {
        UIView::animate(0.3, 0, UIViewAnimationOptionCurveEaseOut, [v, target] { v->setFrame(target); }, done);
    } else {
        // With vc as the context object, the queued completion is dropped if vc is destroyed
        // first.
        QTimer::singleShot(0, vc, [done] { done(true); });
    }
}

void UIViewController::dismissViewController(bool animated, std::function<void()> completion)
{
    // Dismissing from the presenter dismisses what it presented; from the presented controller
    // (or one of its children) it dismisses itself.
    UIViewController *top = this;
    while (top->parent_)
        top = top->parent_.data();
    // From the presenter, its presented controller is chosen; from a presented controller, itself.
    UIViewController *presented = top->presented_ ? top->presented_.data() : (top->presenting_ ? top : nullptr);
    if (!presented) {
        if (completion)
            QTimer::singleShot(0, [completion] { completion(); });
        return;
    }
    // Anything it presented itself goes first, without animation.
    if (presented->presented_)
        presented->presented_->dismissViewController(false);
    UIViewController *presenter = presented->presenting_.data();
    const bool sheet = presented->modalStyle_ == UIModalPresentationStyle::FormSheet ||
                       presented->modalStyle_ == UIModalPresentationStyle::PageSheet;
    const bool coversPresenter = !sheet && presented->modalStyle_ != UIModalPresentationStyle::OverFullScreen;
    presented->beingDismissed_ = true;
    presented->beginAppearanceTransition(false, animated);
    if (presenter && coversPresenter)
        presenter->beginAppearanceTransition(true, animated);
    QPointer<UIViewController> self(presented), pres(presenter);
    auto done = [self, pres, coversPresenter, completion](bool) {
        if (self) {
            if (self->view_)
                self->view_->removeFromSuperview();
            self->beingDismissed_ = false;
            self->endAppearanceTransition();
        }
        if (pres && coversPresenter)
            pres->endAppearanceTransition();
        if (pres && pres->presented_ == self)
            pres->presented_ = nullptr;
        if (self) {
            self->presenting_ = nullptr;
            self->deleteLater();
        }
        if (completion)
            completion();
    };
    UIView *v = presented->view_.data();
    if (animated && v) {
        const QRectF f = v->frame();
        // Without a window, 768 is taken as the slide distance.
        const double h = v->window() ? v->window()->bounds().height() : 768;
        UIView::animate(0.3, 0, UIViewAnimationOptionCurveEaseIn, [v, f, h] { v->setFrame(f.translated(0, h - f.top())); }, done);
    } else {
        QTimer::singleShot(0, presented, [done] { done(true); });
    }
}

UIResponder *UIViewController::nextResponder() const
{
    // Order: superview, then presenting controller, then window, then the application.
    if (view_ && view_->superview())
        return view_->superview();
    if (presenting_)
        return presenting_.data();
    if (view_ && view_->window())
        return view_->window();
    return UIApplication::sharedApplication();
}
