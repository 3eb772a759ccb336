// Scroll view behaviour: dragging, paging, deceleration, callbacks, wheel, zoom.
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWindow.h"

#include "tests/support/PXTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <cmath>
#include <memory>

namespace {

class ScrollRecorder : public UIScrollViewDelegate
{
public:
    QStringList events;
    UIView *zoomView = nullptr;
    bool allowTop = true;

    void note(const QString &e)
    {
        // Consecutive scroll notes collapse into one, so that orders read clearly.
        if (e == "scroll" && !events.isEmpty() && events.last() == "scroll")
            return;
        events << e;
    }
    void scrollViewDidScroll(UIScrollView *) override { note("scroll"); }
    void scrollViewWillBeginDragging(UIScrollView *) override { note("willDrag"); }
    void scrollViewDidEndDragging(UIScrollView *, bool decelerate) override
    {
        note(decelerate ? "endDrag(decelerate)" : "endDrag");
    }
    void scrollViewWillBeginDecelerating(UIScrollView *) override { note("willDecelerate"); }
    void scrollViewDidEndDecelerating(UIScrollView *) override { note("endDecelerate"); }
    void scrollViewDidEndScrollingAnimation(UIScrollView *) override { note("endAnimation"); }
    UIView *viewForZoomingInScrollView(UIScrollView *) override { return zoomView; }
    void scrollViewDidZoom(UIScrollView *) override { note("zoom"); }
    bool scrollViewShouldScrollToTop(UIScrollView *) override { return allowTop; }
};

class ListsScroll : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UIScrollView::setManualTicking(true);
        window = std::make_unique<UIWindow>(QRectF(0, 0, 1024, 768));
        scroll = new UIScrollView(QRectF(100, 100, 400, 300));
        window->addSubview(scroll);
        scroll->setDelegate(&rec);
    }
    void TearDown() override
    {
        window.reset();
        UIScrollView::setManualTicking(false);
    }
    // A finger drag in window coordinates, in even steps, released at once (a flick) or
    // after holding still (no velocity).
    void drag(QPointF from, QPointF to, int steps = 8)
    {
        window->dispatchTouch(1, UITouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i)
            window->dispatchTouch(1, UITouchPhase::Moved, from + (to - from) * (double(i) / steps));
    }
    void release(QPointF at) { window->dispatchTouch(1, UITouchPhase::Ended, at); }

    std::unique_ptr<UIWindow> window;
    UIScrollView *scroll = nullptr;
    ScrollRecorder rec;
};

TEST_F(ListsScroll, PagedViewSettlesOnAPageAfterADrag)
{
    scroll->setPagingEnabled(true);
    scroll->setContentSize(QSizeF(1600, 300));

    // A slow drag of 150 points (less than half a page) returns to page 0.
    scroll->beginDragging();
    scroll->dragBy(QPointF(-150, 0));
    EXPECT_DOUBLE_EQ(scroll->contentOffset().x(), 150);
    scroll->endDragging(QPointF(-50, 0));
    ASSERT_TRUE(UIScrollView::advanceAllAnimations());
    EXPECT_DOUBLE_EQ(scroll->contentOffset().x(), 0);

    // The same distance flicked turns the page.
    scroll->beginDragging();
    scroll->dragBy(QPointF(-150, 0));
    scroll->endDragging(QPointF(-900, 0));
    ASSERT_TRUE(UIScrollView::advanceAllAnimations());
    EXPECT_DOUBLE_EQ(scroll->contentOffset().x(), 400);

    // A drag past the middle of the next page lands on it; nothing goes past the last page.
    scroll->beginDragging();
    scroll->dragBy(QPointF(-2000, 0));
    scroll->endDragging(QPointF(-5000, 0));
    ASSERT_TRUE(UIScrollView::advanceAllAnimations());
    EXPECT_DOUBLE_EQ(scroll->contentOffset().x(), 1200);

    // Through real touches: a quick drag to the left lands exactly on page 1.
    scroll->setContentOffset(QPointF(0, 0));
    drag(QPointF(450, 250), QPointF(250, 250));
    EXPECT_TRUE(scroll->isDragging());
    release(QPointF(250, 250));
    EXPECT_FALSE(scroll->isDragging());
    ASSERT_TRUE(UIScrollView::advanceAllAnimations());
    EXPECT_DOUBLE_EQ(scroll->contentOffset().x(), 400);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 0);
    EXPECT_FALSE(scroll->isDecelerating());

    // A click that catches the pager on its way to the next page stops it; let go, it settles on
    // the nearer page.
    drag(QPointF(450, 250), QPointF(250, 250));
    release(QPointF(250, 250));
    scroll->stepAnimation(0.05);
    ASSERT_GT(scroll->contentOffset().x(), 400);
    ASSERT_LT(scroll->contentOffset().x(), 800);
    window->dispatchTouch(2, UITouchPhase::Began, QPointF(300, 250));
    EXPECT_FALSE(scroll->isDecelerating());
    window->dispatchTouch(2, UITouchPhase::Ended, QPointF(300, 250));
    ASSERT_TRUE(UIScrollView::advanceAllAnimations());
    EXPECT_EQ(std::fmod(scroll->contentOffset().x(), 400), 0);
}

TEST_F(ListsScroll, CallbacksOfADragWithDecelerationArriveInOrder)
{
    scroll->setContentSize(QSizeF(400, 5000));
    drag(QPointF(300, 350), QPointF(300, 150));
    release(QPointF(300, 150));
    EXPECT_TRUE(scroll->isDecelerating());
    ASSERT_TRUE(UIScrollView::advanceAllAnimations());
    EXPECT_EQ(rec.events, (QStringList{"willDrag", "scroll", "endDrag(decelerate)", "willDecelerate", "scroll",
                                      "endDecelerate"}));
    EXPECT_GT(scroll->contentOffset().y(), 200);  // moved on after the finger left
    EXPECT_LE(scroll->contentOffset().y(), scroll->maximumContentOffset().y());

    // A drag that ends without speed does not decelerate.
    rec.events.clear();
    scroll->beginDragging();
    scroll->dragBy(QPointF(0, 30));
    scroll->endDragging(QPointF());
    EXPECT_EQ(rec.events, (QStringList{"willDrag", "scroll", "endDrag"}));
    EXPECT_FALSE(scroll->isDecelerating());
}

// The frame timer is connected only when a scroll view first moves: a fling on the real clock
// still runs to its end.
TEST_F(ListsScroll, AFlingOnTheRealClockDeceleratesToItsEnd)
{
    UIScrollView::setManualTicking(false);
    scroll->setContentSize(QSizeF(400, 5000));
    drag(QPointF(300, 350), QPointF(300, 150));
    release(QPointF(300, 150));
    ASSERT_TRUE(scroll->isDecelerating());
    EXPECT_TRUE(pxRunLoopUntil([&] { return !scroll->isDecelerating(); }, 10000));
    EXPECT_EQ(rec.events.last(), "endDecelerate");
    EXPECT_GT(scroll->contentOffset().y(), 200);
}

TEST_F(ListsScroll, PullingPastTheTopRubberBandsAndSpringsBack)
{
    scroll->setContentSize(QSizeF(400, 1000));
    scroll->beginDragging();
    scroll->dragBy(QPointF(0, 100));
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), -50);   // half the finger's travel
    scroll->endDragging(QPointF());
    EXPECT_TRUE(scroll->isDecelerating());
    ASSERT_TRUE(UIScrollView::advanceAllAnimations());
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 0);
    EXPECT_EQ(rec.events.last(), "endDecelerate");

    // Without bounce the content stops at the edge.
    scroll->setBounces(false);
    scroll->beginDragging();
    scroll->dragBy(QPointF(0, 100));
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 0);
    scroll->endDragging(QPointF());

    // A content inset widens the range: the top settles at minus the inset.
    scroll->setBounces(true);
    scroll->setContentInset(UIEdgeInsetsMake(70, 0, 0, 0));
    scroll->beginDragging();
    scroll->dragBy(QPointF(0, 200));
    scroll->endDragging(QPointF());
    ASSERT_TRUE(UIScrollView::advanceAllAnimations());
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), -70);
}

TEST_F(ListsScroll, ATouchStopsDecelerationWhereTheContentIs)
{
    scroll->setContentSize(QSizeF(400, 50000));
    scroll->beginDragging();
    scroll->dragBy(QPointF(0, -100));
    scroll->endDragging(QPointF(0, -3000));
    for (int i = 0; i < 10; ++i)
        scroll->stepAnimation();
    const double y = scroll->contentOffset().y();
    EXPECT_TRUE(scroll->isDecelerating());
    window->dispatchTouch(1, UITouchPhase::Began, QPointF(300, 250));
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_TRUE(scroll->isTracking());
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), y);
    window->dispatchTouch(1, UITouchPhase::Ended, QPointF(300, 250));
    EXPECT_FALSE(scroll->isTracking());
    EXPECT_TRUE(UIScrollView::advanceAllAnimations(1));
}

TEST_F(ListsScroll, AnimatedOffsetsEndWithOneCallback)
{
    scroll->setContentSize(QSizeF(400, 2000));
    scroll->setContentOffset(QPointF(0, 600), true);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 0);
    ASSERT_TRUE(UIScrollView::advanceAllAnimations());
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 600);
    EXPECT_EQ(rec.events.count("endAnimation"), 1);

    // Scrolling a rectangle into view moves the least distance.
    scroll->scrollRectToVisible(QRectF(0, 1000, 100, 50), false);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 750);
    scroll->scrollRectToVisible(QRectF(0, 800, 100, 50), false);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 750);
    scroll->scrollRectToVisible(QRectF(0, 100, 100, 50), false);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 100);
    scroll->scrollRectToVisible(QRectF(0, 5000, 100, 50), false);   // clamped to the end
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 1700);

    // Scroll to top asks the delegate.
    rec.allowTop = false;
    EXPECT_FALSE(scroll->scrollToTop(false));
    rec.allowTop = true;
    EXPECT_TRUE(scroll->scrollToTop(false));
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 0);
}

// An animated offset takes 0.3 s unless its caller gives the duration of its own animation;
// each move ends with one callback, and a duration of 0 places the content at once.
TEST_F(ListsScroll, AnimatedOffsetsTakeTheirDuration)
{
    scroll->setContentSize(QSizeF(400, 2000));
    const auto framesToArrive = [&](const std::function<void()> &move, double target) {
        rec.events.clear();
        move();
        int frames = 0;
        while (std::abs(scroll->contentOffset().y() - target) > 0.5 && frames < 100) {
            scroll->stepAnimation(1.0 / 60.0);
            ++frames;
        }
        UIScrollView::advanceAllAnimations();
        EXPECT_EQ(rec.events.count("endAnimation"), 1);
        return frames;
    };
    EXPECT_EQ(framesToArrive([&] { scroll->setContentOffset(QPointF(0, 600), true); }, 600), 18);
    EXPECT_EQ(framesToArrive([&] { scroll->setContentOffset(QPointF(0, 0), UIScrollView::kOffsetAnimationSeconds); }, 0), 18);
    EXPECT_EQ(framesToArrive([&] { scroll->setContentOffset(QPointF(0, 600), 0.2); }, 600), 12);
    EXPECT_EQ(framesToArrive([&] { scroll->setContentOffset(QPointF(0, 1500), 0.5); }, 1500), 30);

    rec.events.clear();
    scroll->setContentOffset(QPointF(0, 100), 0.0);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 100);
    EXPECT_FALSE(scroll->isScrollAnimating());
}

TEST_F(ListsScroll, TheWheelScrollsTheInnermostViewThatCanMove)
{
    scroll->setContentSize(QSizeF(400, 1000));
    auto *inner = new UIScrollView(QRectF(0, 0, 200, 100));
    inner->setContentSize(QSizeF(800, 100));   // scrolls sideways only
    scroll->addSubview(inner);

    window->dispatchWheel(QPointF(150, 150), QPointF(0, -120), Qt::NoModifier);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 40);
    EXPECT_DOUBLE_EQ(inner->contentOffset().x(), 0);
    window->dispatchWheel(QPointF(150, 150), QPointF(0, 120 * 5), Qt::NoModifier);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 0);   // never past the edge

    // The inner view is at y 0 of the content; the wheel with Shift scrolls it sideways.
    window->dispatchWheel(QPointF(150, 150), QPointF(0, -120), Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(inner->contentOffset().x(), 40);
    EXPECT_TRUE(pxRunLoopUntil([&] { return rec.events.contains("endDecelerate"); }, 2000));
}

// An inner view that scrolls the same way as the page takes the wheel until its content stands
// at its edge in the wheel's direction; from there on the page scrolls, to its own end.
TEST_F(ListsScroll, TheWheelPassesToTheOuterViewAtTheInnerViewsEdge)
{
    scroll->setContentSize(QSizeF(400, 1000));
    const struct {
        const char *name;
        QSizeF innerContent;
        bool paging;
        int innerStops;   // points the inner view moves before the page goes on
    } cases[] = {
        {"a list 60 points taller than its frame", QSizeF(200, 160), false, 60},
        {"a strip 2 points taller than its frame", QSizeF(800, 102), false, 2},
        {"a vertical pager", QSizeF(200, 300), true, 200},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        scroll->setContentOffset(QPointF(0, 0));
        auto *inner = new UIScrollView(QRectF(0, 100, 200, 100));
        inner->setContentSize(c.innerContent);
        inner->setPagingEnabled(c.paging);
        scroll->addSubview(inner);
        for (int i = 0; i < 30; ++i)
            window->dispatchWheel(QPointF(150, 250), QPointF(0, -120), Qt::NoModifier);
        // Past both ends the notches pull the inner view, which comes back to its end.
        EXPECT_DOUBLE_EQ(inner->contentOffset().y(), c.innerStops);
        EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), scroll->maximumContentOffset().y()) << "the page reached its end";
        // And back up: the inner view first (while it is under the pointer), then the page.
        for (int i = 0; i < 60; ++i)
            window->dispatchWheel(QPointF(150, 250), QPointF(0, 120), Qt::NoModifier);
        EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 0);
        inner->removeFromSuperview();
        delete inner;
    }
}

// A notch towards the end of content that stands there, with nothing around it left to move,
// pulls the content past its end and lets it come back: lists that ask their next page on a
// pull, a drag's end, a deceleration or a scroll near their end hear it. No finger holds the
// content: no drag begins and isDragging stays false, so what a screen does when a finger takes
// hold (a form ending its editing) does not happen. The content is back at its end when the
// notch has been handled.
TEST_F(ListsScroll, AWheelNotchAtTheEndPullsPastItWithoutADrag)
{
    scroll->setContentSize(QSizeF(400, 1000));
    double deepest = 0;
    bool draggedWhileScrolling = false;
    QObject::connect(scroll, &UIScrollView::contentOffsetChanged, scroll, [&](const QPointF &o) {
        deepest = std::max(deepest, o.y() - scroll->maximumContentOffset().y());
        draggedWhileScrolling = draggedWhileScrolling || scroll->isDragging() || scroll->isTracking();
    });
    const auto notch = [&](double eighths = -120) {
        window->dispatchWheel(QPointF(150, 150), QPointF(0, eighths), Qt::NoModifier);
    };
    for (int i = 0; i < 18; ++i)
        notch();
    ASSERT_DOUBLE_EQ(scroll->contentOffset().y(), 700);
    EXPECT_DOUBLE_EQ(deepest, 0) << "the wheel runs to the end without passing it";
    rec.events.clear();

    // The wheel's run ends where the pull begins; the pull goes past 55 points and comes back.
    notch();
    EXPECT_DOUBLE_EQ(deepest, UIScrollView::kWheelPullDepth);
    EXPECT_GT(deepest, 55);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 700);
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_FALSE(draggedWhileScrolling);
    EXPECT_EQ(rec.events, (QStringList{"endDecelerate", "scroll", "endDrag(decelerate)", "willDecelerate", "scroll",
                                      "endDecelerate"}));

    // Each further notch is a pull of its own; a touchpad's small steps pull once a notch's worth.
    const auto pulls = [&] { return rec.events.count(QStringLiteral("endDrag(decelerate)")); };
    notch();
    EXPECT_EQ(pulls(), 2);
    for (int i = 0; i < 5; ++i)
        notch(-40);
    EXPECT_EQ(pulls(), 3);
    EXPECT_FALSE(rec.events.contains("willDrag"));
    // Content that grew meanwhile scrolls on.
    scroll->setContentSize(QSizeF(400, 2000));
    notch();
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 740);
    EXPECT_EQ(pulls(), 3);

    // Up at the top, or a list that cannot be pulled (no bounce), is no pull past the end.
    rec.events.clear();
    scroll->setContentOffset(QPointF(0, 0));
    notch(120);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 0);
    EXPECT_FALSE(rec.events.contains("endDrag(decelerate)"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return !scroll->isDecelerating(); }, 2000));
    scroll->setBounces(false);
    scroll->setContentOffset(scroll->maximumContentOffset());
    rec.events.clear();
    notch();
    EXPECT_EQ(rec.events, (QStringList{"endDrag"})) << "a release at the end, as a finger's";
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 1700);
}

// Nested lists: the enclosing page takes the notches while it can move; at the end of both the
// list under the pointer is pulled. A list the wheel does not scroll (shorter than its view,
// bouncing or not) has no end to pull past, and a picker's column takes no pull.
TEST_F(ListsScroll, TheWheelPullsTheInnermostListOnlyWhenNothingAroundItCanMove)
{
    scroll->setContentSize(QSizeF(400, 500));
    auto *inner = new UIScrollView(QRectF(0, 250, 200, 100));
    inner->setContentSize(QSizeF(200, 130));
    ScrollRecorder innerRec;
    inner->setDelegate(&innerRec);
    scroll->addSubview(inner);
    double innerDeepest = 0;
    QObject::connect(inner, &UIScrollView::contentOffsetChanged, inner,
                     [&](const QPointF &o) { innerDeepest = std::max(innerDeepest, o.y()); });
    const auto notchOverInner = [&] {
        window->dispatchWheel(inner->convertPointToView(QPointF(100, 50), window.get()), QPointF(0, -120),
                              Qt::NoModifier);
    };
    for (int i = 0; i < 6; ++i)
        notchOverInner();
    EXPECT_DOUBLE_EQ(inner->contentOffset().y(), 30);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 200);
    EXPECT_FALSE(innerRec.events.contains("endDrag(decelerate)"));
    EXPECT_FALSE(rec.events.contains("endDrag(decelerate)"));
    // The page stands at its end: the next notch pulls the list under the pointer.
    notchOverInner();
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 200);
    EXPECT_TRUE(innerRec.events.contains("endDrag(decelerate)"));
    EXPECT_FALSE(rec.events.contains("endDrag(decelerate)"));
    EXPECT_DOUBLE_EQ(innerDeepest, 30 + UIScrollView::kWheelPullDepth);
    EXPECT_DOUBLE_EQ(inner->contentOffset().y(), 30);

    // A short list that always bounces, as a finger may pull it, is left alone by the wheel.
    inner->setContentSize(QSizeF(200, 60));
    inner->setAlwaysBounceVertical(true);
    inner->layoutIfNeeded();
    innerRec.events.clear();
    notchOverInner();
    EXPECT_DOUBLE_EQ(inner->contentOffset().y(), 0);
    EXPECT_TRUE(innerRec.events.isEmpty()) << innerRec.events.join(' ').toStdString();
}

// Content that shrinks under the offset brings the offset back at the layout pass after the
// change, whatever made it shrink, also in the wheel's short rest after a notch: to the new end
// while some of what the view showed is left, to the start when none is. A finger holding the
// content keeps it where it is until the release springs it back to the nearest edge, and a
// flick coasting on ends inside the range.
TEST_F(ListsScroll, ContentShrinkingUnderTheOffsetBringsItBackAtTheNextPass)
{
    const struct {
        const char *name;
        std::function<void(UIScrollView *)> shrink;
        double rest;   // where the content comes to rest
        double edge;   // the nearest edge, where a release springs back to
    } cases[] = {
        {"a shorter content", [](UIScrollView *s) { s->setContentSize(QSizeF(400, 1900)); }, 1700, 1700},
        {"a content wholly above the view", [](UIScrollView *s) { s->setContentSize(QSizeF(400, 400)); }, 0, 200},
        {"an inset taken away", [](UIScrollView *s) { s->setContentInset(UIEdgeInsets()); }, 1700, 1700},
        {"a taller frame", [](UIScrollView *s) { s->setFrame(QRectF(100, 100, 400, 600)); }, 1500, 1500},
        {"content gone", [](UIScrollView *s) { s->setContentSize(QSizeF()); }, 0, 0},
    };
    const auto standAtTheEnd = [&] {
        scroll->setFrame(QRectF(100, 100, 400, 300));
        scroll->setContentSize(QSizeF(400, 2000));
        scroll->setContentInset(UIEdgeInsetsMake(0, 0, 100, 0));
        scroll->setContentOffset(QPointF(0, 1800));
        scroll->layoutIfNeeded();
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        standAtTheEnd();
        rec.events.clear();
        c.shrink(scroll);
        EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 1800) << "not inside the change";
        scroll->layoutIfNeeded();
        EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), c.rest);
        EXPECT_TRUE(rec.events.contains("scroll")) << "the delegate hears the move";

        // In the wheel's rest after a notch; the event loop's pass.
        standAtTheEnd();
        window->dispatchWheel(QPointF(150, 150), QPointF(0, 120), Qt::NoModifier);
        ASSERT_TRUE(scroll->isDecelerating());
        c.shrink(scroll);
        ASSERT_TRUE(pxRunLoopUntil([&] { return !scroll->needsLayout(); }, 2000));
        EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), c.rest);
        ASSERT_TRUE(pxRunLoopUntil([&] { return !scroll->isDecelerating(); }, 2000));

        // Under a finger: kept until the release, which springs back.
        standAtTheEnd();
        window->dispatchTouch(1, UITouchPhase::Began, QPointF(300, 250));
        c.shrink(scroll);
        scroll->layoutIfNeeded();
        EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 1800);
        window->dispatchTouch(1, UITouchPhase::Ended, QPointF(300, 250));
        ASSERT_TRUE(UIScrollView::advanceAllAnimations());
        EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), c.edge);
    }

    // A shrink and a regrowth before the pass (a footer taken away, then rows added) leave the
    // place alone.
    standAtTheEnd();
    rec.events.clear();
    scroll->setContentSize(QSizeF(400, 1946));
    scroll->setContentSize(QSizeF(400, 3300));
    scroll->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 1800);
    EXPECT_TRUE(rec.events.isEmpty()) << rec.events.join(' ').toStdString();

    // A flick coasting towards the end when the content shrinks comes to rest at the new end:
    // the next frame comes after the pass.
    standAtTheEnd();
    scroll->setContentOffset(QPointF(0, 0));
    drag(QPointF(300, 350), QPointF(300, 150));
    release(QPointF(300, 150));
    ASSERT_TRUE(scroll->isDecelerating());
    scroll->setContentSize(QSizeF(400, 350));
    ASSERT_TRUE(UIScrollView::advanceAllAnimations());
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 150);

    // An animated move to the top goes on from the new end, never through the space past it.
    standAtTheEnd();
    scroll->setContentOffset(QPointF(0, 0), true);
    double deepest = 0;
    const QMetaObject::Connection watch = QObject::connect(
        scroll, &UIScrollView::contentOffsetChanged, scroll, [&](const QPointF &o) { deepest = std::max(deepest, o.y()); });
    rec.events.clear();
    scroll->setContentSize(QSizeF(400, 400));
    scroll->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 200);
    ASSERT_TRUE(UIScrollView::advanceAllAnimations());
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 0);
    EXPECT_DOUBLE_EQ(deepest, 200);
    EXPECT_TRUE(rec.events.contains("endAnimation")) << rec.events.join(' ').toStdString();
    QObject::disconnect(watch);

    // Above the top, an animated move into the content (a refresh control closing while its inset
    // goes) runs on from where it is, through the offsets between.
    scroll->setContentInset(UIEdgeInsetsMake(60, 0, 0, 0));
    scroll->setContentOffset(QPointF(0, -60));
    scroll->layoutIfNeeded();
    scroll->setContentOffset(QPointF(0, 0), true);
    scroll->setContentInset(UIEdgeInsets());
    scroll->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), -60);
    scroll->stepAnimation(0.1);
    EXPECT_GT(scroll->contentOffset().y(), -60);
    EXPECT_LT(scroll->contentOffset().y(), 0);
    ASSERT_TRUE(UIScrollView::advanceAllAnimations());
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 0);
}

// A pull let go above the top springs back as a release does, also when an animated inset grows
// under it (a refresh control holding the list open): the spring back heads for the new edge from
// the first frame and rests there, the header's whole height out, and the inset's completion
// runs. On the platform's running clock.
TEST_F(ListsScroll, ASpringBackFromAPullRunsOnWhileTheInsetGrows)
{
    UIScrollView::setManualTicking(false);
    scroll->setContentSize(QSizeF(400, 2000));
    window->dispatchTouch(1, UITouchPhase::Began, QPointF(300, 150));
    for (int i = 1; i <= 16; ++i)
        window->dispatchTouch(1, UITouchPhase::Moved, QPointF(300, 150 + 10 * i));
    ASSERT_LT(scroll->contentOffset().y(), -75);
    bool completed = false;
    QObject::connect(scroll, &UIScrollView::contentOffsetChanged, scroll, [&] {
        if (!scroll->isDragging() && scroll->contentInset().top() == 0 && !completed)
            scroll->setContentInset(UIEdgeInsetsMake(70, 0, 0, 0), 0.2, [&] { completed = true; });
    });
    window->dispatchTouch(1, UITouchPhase::Ended, QPointF(300, 310));
    ASSERT_TRUE(pxRunLoopUntil([&] { return completed; }, 2000)) << "the inset's animation ran to its end";
    ASSERT_TRUE(pxRunLoopUntil([&] { return !scroll->isDecelerating(); }, 2000));
    EXPECT_EQ(scroll->contentInset().top(), 70);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), -70);
}

// A touch landing on content that coasts or springs back stops it and reaches no content view:
// neither the view's own touch handling nor a tap recogniser on it hears a tap. The next touch on
// the still content is a tap, and so is a touch in the wheel's short rest after a notch, where
// nothing moves.
TEST_F(ListsScroll, ATouchThatStopsMovingContentIsNoTapOnIt)
{
    class ListsScrollTouchTile : public UIView
    {
    public:
        using UIView::UIView;
        int touches = 0;
        void touchesBegan(const UITouchSet &, UIEvent *) override { ++touches; }
    };
    scroll->setContentSize(QSizeF(400, 50000));
    auto *tile = new ListsScrollTouchTile(QRectF(0, 0, 400, 50000));
    scroll->addSubview(tile);
    int taps = 0;
    auto *tap = new UITapGestureRecognizer();
    tap->addTarget(tile, [&](UIGestureRecognizer *) { ++taps; });
    tile->addGestureRecognizer(tap);
    const auto touch = [&](int id) {
        window->dispatchTouch(id, UITouchPhase::Began, QPointF(300, 250));
        window->dispatchTouch(id, UITouchPhase::Ended, QPointF(300, 250));
    };

    // The drags themselves begin on the tile (a touch there before the pan takes it).
    drag(QPointF(300, 350), QPointF(300, 150));
    release(QPointF(300, 150));
    scroll->stepAnimation();
    ASSERT_TRUE(scroll->isMovingByItself());
    int heard = tile->touches;
    touch(2);
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_EQ(tile->touches, heard);
    EXPECT_EQ(taps, 0);
    touch(3);
    EXPECT_EQ(tile->touches, heard + 1);
    EXPECT_EQ(taps, 1);

    // Springing back from a pull past the top: the same.
    scroll->setContentOffset(QPointF(0, 0));
    drag(QPointF(300, 150), QPointF(300, 350));
    window->dispatchTouch(1, UITouchPhase::Ended, QPointF(300, 350));
    ASSERT_TRUE(scroll->isMovingByItself());
    heard = tile->touches;
    touch(4);
    EXPECT_EQ(tile->touches, heard);
    EXPECT_EQ(taps, 1);
    UIScrollView::advanceAllAnimations();

    window->dispatchWheel(QPointF(300, 250), QPointF(0, -120), Qt::NoModifier);
    ASSERT_TRUE(scroll->isDecelerating());
    ASSERT_FALSE(scroll->isMovingByItself());
    touch(5);
    EXPECT_EQ(tile->touches, heard + 1);
    EXPECT_EQ(taps, 2);
}

// A pointer held still before the release gives no fling: the release speed is that of the last
// moments of movement. Let go while moving, the content coasts on. On the real clock.
TEST_F(ListsScroll, ADragHeldStillBeforeItsReleaseDoesNotFling)
{
    scroll->setContentSize(QSizeF(400, 50000));
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held);
        scroll->setContentOffset(QPointF(0, 1000), false);
        window->dispatchTouch(1, UITouchPhase::Began, QPointF(300, 300));
        for (int i = 1; i <= 8; ++i) {
            if (held)
                pxRunLoopFor(10);   // a slow drag; the quick one moves at once
            window->dispatchTouch(1, UITouchPhase::Moved, QPointF(300, 300 - 10 * i));
        }
        if (held)
            pxRunLoopFor(200);
        const double released = scroll->contentOffset().y();
        window->dispatchTouch(1, UITouchPhase::Ended, QPointF(300, 220));
        EXPECT_EQ(scroll->isDecelerating(), !held);
        UIScrollView::advanceAllAnimations();
        if (held)
            EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), released);
        else
            EXPECT_GT(scroll->contentOffset().y(), released + 40);
    }
}

// A placement without animation ends the motion going on, as the content is put where the
// screen wants it (a new channel at its top); the plain setter lets a deceleration go on, for the
// endless strips that move their content while it coasts.
TEST_F(ListsScroll, APlacementWithoutAnimationEndsTheDeceleration)
{
    scroll->setContentSize(QSizeF(400, 50000));
    const auto flick = [&] {
        scroll->setContentOffset(QPointF(0, 1000));
        drag(QPointF(300, 350), QPointF(300, 150));
        release(QPointF(300, 150));
        for (int i = 0; i < 5; ++i)
            scroll->stepAnimation();
        ASSERT_TRUE(scroll->isDecelerating());
    };
    flick();
    rec.events.clear();
    scroll->setContentOffset(QPointF(0, 0), false);
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_EQ(rec.events, (QStringList{"scroll", "endDecelerate"}));
    UIScrollView::advanceAllAnimations();
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 0) << "nothing moves the content on";

    // The wheel's short run, and an animated move, end the same way.
    window->dispatchWheel(QPointF(150, 150), QPointF(0, -120), Qt::NoModifier);
    ASSERT_TRUE(scroll->isDecelerating());
    scroll->setContentOffset(QPointF(0, 10), false);
    EXPECT_FALSE(scroll->isDecelerating());
    scroll->setContentOffset(QPointF(0, 900), true);
    scroll->setContentOffset(QPointF(0, 20), false);
    UIScrollView::advanceAllAnimations();
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 20);

    flick();
    scroll->setContentOffset(QPointF(0, 0));
    EXPECT_TRUE(scroll->isDecelerating());
    UIScrollView::advanceAllAnimations();
    EXPECT_GT(scroll->contentOffset().y(), 0) << "the plain setter lets the content coast on";
}

TEST_F(ListsScroll, ZoomScalesTheDelegatesViewAndTheContent)
{
    auto *image = new UIView(QRectF(0, 0, 400, 300));
    scroll->addSubview(image);
    rec.zoomView = image;
    scroll->setMinimumZoomScale(0.5);
    scroll->setMaximumZoomScale(3);
    scroll->setZoomScale(2);
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 2);
    EXPECT_EQ(scroll->contentSize(), QSizeF(800, 600));
    EXPECT_EQ(image->frame(), QRectF(0, 0, 800, 600));
    // The middle stays in the middle.
    EXPECT_EQ(scroll->contentOffset(), QPointF(200, 150));
    scroll->setZoomScale(10);
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 3);
    EXPECT_TRUE(rec.events.contains("zoom"));
    EXPECT_NE(scroll->pinchGestureRecognizer(), nullptr);
}

TEST_F(ListsScroll, ADragAlongAnAxisTheInnerViewCannotScrollMovesTheOuterOne)
{
    scroll->setContentSize(QSizeF(400, 3000));
    auto *pager = new UIScrollView(QRectF(0, 0, 400, 150));
    pager->setPagingEnabled(true);
    pager->setContentSize(QSizeF(1600, 150));
    scroll->addSubview(pager);

    drag(QPointF(300, 200), QPointF(300, 100));   // up, on the pager
    release(QPointF(300, 100));
    ASSERT_TRUE(UIScrollView::advanceAllAnimations());
    EXPECT_GT(scroll->contentOffset().y(), 50);
    EXPECT_DOUBLE_EQ(pager->contentOffset().x(), 0);

    scroll->setContentOffset(QPointF(0, 0));
    drag(QPointF(400, 200), QPointF(250, 200));   // sideways, on the pager
    release(QPointF(250, 200));
    ASSERT_TRUE(UIScrollView::advanceAllAnimations());
    EXPECT_DOUBLE_EQ(pager->contentOffset().x(), 400);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 0);
}

// An inset set with an animation takes its value at once, as a property set inside a UIKit
// animation block does (the edges move now); only its completion waits for the duration.
TEST_F(ListsScroll, AnimatedInsetsTakeTheirValueAtOnceAndCompleteOnTheScrollClock)
{
    scroll->setContentSize(QSizeF(400, 1000));
    bool done = false;
    scroll->setContentInset(UIEdgeInsetsMake(70, 0, 0, 0), 0.2, [&] { done = true; });
    EXPECT_DOUBLE_EQ(scroll->contentInset().top(), 70);
    EXPECT_DOUBLE_EQ(scroll->minimumContentOffset().y(), -70);
    for (int i = 0; i < 6; ++i)
        scroll->stepAnimation();
    EXPECT_FALSE(done) << "a tenth of a second into a fifth";
    ASSERT_TRUE(UIScrollView::advanceAllAnimations());
    EXPECT_TRUE(done);
    EXPECT_DOUBLE_EQ(scroll->contentInset().top(), 70);

    // A plain inset replaces a running animation, whose completion never runs.
    done = false;
    scroll->setContentInset(UIEdgeInsets(), 0.3, [&] { done = true; });
    scroll->stepAnimation();
    scroll->setContentInset(UIEdgeInsetsMake(10, 0, 0, 0));
    ASSERT_TRUE(UIScrollView::advanceAllAnimations());
    EXPECT_FALSE(done);
    EXPECT_DOUBLE_EQ(scroll->contentInset().top(), 10);
}

TEST_F(ListsScroll, IndicatorsShowWhileMovingAndFollowTheOffset)
{
    scroll->setContentSize(QSizeF(400, 1200));   // a quarter of it visible
    auto indicator = [&]() -> UIView * {
        for (UIView *v : scroll->subviews())
            if (!v->isHidden() && v->frame().width() < 5)
                return v;
        return nullptr;
    };
    EXPECT_EQ(indicator(), nullptr);
    scroll->beginDragging();
    scroll->dragBy(QPointF(0, -450));   // half way
    UIView *bar = indicator();
    ASSERT_NE(bar, nullptr);
    const double track = 300 - 2 * 2.5;
    EXPECT_NEAR(bar->frame().height(), track * 300 / 1200, 1e-9);
    // In content coordinates: the visible top plus the bar's share of the track.
    EXPECT_NEAR(bar->frame().top(), 450 + 2.5 + (track - bar->frame().height()) * 0.5, 1e-9);
    EXPECT_NEAR(bar->frame().right(), 400 - 2.5, 1e-9);
    scroll->endDragging(QPointF());
    EXPECT_TRUE(pxRunLoopUntil([&] { return indicator() == nullptr; }, 2000));

    scroll->setShowsVerticalScrollIndicator(false);
    scroll->beginDragging();
    scroll->dragBy(QPointF(0, -10));
    EXPECT_EQ(indicator(), nullptr);
    scroll->endDragging(QPointF());
}

TEST_F(ListsScroll, ObserversSeeEveryOffsetChange)
{
    scroll->setContentSize(QSizeF(400, 1000));
    QList<QPointF> seen;
    QObject::connect(scroll, &UIScrollView::contentOffsetChanged, [&](const QPointF &p) { seen << p; });
    scroll->setContentOffset(QPointF(0, 10));
    scroll->setContentOffset(QPointF(0, 10));
    scroll->setBounds(QRectF(0, 30, 400, 300));
    EXPECT_EQ(seen, (QList<QPointF>{QPointF(0, 10), QPointF(0, 30)}));
    EXPECT_EQ(rec.events, QStringList{"scroll"});
}

// The pan is made when a touch first needs it, not with the view: a drag through the window
// finds it with the settings given before, and it sees each touch before the recognisers the
// view was given earlier, as when it was made with the view.
TEST_F(ListsScroll, ThePanMadeOnFirstNeedKeepsTheViewsSettingsAndComesFirst)
{
    scroll->setContentSize(QSizeF(400, 3000));
    int taps = 0;
    auto *tap = new UITapGestureRecognizer([&taps](UIGestureRecognizer *) { ++taps; });
    scroll->addGestureRecognizer(tap);
    scroll->setScrollEnabled(false);
    drag(QPointF(300, 350), QPointF(300, 150));
    release(QPointF(300, 150));
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 0);

    scroll->setScrollEnabled(true);
    drag(QPointF(300, 350), QPointF(300, 150));
    release(QPointF(300, 150));
    ASSERT_TRUE(UIScrollView::advanceAllAnimations());
    EXPECT_GT(scroll->contentOffset().y(), 200);
    EXPECT_EQ(scroll->gestureRecognizers(), (QList<UIGestureRecognizer *>{scroll->panGestureRecognizer(), tap}));

    // A tap still reaches the view's own recogniser.
    window->dispatchTouch(1, UITouchPhase::Began, QPointF(300, 250));
    window->dispatchTouch(1, UITouchPhase::Ended, QPointF(300, 250));
    EXPECT_EQ(taps, 1);
}

} // namespace
