/*
 * Builds the application's root screen: a status-bar inset root view holding a canvas controller,
 * with the tool bar and one navigation stack per tool-bar action on the canvas.
 * toolBarViewDidAction is the single switch point: it logs the change, opens the search, history
 * and about panels, requires sign-in for the personal centre, or swaps stacks through showStack,
 * which keeps currentNav_ and the appearance callbacks in step. The static push helpers reach the
 * live instance through the app delegate. Web pages slide in over the whole root on notification,
 * and the canvas slides back on close.
 */
#include "Classes/Main/MainViewController.h"

#include "AppDelegate/AppDelegate.h"
#include "Classes/Main/Global.h"
#include "Classes/Main/GuideView.h"
#include "Classes/Main/PXContainerNavController.h"
#include "Classes/Main/PXPadSplashView.h"
#include "Classes/Main/PXScreenFactory.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/MyPelora/AboutViewController.h"
#include "Classes/MyPelora/MySelfPelo/MyPeloraViewController.h"
#include "Classes/MyPelora/PXPadAboutView.h"
#include "Classes/Search/SearchViewController.h"
#include "Classes/Category/CategoryViewController.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXEngine/Utilities/ActionMenu/ActionMenu.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIGestureRecognizer.h"

#include "Classes/Main/PXPadWebViewController.h"

namespace {

// Stacks and panels start this far from the left edge, just right of the tool bar.
constexpr double kToolbarWidth = ToolBarView::kWidth;
// The status bar's strip at the top of the window; the root screen lies below it.
constexpr double kMainStatusBarHeight = 20;

// A controller made by class name, or a plain white one while that class is not registered.
UIViewController *makeRoot(const QString &className)
{
    // A class the factory cannot make still yields a usable stack root, so the stack layout never
    // has a hole.
    if (UIViewController *vc = PXScreenFactory::make(className))
        return vc;
    auto *plain = new UIViewController();
    plain->view()->setBackgroundColor(Qt::white);
    return plain;
}

} // namespace

MainViewController::MainViewController(QObject *parent) : UIViewController(parent) {}

MainViewController::~MainViewController()
{
    // Drops the observers that viewDidLoad and resetCategoryScrollMenu registered with blocks that
    // capture this.
    NSNotificationCenter::defaultCenter()->removeObserver(this);
    // The tool bar outlives nothing of ours; make sure it never calls back into a half-gone root.
    if (toolbar_)
        toolbar_->setDelegate(nullptr);
}

MainViewController *MainViewController::share()
{
    AppDelegate *app = AppDelegate::sharedDelegate();
    return app ? app->mainViewCtrlor() : nullptr;
}

void MainViewController::pushViewController(UIViewController *vc, bool animated)
{
    MainViewController *root = share();
    // With no controller, no root screen or no shown stack nothing is pushed, and vc is left as it
    // was passed in.
    if (!vc || !root || !root->currentNav_)
        return;
    root->currentNav_->pushViewController(vc, animated);
}

void MainViewController::pushViewController(UIViewController *vc, ToolBarAction action, bool animated)
{
    MainViewController *root = share();
    if (!vc || !root)
        return;
    UINavigationController *nav = root->navForAction(action);
    // A category list opened from the home stack (its "专区" floors) stays on that stack, so
    // back returns to the home page rather than to the category tab.
    const bool keepHome = action == ToolBarActionCategory && root->currentNav_ && root->currentNav_ == root->homeNav_;
    // Example: pushing a keyword result (12) from home shows the keyword stack first; pushing a
    // category list (3) from home stays on the home stack.
    if (nav && nav != root->currentNav_ && !keepHome) {
        // Show the action's stack the way choosing it does, without a second choice's pop.
        if (root->toolbar_)
            root->toolbar_->performAction(action);
        else
            root->toolBarViewDidAction(action);
    }
    // No stack may have been shown yet, for instance before viewDidAppear has run its home action.
    if (!root->currentNav_)
        return;
    root->currentNav_->pushViewController(vc, animated);
}

void MainViewController::moveToAction(ToolBarAction action)
{
    // The action is passed as the notification's value object, which the tool bar reads to perform
    // it.
    NSNotificationCenter::defaultCenter()->postNotificationName(
        QString::fromLatin1(ToolBarView::kPerformActionNotification), nullptr,
        QVariantMap{{QString::fromLatin1(NSNotification::kValueObjectKey), action}});
}

SearchViewController *MainViewController::searchViewController() const
{
    return searchViewController_.data();
}

AboutViewController *MainViewController::aboutViewController() const
{
    return aboutViewController_.data();
}

PXPadWebViewController *MainViewController::webViewController() const
{
    return webViewController_.data();
}

UINavigationController *MainViewController::navForAction(ToolBarAction action) const
{
    // A missing key yields an empty QPointer, so actions without a stack give null.
    return childMaps_.value(action).data();
}

void MainViewController::loadView()
{
    const QSizeF screen = PXFunction::pxIPadScreenSize();
    // For a 1024 by 768 screen this is the frame (0, 20, 1024, 748).
    auto *root = new UIView(QRectF(0, kMainStatusBarHeight, screen.width(), screen.height() - kMainStatusBarHeight));
    setView(root);
}

UINavigationController *MainViewController::makeStack(UIViewController *root, bool barHidden)
{
    auto *nav = new UINavigationController(root);
    nav->setNavigationBarHidden(barHidden);
    nav->setDelegate(this);
    // Needs canvasViewController_ to exist already; viewDidLoad creates it before building any
    // stack. The stack's view is added later, by showStack.
    canvasViewController_->addChildViewController(nav);
    return nav;
}

void MainViewController::viewDidLoad()
{
    UIView *root = view();
    // Anything moved outside the root, such as the tool bar or a stack slid off by closeWebview,
    // is cut off rather than drawn.
    root->layer()->setMasksToBounds(true);
    root->setClipsToBounds(true);

    auto *center = NSNotificationCenter::defaultCenter();
    // Both blocks capture this; the destructor removes them through removeObserver.
    center->addObserver(this, QString::fromLatin1(kShouldLoadWebNotification), [this](const NSNotification &n) {
        showWebview(n.objectValue().toString());
    });
    center->addObserver(this, QString::fromLatin1(kShouldCloseWebNotification),
                        [this](const NSNotification &) { closeWebview(); });

    // The first logged tab change names home as its source.
    curPage_ = ToolBarActionHome;

    const QSizeF screen = PXFunction::pxIPadScreenSize();
    canvasViewController_ = new UIViewController(this);
    canvasViewController_->view()->setFrame(QRectF(QPointF(0, 0), screen));
    canvasViewController_->view()->setBackgroundColor(Qt::white);
    addChildViewController(canvasViewController_.data());
    root->addSubview(canvasViewController_->view());

    homeNav_ = makeStack(makeRoot(QStringLiteral("PXHomeVC")), true);
    cartNav_new_ = makeStack(makeRoot(QStringLiteral("PXCartViewController")), true);
    // The keyword-results stack has a blank root, which is why checkAndSetToolbarBackState asks
    // for one more controller on it.
    auto *placeholder = new UIViewController();
    placeholder->view()->setBackgroundColor(Qt::white);
    searchFilterNav_ = makeStack(placeholder, true);
    mypxNav_ = makeStack(makeRoot(QStringLiteral("MyPeloraViewController")), true);
    historyNav_ = makeStack(makeRoot(QStringLiteral("HistoryViewController")), true);
    // The category stack is a container class of its own, so the setup makeStack does is repeated
    // by hand.
    auto *category = new PXContainerNavController(makeRoot(QStringLiteral("CategoryViewController")));
    category->setNavigationBarHidden(true);
    category->setDelegate(this);
    canvasViewController_->addChildViewController(category);
    categoryNav_ = category;

    // navForAction and the static push reach the stacks only through this map.
    childMaps_.insert(ToolBarActionHome, homeNav_);
    childMaps_.insert(ToolBarActionCart, cartNav_new_);
    childMaps_.insert(ToolBarActionSearchResult, searchFilterNav_);
    childMaps_.insert(ToolBarActionMyPelora, mypxNav_);
    childMaps_.insert(ToolBarActionHistory, historyNav_);
    childMaps_.insert(ToolBarActionCategory, categoryNav_);

    // The bar is full height and is added now, before any stack; stacks and the search panel are
    // then inserted below it, so it stays on top.
    auto *bar = new ToolBarView(QRectF(0, 0, kToolbarWidth, screen.height()));
    bar->setDelegate(this);
    canvasViewController_->view()->addSubview(bar);
    toolbar_ = bar;

    // The guide appears only for the two guide types; the splash view added after it lies above
    // both the guide and the canvas.
    const int guideType = Global::sharedGlobal()->checkNeedShowGuideType();
    if (guideType == Global::FirstInstallGuide || guideType == Global::UpgradeGuide) {
        auto *guide = new GuideView(QRectF(0, 0, 1024, 768), guideType);
        guide->setTag(kGuideViewTag);
        root->addSubview(guide);
    }
    root->addSubview(new PXPadSplashView(QRectF(0, 0, 1024, 784)));
}

void MainViewController::viewWillLayoutSubviews()
{
    const QSizeF screen = PXFunction::pxIPadScreenSize();
    // Reapplies the inset root frame and stretches the canvas over it on every layout.
    view()->setFrame(QRectF(0, kMainStatusBarHeight, screen.width(), screen.height() - kMainStatusBarHeight));
    if (canvasViewController_)
        canvasViewController_->view()->setFrame(QRectF(QPointF(0, 0), view()->bounds().size()));
}

void MainViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    // The containers of this platform set a child's frame without a layout pass of the child's
    // own, so the root screen puts its geometry back whenever it comes on screen.
    viewWillLayoutSubviews();
}

void MainViewController::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    viewWillLayoutSubviews();
    // Every appearance runs the home action: the first shows the home stack, later ones switch
    // back to home or pop it to its root when it is already shown.
    toolBarViewDidAction(ToolBarActionHome);
}

QRectF MainViewController::stackFrame() const
{
    // As tall as the screen below the status bar: a stack of the whole screen's height hung its
    // last 20 points below the window, where the root clips them (a grid's end-of-list footer
    // was cut in half).
    const QSizeF screen = PXFunction::pxIPadScreenSize();
    // With a 1024 by 768 screen and a 74-point bar this is (74, 0, 950, 748).
    return QRectF(kToolbarWidth, 0, screen.width() - kToolbarWidth, screen.height() - kMainStatusBarHeight);
}

void MainViewController::toolBarViewDidAction(ToolBarAction action)
{
    // Before the view is loaded no stack or bar exists to act on.
    if (!isViewLoaded())
        return;
    view()->endEditing(true);
    UINavigationController *nav = navForAction(action);

    // Back is neither logged nor stored in curPage_; the bar is blocked for half a second so that
    // quick taps do not pop twice.
    if (action == ToolBarActionBack) {
        if (toolbar_)
            toolbar_->blockToolbarWithTime(0.5f);
        if (currentNav_)
            currentNav_->popViewController(true);
        return;
    }

    // Logged before the panel and sign-in branches, so opening a panel is logged although curPage_
    // keeps the stack's action.
    addToolbarLogCurAction(curPage_, action);

    if (action == ToolBarActionSearch) {
        showSearchPanel();
        return;
    }
    if (action == ToolBarActionHistory) {
        showHistorySlider();
        return;
    }
    if (action == ToolBarActionAbout) {
        showAboutPanel();
        return;
    }
    // Not signed in: the sign-in is shown, and on success the same action is run again; the weak
    // pointer skips it if the root screen is gone.
    if (action == ToolBarActionMyPelora && !PXUIUtils::isLogin()) {
        QPointer<MainViewController> self(this);
        PXUIUtils::showloginViewControllerSusscess(
            [self] {
                if (!self)
                    return;
                // The sign-in itself has sent "cart_sync".
                self->toolBarViewDidAction(ToolBarActionMyPelora);
            },
            {});
        return;
    }

    if (!nav) {
        // An action with neither a stack nor a branch of its own changes nothing.
        return;
    }

    // Every other action switches stacks.
    if (currentNav_
        && (currentNav_ == searchFilterNav_ || currentNav_ == mypxNav_ || currentNav_ == cartNav_new_))
        currentNav_->popToRootViewController(false);

    // Without a tool bar 0 is used, which matches no panel action.
    const ToolBarAction last = toolbar_ ? toolbar_->lastAction() : 0;
    // Panels left open by the previous action are closed when a stack is chosen.
    if (last == ToolBarActionSearch && searchViewController_ && searchViewController_->isViewLoaded()
        && searchViewController_->view()->superview())
        searchViewController_->closeSearchPanel();
    if (last == ToolBarActionAbout && aboutViewController_ && aboutViewController_->aboutView())
        aboutViewController_->aboutView()->closeAboutView();

    // A second choice of the shown action pops to the root; a personal-centre screen on top with
    // the stored index "coupon" refreshes its info first.
    if (nav == currentNav_) {
        const QString index = NSUserDefaults::standardUserDefaults()->stringForKey(QStringLiteral("mypeloravc index"));
        if (auto *mypelora = qobject_cast<MyPeloraViewController *>(nav->topViewController());
            mypelora && index == QLatin1String("coupon"))
            mypelora->getMypeloraInfo();
        nav->popToRootViewController(true);
        if (action == ToolBarActionCategory)
            resetCategoryScrollMenu();
    } else {
        showStack(nav);
    }

    // The bar's highlight and curPage_ follow only the actions that reached a stack.
    if (toolbar_)
        toolbar_->moveToAction(action);
    curPage_ = action;
}

void MainViewController::showStack(UINavigationController *nav)
{
    UIView *canvas = canvasViewController_->view();
    UINavigationController *previous = currentNav_.data();
    // The stacks change places inside a screen that is already shown, so they get their
    // appearance callbacks here (the screens inside them hear of it through their stack).
    const bool onScreen = canvas->window() != nullptr;
    // The outgoing stack gets disappear callbacks only when the canvas is in a window and that
    // stack was visible.
    if (previous && previous->isViewLoaded()) {
        const bool wasShown = previous->isViewVisible();
        if (onScreen && wasShown)
            previous->beginAppearanceTransition(false, false);
        previous->view()->removeFromSuperview();
        if (onScreen && wasShown)
            previous->endAppearanceTransition();
    }
    // Set before the new stack's appear callbacks so that screens appearing in it see it as the
    // shown stack.
    currentNav_ = nav;   // appearing screens read the shown stack
    nav->view()->setFrame(stackFrame());
    const bool appear = onScreen && !nav->isViewVisible();
    if (appear)
        nav->beginAppearanceTransition(true, false);
    // Inserting below the bar keeps the tool bar over every stack.
    if (toolbar_)
        canvas->insertSubviewBelow(nav->view(), toolbar_.data());
    else
        canvas->addSubview(nav->view());
    if (appear)
        nav->endAppearanceTransition();
    if (previous) {
        // The category screen drops its content when it leaves its container.
        previous->removeFromParentViewController();
    }
}

UIViewController *MainViewController::canvasVisibleViewController() const
{
    return currentNav_ ? currentNav_->topViewController() : nullptr;
}

UIViewController *MainViewController::canvasRootViewController() const
{
    if (!currentNav_)
        return nullptr;
    const QList<UIViewController *> stack = currentNav_->viewControllers();
    // The first controller of the stack is its root; an empty stack gives null.
    return stack.isEmpty() ? nullptr : stack.first();
}

void MainViewController::checkAndSetToolbarBackState()
{
    if (!toolbar_)
        return;
    const int depth = currentNav_ ? int(currentNav_->viewControllers().size()) : 0;
    // Example: the keyword stack holding its blank root and one result has depth 2, which is not
    // above 2, so there is no back button; home with depth 2 gets one.
    const int needed = currentNav_ == searchFilterNav_ ? 2 : 1;
    toolbar_->setBackState(currentNav_ && depth > needed);
}

void MainViewController::showSearchPanel()
{
    // Made once, on first use, as a child of the canvas with the frame (74, 0, 950, 784).
    if (!searchViewController_) {
        searchViewController_ = new SearchViewController();
        searchViewController_->view()->setFrame(QRectF(kToolbarWidth, 0, 950, 784));
        canvasViewController_->addChildViewController(searchViewController_.data());
    }
    UIView *canvas = canvasViewController_->view();
    if (toolbar_)
        canvas->bringSubviewToFront(toolbar_.data());
    // A second tap closes the shown panel and puts the bar's highlight back on the action chosen
    // before search.
    if (searchViewController_->view()->superview()) {
        searchViewController_->closeSearchPanel();
        if (toolbar_)
            toolbar_->moveToAction(toolbar_->lastLastAction());
    } else {
        if (toolbar_)
            canvas->insertSubviewBelow(searchViewController_->view(), toolbar_.data());
        else
            canvas->addSubview(searchViewController_->view());
        searchViewController_->showSearchPanel();
        if (toolbar_)
            toolbar_->moveToAction(ToolBarActionSearch);
    }
}

void MainViewController::showHistorySlider()
{
    // A new history screen is made on each call; it is deleted unused when the slide layer is
    // already open.
    UIViewController *history = makeRoot(QStringLiteral("MyHistoryViewController"));
    history->view()->setFrame(QRectF(0, 0, 512, 748));
    PXSlideLayer *layer = PXSlideLayer::sharedLayer();
    if (layer->isOpen())
        delete history;   // one panel at a time: the request is ignored
    else
        layer->callSlideLayerWithViewCtrlor(history, 3);
    // The history highlight is set whether or not the panel opened.
    if (toolbar_)
        toolbar_->moveToAction(ToolBarActionHistory);
}

void MainViewController::showAboutPanel()
{
    // Made once, on first use, like the search panel.
    if (!aboutViewController_) {
        aboutViewController_ = new AboutViewController();
        aboutViewController_->view()->setFrame(QRectF(kToolbarWidth, 0, 950, 784));
        canvasViewController_->addChildViewController(aboutViewController_.data());
    }
    UIView *holder = aboutViewController_->view();
    // A second tap closes the about view, or just detaches the holder when it has none.
    if (holder->superview()) {
        if (PXPadAboutView *about = aboutViewController_->aboutView())
            about->closeAboutView();
        else
            holder->removeFromSuperview();
        return;
    }
    UIView *canvas = canvasViewController_->view();
    // Unlike the search panel, it goes above the tool bar and covers it.
    if (toolbar_)
        canvas->insertSubviewAbove(holder, toolbar_.data());
    else
        canvas->addSubview(holder);
    canvas->bringSubviewToFront(holder);
}

void MainViewController::resetCategoryScrollMenu()
{
    // The reset observer is registered once, on the first call.
    if (!observingResetView_) {
        observingResetView_ = true;
        NSNotificationCenter::defaultCenter()->addObserver(this, QString::fromLatin1(kIsResetViewNotification),
                                                           [this](const NSNotification &) { isResetView_ = false; });
    }
    // First call: isResetView_ is false, so there is no reset; it is then set true and later calls
    // reset the category root unless an "isResetView" notification has cleared it.
    if (isResetView_) {
        if (auto *category = qobject_cast<CategoryViewController *>(canvasRootViewController()))
            category->resetView();
    }
    isResetView_ = true;
}

void MainViewController::showWebview(const QString &link)
{
    // Links the check rejects change nothing, not even the web page's state.
    if (!PXFunction::checkStringValid(QVariant(link)))
        return;
    UIView *root = view();
    // Made once, on first use; it is placed in the root rather than the canvas, so it covers the
    // tool bar too.
    if (!webViewController_) {
        webViewController_ = new PXPadWebViewController();
        addChildViewController(webViewController_.data());
        root->addSubview(webViewController_->view());
    }
    UIView *page = webViewController_->view();
    UIView *canvas = canvasViewController_->view();
    root->bringSubviewToFront(page);
    page->setHidden(false);
    // Starts one canvas width to the right with no transform; the spring then moves its centre to
    // half its width, that is, its left edge to 0.
    page->setFrame(canvas->frame().translated(canvas->frame().width(), 0));
    page->setTransform(QTransform());
    webViewController_->refreshUrl(link);
    const double half = page->frame().width() / 2;
    UIView::animateWithSpring(0.5, 0, 0.7, 0, 0, [page, half] {
        page->setCenter(QPointF(half, page->center().y()));
    });
    QPointer<UIView> canvasGuard(canvas);
    // The canvas shrinks slightly behind the page; the weak pointer guards against its removal
    // during the animation.
    UIView::animate(0.3, [canvasGuard] {
        if (canvasGuard)
            canvasGuard->setTransform(QTransform::fromScale(0.98, 0.98));
    });
}

void MainViewController::closeWebview()
{
    if (!webViewController_)
        return;
    UIView *root = view();
    UIView *canvas = canvasViewController_->view();
    // The canvas is raised over the web page, which stays in the root, and its shrink is undone at
    // once.
    root->bringSubviewToFront(canvas);
    canvas->setTransform(QTransform());
    if (toolbar_) {
        QRectF f = toolbar_->frame();
        // The bar jumps off the left edge and springs back so that its left edge ends at 0.
        f.moveLeft(-kToolbarWidth);
        toolbar_->setFrame(f);
    }
    UIView *stack = currentNav_ && currentNav_->isViewLoaded() ? currentNav_->view() : nullptr;
    if (stack)
        stack->setFrame(QRectF(canvas->frame().right(), 0, canvas->frame().width() - kToolbarWidth,
                               canvas->frame().height()));
    QPointer<ToolBarView> bar = toolbar_;
    QPointer<UIView> stackGuard(stack);
    UIView::animateWithSpring(0.5, 0, 0.9, 0, 0, [bar] {
        if (bar)
            bar->setCenter(QPointF(bar->frame().width() / 2, bar->center().y()));
    });
    UIView::animateWithSpring(0.5, 0, 0.7, 0, 0, [stackGuard] {
        if (stackGuard)
            stackGuard->setCenter(QPointF(stackGuard->frame().width() / 2 + kToolbarWidth, stackGuard->center().y()));
    });
}

void MainViewController::addToolbarLogCurAction(ToolBarAction cur, ToolBarAction next)
{
    // Example: going from home to cart logs "tab=<cart name>#source=<home name>".
    UserOperateLog::AddUserOperate(1506, 5123, QStringLiteral("tab=%1#source=%2")
                                                   .arg(getNameWithNumber(next), getNameWithNumber(cur)));
}

QString MainViewController::getNameWithNumber(ToolBarAction action)
{
    switch (action) {
    case ToolBarActionHome: return QStringLiteral("首页");
    case ToolBarActionSearch: return QStringLiteral("搜索");
    case ToolBarActionCategory: return QStringLiteral("分类");
    case ToolBarActionMyPelora: return QStringLiteral("我的朗阅");
    case ToolBarActionHistory: return QStringLiteral("浏览历史");
    case ToolBarActionAbout: return QStringLiteral("关于朗阅");
    case ToolBarActionCart: return QStringLiteral("新购物车");
    // Back, keyword results and any other action log an empty name.
    default: return QString();
    }
}

void MainViewController::handleDevPanelSwitcher(UIGestureRecognizer *recognizer)
{
    auto *pinch = qobject_cast<UIPinchGestureRecognizer *>(recognizer);
    // Only a pinch whose scale has reached the menu's threshold opens it; other recognisers and
    // wider pinches do nothing.
    if (pinch && pinch->scale() <= ActionMenu::kOpenPinchScale)
        ActionMenu::sharedMenu()->callActionMenuOnCtrlor(this);
}
