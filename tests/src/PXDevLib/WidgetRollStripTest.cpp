// The rolling strip: repeat counts and anchored offsets, bounded rolls and steps, snapping,
// timer steps, taps, dropped pages and the picture files it shares with the banner.

#include "PXDevLib/PXUILib/PXImagePageScrollView/PXImagePageScrollView.h"
#include "PXDevLib/PXUILib/PXRollScrollView/PXRollScrollView.h"
#include "support/PXOutOfSightCases.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

struct RollOwner : PXRollScrollViewDelegate {
    QList<qint64> changes;
    QList<QPair<qint64, QString>> taps;
    void pxRollScrollViewDidChangeToPageIndex(PXRollScrollView *, qint64 p) override { changes << p; }
    void pxRollScrollViewDidTapInPage(PXRollScrollView *, qint64 p, const QPointF &, const UIImage &,
                                      const QString &url) override
    {
        taps.append({p, url});
    }
};

const QVariantMap kStripParams{{"page_w", 200}, {"page_h", 80}, {"blank", "20"}, {"pos_off_x", 10},
                               {"pos_off_y", 10}};

class WidgetRollStripTest : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        UIView::setAnimationSpeedFactor(0);
    }
    void TearDown() override
    {
        UIView::setAnimationSpeedFactor(1);
        PXTestCase::TearDown();
    }
    // n local pictures in the documents folder.
    QStringList pictures(int n)
    {
        QList<UIImage> images;
        for (int i = 0; i < n; ++i)
            images << UIImage::imageWithColor(QColor::fromHsv(36 * i, 200, 220), QSizeF(20, 8));
        return PXImagePageScrollView::writeTempImages(images, QStringLiteral("png"));
    }
    std::unique_ptr<PXRollScrollView> make(bool circle, int n, qint64 start = 0)
    {
        auto v = std::make_unique<PXRollScrollView>(QRectF(0, 0, 220, 300), kStripParams);
        v->setCircleEnabled(circle);
        v->setDelegate(&owner);
        v->refreshPagesForImageURLs(pictures(n), start);
        return v;
    }
    static double offset(PXRollScrollView *v) { return v->scrollView()->contentOffset().y(); }
    // Waits until the strip's rolls (and the re-centring after them) are over.
    static bool rest(PXRollScrollView *v)
    {
        return pxui::runUntil([v] { return !v->scrollView()->isScrollAnimating(); });
    }
    RollOwner owner;
};

} // namespace

TEST_F(WidgetRollStripTest, RepeatCountsSlotsAndAnchoredStart)
{
    struct Case {
        const char *name;
        bool circle;
        int urls;
        qint64 start;
        qint64 repeat;
        qint64 slotTotal;
        qint64 slot;
        double offset;
        double contentHeight;
    };
    const QList<Case> cases{
        // one copy is 100 x 3 - 20 + 20 = 300 < 900: five copies, page 0 in slot 6
        {"circular, three pictures", true, 3, 0, 5, 15, 6, 500, 1500},
        // one copy is 900, not less than 900: three copies
        {"circular, nine pictures", true, 9, 0, 3, 27, 9, 800, 2700},
        {"straight, first page bounded at 0", false, 9, 0, 1, 9, 0, 0, 900},
        {"straight, last page bounded at the end", false, 9, 8, 1, 9, 8, 600, 900},
        {"straight, a start past the end rolls to the last", false, 9, 40, 1, 9, 8, 600, 900},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        owner.changes.clear();
        auto v = make(c.circle, c.urls, c.start);
        EXPECT_EQ(v->repeatTimes(), c.repeat);
        EXPECT_EQ(v->slotCount(), c.slotTotal);
        EXPECT_EQ(v->currentScrollIndex(), c.slot);
        EXPECT_EQ(offset(v.get()), c.offset);
        EXPECT_EQ(v->scrollView()->contentSize().height(), c.contentHeight);
        EXPECT_EQ(owner.changes, QList<qint64>{c.start});
        EXPECT_FALSE(v->spinner()->isAnimating());
        // Slot s holds its page at x 10, y 10 + 100 s, 200 x 80.
        ASSERT_TRUE(v->pageAtSlot(c.slot));
        EXPECT_EQ(v->pageAtSlot(c.slot)->frame(), QRectF(10, 10 + 100.0 * c.slot, 200, 80));
    }
}

TEST_F(WidgetRollStripTest, StepsStayInsideTheSlots)
{
    // Straight: a step down from the last slot and a step up from the first do nothing; the
    // timer in direction 1 steps upwards and stops at slot 0.
    auto straight = make(false, 4, 3);
    straight->scrollToNextPageWithAnimated(false, true);
    EXPECT_EQ(straight->currentScrollIndex(), 3);
    straight->setAutoPlayDirection(1);
    for (int i = 0; i < 5; ++i)
        straight->pxTimerDidFired(straight->timer());
    ASSERT_TRUE(rest(straight.get()));
    EXPECT_EQ(straight->currentScrollIndex(), 0);
    EXPECT_EQ(offset(straight.get()), 0);

    // Circular, with real animations: steps fired faster than the rolls finish start again
    // from the middle copy, so they never run off either end.
    UIView::setAnimationSpeedFactor(1);
    auto circle = make(true, 3);
    const qint64 slotTotal = circle->slotCount();
    for (int i = 0; i < 30; ++i) {
        circle->scrollToNextPageWithAnimated(true, true);
        ASSERT_GE(circle->currentScrollIndex(), 0);
        ASSERT_LT(circle->currentScrollIndex(), slotTotal);
        pxui::runFor(5);
    }
    ASSERT_TRUE(rest(circle.get()));
    // Every finished roll jumps back to the middle copy.
    EXPECT_EQ(circle->currentScrollIndex(), circle->scrollIndexForPageIndex(circle->currentPageIndex()));
    EXPECT_EQ(offset(circle.get()), circle->anchoredOffsetForScrollIndex(circle->currentScrollIndex()));
    for (int i = 0; i < 30; ++i)
        circle->scrollToLastPageWithAnimated(false, false);
    EXPECT_GE(circle->currentScrollIndex(), 0);
}

TEST_F(WidgetRollStripTest, SnapAfterADragAndTimerSteps)
{
    auto v = make(false, 9);
    struct Case { double y; qint64 slot; double offset; };
    const QList<Case> cases{{-30, 0, 0}, {250, 3, 200}, {390, 5, 400}, {650, 8, 600}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.y);
        v->scrollView()->setContentOffset(QPointF(0, c.y));
        v->scrollViewDidEndDecelerating(v->scrollView());
        ASSERT_TRUE(rest(v.get()));
        EXPECT_EQ(v->currentScrollIndex(), c.slot);
        EXPECT_EQ(offset(v.get()), c.offset);
    }
    // The timer starts with the refresh and steps down.
    v->setAutoPlayTimeInterval(0.05);
    v->refreshPagesForImageURLs(v->imageURLs(), 2);
    EXPECT_TRUE(pxui::runUntil([&] { return v->currentScrollIndex() >= 4; }));
    v->setAutoPlayTimeInterval(0);
    const qint64 stopped = v->currentScrollIndex();
    pxui::runFor(150);
    EXPECT_EQ(v->currentScrollIndex(), stopped);
}

// Out of sight, the strip does not roll and its timer rests (no wake-ups); the change that
// shows it again starts the timer, and its next firing rolls.
TEST_F(WidgetRollStripTest, AutoPlayRestsOutOfSightAndRollsOnceSeenAgain)
{
    for (const PXOutOfSightCase &c : pxOutOfSightCases()) {
        SCOPED_TRACE(c.name);
        const auto window = pxui::makeWindow();
        auto *host = new UIView(QRectF(0, 0, 1024, 768));
        window->addSubview(host);
        PXRollScrollView *v = make(false, 4).release();
        host->addSubview(v);
        v->setAutoPlayTimeInterval(5);
        v->refreshPagesForImageURLs(v->imageURLs(), 0);
        const auto running = [v] { return v->timer()->_timer() && v->timer()->_timer()->isValid(); };
        ASSERT_TRUE(running());
        c.hide(host);
        v->timer()->fireTimer();
        EXPECT_EQ(v->currentScrollIndex(), 0);
        EXPECT_FALSE(running());
        c.show(host);
        EXPECT_TRUE(pxRunLoopUntil(running, 1000));
        v->timer()->fireTimer();
        EXPECT_EQ(v->currentScrollIndex(), 1);
    }
}

TEST_F(WidgetRollStripTest, TapReportsThePageAndRollsToTheAnchor)
{
    auto window = pxui::makeWindow();
    // Six pictures in five copies: slot 10 shows page 4.
    auto v = std::make_unique<PXRollScrollView>(QRectF(0, 0, 220, 300), kStripParams);
    v->setCircleEnabled(true);
    v->setTapEnabled(true);
    v->setTapPageToAnchor(true);
    v->setDelegate(&owner);
    const QStringList urls = pictures(6);
    v->refreshPagesForImageURLs(urls, 0);
    window->addSubview(v.get());
    // Slot 10 in view, below the anchor.
    v->scrollView()->setContentOffset(QPointF(0, 900));
    ASSERT_TRUE(pxui::settle());
    auto *picture = dynamic_cast<PXURLImageView *>(v->pageAtSlot(10)->viewWithTag(PXRollScrollView::kImageTag));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->tagString(), QStringLiteral("4:10"));
    owner.changes.clear();
    ASSERT_TRUE(pxui::tap(picture));
    EXPECT_TRUE(pxui::runUntil([&] { return !owner.taps.isEmpty(); }));
    ASSERT_EQ(owner.taps.size(), 1);
    EXPECT_EQ(owner.taps[0], qMakePair(qint64(4), urls[4]));
    EXPECT_EQ(owner.changes, QList<qint64>{4});
    ASSERT_TRUE(rest(v.get()));
    // Rolled to slot 10, then back to page 4 of the middle copy.
    EXPECT_EQ(v->currentScrollIndex(), 16);
    v.release()->removeFromSuperview();
}

TEST_F(WidgetRollStripTest, PagesOffScreenAreDroppedWhenMemoryCounts)
{
    auto v = std::make_unique<PXRollScrollView>(QRectF(0, 0, 220, 300), kStripParams);
    v->setIngoreMemory(false);
    v->refreshPagesForImageURLs(pictures(9), 0);
    v->scrollToScrollIndex(5, false, false);
    // Three pages show at once: slotTotal 5 - 3 ... 5 + 3 stay, the rest are dropped.
    EXPECT_EQ(v->countOfVisiblePages(), 3);
    for (qint64 s = 0; s < v->slotCount(); ++s)
        EXPECT_EQ(v->pageAtSlot(s) != nullptr, s >= 2 && s <= 7) << s;
    // No parameters: no strip. No pictures: the spinner stops, nothing else.
    EXPECT_FALSE(PXRollScrollView::initWithFrame(QRectF(0, 0, 10, 10), QVariant()));
    auto empty = std::make_unique<PXRollScrollView>(QRectF(0, 0, 10, 10), QVariantMap());
    EXPECT_TRUE(empty->spinner()->isAnimating());
    empty->refreshPagesForImageURLs({}, 0);
    EXPECT_FALSE(empty->spinner()->isAnimating());
    EXPECT_EQ(empty->slotCount(), 0);
    empty->scrollToNextPageWithAnimated(true, true);
}

TEST_F(WidgetRollStripTest, PicturesAreWrittenAsTheirTypeSays)
{
    const QList<UIImage> images{UIImage::imageWithColor(Qt::red, QSizeF(4, 4)),
                                UIImage::imageWithColor(Qt::blue, QSizeF(4, 4))};
    struct Case { QString type; QByteArray magic; };
    const QList<Case> cases{{"png", QByteArray("\x89PNG", 4)}, {"jpg", QByteArray("\xff\xd8", 2)},
                            {"gif", QByteArray("\xff\xd8", 2)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        PXRollScrollView v(QRectF(0, 0, 220, 300), kStripParams);
        v.refreshPagesForImages(images, c.type, 1);
        ASSERT_EQ(v.imageURLs().size(), 2);
        EXPECT_TRUE(v.imageURLs()[1].endsWith(QStringLiteral("/px_page_scroll_temp_use_1.") + c.type));
        QFile f(v.imageURLs()[1]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().startsWith(c.magic));
        EXPECT_EQ(v.currentScrollIndex(), 1);
    }
}
