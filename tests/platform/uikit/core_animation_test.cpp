/*
 * Tests for view animations: the model takes end values at once while the presentation state moves
 * toward them, a new animation or a plain set interrupts an older one, and begin/commit animations
 * report their stop to a delegate. They also cover delay, transform, speed factor, repeating layer
 * animations, image-view frame cycling, springs and hit-testing while animating. Each test gets a
 * fresh window holding one 100 x 100 view at the origin. Progress is observed by pumping the event
 * loop with pxui::runFor and pxui::runUntil; runUntil returns false once its time limit passes, so
 * ASSERT_TRUE stops the test instead of reading a stale state.
 */
#include "support/PXUITestHarness.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIWindow.h"

#include <gtest/gtest.h>

namespace {

class CoreAnimationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The window is owned by the fixture; view is a raw pointer that no fixture code deletes,
        // and one test deletes it itself and clears it.
        window = pxui::makeWindow();
        view = new UIView(QRectF(0, 0, 100, 100));
        window->addSubview(view);
    }
    void TearDown() override
    {
        // The speed factor and the enabled flag are static settings that some tests change.
        // Without this reset, later tests would run with animations instant or switched off.
        UIView::setAnimationSpeedFactor(1.0);
        UIView::setAnimationsEnabled(true);
    }
    std::unique_ptr<UIWindow> window;
    UIView *view = nullptr;
};

TEST_F(CoreAnimationTest, ModelTakesEndValueAtOnceAndPresentationFollows)
{
    int completions = 0;
    bool finishedFlag = false;
    UIView::animate(0.2, [&] {
        view->setFrame(QRectF(200, 100, 50, 50));
        view->setAlpha(0.5);
        view->setBackgroundColor(Qt::red);
    }, [&](bool finished) {
        ++completions;
        finishedFlag = finished;
    });
    // The model already holds the end values; the screen has not moved yet.
    EXPECT_EQ(view->frame(), QRectF(200, 100, 50, 50));
    EXPECT_DOUBLE_EQ(view->alpha(), 0.5);
    // (50, 50) is the centre of the start frame (0, 0, 100, 100), so nothing has been drawn moved
    // yet.
    EXPECT_EQ(view->presentation().center, QPointF(50, 50));
    EXPECT_TRUE(view->hasRunningAnimations());
    ASSERT_TRUE(pxui::runUntil([&] { return completions == 1; }, 3000));
    // (210, 110) lies inside the end frame (200..250, 100..150); once the animation ends the view
    // takes touches there again.
    EXPECT_EQ(window->hitTest(QPointF(210, 110), nullptr), view);
    EXPECT_TRUE(finishedFlag);
    // (225, 125) is the end frame's centre: 200 + 50 / 2 and 100 + 50 / 2.
    EXPECT_EQ(view->presentation().center, QPointF(225, 125));
    // opacity() is the drawn value, while alpha() above is the model value that was set at once.
    EXPECT_DOUBLE_EQ(view->opacity(), 0.5);
    // On screen, the view's top left corner sits at the end frame's.
    EXPECT_EQ(view->mapToParent(view->bounds().topLeft()), QPointF(200, 100));
}

TEST_F(CoreAnimationTest, ANewAnimationInterruptsTheOldOneFromWhereItIs)
{
    QList<bool> first, second;
    UIView::animate(1.0, [&] { view->setCenter(QPointF(1050, 50)); }, [&](bool f) { first.append(f); });
    // Wait until the screen has moved at all (a loaded machine may skip the first frames).
    ASSERT_TRUE(pxui::runUntil([&] { return view->presentation().center.x() > 50; }, 3000));
    // The model centre is already 1050, so this snapshot of the presentation is the only record of
    // where the screen is.
    const QPointF midway = view->presentation().center;
    EXPECT_LT(midway.x(), 1050);
    // This second animation cuts the first short, so the first's completion gets false.
    UIView::animate(0.05, [&] { view->setCenter(QPointF(50, 50)); }, [&](bool f) { second.append(f); });
    // The new animation starts from the current on-screen position.
    EXPECT_NEAR(view->presentation().center.x(), midway.x(), 1e-6);
    ASSERT_TRUE(pxui::runUntil([&] { return !first.isEmpty() && !second.isEmpty(); }, 3000));
    EXPECT_EQ(first, QList<bool>{false});
    EXPECT_EQ(second, QList<bool>{true});
    // A plain set also interrupts.
    QList<bool> third;
    UIView::animate(1.0, [&] { view->setAlpha(0.1); }, [&](bool f) { third.append(f); });
    // Setting the same property without an animation ends the running one; the drawn opacity snaps
    // to 1.0.
    view->setAlpha(1.0);
    ASSERT_TRUE(pxui::runUntil([&] { return !third.isEmpty(); }, 3000));
    EXPECT_EQ(third, QList<bool>{false});
    EXPECT_DOUBLE_EQ(view->opacity(), 1.0);
}

TEST_F(CoreAnimationTest, BeginCommitDidStopArrivesForFinishedAndInterruptedAnimations)
{
    QObject delegate;
    QStringList stops;
    auto didStop = [&](const QString &id, bool finished, const QVariant &ctx) {
        stops.append(QStringLiteral("%1:%2:%3").arg(id).arg(finished).arg(ctx.toInt()));
    };
    // The id and the context are handed back to the did-stop callback; the context comes back
    // through ctx.toInt() as 7. The finished flag is formatted as 0 or 1.
    UIView::beginAnimations("slide", 7);
    UIView::setAnimationDuration(0.6);
    UIView::setAnimationCurve(UIViewAnimationCurve::Linear);
    UIView::setAnimationDelegate(&delegate);
    UIView::setAnimationDidStopSelector(didStop);
    view->setCenter(QPointF(500, 50));
    UIView::commitAnimations();
    // Letting "slide" start before "back" is committed makes "back" interrupt it. The expected
    // order is therefore an unfinished "slide" stop followed by a finished "back" stop.
    pxui::runFor(50);
    UIView::beginAnimations("back", 8);
    UIView::setAnimationDuration(0.05);
    UIView::setAnimationDelegate(&delegate);
    UIView::setAnimationDidStopSelector(didStop);
    view->setCenter(QPointF(50, 50));
    UIView::commitAnimations();
    ASSERT_TRUE(pxui::runUntil([&] { return stops.size() == 2; }, 3000));
    EXPECT_EQ(stops, (QStringList{"slide:0:7", "back:1:8"}));
}

TEST_F(CoreAnimationTest, DidStopIsDroppedWhenTheDelegateIsGone)
{
    int stops = 0;
    // The delegate is on the heap so that it can be deleted while its animation is still running.
    auto *delegate = new QObject;
    UIView::beginAnimations("x");
    UIView::setAnimationDuration(0.05);
    UIView::setAnimationDelegate(delegate);
    UIView::setAnimationDidStopSelector([&](const QString &, bool, const QVariant &) { ++stops; });
    view->setAlpha(0.3);
    UIView::commitAnimations();
    delete delegate;
    // Running 50 ms past the 0.05 s duration gives a late callback time to arrive, so a count of 0
    // means it was dropped.
    pxui::settle();
    pxui::runFor(50);
    EXPECT_EQ(stops, 0);
}

TEST_F(CoreAnimationTest, DelayTransformAndSpeedFactor)
{
    bool done = false;
    // The arguments are a duration of 0.1 s, a delay of 0.2 s and a linear curve.
    UIView::animate(0.1, 0.2, UIViewAnimationOptionCurveLinear,
                    [&] { view->setTransform(QTransform().rotate(90)); }, [&](bool) { done = true; });
    // 60 ms is still inside the 200 ms delay.
    pxui::runFor(60);
    // Still in the delay: nothing turned yet.
    EXPECT_TRUE(view->presentation().transform.isIdentity());
    ASSERT_TRUE(pxui::runUntil([&] { return done; }, 3000));
    // rotate(90) gives m12 = sin 90° = 1.
    EXPECT_NEAR(view->presentation().transform.m12(), 1.0, 1e-9);

    // Speed factor 0: a long animation ends on the next loop turn.
    UIView::setAnimationSpeedFactor(0);
    done = false;
    // Under speed factor 0 (set just above), a 30 s animation must finish within the 1000 ms
    // limit. The item's pos() is compared with the centre just set, (300, 300).
    UIView::animate(30, [&] { view->setCenter(QPointF(300, 300)); }, [&](bool f) { done = f; });
    ASSERT_TRUE(pxui::runUntil([&] { return done; }, 1000));
    EXPECT_EQ(view->pos(), QPointF(300, 300));

    // Animations off: changes apply at once, completion still comes.
    UIView::setAnimationSpeedFactor(1);
    UIView::setAnimationsEnabled(false);
    done = false;
    // With animations off, the opacity is applied before any event-loop turn, yet the completion
    // still arrives through the loop.
    UIView::animate(30, [&] { view->setAlpha(0.2); }, [&](bool f) { done = f; });
    EXPECT_DOUBLE_EQ(view->opacity(), 0.2);
    EXPECT_TRUE(pxui::runUntil([&] { return done; }, 1000));
}

TEST_F(CoreAnimationTest, RepeatingRotationSpinsUntilRemoved)
{
    // This animation changes only the presentation's extraRotation; the model transform is checked
    // below to stay identity.
    auto spin = CABasicAnimation::animationWithKeyPath("transform.rotation.z");
    spin->fromValue = 0.0;
    spin->toValue = 2 * M_PI;
    spin->duration = 0.2;
    // 1e9 repeats far outlast the 5 x 70 ms of sampling.
    spin->repeatCount = 1e9;
    view->layer()->addAnimation(spin, "spin");
    QList<double> angles;
    for (int i = 0; i < 5; ++i) {
        pxui::runFor(70);
        angles.append(view->presentation().extraRotation);
    }
    // It keeps turning past one full turn (0.35 s > 0.2 s) and wraps.
    EXPECT_TRUE(view->hasRunningAnimations());
    int changes = 0;
    for (int i = 1; i < angles.size(); ++i)
        changes += angles[i] != angles[i - 1];
    // Of the four differences between consecutive samples, at least three must be non-zero. A wrap
    // back near 0 still counts as a change.
    EXPECT_GE(changes, 3);
    EXPECT_TRUE(view->transform().isIdentity());   // the model transform is untouched
    view->layer()->removeAnimationForKey("spin");
    // Removing the animation by its key resets the extra rotation at once, with no loop turn in
    // between.
    EXPECT_DOUBLE_EQ(view->presentation().extraRotation, 0.0);
    EXPECT_FALSE(view->hasRunningAnimations());
}

TEST_F(CoreAnimationTest, ImageViewCyclesFramesAndStopsAfterRepeatCount)
{
    QPixmap a(4, 4), b(4, 4);
    a.fill(Qt::red);
    b.fill(Qt::blue);
    auto *iv = new UIImageView(QRectF(0, 0, 4, 4));
    window->addSubview(iv);
    iv->setAnimationImages({a, b});
    iv->setAnimationDuration(0.1);
    iv->setAnimationRepeatCount(2);
    iv->startAnimating();
    EXPECT_TRUE(iv->isAnimating());
    QSet<int> seen;
    EXPECT_TRUE(pxui::runUntil([&] {
        // The frame index is recorded on each poll, so the frames seen depend on how often
        // runUntil calls the predicate.
        seen.insert(iv->currentFrame());
        return !iv->isAnimating();
    }, 3000));
    EXPECT_TRUE(seen.contains(0));
    EXPECT_TRUE(seen.contains(1));
    // After the repeat count is used up, currentFrame reports -1.
    EXPECT_EQ(iv->currentFrame(), -1);
}

TEST_F(CoreAnimationTest, DestroyingAnAnimatedViewCompletesUnfinished)
{
    QList<bool> results;
    UIView::animate(1.0, [&] { view->setAlpha(0); }, [&](bool f) { results.append(f); });
    // The view is deleted while its 1 s fade is running; its completion still comes later, with
    // false.
    delete view;
    // Cleared so that the fixture holds no pointer to the deleted view.
    view = nullptr;
    ASSERT_TRUE(pxui::runUntil([&] { return !results.isEmpty(); }, 1000));
    EXPECT_EQ(results, QList<bool>{false});
}

} // namespace

namespace {

TEST_F(CoreAnimationTest, SpringOvershootsThenSettlesOnTheEndValue)
{
    bool done = false;
    double furthest = 0;
    // The largest presentation x across every poll is kept; the spring's overshoot shows as a
    // value past 250 before it settles.
    UIView::animateWithSpring(0.3, 0, 0.3, 0, 0, [&] { view->setCenter(QPointF(250, 50)); }, [&](bool f) { done = f; });
    ASSERT_TRUE(pxui::runUntil([&] {
        furthest = std::max(furthest, view->presentation().center.x());
        return done;
    }, 3000));
    EXPECT_GT(furthest, 250.0);
    EXPECT_EQ(view->presentation().center, QPointF(250, 50));
}

} // namespace

namespace {

TEST_F(CoreAnimationTest, AnimatingViewsTakeTouchesOnlyWhenAllowed)
{
    EXPECT_EQ(window->hitTest(QPointF(50, 50), nullptr), view);
    bool done = false;
    UIView::animate(0.3, [&] { view->setAlpha(0.9); }, [&](bool) { done = true; });
    // While animating with default options the view is passed over, so the touch lands on the
    // window.
    EXPECT_EQ(window->hitTest(QPointF(50, 50), nullptr), window.get());
    ASSERT_TRUE(pxui::runUntil([&] { return done; }, 2000));
    EXPECT_EQ(window->hitTest(QPointF(50, 50), nullptr), view);
    done = false;
    // The AllowUserInteraction option keeps the animating view hit-testable.
    UIView::animate(0.3, 0, UIViewAnimationOptionAllowUserInteraction, [&] { view->setAlpha(1.0); },
                    [&](bool) { done = true; });
    EXPECT_EQ(window->hitTest(QPointF(50, 50), nullptr), view);
    ASSERT_TRUE(pxui::runUntil([&] { return done; }, 2000));
}

} // namespace
