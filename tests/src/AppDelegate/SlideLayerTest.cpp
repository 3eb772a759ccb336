/*
 * Tests the shared slide layer's panels over a plain root screen: one panel at a time, ignored
 * calls leaving their views and callbacks alone, completions and target actions once per panel,
 * backdrop taps, limit rects, and pushes on a stack marked as in the panel. The fixture builds a
 * shown window with an empty root controller and closes any open panel in TearDown, because the
 * layer is one shared instance whose state would otherwise carry into the next test. Closing
 * animates, so tests wait up to 3000 ms for isOpen to turn false before checking what ran.
 */
#include "Classes/Main/PXContainerNavController.h"
#include "Classes/Main/PXSlideLayer.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

#include <QPointer>

namespace {

// Panels over a plain root screen in a shown window.
class SlideLayerTest : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        window = pxui::makeWindow();
        root = new UIViewController;
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        // Settling lets pending layout and appearance work finish before a test opens a panel.
        pxui::settle();
    }
    void TearDown() override
    {
        // The close comes before the window goes, so every test leaves the shared layer with no
        // panel open.
        closeAndWait();
        window.reset();
        pxui::settle();
        PXTestCase::TearDown();
    }
    PXSlideLayer *layer() { return PXSlideLayer::sharedLayer(); }
    void closeAndWait()
    {
        // A close is requested only when a panel is open; a close that outlasts the wait fails the
        // test, and settling still follows.
        if (layer()->isOpen()) {
            layer()->closeSlideLayer();
            EXPECT_TRUE(pxui::runUntil([this] { return !layer()->isOpen(); }, 3000));
        }
        pxui::settle();
    }
    UIView *panelView(double width = 400)
    {
        // The height matches the 768-point screen; the width is the content width the panel slides
        // in to.
        auto *v = new UIView(QRectF(0, 0, width, 768));
        v->setBackgroundColor(Qt::gray);
        return v;
    }

    std::unique_ptr<UIWindow> window;
    // A guarded pointer, so it reads null once the controller is gone.
    QPointer<UIViewController> root;
};

} // namespace

TEST_F(SlideLayerTest, OnePanelAtATimeAndOnlyTheFirstCallsCompletionAndTargetRunOnce)
{
    int firstDone = 0, secondDone = 0, firstTargetAction = 0, secondTargetAction = 0;
    QObject target;
    QPointer<UIView> first = panelView();
    QPointer<UIView> second = panelView();
    QPointer<UIView> third = panelView();
    // Only this first call opens a panel; the next two arrive while it is open and are ignored.
    layer()->callSlideLayerWithObject(first, 3, QRectF(), false, false, [&] { ++firstDone; });
    ASSERT_TRUE(layer()->isOpen());
    layer()->callSlideLayerWithView(second, 3, false, &target, [&] { ++secondTargetAction; });
    layer()->callSlideLayerWithObject(third, 3, QRectF(), false, false, [&] { ++secondDone; });
    EXPECT_EQ(layer()->visibleSlideLayer(), first.data());
    EXPECT_EQ(second->superview(), nullptr) << "an ignored call must not show anything";
    EXPECT_EQ(third->superview(), nullptr);
    EXPECT_EQ(layer()->target(), nullptr) << "an ignored call must not replace the open panel's target";
    // Views of ignored calls stay their caller's.
    delete second.data();
    delete third.data();
    ASSERT_TRUE(pxui::settle());

    // The open panel slides in from the right edge to its content width.
    ASSERT_TRUE(layer()->slipPage());
    // The screen is 1024 wide, so a 400-wide panel sits at x = 1024 - 400 = 624.
    EXPECT_EQ(layer()->slipPage()->canvasView()->frame(), QRectF(1024 - 400, 0, 400, 768));

    layer()->closeSlideLayer();
    ASSERT_TRUE(pxui::runUntil([&] { return !layer()->isOpen(); }, 3000));
    pxui::settle();
    // Only the first call's completion runs, once, after the close finishes.
    EXPECT_EQ(firstDone, 1);
    EXPECT_EQ(secondDone, 0);
    EXPECT_EQ(secondTargetAction, 0);
    EXPECT_EQ(layer()->visibleSlideLayer(), nullptr);

    // A view panel with a target: the action runs after closing, while the target lives.
    layer()->callSlideLayerWithView(panelView(), 3, false, &target, [&] { ++firstTargetAction; });
    pxui::settle();
    closeAndWait();
    EXPECT_EQ(firstTargetAction, 1);
    EXPECT_EQ(firstDone, 1) << "a completion belongs to its own panel only";

    // The target is deleted before the close, so its action must be skipped.
    auto gone = std::make_unique<QObject>();
    int goneAction = 0;
    layer()->callSlideLayerWithView(panelView(), 3, false, gone.get(), [&] { ++goneAction; });
    gone.reset();
    pxui::settle();
    closeAndWait();
    EXPECT_EQ(goneAction, 0) << "no action for a target that is gone";
}

TEST_F(SlideLayerTest, CloseRequestWithoutPanelKeepsNoStaleCompletion)
{
    int stale = 0, own = 0;
    // Asked with no panel open, this completion must not stay stored for the next panel's close.
    layer()->closeSlideLayer([&] { ++stale; });
    layer()->callSlideLayerWithView(panelView(), 3);
    pxui::settle();
    layer()->closeSlideLayer([&] { ++own; });
    ASSERT_TRUE(pxui::runUntil([&] { return !layer()->isOpen(); }, 3000));
    pxui::settle();
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(own, 1);
}

TEST_F(SlideLayerTest, ControllerPanelGetsItsOwnStackAndPushesLandOnIt)
{
    auto *first = new UIViewController;
    first->view()->setFrame(QRectF(0, 0, 600, 768));
    layer()->callSlideLayerWithViewCtrlor(first, 3);
    ASSERT_TRUE(layer()->isOpen());
    ASSERT_TRUE(layer()->slipNav());
    // The panel's own stack hides its navigation bar.
    EXPECT_TRUE(layer()->slipNav()->isNavigationBarHidden());
    EXPECT_EQ(layer()->visibleSlideLayer(), first);

    // A second controller while open: ignored, the open stack stays.
    QPointer<UINavigationController> nav = layer()->slipNav();
    auto *ignored = new UIViewController;
    layer()->callSlideLayerWithViewCtrlor(ignored, 3);
    EXPECT_EQ(layer()->slipNav(), nav.data());
    delete ignored;

    pxui::settle();
    auto *second = new UIViewController;
    layer()->slipNav()->pushViewController(second, false);
    pxui::settle();
    EXPECT_EQ(layer()->visibleSlideLayer(), second);

    closeAndWait();
    EXPECT_EQ(layer()->visibleSlideLayer(), nullptr);
    EXPECT_EQ(layer()->slipNav(), nullptr);
    EXPECT_TRUE(pxui::runUntil([&] { return nav.isNull(); }, 3000)) << "the panel's stack goes with the panel";
}

TEST_F(SlideLayerTest, BackdropTapClosesUnlessLockedAndLimitRectConfinesThePanel)
{
    struct Case {
        bool lockBlank;
        bool lockPan;
        bool closesOnTap;
    };
    // lockBlank stops a backdrop tap from closing; lockPan alone still lets the tap close, and it
    // turns off the panel's pan gesture.
    for (const Case &c : {Case{false, false, true}, Case{true, true, false}, Case{false, true, true}}) {
        SCOPED_TRACE(testing::Message() << "lockBlank " << c.lockBlank << " lockPan " << c.lockPan);
        layer()->callSlideLayerWithView(panelView(), 3, QRectF(), c.lockBlank, c.lockPan, nullptr, nullptr);
        ASSERT_TRUE(pxui::settle());
        // The point (100, 300) lies left of the panel's canvas at x 624, on the backdrop.
        pxui::tapAt(window.get(), QPointF(100, 300));
        pxui::runFor(50);
        pxui::settle();
        EXPECT_EQ(!layer()->isOpen(), c.closesOnTap);
        // Checked only while still open, since the page is gone once closed.
        EXPECT_TRUE(!layer()->isOpen() || layer()->slipPage()->panEnabled() == !c.lockPan);
        closeAndWait();
    }

    // With a limit rect the page takes that rect; the 300-wide canvas sits at 800 - 300 = 500
    // within the page, still against its right edge.
    layer()->callSlideLayerWithView(panelView(300), 3, QRectF(100, 50, 800, 600), false, false, nullptr, nullptr);
    ASSERT_TRUE(pxui::settle());
    EXPECT_EQ(layer()->slipPage()->frame(), QRectF(100, 50, 800, 600));
    EXPECT_EQ(layer()->slipPage()->canvasView()->frame(), QRectF(500, 0, 300, 600));
}

TEST_F(SlideLayerTest, PushOnAStackMarkedAsInPanelClosesThePanelFirst)
{
    installPXTransferManager();
    auto *base = new UINavigationController(new UIViewController);
    root->addChildViewController(base);
    root->view()->addSubview(base->view());
    pxui::settle();

    layer()->callSlideLayerWithView(panelView(), 3);
    pxui::settle();
    base->pushViewController(new UIViewController, false);
    // Without the mark, a push leaves the panel open.
    EXPECT_TRUE(layer()->isOpen()) << "unmarked stacks push as the platform does";

    int completion = 0;
    layer()->setCloseCompletionBlock([&] { ++completion; });
    // Once marked, a push closes the panel before pushing and drops the completion stored just
    // before.
    setIsInSlideNavigationStack(base, true);
    EXPECT_TRUE(isInSlideNavigationStack(base));
    base->pushViewController(new UIViewController, false);
    ASSERT_TRUE(pxui::runUntil([&] { return !layer()->isOpen(); }, 3000));
    // Three controllers: the stack's root plus both pushes.
    EXPECT_EQ(base->viewControllers().size(), 3);
    EXPECT_EQ(completion, 0) << "the close before a push drops the stored completion";
}

namespace {
class DroppingScreen : public UIViewController, public PXViewContentRemovable
{
public:
    int dropped = 0;
    // Counts each call, so the test can see whether the stack told its root screen.
    void pxViewContentShouldRemoveWhenDismiss() override { ++dropped; }
};
} // namespace

TEST_F(SlideLayerTest, CategoryStackTellsItsRootOnlyWhenItHoldsNothingElse)
{
    // At depth 1 the screen is the stack's only controller and hears the removal; at depth 2 a
    // pushed screen is on top and it must not.
    for (int depth : {1, 2}) {
        SCOPED_TRACE(depth);
        auto *screen = new DroppingScreen;
        auto *nav = new PXContainerNavController(screen);
        root->addChildViewController(nav);
        if (depth == 2)
            nav->pushViewController(new UIViewController, false);
        nav->removeFromParentViewController();
        EXPECT_EQ(screen->dropped, depth == 1 ? 1 : 0);
        EXPECT_EQ(nav->parentViewController(), nullptr);
        delete nav;
    }
}
