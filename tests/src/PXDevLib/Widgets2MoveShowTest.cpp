/*
 * Drives PXMoveShowView, a panel whose canvas slides in from one edge of a host view over a
 * dimming back view, reporting each phase and the shown fraction to a delegate. The fixture builds
 * panels the way a presenter would, with the animation speed factor changed, and MoveShowRecorder
 * logs every delegate call in order. The tests show and close panels, tap and drag them, and call
 * the settle and release rules. Those rules use canvas position and velocity to choose whether the
 * canvas returns to its shown rect or leaves.
 */
#include "PXDevLib/PXUILib/PXMoveShowView/PXMoveShowView.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/foundation/NSNotificationCenter.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Logs delegate calls in order and every reported fraction; at didClose it notes whether the
// content still sat in the canvas.
struct MoveShowRecorder : QObject, PXMoveShowDelegate {
    QStringList calls;
    QList<float> percents;
    bool contentInCanvasAtDidClose = false;
    void pxMoveShowViewWillShow(PXMoveShowView *) override { calls << "willShow"; }
    void pxMoveShowViewDidShow(PXMoveShowView *) override { calls << "didShow"; }
    void pxMoveShowViewWillClose(PXMoveShowView *) override { calls << "willClose"; }
    void pxMoveShowViewDidClose(PXMoveShowView *v) override
    {
        calls << "didClose";
        contentInCanvasAtDidClose = v->contentView() && v->contentView()->superview() == v->canvasView();
    }
    void pxMoveShowViewChangeShowPercent(PXMoveShowView *, float p) override { percents << p; }
};

class Widgets2MoveShow : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        // The factor is changed for the fixture's lifetime and set back to 1 in TearDown, so it
        // never carries over into other tests.
        UIView::setAnimationSpeedFactor(0.01);
        window = pxui::makeWindow();
        root = new UIView(QRectF(0, 0, 1024, 768));
        window->addSubview(root);
    }
    void TearDown() override
    {
        // Panels already deleted read as null through QPointer; only live ones without a superview
        // are deleted here.
        for (auto &p : panels)
            if (p && !p->superview())
                delete p.data();
        window.reset();
        UIView::setAnimationSpeedFactor(1);
        PXTestCase::TearDown();
    }
    // Builds a panel the way the presenter does, and shows it.
    PXMoveShowView *present(int position, QSizeF size, bool lockBlank = false)
    {
        auto *panel = new PXMoveShowView(QRectF(0, 0, 1024, 768), position, size);
        panel->setRetainedWhenDetached(true);  // kept across closes for the checks below
        panels.append(panel);
        content = new UIView(QRectF(QPointF(0, 0), size));
        panel->setContentView(content);
        panel->setSizeLocked(false);
        panel->setLockBlank(lockBlank);
        panel->setDelegate(&rec);
        panel->setPanEnabled(true);
        panel->setUseBackGround(true);
        panel->callInView(root);
        // present returns only after the panel reports showing, so each test starts with willShow
        // and didShow already recorded.
        EXPECT_TRUE(pxui::runUntil([panel] { return panel->isShowing(); }));
        return panel;
    }
    std::unique_ptr<UIWindow> window;
    UIView *root = nullptr;
    QPointer<UIView> content;
    MoveShowRecorder rec;
    QList<QPointer<PXMoveShowView>> panels;
};

} // namespace

TEST_F(Widgets2MoveShow, RectanglesPerEdge)
{
    struct Case { int pos; QSizeF size; QRectF shown, hidden; };
    // Positions 0 to 3 are the top, bottom, left and right edges of the 1024 by 768 host. Top and
    // bottom use only height 300 at full width; left and right use only width 500 at full height.
    // Hidden is the shown rect moved just past its edge, e.g. bottom shows at y 768 - 300 = 468
    // and hides at y 768. Position 7 gives empty rects.
    const Case cases[] = {
        {0, {500, 300}, {0, 0, 1024, 300}, {0, -300, 1024, 300}},
        {1, {500, 300}, {0, 468, 1024, 300}, {0, 768, 1024, 300}},
        {2, {500, 300}, {0, 0, 500, 768}, {-500, 0, 500, 768}},
        {3, {500, 300}, {524, 0, 500, 768}, {1024, 0, 500, 768}},
        {7, {500, 300}, {}, {}},
    };
    for (const Case &c : cases) {
        PXMoveShowView panel(QRectF(0, 0, 1024, 768), c.pos, c.size);
        EXPECT_EQ(panel.canvasShowRect(), c.shown) << c.pos;
        EXPECT_EQ(panel.canvasHideRect(), c.hidden) << c.pos;
        // A new panel starts with the canvas at its hidden rect and the backdrop at alpha 0.
        EXPECT_EQ(panel.canvasView()->frame(), c.hidden) << c.pos;
        EXPECT_EQ(panel.canvasView()->tag(), PXMoveShowView::kCanvasTag);
        EXPECT_DOUBLE_EQ(panel.backView()->alpha(), 0);
        EXPECT_FALSE(panel.isShowing());
    }
}

TEST_F(Widgets2MoveShow, ShowAndCloseReportPhasesInOrder)
{
    QPointer<PXMoveShowView> panel = present(3, {500, 768});
    // Width 500 on the right edge puts the shown canvas at x 1024 - 500 = 524, and the backdrop
    // fades in to 0.5.
    EXPECT_EQ(panel->canvasView()->frame(), QRectF(524, 0, 500, 768));
    EXPECT_DOUBLE_EQ(panel->backView()->alpha(), 0.5);
    EXPECT_EQ(rec.calls, QStringList({"willShow", "didShow"}));

    panel->close();
    ASSERT_TRUE(pxui::runUntil([&] { return rec.calls.size() == 4; }));
    EXPECT_EQ(rec.calls, QStringList({"willShow", "didShow", "willClose", "didClose"}));
    EXPECT_TRUE(rec.contentInCanvasAtDidClose);
    // After closing the panel has left the host and the content has left the canvas, but the
    // panel still holds it for the presenter.
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->superview(), nullptr);
    EXPECT_EQ(panel->contentView(), content.data());
    EXPECT_EQ(content->superview(), nullptr);
    EXPECT_FALSE(panel->isShowing());
    // close on a panel that is in no view is ignored
    panel->close();
    EXPECT_EQ(rec.calls.size(), 4);
    // Once deferred deletions run after the panel is deleted, the content view is expected to be
    // gone as well.
    delete panel.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(content);
}

TEST_F(Widgets2MoveShow, OutsideTapClosesButInsideAndLockedDoNot)
{
    int posted = 0;
    QObject owner;
    NSNotificationCenter::defaultCenter()->addObserver(&owner, "lib notification pxmoveshowview did close",
                                                       [&](const NSNotification &) { ++posted; });
    PXMoveShowView *panel = present(3, {500, 768});
    // When shown, the canvas spans x 524 to 1024, so x 700 is inside and ignored, while x 100
    // below lands on the backdrop and closes the panel.
    pxui::tapAt(window.get(), QPointF(700, 300));  // inside the canvas
    pxui::runFor(50);
    EXPECT_FALSE(rec.calls.contains("willClose"));
    EXPECT_EQ(posted, 0);
    pxui::tapAt(window.get(), QPointF(100, 300));
    ASSERT_TRUE(pxui::runUntil([&] { return rec.calls.contains("didClose"); }));
    EXPECT_EQ(posted, 1);
    Q_UNUSED(panel);

    MoveShowRecorder locked;
    rec.calls.clear();
    // With lockBlank set, the backdrop tap is ignored.
    PXMoveShowView *p2 = present(3, {500, 768}, true);
    pxui::tapAt(window.get(), QPointF(100, 300));
    pxui::runFor(50);
    EXPECT_FALSE(rec.calls.contains("willClose"));
    p2->close();  // close still works when locked
    EXPECT_TRUE(pxui::runUntil([&] { return rec.calls.contains("didClose"); }));
}

TEST_F(Widgets2MoveShow, SettleRuleOnTablet)
{
    PXMoveShowView *panel = present(3, {500, 768});
    struct Case { double x; double vx; bool closes; };
    // The settle rule closes once the canvas is more than 100 points right of its shown x 524: 625
    // closes and 624 returns. A velocity below -100 keeps the panel even at 625, -100 itself does
    // not, and 999 at 700 closes.
    const Case cases[] = {
        {625, 0, true}, {624, 0, false}, {625, -101, false}, {625, -100, true}, {700, 999, true},
    };
    for (const Case &c : cases) {
        QRectF f = panel->canvasView()->frame();
        f.moveLeft(c.x);
        panel->canvasView()->setFrame(f);
        rec.calls.clear();
        panel->fixUrlsTablePosition(QPointF(c.vx, 0));
        ASSERT_TRUE(pxui::runUntil([&] { return !rec.calls.isEmpty(); })) << c.x;
        EXPECT_EQ(rec.calls.last(), c.closes ? "didClose" : "didShow") << c.x << " " << c.vx;
        // A settle that closes reports didClose without willClose.
        EXPECT_FALSE(rec.calls.contains("willClose"));
        if (c.closes) {
            // Each close is followed by a fresh show so the next case starts from the shown
            // canvas.
            panel->callInView(root);
            ASSERT_TRUE(pxui::runUntil([&] { return rec.calls.last() == "didShow"; }));
        }
    }
}

TEST_F(Widgets2MoveShow, ReleaseVelocityThresholds)
{
    PXMoveShowView *panel = present(3, {500, 768});
    struct Case { double x; double vx; bool closes; };
    // A flick beyond 1000 points/second decides alone; exactly 1000 falls to the settle rule.
    const Case cases[] = {
        {530, 1001, true}, {530, 1000, false}, {900, -1001, false}, {900, -1000, false}, {900, 1000, true},
    };
    // At x 530, 6 points past shown, 1001 closes but 1000 goes to the settle rule and returns. At
    // 900, 376 points past shown, -1001 returns, -1000 is kept by the settle rule's velocity
    // limit, and 1000 closes by position.
    for (const Case &c : cases) {
        QRectF f = panel->canvasView()->frame();
        f.moveLeft(c.x);
        panel->canvasView()->setFrame(f);
        rec.calls.clear();
        panel->releaseWithVelocity(QPointF(c.vx, 0));
        ASSERT_TRUE(pxui::runUntil([&] { return !rec.calls.isEmpty(); })) << c.x;
        EXPECT_EQ(rec.calls.last(), c.closes ? "didClose" : "didShow") << c.x << " " << c.vx;
        if (c.closes) {
            panel->callInView(root);
            ASSERT_TRUE(pxui::runUntil([&] { return rec.calls.last() == "didShow"; }));
        }
    }
}

TEST_F(Widgets2MoveShow, DragFollowsFingerAndDimsBackdrop)
{
    PXMoveShowView *panel = present(3, {500, 768});
    // Dragging left of the shown place keeps the canvas there.
    pxui::press(window.get(), QPointF(700, 300));
    for (int i = 1; i <= 10; ++i)
        pxui::move(window.get(), QPointF(700 - 10 * i, 300));
    EXPECT_DOUBLE_EQ(panel->canvasView()->frame().x(), 524);
    // The fraction stays 1 and backdrop alpha stays 0.5 while the canvas is held at its shown x.
    ASSERT_FALSE(rec.percents.isEmpty());
    EXPECT_FLOAT_EQ(rec.percents.last(), 1.f);
    EXPECT_DOUBLE_EQ(panel->backView()->alpha(), 0.5);
    // Then right by 250 points from the start: x 774, half shown.
    for (int i = 1; i <= 25; ++i)
        pxui::move(window.get(), QPointF(600 + 14 * i, 300));
    // The last move reaches 600 + 14 * 25 = 950. Canvas x 774 hides 250 of 500 points, so the
    // fraction is 0.5 and alpha is 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(panel->canvasView()->frame().x(), 774, 0.01);
    EXPECT_NEAR(rec.percents.last(), 0.5, 0.001);
    EXPECT_NEAR(panel->backView()->alpha(), 0.25, 0.001);
    pxui::runFor(200);  // the finger rests: the release is slow
    // After the rest, the release goes to the settle rule, and 250 points past shown closes the
    // panel without willClose.
    pxui::release(window.get(), QPointF(950, 300));
    EXPECT_TRUE(pxui::runUntil([&] { return rec.calls.contains("didClose"); }));
    EXPECT_FALSE(rec.calls.contains("willClose"));
}

TEST_F(Widgets2MoveShow, NoBackdropAndLockedDrag)
{
    // Built without a content view and with the backdrop off, so the backdrop stays hidden.
    auto *panel = new PXMoveShowView(QRectF(0, 0, 1024, 768), 3, {500, 768});
    panels.append(panel);
    panel->setDelegate(&rec);
    panel->setUseBackGround(false);
    panel->setPanEnabled(true);
    panel->callInView(root);
    ASSERT_TRUE(pxui::runUntil([&] { return panel->isShowing(); }));
    EXPECT_TRUE(panel->backView()->isHidden());
    // A fraction passed in directly still reaches the delegate.
    panel->handleShowPercent(0.4f);
    EXPECT_FLOAT_EQ(rec.percents.last(), 0.4f);
    EXPECT_DOUBLE_EQ(panel->backView()->alpha(), 0.5);  // untouched by the drag

    // lockBlank also blocks dragging: a 200-point drag leaves the canvas at 524.
    panel->setLockBlank(true);
    pxui::drag(window.get(), QPointF(700, 300), QPointF(900, 300), 10);
    EXPECT_DOUBLE_EQ(panel->canvasView()->frame().x(), 524);
}

TEST_F(Widgets2MoveShow, SizeLockedLaysContentToShownRect)
{
    PXMoveShowView panel(QRectF(0, 0, 1024, 768), 0, {1024, 300});
    auto *v = new UIView(QRectF(5, 5, 10, 10));
    panel.setContentView(v);
    // The size is locked unless set otherwise, so the content is given the shown rect, here 1024
    // by 300 at the top, whatever frame it had.
    EXPECT_EQ(v->frame(), QRectF(0, 0, 1024, 300));
    EXPECT_EQ(v->superview(), panel.canvasView());
    panel.setContentView(v);  // same view: nothing
    EXPECT_EQ(v->superview(), panel.canvasView());
    panel.setSizeLocked(false);
    auto *w = new UIView(QRectF(0, 0, 1024, 200));
    QPointer<UIView> old(v);
    // Unlocked, new content of height 200 sets the hidden rect and canvas to that height, and the
    // previous content leaves the canvas.
    panel.setContentView(w);
    EXPECT_EQ(panel.canvasHideRect(), QRectF(0, -200, 1024, 200));
    EXPECT_EQ(panel.canvasView()->frame(), QRectF(0, -200, 1024, 200));
    EXPECT_EQ(v->superview(), nullptr);
}
