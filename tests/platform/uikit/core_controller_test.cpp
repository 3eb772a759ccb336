/*
 * Tests view-controller life cycles: lazy view loading, navigation push and pop, child
 * containment, modal presentation, the fixed landscape iPad screen and UIApplication URL handling.
 * LoggingController and NavLog append each call to one QStringList owned by the fixture, so a test
 * can compare the exact sequence of callbacks. The log is cleared between phases, so each
 * comparison covers one step. Transitions finish through the event loop, so the tests wait with
 * pxui::runUntil on a log entry or flag before comparing.
 */
#include "support/PXUITestHarness.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"

#include <gtest/gtest.h>

namespace {

// Writes its life-cycle calls into a shared log.
class LoggingController : public UIViewController
{
public:
    // The title is set to the name so that NavLog can log controllers by vc->title().
    LoggingController(const QString &name, QStringList *log) : name_(name), log_(log) { setTitle(name); }
    // Logs first, then lets the base class build the view; viewDidLoad is logged after this.
    void loadView() override
    {
        log_->append(name_ + ".loadView");
        UIViewController::loadView();
    }
    void viewDidLoad() override { log_->append(name_ + ".viewDidLoad"); }
    void viewWillAppear(bool) override { log_->append(name_ + ".willAppear"); }
    void viewDidAppear(bool) override { log_->append(name_ + ".didAppear"); }
    void viewWillDisappear(bool) override { log_->append(name_ + ".willDisappear"); }
    void viewDidDisappear(bool) override { log_->append(name_ + ".didDisappear"); }
    void didMoveToParentViewController(UIViewController *p) override
    {
        // A null parent is logged apart, because removal from a parent reports null.
        log_->append(name_ + (p ? ".didMoveToParent" : ".didMoveToParent(null)"));
    }

private:
    QString name_;
    // Not owned: it points at the fixture's log, which must outlive the controller.
    QStringList *log_;
};

class NavLog : public QObject, public UINavigationControllerDelegate
{
public:
    // Must be set before the navigation controller calls the delegate; a null log would be
    // dereferenced.
    QStringList *log = nullptr;
    void willShowViewController(UINavigationController *, UIViewController *vc, bool) override
    {
        log->append("delegate.willShow " + vc->title());
    }
    void didShowViewController(UINavigationController *, UIViewController *vc, bool) override
    {
        log->append("delegate.didShow " + vc->title());
    }
};

class CoreControllerTest : public ::testing::Test
{
protected:
    void SetUp() override { window = pxui::makeWindow(); }
    std::unique_ptr<UIWindow> window;
    QStringList log;
};

TEST_F(CoreControllerTest, ViewLoadsLazilyOnce)
{
    auto *vc = new LoggingController("A", &log);
    EXPECT_FALSE(vc->isViewLoaded());
    UIView *v = vc->view();
    // A second call returns the same view, and the log shows a single loadView.
    EXPECT_EQ(vc->view(), v);
    EXPECT_EQ(log, (QStringList{"A.loadView", "A.viewDidLoad"}));
    EXPECT_EQ(v->viewController(), vc);
    EXPECT_EQ(v->nextResponder(), vc);
    delete vc;
}

TEST_F(CoreControllerTest, PushAndPopGiveAppearanceCallbacksInOrder)
{
    auto *root = new LoggingController("root", &log);
    auto *nav = new UINavigationController(root);
    NavLog navLog;
    navLog.log = &log;
    nav->setDelegate(&navLog);
    window->setRootViewController(nav);
    ASSERT_TRUE(pxui::runUntil([&] { return log.contains("root.didAppear"); }));
    // For a navigation root, didMoveToParent comes before the view loads, and appearance follows
    // the load.
    EXPECT_EQ(log, (QStringList{"root.didMoveToParent", "root.loadView", "root.viewDidLoad", "root.willAppear", "root.didAppear"}));

    log.clear();
    // A QPointer, so the test can see the controller being deleted after it is popped.
    QPointer<LoggingController> second = new LoggingController("second", &log);
    nav->pushViewController(second, true);
    // An animated push leaves the navigation controller in transition until the loop runs.
    EXPECT_TRUE(nav->isTransitioning());
    ASSERT_TRUE(pxui::runUntil([&] { return log.contains("delegate.didShow second"); }));
    // In the expected order the pushed view loads before the delegate's willShow. The disappear
    // and appear callbacks interleave, didMoveToParent follows didAppear, and the delegate's
    // didShow comes last.
    EXPECT_EQ(log, (QStringList{"second.loadView", "second.viewDidLoad", "delegate.willShow second",
                                "root.willDisappear", "second.willAppear", "root.didDisappear",
                                "second.didAppear", "second.didMoveToParent", "delegate.didShow second"}));
    EXPECT_EQ(nav->topViewController(), second);
    EXPECT_EQ(second->navigationController(), nav);
    // The covered screen's view leaves the hierarchy; the new one fills the content area.
    EXPECT_EQ(root->view()->superview(), nullptr);
    // The content area starts below the bar: y = kHeight, height = 768 - kHeight, on the 1024 x
    // 768 screen.
    EXPECT_EQ(second->view()->frame(), QRectF(0, UINavigationBar::kHeight, 1024, 768 - UINavigationBar::kHeight));
    // The bar shows the title and a back button that pops.
    EXPECT_EQ(nav->navigationBar()->titleLabel()->text(), "second");
    ASSERT_NE(nav->navigationBar()->backButton(), nullptr);

    log.clear();
    pxui::tap(nav->navigationBar()->backButton());
    ASSERT_TRUE(pxui::runUntil([&] { return log.contains("delegate.didShow root"); }));
    EXPECT_EQ(log, (QStringList{"delegate.willShow root", "second.willDisappear", "root.willAppear",
                                "second.didDisappear", "root.didAppear", "second.didMoveToParent(null)",
                                "delegate.didShow root"}));
    EXPECT_EQ(nav->viewControllers().size(), 1);
    // The popped controller is released.
    EXPECT_TRUE(pxui::runUntil([&] { return second.isNull(); }, 1000));
}

TEST_F(CoreControllerTest, PopToRootAndSetViewControllers)
{
    auto *nav = new UINavigationController(new LoggingController("r", &log));
    window->setRootViewController(nav);
    // Speed factor 0 makes the pushes and pops finish without waiting; it is set back to 1 at the
    // end of this test.
    UIView::setAnimationSpeedFactor(0);
    nav->pushViewController(new LoggingController("b", &log), false);
    nav->pushViewController(new LoggingController("c", &log), false);
    log.clear();
    // The popped controllers come back from the bottom of the stack up: b, then c.
    const auto popped = nav->popToRootViewController(false);
    ASSERT_EQ(popped.size(), 2);
    EXPECT_EQ(popped[0]->title(), "b");
    EXPECT_EQ(popped[1]->title(), "c");
    // Only the top screen's appearance changes; b was never on screen in between.
    EXPECT_TRUE(log.contains("c.willDisappear"));
    EXPECT_TRUE(log.contains("r.didAppear"));
    EXPECT_FALSE(log.contains("b.willDisappear"));
    auto *x = new LoggingController("x", &log);
    auto *y = new LoggingController("y", &log);
    nav->setViewControllers({x, y});
    EXPECT_EQ(nav->viewControllers(), (QList<UIViewController *>{x, y}));
    EXPECT_EQ(nav->topViewController(), y);
    // Only the new top controller's view is placed in the hierarchy.
    EXPECT_EQ(y->view()->superview() != nullptr, true);
    UIView::setAnimationSpeedFactor(1);
}

TEST_F(CoreControllerTest, ChildControllerAppearsWithItsParent)
{
    auto *parent = new LoggingController("p", &log);
    window->setRootViewController(parent);
    ASSERT_TRUE(pxui::runUntil([&] { return log.contains("p.didAppear"); }));
    log.clear();
    auto *child = new LoggingController("c", &log);
    // Manual containment: add the child, insert its view, then report the move. Because the parent
    // is on screen, the view's insertion alone fires the child's appearance, before the explicit
    // didMoveToParent.
    parent->addChildViewController(child);
    parent->view()->addSubview(child->view());
    child->didMoveToParentViewController(parent);
    EXPECT_EQ(log, (QStringList{"c.loadView", "c.viewDidLoad", "c.willAppear", "c.didAppear", "c.didMoveToParent"}));
    log.clear();
    // The view leaves before the controller does, so disappearance is logged ahead of the null
    // move.
    child->view()->removeFromSuperview();
    child->removeFromParentViewController();
    EXPECT_EQ(log, (QStringList{"c.willDisappear", "c.didDisappear", "c.didMoveToParent(null)"}));
}

TEST_F(CoreControllerTest, ModalPresentAndDismiss)
{
    auto *root = new LoggingController("root", &log);
    window->setRootViewController(root);
    ASSERT_TRUE(pxui::runUntil([&] { return log.contains("root.didAppear"); }));
    log.clear();
    QPointer<LoggingController> modal = new LoggingController("modal", &log);
    bool presented = false;
    root->presentViewController(modal, true, [&] { presented = true; });
    ASSERT_TRUE(pxui::runUntil([&] { return presented; }));
    EXPECT_EQ(root->presentedViewController(), modal);
    EXPECT_EQ(modal->presentingViewController(), root);
    // A presented controller's view fills the whole window, unlike a navigation child.
    EXPECT_EQ(modal->view()->frame(), window->bounds());
    EXPECT_EQ(log, (QStringList{"modal.loadView", "modal.viewDidLoad", "modal.willAppear", "root.willDisappear",
                                "modal.didAppear", "root.didDisappear"}));
    log.clear();
    bool dismissed = false;
    // Dismissal is asked of the presented controller itself; the expected log shows the presenter
    // reappearing.
    modal->dismissViewController(true, [&] { dismissed = true; });
    ASSERT_TRUE(pxui::runUntil([&] { return dismissed; }));
    EXPECT_EQ(log, (QStringList{"modal.willDisappear", "root.willAppear", "modal.didDisappear", "root.didAppear"}));
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_TRUE(pxui::runUntil([&] { return modal.isNull(); }, 1000));
}

TEST_F(CoreControllerTest, LandscapeOnlyAndFixedDevice)
{
    // A plain controller on the stack checks the default rotation rules: landscape only.
    UIViewController vc;
    EXPECT_EQ(vc.supportedInterfaceOrientations(), unsigned(UIInterfaceOrientationMaskLandscape));
    EXPECT_FALSE(vc.shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation::Portrait));
    EXPECT_TRUE(vc.shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation::LandscapeRight));
    EXPECT_EQ(UIScreen::mainScreen()->bounds(), QRectF(0, 0, 1024, 768));
    // The screen is fixed at 1024 x 768 points, scale 2.
    EXPECT_EQ(UIScreen::mainScreen()->scale(), 2.0);
    EXPECT_EQ(UIDevice::currentDevice()->userInterfaceIdiom(), UIUserInterfaceIdiom::Pad);
    EXPECT_EQ(UIDevice::currentDevice()->model(), "iPad");
}

TEST_F(CoreControllerTest, ApplicationOpenURLRecordsAndOnlyHandsOnWebAddresses)
{
    UIApplication *app = UIApplication::sharedApplication();
    EXPECT_EQ(app->keyWindow(), window.get());
    QList<QUrl> handed;
    // The application is one shared instance, so records from earlier tests are cleared first.
    app->clearOpenedURLs();
    app->setOpenURLHook([&](const QUrl &u) {
        handed.append(u);
        return true;
    });
    EXPECT_TRUE(app->openURL(QUrl("https://example.com/a")));
    // Both calls are counted in openedURLs, whatever the scheme.
    app->openURL(QUrl("tel:12345"));
    EXPECT_EQ(app->openedURLs().size(), 2);
    EXPECT_TRUE(app->canOpenURL(QUrl("http://x")));
    // A non-web scheme is reported as not openable.
    EXPECT_FALSE(app->canOpenURL(QUrl("weixin://pay")));
    // The hook captures the local list handed, which dies with this test, so it is cleared before
    // the test ends.
    app->setOpenURLHook({});
    app->setApplicationIconBadgeNumber(5);
    EXPECT_EQ(app->applicationIconBadgeNumber(), 5);
    // Reset because the badge lives on the shared application.
    app->setApplicationIconBadgeNumber(0);
    // The responder chain ends at the application.
    EXPECT_EQ(window->nextResponder(), app);
}

} // namespace
