#include "PXDevLib/PXUILib/PXImagePageScrollView/PXImagePageScrollView.h"
#include "PXDevLib/PXUILib/PXMoveShowView/PXMoveShowView.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/foundation/PXPaths.h"
#include "platform/uikit/UIApplication.h"

#include <QDir>
#include <QPaintEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>

#include <functional>

namespace {

struct Owner : QObject, PXImagePageScrollViewDelegate {
    QList<qint64> changes;
    QList<QPair<qint64, QString>> taps;
    void pxImagePageScrollViewDidChangeToPageIndex(PXImagePageScrollView *, qint64 p) override { changes << p; }
    void pxImagePageScrollViewDidTapInPage(PXImagePageScrollView *, qint64 p, const QPointF &, const UIImage &,
                                           const QString &url) override
    {
        taps.append({p, url});
    }
};

class Widgets2Banner : public PXTestCase
{
protected:
    // Local pictures in the documents folder, one colour each.
    QStringList pictures(int n)
    {
        QList<UIImage> images;
        for (int i = 0; i < n; ++i)
            images << UIImage::imageWithColor(QColor::fromHsv(40 * i, 200, 200), QSizeF(8, 4));
        PXImagePageScrollView writer(QRectF(0, 0, 10, 10));
        writer.refreshPagesForImages(images, "png", 0);
        return writer.imageURLs();
    }
    std::unique_ptr<PXImagePageScrollView> make(bool circle, bool ignoreMemory = true)
    {
        auto v = std::make_unique<PXImagePageScrollView>(QRectF(0, 0, 320, 160));
        v->setCircleEnabled(circle);
        v->setIgnoreMemory(ignoreMemory);
        v->setDelegate(&owner);
        return v;
    }
    PXURLImageView *imageAt(PXImagePageScrollView *v, qint64 slot)
    {
        UIScrollView *page = v->pageAtSlot(slot);
        return page ? dynamic_cast<PXURLImageView *>(page->viewWithTag(100)) : nullptr;
    }
    Owner owner;
};

// The areas the desktop window repaints, paint by paint (a grab's paints are not counted).
struct BannerRepaints : QObject {
    explicit BannerRepaints(QWidget *viewport) { viewport->installEventFilter(this); }
    QList<QRect> areas;
    bool grabbing = false;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !grabbing)
            areas << static_cast<QPaintEvent *>(e)->region().boundingRect();
        return false;
    }
};

// What the desktop window holds now (the pixels its paints so far left) against a whole
// repaint of it.
bool bannerWindowShowsWholeRepaint(PXScreenView *sv)
{
    QWidget *top = sv->window();
    const QImage held = top->screen()->grabWindow(top->winId()).toImage().copy(
        QRect(sv->viewport()->mapTo(top, QPoint(0, 0)), sv->viewport()->size()));
    const QImage whole = sv->viewport()->grab().toImage();
    return held.convertToFormat(QImage::Format_RGB32) == whole.convertToFormat(QImage::Format_RGB32);
}

} // namespace

// While a banner turns, what the window shows is what a whole repaint shows: no page is left
// half drawn or stale outside the banner. Where the banner's floor clips at the banner's own
// edges, each frame after the first repaints the banner alone; a banner narrower than a floor
// that does not clip shows its neighbours' edges beside it as they slide in, as before.
TEST_F(Widgets2Banner, TurnRepaintsOnlyTheBannerWhereItsFloorClipsAndLeavesNothingStale)
{
    // The status bar repaints on its own (the minute's tick, a network report): hidden, it
    // leaves the window's paints to the banner.
    UIApplication::sharedApplication()->setStatusBarHidden(true);
    const auto statusBarShown = qScopeGuard([] { UIApplication::sharedApplication()->setStatusBarHidden(false); });
    struct Case {
        const char *name;
        QRectF floor;
        bool floorClips;
        bool bannerOnly;   // frames after the first stay inside the banner
    };
    const Case cases[] = {
        {"banner as wide as its clipping floor", QRectF(74, 64, 320, 160), true, true},
        {"banner in a wider floor that does not clip", QRectF(40, 64, 400, 200), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto window = pxui::makeWindow();
        auto *floor = new UIView(c.floor);
        floor->setBackgroundColor(QColor(240, 240, 240));
        floor->setClipsToBounds(c.floorClips);
        window->addSubview(floor);
        PXImagePageScrollView *v = make(true).release();
        v->setFrame(QRectF((c.floor.width() - 320) / 2, 0, 320, 160));
        floor->addSubview(v);
        v->setAutoPlayTimeInterval(5);
        v->refreshPagesForImageURLs(pictures(3), 0);
        ASSERT_TRUE(pxui::settle());
        pxui::runFor(100);
        PXScreenView *sv = window->screenView();
        const QRect banner = sv->mapFromScene(v->sceneBoundingRect()).boundingRect();
        BannerRepaints repaints(sv->viewport());
        // The turn is stepped frame by frame, each frame painted before it is looked at, so
        // that a loaded machine can neither merge frames nor catch a paint still on its way.
        UIScrollView::setManualTicking(true);
        const auto timerTicking = qScopeGuard([] { UIScrollView::setManualTicking(false); });
        v->timer()->fireTimer();
        // One turn is looked at: the strip's own five-second timer, still running, would start
        // another where painting each stepped frame takes long (a loaded machine).
        v->timer()->stopTimer();
        for (int frame = 0; frame < 60 && !UIScrollView::advanceAllAnimations(1); ++frame) {
            pxui::runFor(20);
            repaints.grabbing = true;
            EXPECT_TRUE(bannerWindowShowsWholeRepaint(sv)) << "mid-turn, " << frame;
            repaints.grabbing = false;
        }
        EXPECT_EQ(v->scrollView()->contentOffset().x(), 640);
        pxui::runFor(100);
        repaints.grabbing = true;
        EXPECT_TRUE(bannerWindowShowsWholeRepaint(sv));
        ASSERT_GT(repaints.areas.size(), 2);
        if (c.bannerOnly)
            for (const QRect &area : repaints.areas.mid(1))
                EXPECT_TRUE(banner.contains(area)) << area.x() << "," << area.y() << " " << area.width() << "x" << area.height();
        else
            EXPECT_FALSE(banner.contains(repaints.areas.at(1)));
    }
}

TEST_F(Widgets2Banner, SlotMapping)
{
    struct Case { bool circle; int n; QList<qint64> pages; };
    const Case cases[] = {
        {false, 3, {0, 1, 2}},
        {true, 3, {2, 0, 1, 2, 0}},
        {true, 1, {0}},  // one source turns circular paging off
    };
    for (const Case &c : cases) {
        auto v = make(c.circle);
        v->refreshPagesForImageURLs(pictures(c.n), 0);
        QList<qint64> got;
        for (qint64 s = 0; s < v->slotCount(); ++s)
            got << v->pageIndexForScrollIndex(s);
        EXPECT_EQ(got, c.pages);
        for (qint64 s = 0; s < v->slotCount(); ++s)
            EXPECT_EQ(imageAt(v.get(), s)->tagString(), QString::number(c.pages[s]));
    }
}

TEST_F(Widgets2Banner, CircularStartBackwardsAndJump)
{
    auto v = make(true);
    const QStringList pics = pictures(3);
    v->refreshPagesForImageURLs(pics, 0);
    EXPECT_EQ(v->slotCount(), 5);
    EXPECT_EQ(v->currentScrollIndex(), 1);
    EXPECT_EQ(v->scrollView()->contentOffset().x(), 320);
    EXPECT_EQ(v->pageCtrl()->currentPage(), 0);
    EXPECT_FALSE(v->pageCtrl()->isHidden());
    EXPECT_EQ(owner.changes, QList<qint64>({0}));
    EXPECT_FALSE(imageAt(v.get(), 1)->photo().isNull() && imageAt(v.get(), 1)->image().isNull());

    // Paging back from the first picture shows the copy of the last one, then jumps to slot 3.
    v->scrollToPageIndex(2, true, true);
    EXPECT_EQ(v->currentScrollIndex(), 0);
    v->scrollViewDidEndScrollingAnimation(v->scrollView());
    EXPECT_EQ(v->currentScrollIndex(), 3);
    EXPECT_EQ(v->scrollView()->contentOffset().x(), 960);

    // A drag that comes to rest on the copy of the first picture lands on the real one.
    v->scrollView()->setContentOffset(QPointF(1280, 0));
    v->scrollViewDidEndDecelerating(v->scrollView());
    EXPECT_EQ(v->currentScrollIndex(), 1);
    EXPECT_EQ(owner.changes.last(), 0);

    // Taps report the source index kept in the picture, also from the copies.
    v->pxURLImageViewDidTap(imageAt(v.get(), 0), QPointF(5, 5), UIImage());
    v->pxURLImageViewDidTap(imageAt(v.get(), 3), QPointF(5, 5), UIImage());
    ASSERT_EQ(owner.taps.size(), 2);
    EXPECT_EQ(owner.taps[0], qMakePair(qint64(2), pics[2]));
    EXPECT_EQ(owner.taps[1], qMakePair(qint64(2), pics[2]));
}

TEST_F(Widgets2Banner, AutoPlay)
{
    UIView::setAnimationSpeedFactor(0);
    // One source: told page 0 at every step.
    auto one = make(true);
    one->setAutoPlayTimeInterval(5);
    one->refreshPagesForImageURLs(pictures(1), 0);
    EXPECT_TRUE(one->pageCtrl()->isHidden());
    EXPECT_FALSE(one->circleEnabled());
    owner.changes.clear();
    one->timer()->fireTimer();
    one->timer()->fireTimer();
    EXPECT_EQ(owner.changes, QList<qint64>({0, 0}));

    // Without circular paging the last picture goes back to the first.
    auto flat = make(false);
    flat->setAutoPlayTimeInterval(5);
    flat->refreshPagesForImageURLs(pictures(3), 2);
    EXPECT_DOUBLE_EQ(flat->timer()->timeInterval(), 5);
    flat->timer()->fireTimer();
    EXPECT_EQ(flat->currentScrollIndex(), 0);

    // With circular paging the step past the copy of the first picture lands on the real one.
    auto circle = make(true);
    circle->setAutoPlayTimeInterval(5);
    circle->refreshPagesForImageURLs(pictures(3), 2);
    EXPECT_EQ(circle->currentScrollIndex(), 3);
    circle->timer()->fireTimer();
    EXPECT_EQ(circle->currentScrollIndex(), 4);
    // the end of the scrolling animation jumps to the real first picture
    EXPECT_TRUE(pxui::runUntil([&] { return circle->currentScrollIndex() == 1; }, 3000));
    EXPECT_EQ(circle->scrollView()->contentOffset().x(), 320);

    // Interval 0 stops it; a drag stops it; a restart needs the interval of a refresh.
    circle->setAutoPlayTimeInterval(0);
    EXPECT_FALSE(circle->timer()->_timer() && circle->timer()->_timer()->isValid());
    auto late = make(false);
    late->refreshPagesForImageURLs(pictures(2), 0);
    late->setAutoPlayTimeInterval(3);
    late->pxURLImageViewDidTouchEnd(nullptr);
    EXPECT_FALSE(late->timer()->_timer() && late->timer()->_timer()->isValid());
    UIView::setAnimationSpeedFactor(1);
}

// Covered whole by an opaque panel the strip does not turn and its timer rests (no wake-ups);
// once the panel has gone the timer runs again and the strip turns. Behind a slide-in panel,
// whose dimmed backdrop it shows through, it turns on.
TEST_F(Widgets2Banner, AutoPlayWaitsWhileCoveredButTurnsBehindASlideInPanel)
{
    UIView::setAnimationSpeedFactor(0);
    struct Case {
        const char *name;
        std::function<UIView *(UIView *host)> cover;   // put over the strip; gives what to remove
        bool turnsUnderIt;
    };
    const Case cases[] = {
        {"opaque panel",
         [](UIView *host) {
             auto *panel = new UIView(QRectF(0, 0, 1024, 768));
             panel->setBackgroundColor(Qt::white);
             host->addSubview(panel);
             return panel;
         },
         false},
        {"slide-in panel",
         [](UIView *host) {
             auto *panel = new PXMoveShowView(QRectF(0, 0, 1024, 768), 3, QSizeF(400, 768));
             panel->setUseBackGround(true);
             panel->callInView(host);
             return panel;
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto window = pxui::makeWindow();
        PXImagePageScrollView *v = make(false).release();
        window->addSubview(v);
        v->setAutoPlayTimeInterval(5);
        v->refreshPagesForImageURLs(pictures(3), 0);
        QPointer<UIView> panel = c.cover(window.get());
        pxui::settle();
        const auto running = [v] { return v->timer()->_timer() && v->timer()->_timer()->isValid(); };
        v->timer()->fireTimer();
        EXPECT_EQ(v->currentScrollIndex(), c.turnsUnderIt ? 1 : 0);
        EXPECT_EQ(running(), c.turnsUnderIt);
        if (panel)
            panel->removeFromSuperview();
        EXPECT_TRUE(pxRunLoopUntil(running, 1000));
        v->timer()->fireTimer();
        EXPECT_EQ(v->currentScrollIndex(), c.turnsUnderIt ? 2 : 1);
    }
    UIView::setAnimationSpeedFactor(1);
}

TEST_F(Widgets2Banner, OnlyNeighboursStayLoadedWithoutIgnoreMemory)
{
    auto v = make(false, false);
    v->refreshPagesForImageURLs(pictures(6), 3);
    QList<qint64> loaded;
    for (qint64 s = 0; s < v->slotCount(); ++s)
        if (v->pageAtSlot(s))
            loaded << s;
    EXPECT_EQ(loaded, QList<qint64>({2, 3, 4}));
}

// A banner that must show in the frame it is made in builds only the page on screen; its
// neighbours come with a later loadAllPages (or, built as usual again, with the next move).
TEST_F(Widgets2Banner, WithoutNeighboursOnlyThePageMovedToIsBuilt)
{
    struct Case { bool circle; qint64 start; qint64 slot; };
    const Case cases[] = {{false, 3, 3}, {true, 0, 1}, {true, 5, 6}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "circle " << c.circle << " start " << c.start);
        auto v = make(c.circle, false);
        v->setLoadsNeighbours(false);
        v->refreshPagesForImageURLs(pictures(6), c.start);
        QList<qint64> loaded;
        for (qint64 s = 0; s < v->slotCount(); ++s)
            if (v->pageAtSlot(s))
                loaded << s;
        EXPECT_EQ(loaded, QList<qint64>({c.slot}));
        ASSERT_TRUE(imageAt(v.get(), c.slot));
        EXPECT_EQ(imageAt(v.get(), c.slot)->tagString(), QString::number(c.start));

        v->setLoadsNeighbours(true);
        v->scrollToScrollIndex(c.slot, false, false);
        EXPECT_TRUE(v->pageAtSlot(c.slot - 1) && v->pageAtSlot(c.slot + 1));
        v->loadAllPages();
        for (qint64 s = 0; s < v->slotCount(); ++s)
            EXPECT_TRUE(v->pageAtSlot(s)) << s;
    }
}

TEST_F(Widgets2Banner, LocalSourcesOnlyFromAllowedFolders)
{
    QTemporaryDir outside;
    const QString foreign = outside.path() + "/secret.png";
    UIImage::imageWithColor(Qt::red, QSizeF(4, 4)).toImage().save(foreign);
    EXPECT_FALSE(PXImagePageScrollView::isReadableLocalSource(foreign));
    EXPECT_FALSE(PXImagePageScrollView::isReadableLocalSource(PXPaths::documentsDirectory() + "/../../x.png"));
    const QStringList pics = pictures(2);
    EXPECT_TRUE(PXImagePageScrollView::isReadableLocalSource(pics[0]));
    EXPECT_TRUE(PXImagePageScrollView::isRemoteSource("https://img.example.com/a.jpg"));
    EXPECT_FALSE(PXImagePageScrollView::isRemoteSource("/tmp/http://x.png"));

    auto v = make(false);
    v->refreshPagesForImageURLs({pics[0], foreign}, 0);
    EXPECT_FALSE(imageAt(v.get(), 0)->image().isNull());  // read at once
    EXPECT_TRUE(imageAt(v.get(), 1)->image().isNull());   // left empty
}

TEST_F(Widgets2Banner, RightPlacementAddsABackdropPerRefresh)
{
    auto v = make(false);
    v->setPageCtrolalignment(1);
    v->refreshPagesForImageURLs(pictures(3), 0);
    const double w = v->pageCtrl()->sizeForNumberOfPages(3).width();
    EXPECT_NEAR(v->pageCtrl()->frame().x(), 320 - w - 10, 1e-9);
    v->refreshPagesForImageURLs(pictures(4), 0);
    EXPECT_EQ(v->backdropCount(), 2);
    v->setPageCtrolalignment(0);
    v->refreshPagesForImageURLs(pictures(2), 0);
    EXPECT_DOUBLE_EQ(v->pageCtrl()->frame().x(), 10);
    v->setPageCtrolalignment(9);
    v->refreshPagesForImageURLs(pictures(2), 0);
    EXPECT_EQ(v->pageCtrl()->frame(), QRectF(0, 140, 320, 20));
}

TEST_F(Widgets2Banner, RealDragPagesAndRestartsAutoPlay)
{
    auto w = pxui::makeWindow();
    auto *v = new PXImagePageScrollView(QRectF(0, 0, 320, 160));
    v->setDelegate(&owner);
    v->setAutoPlayTimeInterval(30);
    w->addSubview(v);
    v->refreshPagesForImageURLs(pictures(3), 0);
    owner.changes.clear();
    ASSERT_TRUE(v->timer()->_timer() && v->timer()->_timer()->isValid());
    pxui::drag(w.get(), QPointF(280, 80), QPointF(60, 80), 10, 5);
    EXPECT_FALSE(v->timer()->_timer()->isValid());  // a drag stops auto-play
    ASSERT_TRUE(pxui::runUntil([&] { return !owner.changes.isEmpty(); }, 4000));
    EXPECT_EQ(v->currentScrollIndex(), 1);
    EXPECT_EQ(owner.changes.last(), 1);
    EXPECT_EQ(v->pageCtrl()->currentPage(), 1);
    ASSERT_TRUE(v->timer()->_timer());
    EXPECT_TRUE(v->timer()->_timer()->isValid());  // and the rest starts it again
}
