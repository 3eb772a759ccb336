/*
 * Drives touch delivery and gesture recognisers through a fixture window holding a TouchLog view
 * at window (100, 100), 400 x 400, whose counters show whether a touch began, ended or was
 * cancelled. Tests feed input through the harness's tap, drag, press and move helpers or through
 * dispatchTouch with a touch id and phase, then check recogniser callbacks, states and reported
 * values. While the view has no transform, a window point maps to a view point by subtracting
 * (100, 100), which the expected numbers rely on.
 */
#include "support/PXUITestHarness.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIWindow.h"

#include <gtest/gtest.h>

namespace {

// Counts each touch callback so a test can tell whether a recogniser cancelled the view's touch or
// let it end.
class TouchLog : public UIView
{
public:
    using UIView::UIView;
    int began = 0, ended = 0, cancelled = 0;
    void touchesBegan(const UITouchSet &, UIEvent *) override { ++began; }
    void touchesEnded(const UITouchSet &, UIEvent *) override { ++ended; }
    void touchesCancelled(const UITouchSet &, UIEvent *) override { ++cancelled; }
};

class CoreGestureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = pxui::makeWindow();
        view = new TouchLog(QRectF(100, 100, 400, 400));
        window->addSubview(view);
    }
    std::unique_ptr<UIWindow> window;
    TouchLog *view = nullptr;
};

TEST_F(CoreGestureTest, TapCountAndLocation)
{
    int taps = 0;
    QPointF where;
    // The location is asked in view coordinates: window (150, 160) minus the view's origin (100,
    // 100) gives (50, 60).
    auto *tap = new UITapGestureRecognizer([&](UIGestureRecognizer *g) {
        ++taps;
        where = g->locationInView(view);
    });
    view->addGestureRecognizer(tap);
    pxui::tapAt(window.get(), QPointF(150, 160));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(where, QPointF(50, 60));
    // The recognised tap cancels the view's own touch.
    EXPECT_EQ(view->began, 1);
    EXPECT_EQ(view->cancelled, 1);
    EXPECT_EQ(view->ended, 0);
    // Moving too far is no tap.
    pxui::drag(window.get(), QPointF(150, 150), QPointF(200, 150), 5);
    // The 50-point drag fails the tap, so the view's touch is not cancelled and ends normally,
    // taking ended to 1.
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(view->ended, 1);
}

TEST_F(CoreGestureTest, TouchTapCountGrowsForQuickTapsAtOnePlace)
{
    class CountView : public UIView
    {
    public:
        using UIView::UIView;
        QList<int> counts;
        void touchesBegan(const UITouchSet &t, UIEvent *) override { counts.append(t.first()->tapCount()); }
    };
    auto *v = new CountView(QRectF(600, 100, 100, 100));
    window->addSubview(v);
    // Three quick taps at one point give the counts 1, 2 and 3 in that order.
    pxui::tapAt(window.get(), QPointF(650, 150), 3);
    EXPECT_EQ(v->counts, (QList<int>{1, 2, 3}));
}

TEST_F(CoreGestureTest, SingleTapWaitsForDoubleTapToFail)
{
    int singles = 0, doubles = 0;
    auto *single = new UITapGestureRecognizer([&](UIGestureRecognizer *) { ++singles; });
    auto *dbl = new UITapGestureRecognizer([&](UIGestureRecognizer *) { ++doubles; });
    dbl->setNumberOfTapsRequired(2);
    // single may succeed only after dbl has failed.
    single->requireGestureRecognizerToFail(dbl);
    view->addGestureRecognizer(single);
    view->addGestureRecognizer(dbl);

    // Once dbl succeeds, single can never fire; the wait past the tap interval, turned from
    // seconds into milliseconds plus 150, checks it does not fire late.
    pxui::tapAt(window.get(), QPointF(200, 200), 2);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(singles, 0);
    pxui::runFor(int(UITapGestureRecognizer::kTapInterval * 1000) + 150);
    EXPECT_EQ(singles, 0);

    pxui::tapAt(window.get(), QPointF(200, 200), 1);
    EXPECT_EQ(singles, 0);   // still waiting: a second tap may follow
    // A lone tap fires single only once dbl has failed for want of a second tap, so the test waits
    // up to 2000 ms.
    EXPECT_TRUE(pxui::runUntil([&] { return singles == 1; }, 2000));
    EXPECT_EQ(doubles, 1);
}

TEST_F(CoreGestureTest, PanTranslationVelocityAndSetTranslation)
{
    QList<UIGestureRecognizerState> states;
    QList<QPointF> translations;
    UIPanGestureRecognizer *pan = nullptr;
    // pan is declared first so the lambda, capturing by reference, can read it once the recogniser
    // exists.
    pan = new UIPanGestureRecognizer([&](UIGestureRecognizer *g) {
        states.append(g->state());
        translations.append(pan->translationInView(view));
    });
    view->addGestureRecognizer(pan);
    pxui::drag(window.get(), QPointF(150, 150), QPointF(250, 190), 10, 5);
    ASSERT_GE(states.size(), 3);
    EXPECT_EQ(states.first(), UIGestureRecognizerState::Began);
    EXPECT_EQ(states.last(), UIGestureRecognizerState::Ended);
    // From (150, 150) to (250, 190) the finger moved 100 right and 40 down.
    EXPECT_EQ(translations.last(), QPointF(100, 40));
    // A scaled view sees the translation in its own units.
    view->setTransform(QTransform::fromScale(2, 2));
    translations.clear();
    // Under a scale of 2, the 40-point drag in the window is 20 in the view's own units.
    pxui::drag(window.get(), QPointF(300, 300), QPointF(340, 300), 4, 5);
    ASSERT_FALSE(translations.isEmpty());
    EXPECT_NEAR(translations.last().x(), 20, 1e-6);
    // The transform is reset so the following presses map to the view one to one again.
    view->setTransform(QTransform());

    // setTranslation resets the baseline while dragging.
    translations.clear();
    auto *w = window.get();
    pxui::press(w, QPointF(150, 150));
    pxui::move(w, QPointF(170, 150));
    pxui::move(w, QPointF(190, 150));
    // After moves to 170 and 190 the baseline is reset at 190, so the move to 200 gives a
    // translation of 10; the pause lets time pass before that move.
    pan->setTranslation(QPointF(0, 0), view);
    pxui::runFor(20);
    pxui::move(w, QPointF(200, 150));
    EXPECT_EQ(pan->translationInView(view), QPointF(10, 0));
    EXPECT_GT(pan->velocityInView(view).x(), 0);
    pxui::release(w, QPointF(200, 150));
}

TEST_F(CoreGestureTest, SwipeDirections)
{
    int rights = 0, ups = 0;
    // right keeps the default direction, which this test expects to be rightward; only up sets
    // one.
    auto *right = new UISwipeGestureRecognizer([&](UIGestureRecognizer *) { ++rights; });
    auto *up = new UISwipeGestureRecognizer([&](UIGestureRecognizer *) { ++ups; });
    up->setDirection(UISwipeGestureRecognizerDirectionUp);
    view->addGestureRecognizer(right);
    view->addGestureRecognizer(up);
    auto *w = window.get();
    // 150 right and 10 down counts as rightward; the next drag, 200 up and 10 left, as upward.
    pxui::drag(w, QPointF(150, 300), QPointF(300, 310), 6);
    EXPECT_EQ(rights, 1);
    EXPECT_EQ(ups, 0);
    pxui::drag(w, QPointF(300, 450), QPointF(290, 250), 6);
    EXPECT_EQ(ups, 1);
    // Too short, wrong way, or too diagonal: nothing.
    pxui::drag(w, QPointF(150, 300), QPointF(180, 300), 3);
    pxui::drag(w, QPointF(300, 300), QPointF(150, 300), 6);
    pxui::drag(w, QPointF(150, 150), QPointF(250, 250), 6);
    EXPECT_EQ(rights, 1);
    EXPECT_EQ(ups, 1);
}

TEST_F(CoreGestureTest, LongPressBeginsAfterMinimumDuration)
{
    QList<UIGestureRecognizerState> states;
    auto *lp = new UILongPressGestureRecognizer([&](UIGestureRecognizer *g) { states.append(g->state()); });
    // 0.1 seconds; the tap below is shorter, and the 200 ms wait after it is longer.
    lp->setMinimumPressDuration(0.1);
    view->addGestureRecognizer(lp);
    // Held until the press is recognised (a loaded machine may run the wait late), then let go.
    pxui::press(window.get(), QPointF(200, 200));
    EXPECT_TRUE(states.isEmpty()) << "not before its minimum duration";
    ASSERT_TRUE(pxui::runUntil([&] { return !states.isEmpty(); }, 3000));
    pxui::release(window.get(), QPointF(200, 200));
    // With no movement between press and release, only Began and Ended are reported.
    EXPECT_EQ(states, (QList<UIGestureRecognizerState>{UIGestureRecognizerState::Began, UIGestureRecognizerState::Ended}));
    states.clear();
    pxui::tapAt(window.get(), QPointF(200, 200));
    pxui::runFor(200);
    EXPECT_TRUE(states.isEmpty());
}

TEST_F(CoreGestureTest, PinchScaleFromTwoTouches)
{
    double scale = 0;
    auto *pinch = new UIPinchGestureRecognizer([&](UIGestureRecognizer *g) {
        scale = static_cast<UIPinchGestureRecognizer *>(g)->scale();
    });
    view->addGestureRecognizer(pinch);
    auto *w = window.get();
    // The two touches start 100 apart (250 and 350) and end 200 apart (200 and 400), so the scale
    // is 200 / 100 = 2.
    w->dispatchTouch(1, UITouchPhase::Began, QPointF(250, 300));
    w->dispatchTouch(2, UITouchPhase::Began, QPointF(350, 300));
    w->dispatchTouch(2, UITouchPhase::Moved, QPointF(400, 300));
    w->dispatchTouch(1, UITouchPhase::Moved, QPointF(200, 300));
    EXPECT_DOUBLE_EQ(scale, 2.0);
    w->dispatchTouch(1, UITouchPhase::Ended, QPointF(200, 300));
    w->dispatchTouch(2, UITouchPhase::Ended, QPointF(400, 300));
    EXPECT_EQ(pinch->state(), UIGestureRecognizerState::Ended);
}

// Its two flags are returned from the delegate calls and changed by the test between drags.
class ExclusiveDelegate : public QObject, public UIGestureRecognizerDelegate
{
public:
    bool allowBegin = true;
    bool simultaneous = false;
    bool gestureRecognizerShouldBegin(UIGestureRecognizer *) override { return allowBegin; }
    bool gestureRecognizerShouldRecognizeSimultaneously(UIGestureRecognizer *, UIGestureRecognizer *) override
    {
        return simultaneous;
    }
};

TEST_F(CoreGestureTest, DelegateShouldBeginAndSimultaneousRecognition)
{
    // inner covers window (150, 150) to (350, 350), so each drag from (200, 200) to (300, 200)
    // starts and stays inside both views.
    auto *inner = new UIView(QRectF(50, 50, 200, 200));
    view->addSubview(inner);
    int innerPans = 0, outerPans = 0;
    auto *innerPan = new UIPanGestureRecognizer([&](UIGestureRecognizer *g) {
        if (g->state() == UIGestureRecognizerState::Began)
            ++innerPans;
    });
    auto *outerPan = new UIPanGestureRecognizer([&](UIGestureRecognizer *g) {
        if (g->state() == UIGestureRecognizerState::Began)
            ++outerPans;
    });
    inner->addGestureRecognizer(innerPan);
    view->addGestureRecognizer(outerPan);
    ExclusiveDelegate d;
    innerPan->setDelegate(&d);
    auto drag = [&] { pxui::drag(window.get(), QPointF(200, 200), QPointF(300, 200), 5); };
    drag();
    EXPECT_EQ(innerPans, 1);   // the innermost wins alone
    EXPECT_EQ(outerPans, 0);
    // Allowing simultaneous recognition lets the outer pan begin alongside the inner one.
    d.simultaneous = true;
    drag();
    EXPECT_EQ(innerPans, 2);
    EXPECT_EQ(outerPans, 1);
    d.simultaneous = false;
    // With the inner pan refused, the outer one recognises the drag alone.
    d.allowBegin = false;
    drag();
    EXPECT_EQ(innerPans, 2);
    EXPECT_EQ(outerPans, 2);
}

// A button acting on touch-up or on touch-down (a count stepper) keeps its tap: the row's tap
// recogniser around it stays quiet.
TEST_F(CoreGestureTest, ButtonKeepsItsTapFromASuperviewTapRecognizer)
{
    // Each pass builds a fresh host covering the whole fixture view and deletes it at the end, so
    // the two event kinds share no recognisers or counters; SCOPED_TRACE names the failing kind.
    for (const unsigned event : {unsigned(UIControlEventTouchUpInside), unsigned(UIControlEventTouchDown)}) {
        SCOPED_TRACE(event);
        int taps = 0, clicks = 0;
        auto *host = new UIView(QRectF(0, 0, 400, 400));
        view->addSubview(host);
        host->addGestureRecognizer(new UITapGestureRecognizer([&](UIGestureRecognizer *) { ++taps; }));
        auto *button = new UIButton(QRectF(10, 10, 100, 44));
        button->addTarget(nullptr, [&](UIControl *, UIEvent *) { ++clicks; }, event);
        host->addSubview(button);
        pxui::tap(button);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(taps, 0);
        // Window (300, 300) is host point (200, 200), outside the button, so the host's tap
        // recogniser fires.
        pxui::tapAt(window.get(), QPointF(300, 300));
        EXPECT_EQ(taps, 1);
        host->removeFromSuperview();
        delete host;
    }
}

TEST_F(CoreGestureTest, CancelsTouchesInViewOffLetsTheViewFinish)
{
    auto *tap = new UITapGestureRecognizer([](UIGestureRecognizer *) {});
    // With cancelling off, the recognised tap leaves the view's touch to end normally.
    tap->setCancelsTouchesInView(false);
    view->addGestureRecognizer(tap);
    pxui::tapAt(window.get(), QPointF(150, 150));
    EXPECT_EQ(view->ended, 1);
    EXPECT_EQ(view->cancelled, 0);
}

TEST_F(CoreGestureTest, TargetGuardDropsActionsOfDestroyedTargets)
{
    int calls = 0;
    auto *target = new QObject;
    view->addGestureRecognizer(new UITapGestureRecognizer(target, [&](UIGestureRecognizer *) { ++calls; }));
    // The target is destroyed before the tap, so its action must not run.
    delete target;
    pxui::tapAt(window.get(), QPointF(150, 150));
    EXPECT_EQ(calls, 0);
}

class WheelView : public UIView
{
public:
    using UIView::UIView;
    QPointF total;
    // Adds up every delta and returns true to report the wheel event as taken.
    bool handleWheel(const QPointF &d, Qt::KeyboardModifiers) override
    {
        total += d;
        return true;
    }
};

TEST_F(CoreGestureTest, WheelGoesToNearestScrollCapableAncestor)
{
    auto *scroller = new WheelView(QRectF(600, 300, 300, 300));
    auto *leaf = new UIView(QRectF(10, 10, 50, 50));
    scroller->addSubview(leaf);
    window->addSubview(scroller);
    // Window (620, 320) hits leaf, which spans window (610, 310) to (660, 360); leaf is a plain
    // UIView, so the event reaches scroller.
    window->dispatchWheel(QPointF(620, 320), QPointF(0, -120), Qt::NoModifier);
    EXPECT_EQ(scroller->total, QPointF(0, -120));
}

} // namespace

namespace {

TEST_F(CoreGestureTest, ExclusiveTouchViewTakesNoSecondFinger)
{
    auto *other = new TouchLog(QRectF(600, 100, 100, 100));
    window->addSubview(other);
    view->setExclusiveTouch(true);
    auto *w = window.get();
    // While touch 1 is down in the exclusive view, touch 2 on other is refused; after touch 1
    // ends, the same touch reaches other.
    w->dispatchTouch(1, UITouchPhase::Began, QPointF(150, 150));
    w->dispatchTouch(2, UITouchPhase::Began, QPointF(650, 150));   // refused while the first is down
    w->dispatchTouch(2, UITouchPhase::Ended, QPointF(650, 150));
    w->dispatchTouch(1, UITouchPhase::Ended, QPointF(150, 150));
    EXPECT_EQ(view->began, 1);
    EXPECT_EQ(other->began, 0);
    w->dispatchTouch(2, UITouchPhase::Began, QPointF(650, 150));
    w->dispatchTouch(2, UITouchPhase::Ended, QPointF(650, 150));
    EXPECT_EQ(other->began, 1);
}

TEST_F(CoreGestureTest, HitTestingFollowsRotatedAndScaledViews)
{
    auto *bar = new TouchLog(QRectF(600, 400, 200, 20));   // centre (700, 410)
    window->addSubview(bar);
    // Turned 90 degrees about (700, 410), the bar spans x 690 to 710 and y 310 to 510, so (700,
    // 330) is inside and (620, 410) is not.
    bar->setTransform(QTransform().rotate(90));   // now 20 wide, 200 tall around the centre
    pxui::tapAt(window.get(), QPointF(700, 330));
    EXPECT_EQ(bar->began, 1);
    pxui::tapAt(window.get(), QPointF(620, 410));   // was inside before the turn
    EXPECT_EQ(bar->began, 1);
    // Scaled by half about the centre, it spans x 650 to 750 and y 405 to 415, so (620, 410)
    // misses and (660, 410) hits.
    bar->setTransform(QTransform::fromScale(0.5, 0.5));
    pxui::tapAt(window.get(), QPointF(620, 410));
    EXPECT_EQ(bar->began, 1);
    pxui::tapAt(window.get(), QPointF(660, 410));
    EXPECT_EQ(bar->began, 2);
}

} // namespace
