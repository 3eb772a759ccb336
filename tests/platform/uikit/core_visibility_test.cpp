/*
 * Tests the UIViewVisibility queries canBeSeen and isOutOfSight, and the wakeWhenSeen and
 * cancelWake watches. Each test builds a window from the harness with a 1024 x 768 screen view and
 * a 200 x 100 target at (100, 100), then changes the tree and checks the result. The query cases
 * run as a value-parameterised suite. The wake tests loop over local case tables: each one
 * registers a counting callback, applies a change, runs the loop and checks the count.
 */
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewVisibility.h"
#include "platform/uikit/UIWindow.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A 200 x 100 view at (100, 100) of a screen view, and what is done to the tree around it.
struct VisibilityCase {
    // Streamed with a failed expectation so the failing row can be found.
    const char *name;
    // Runs after the target is in place and before the query, so it can change the window, the
    // screen or the target.
    std::function<void(UIWindow *, UIView *screen, UIView *target)> arrange;
    bool seen;
};

// The tables rely on the panel landing above the host's earlier subviews, since covering cases
// expect it to hide the target.
UIView *visibilityPanel(UIView *host, const QRectF &frame, const QColor &background, double alpha = 1)
{
    auto *panel = new UIView(frame);
    panel->setBackgroundColor(background);
    panel->setAlpha(alpha);
    host->addSubview(panel);
    return panel;
}

// "Half under" has the panel start at x 200, while the target spans x 100 to 300, so its left 100
// points stay uncovered and it is seen. "Off screen" puts the target at x 1100, past the 1024-wide
// screen.
const VisibilityCase kVisibilityCases[] = {
    {"shown", [](UIWindow *, UIView *, UIView *) {}, true},
    {"hidden itself", [](UIWindow *, UIView *, UIView *t) { t->setHidden(true); }, false},
    {"hidden ancestor", [](UIWindow *, UIView *s, UIView *) { s->setHidden(true); }, false},
    {"transparent ancestor", [](UIWindow *, UIView *s, UIView *) { s->setAlpha(0); }, false},
    {"off screen", [](UIWindow *, UIView *, UIView *t) { t->setFrame(QRectF(1100, 100, 200, 100)); }, false},
    {"clipped out by its parent",
     [](UIWindow *, UIView *s, UIView *t) {
         s->setClipsToBounds(true);
         // At 90 points wide, the clipping screen ends before the target's left edge at x 100, so
         // nothing of the target remains.
         s->setFrame(QRectF(0, 0, 90, 768));
         Q_UNUSED(t);
     },
     false},
    {"under an opaque panel's content (a descendant of a later sibling)",
     [](UIWindow *w, UIView *, UIView *) {
         // The slider itself is fully transparent and hides nothing. Its white child spans x 50 to
         // 1024, which contains the target's x 100 to 300.
         UIView *slider = visibilityPanel(w, QRectF(0, 0, 1024, 768), QColor(0, 0, 0, 0));
         visibilityPanel(slider, QRectF(50, 0, 974, 768), Qt::white);
     },
     false},
    {"under a dimmed backdrop only",
     [](UIWindow *w, UIView *, UIView *) { visibilityPanel(w, QRectF(0, 0, 1024, 768), Qt::black, 0.5); }, true},
    {"half under an opaque panel",
     [](UIWindow *w, UIView *, UIView *) { visibilityPanel(w, QRectF(200, 0, 824, 768), Qt::white); }, true},
    {"an opaque view below it",
     [](UIWindow *, UIView *s, UIView *t) {
         UIView *below = new UIView(QRectF(0, 0, 1024, 768));
         below->setBackgroundColor(Qt::white);
         // Placed under the target in stacking order, so it is drawn behind it and does not cover
         // it.
         s->insertSubviewBelow(below, t);
     },
     true},
};

// Empty. It exists only to give TEST_P its parameter type.
class CoreVisibilityTest : public ::testing::TestWithParam<VisibilityCase>
{
};

TEST_P(CoreVisibilityTest, SeenUnlessHiddenOffScreenOrUnderAnOpaqueView)
{
    const auto window = pxui::makeWindow();
    auto *screen = new UIView(QRectF(0, 0, 1024, 768));
    window->addSubview(screen);
    auto *target = new UIView(QRectF(100, 100, 200, 100));
    screen->addSubview(target);
    GetParam().arrange(window.get(), screen, target);
    // The case name is streamed so a failure names its row.
    EXPECT_EQ(UIViewVisibility::canBeSeen(target), GetParam().seen) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, CoreVisibilityTest, ::testing::ValuesIn(kVisibilityCases));

TEST(CoreVisibilityEdge, ViewOutsideAnyWindowCannotBeSeenYetIsNotOutOfSight)
{
    // Never added to any window.
    UIView loose(QRectF(0, 0, 10, 10));
    EXPECT_FALSE(UIViewVisibility::canBeSeen(&loose));
    // Not out of sight either, so for a windowless view the two queries are not opposites.
    EXPECT_FALSE(UIViewVisibility::isOutOfSight(&loose));
    EXPECT_FALSE(UIViewVisibility::canBeSeen(nullptr));
}

TEST(CoreVisibilityEdge, ContainerOfNoSizeIsSeenThroughItsSubviewsUnlessItClips)
{
    const auto window = pxui::makeWindow();
    // A zero-size container whose 50 x 20 child reaches beyond its bounds. It is seen through the
    // child until clipping cuts the child to nothing.
    auto *container = new UIView(QRectF(100, 100, 0, 0));
    window->addSubview(container);
    auto *child = new UIView(QRectF(0, 0, 50, 20));
    child->setBackgroundColor(Qt::red);
    container->addSubview(child);
    EXPECT_TRUE(UIViewVisibility::canBeSeen(container));
    container->setClipsToBounds(true);
    EXPECT_TRUE(UIViewVisibility::isOutOfSight(container));
}

// A view waiting to be seen is woken by the change that brings it into sight, and only then: a
// change that leaves it hidden wakes nothing, a cancelled or destroyed watch never wakes.
TEST(CoreVisibilityWake, WokenOnceByTheChangeThatBringsItIntoSight)
{
    struct Case {
        const char *name;
        // A null hide means the cover alone keeps the target out of sight.
        std::function<void(UIView *screen, UIView *cover)> hide;   // none: under the cover
        std::function<void(UIWindow *, UIView *screen, UIView *cover, UIView *target)> change;
        bool woken;
    };
    const Case cases[] = {
        {"ancestor shown", [](UIView *s, UIView *) { s->setHidden(true); },
         [](UIWindow *, UIView *s, UIView *, UIView *) { s->setHidden(false); }, true},
        {"ancestor made opaque", [](UIView *s, UIView *) { s->setAlpha(0); },
         [](UIWindow *, UIView *s, UIView *, UIView *) { s->setAlpha(1); }, true},
        {"clipping ancestor scrolled back",
         [](UIView *s, UIView *) { s->setClipsToBounds(true), s->setBounds(QRectF(0, 900, 1024, 768)); },
         [](UIWindow *, UIView *s, UIView *, UIView *) { s->setBounds(QRectF(0, 0, 1024, 768)); }, true},
        {"clipping ancestor stops clipping",
         [](UIView *s, UIView *) { s->setClipsToBounds(true), s->setFrame(QRectF(0, 0, 90, 768)); },
         [](UIWindow *, UIView *s, UIView *, UIView *) { s->setClipsToBounds(false); }, true},
        {"ancestor's layer stops masking",
         [](UIView *s, UIView *) { s->layer()->setMasksToBounds(true), s->setFrame(QRectF(0, 0, 90, 768)); },
         [](UIWindow *, UIView *s, UIView *, UIView *) { s->layer()->setMasksToBounds(false); }, true},
        {"moved into sight", [](UIView *s, UIView *) { s->subviews().first()->setFrame(QRectF(2000, 0, 9, 9)); },
         [](UIWindow *, UIView *, UIView *, UIView *t) { t->setFrame(QRectF(100, 100, 200, 100)); }, true},
        {"cover hidden", nullptr, [](UIWindow *, UIView *, UIView *c, UIView *) { c->setHidden(true); }, true},
        {"cover slid away", nullptr, [](UIWindow *, UIView *, UIView *c, UIView *) { c->setFrame(QRectF(1024, 0, 1024, 768)); }, true},
        {"cover made translucent", nullptr, [](UIWindow *, UIView *, UIView *c, UIView *) { c->setAlpha(0.5); }, true},
        {"cover taken out", nullptr, [](UIWindow *, UIView *, UIView *c, UIView *) { c->removeFromSuperview(); }, true},
        {"cover sent back", nullptr, [](UIWindow *w, UIView *, UIView *c, UIView *) { w->sendSubviewToBack(c); }, true},
        {"cover still covers", nullptr, [](UIWindow *, UIView *, UIView *c, UIView *) { c->setFrame(QRectF(0, 0, 1000, 768)); }, false},
        {"watch cancelled", nullptr, [](UIWindow *, UIView *, UIView *c, UIView *) { c->setHidden(true); }, false},
        {"watched view destroyed", nullptr, [](UIWindow *, UIView *, UIView *c, UIView *t) { delete t, c->setHidden(true); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto window = pxui::makeWindow();
        auto *screen = new UIView(QRectF(0, 0, 1024, 768));
        window->addSubview(screen);
        auto *target = new UIView(QRectF(100, 100, 200, 100));
        screen->addSubview(target);
        auto *cover = visibilityPanel(window.get(), QRectF(0, 0, 1024, 768), Qt::white);
        // The cover is hidden exactly when a hide step exists, so each case has a single reason
        // for being out of sight. In "scrolled back", a bounds origin of y 900 shows content from
        // y 900 to 1668, which leaves the target at y 100 out of view.
        cover->setHidden(bool(c.hide));
        if (c.hide)
            c.hide(screen, cover);
        // A fatal failure here returns from the whole test, since a wake test means nothing for a
        // target that is already seen.
        ASSERT_TRUE(UIViewVisibility::isOutOfSight(target));
        int woken = 0;
        const int id = UIViewVisibility::wakeWhenSeen(target, [&] { ++woken; });
        // Its change is the same as "cover hidden", so only the cancel makes it expect no wake.
        if (QByteArray(c.name) == "watch cancelled")
            UIViewVisibility::cancelWake(id);
        c.change(window.get(), screen, cover, target);
        pxRunLoopFor(20);
        // "Cover still covers" narrows the cover to 1000 points, which still contains x 100 to
        // 300, so no wake is expected.
        EXPECT_EQ(woken, c.woken ? 1 : 0);
        // Woken once: later changes do not wake it again.
        screen->setFrame(QRectF(0, 0, 1000, 768));
        pxRunLoopFor(20);
        EXPECT_LE(woken, 1);
    }
}

// A hidden or minimised desktop window shows none of its views; showing it again wakes them.
TEST(CoreVisibilityWake, DesktopWindowHiddenOrMinimisedUntilShownAgain)
{
    const auto window = pxui::makeWindow();
    auto *target = new UIView(QRectF(100, 100, 200, 100));
    window->addSubview(target);
    // The desktop widget that hosts the window's views. Hiding or minimising it takes every view
    // out of sight.
    PXScreenView *desktop = window->screenView();
    struct Case {
        const char *name;
        std::function<void()> hide;
        std::function<void()> show;
    };
    const Case cases[] = {
        {"hidden", [desktop] { desktop->hide(); }, [desktop] { desktop->show(); }},
        {"minimised", [desktop] { desktop->setWindowState(Qt::WindowMinimized); },
         [desktop] { desktop->setWindowState(Qt::WindowNoState); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Also checks that the previous case's show step restored the target.
        ASSERT_TRUE(UIViewVisibility::canBeSeen(target));
        c.hide();
        EXPECT_TRUE(UIViewVisibility::isOutOfSight(target));
        int woken = 0;
        // The id is discarded because this watch is never cancelled.
        UIViewVisibility::wakeWhenSeen(target, [&] { ++woken; });
        pxRunLoopFor(20);
        // While the desktop stays hidden, nothing may wake.
        EXPECT_EQ(woken, 0);
        c.show();
        // Polls until exactly one wake has arrived, failing if that does not happen within the
        // 1000 limit.
        EXPECT_TRUE(pxRunLoopUntil([&] { return woken == 1; }, 1000));
    }
}

} // namespace
