/*
 * Tests PXPageScrollView, a horizontal strip of page slots filled from a data source. Its circular
 * mode adds a copy of the last page before the first and a copy of the first after the last. Pages
 * serves as both data source and delegate, making each page a label with its index and counting
 * page changes and pulls past either end. Scrolling is simulated by setting the content offset and
 * calling the scroll callbacks directly; each slot is 300 points wide, so slot s rests at offset
 * 300 * s.
 */
#include "PXDevLib/PXUILib/PXPageScrollView/PXPageScrollView.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIPageControl.h"

namespace {

struct Pages : QObject, PXPageScrollViewDataSource, PXPageScrollViewDelegate {
    qint64 count = 0;
    QList<qint64> asked;
    QList<qint64> changes;
    int overFirst = 0, overLast = 0;
    qint64 numberOfPagesInPageScrollView(PXPageScrollView *) override { return count; }
    UIView *pageScrollView(PXPageScrollView *, qint64 i) override
    {
        asked << i;
        auto *l = new UILabel();
        l->setText(QString::number(i));
        return l;
    }
    void pxPageScrollViewDidChangeToPageIndex(PXPageScrollView *, qint64 i) override { changes << i; }
    void pxPageScrollViewOverFirstPage(PXPageScrollView *) override { ++overFirst; }
    void pxPageScrollViewOverLastPage(PXPageScrollView *) override { ++overLast; }
};

// Reads the label text in a slot, expected under tag 100 in the slot's view; an unloaded slot
// gives an empty string.
QString pageText(PXPageScrollView *v, qint64 slot)
{
    UIScrollView *w = v->pageAtSlot(slot);
    auto *l = w ? dynamic_cast<UILabel *>(w->viewWithTag(100)) : nullptr;
    return l ? l->text() : QString();
}

QList<qint64> loadedSlots(PXPageScrollView *v)
{
    QList<qint64> out;
    for (qint64 i = 0; i < v->scrollCount(); ++i)
        if (v->pageAtSlot(i))
            out << i;
    return out;
}

// Lets the strip come to rest at a slot as a finished deceleration would.
void settleAt(PXPageScrollView *v, double x)
{
    v->scrollView()->setContentOffset(QPointF(x, 0));
    v->scrollViewDidEndDecelerating(v->scrollView());
}

class Widgets2PageScroll : public PXTestCase
{
protected:
    // Returns a configured but unloaded view; tests call reloadPages or add it to a window to
    // build slots.
    std::unique_ptr<PXPageScrollView> make(qint64 n, bool circle)
    {
        src.count = n;
        auto v = std::make_unique<PXPageScrollView>(QRectF(0, 0, 300, 200));
        v->setCircleEnabled(circle);
        v->setDataSource(&src);
        v->setDelegate(&src);
        return v;
    }
    Pages src;
};

} // namespace

TEST_F(Widgets2PageScroll, SlotToPageMapping)
{
    struct Case { bool circle; qint64 pages; QList<qint64> expected; };
    // Circular mode with n pages makes n + 2 slots, copying the last page into slot 0 and the
    // first into slot n + 1, so 3 pages read 2, 0, 1, 2, 0. One page still gets both copies.
    const Case cases[] = {
        {false, 3, {0, 1, 2}},
        {true, 3, {2, 0, 1, 2, 0}},
        {true, 1, {0, 0, 0}},
    };
    for (const Case &c : cases) {
        auto v = make(c.pages, c.circle);
        v->reloadPages();
        QList<qint64> got;
        for (qint64 s = 0; s < v->scrollCount(); ++s)
            got << v->pageIndexForScrollIndex(s);
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(Widgets2PageScroll, FirstDrawBuildsPagesAndStopsSpinner)
{
    auto w = pxui::makeWindow();
    auto v = make(3, true);
    EXPECT_TRUE(v->spinner()->isAnimating());
    PXPageScrollView *raw = v.release();
    w->addSubview(raw);
    ASSERT_TRUE(pxui::settle());
    EXPECT_FALSE(raw->spinner()->isAnimating());
    // Five slots of 300 give content width 1500, and the strip starts on slot 1 at offset 300, the
    // first real page.
    EXPECT_EQ(raw->scrollCount(), 5);
    EXPECT_EQ(raw->scrollView()->contentSize(), QSizeF(1500, 200));
    EXPECT_EQ(raw->scrollView()->contentOffset(), QPointF(300, 0));
    EXPECT_EQ(raw->pageCtrl()->currentPage(), 0);
    EXPECT_EQ(pageText(raw, 1), "0");
    EXPECT_EQ(pageText(raw, 0), "2");
    EXPECT_EQ(pageText(raw, 3), "2");  // the jump target is ready
}

TEST_F(Widgets2PageScroll, CircularJumpsReportRealPages)
{
    auto v = make(3, true);
    v->reloadPages();
    // Resting on a copy jumps to its real slot: offset 0 moves to slot 3 at 900 and reports page
    // 2, and offset 1200 moves to slot 1 at 300 and reports page 0.
    settleAt(v.get(), 0);  // copy of the last page
    EXPECT_EQ(v->currentScrollIndex(), 3);
    EXPECT_EQ(v->scrollView()->contentOffset().x(), 900);
    EXPECT_EQ(src.changes, QList<qint64>({2}));
    settleAt(v.get(), 1200);  // copy of the first page
    EXPECT_EQ(v->currentScrollIndex(), 1);
    EXPECT_EQ(v->scrollView()->contentOffset().x(), 300);
    EXPECT_EQ(src.changes, QList<qint64>({2, 0}));
    settleAt(v.get(), 300);  // no change still reports
    EXPECT_EQ(src.changes.size(), 3);
}

TEST_F(Widgets2PageScroll, PullsPastTheEnds)
{
    auto one = make(1, false);
    one->reloadPages();
    // One page hides the dots and their backdrop; of the two pulls, only the one before the first
    // page is counted.
    EXPECT_TRUE(one->pageCtrl()->isHidden());
    EXPECT_TRUE(one->pcBackView()->isHidden());
    one->scrollView()->setContentOffset(QPointF(-61, 0));
    one->scrollViewDidEndDragging(one->scrollView(), true);
    one->scrollView()->setContentOffset(QPointF(61, 0));
    one->scrollViewDidEndDragging(one->scrollView(), true);
    EXPECT_EQ(src.overFirst, 1);
    EXPECT_EQ(src.overLast, 0);

    auto five = make(5, false);
    five->reloadPages();
    five->scrollToPageIndex(4, false);
    // Page 4 rests at 1200, so a pull counts only beyond 60 points: 1260 does not, 1261 does.
    five->scrollView()->setContentOffset(QPointF(1200 + 60, 0));
    five->scrollViewDidEndDragging(five->scrollView(), true);
    EXPECT_EQ(src.overLast, 0);
    five->scrollView()->setContentOffset(QPointF(1200 + 61, 0));
    five->scrollViewDidEndDragging(five->scrollView(), true);
    EXPECT_EQ(src.overLast, 1);
}

TEST_F(Widgets2PageScroll, LoadingStylesKeepAndDrop)
{
    auto v = make(10, false);
    v->setIngoreMemory(false);
    v->reloadPages();
    v->loadAllPages();
    v->scrollToPageIndex(5, false);
    // Slots 3 and 7, two away from the current slot 5, are dropped while the rest stay loaded.
    EXPECT_EQ(loadedSlots(v.get()), QList<qint64>({0, 1, 2, 4, 5, 6, 8, 9}));

    // With the default (ingoreMemory) nothing is dropped.
    auto keep = make(10, false);
    keep->reloadPages();
    for (qint64 p = 0; p < 10; ++p)
        keep->scrollToPageIndex(p, false);
    EXPECT_EQ(loadedSlots(keep.get()).size(), 10);

    // Style 1 drops only the slot after the current one.
    auto one = make(6, false);
    one->setLoadingStyle(1);
    one->setIngoreMemory(false);
    one->reloadPages();
    for (qint64 p : {1, 2, 3})
        one->scrollToPageIndex(p, false);
    EXPECT_EQ(loadedSlots(one.get()), QList<qint64>({0, 1, 2, 3}));
    one->scrollToPageIndex(2, false);
    // Stepping back from 3 to 2 drops slot 3.
    EXPECT_EQ(loadedSlots(one.get()), QList<qint64>({0, 1, 2}));

    // Style 2 loads all and pins ingoreMemory.
    auto all = make(4, false);
    all->setLoadingStyle(2);
    all->setIngoreMemory(false);
    // Style 2 turns ingoreMemory back on, so reloadPages loads all four slots.
    EXPECT_TRUE(all->ingoreMemory());
    all->reloadPages();
    EXPECT_EQ(loadedSlots(all.get()).size(), 4);
}

TEST_F(Widgets2PageScroll, ZoomedPageIsResetAndEmptyReloadKeepsSlots)
{
    auto v = make(3, false);
    v->setZoomEnabled(true);
    v->reloadPages();
    UIScrollView *w = v->pageAtSlot(0);
    ASSERT_TRUE(w);
    EXPECT_EQ(v->viewForZoomingInScrollView(w), w->viewWithTag(100));
    EXPECT_EQ(v->viewForZoomingInScrollView(v->scrollView()), nullptr);
    w->setZoomScale(2.5);
    // Reloading the slot resets its zoom to 1 and its frame to the slot rect.
    v->loadPageForScrollIndex(0);
    EXPECT_DOUBLE_EQ(w->zoomScale(), 1);
    EXPECT_EQ(w->frame(), QRectF(0, 0, 300, 200));

    src.count = 0;
    // A reload with zero pages unloads every slot but keeps the earlier slot count and content
    // width of 3 * 300.
    v->reloadPages();
    EXPECT_TRUE(loadedSlots(v.get()).isEmpty());
    EXPECT_EQ(v->scrollCount(), 3);
    EXPECT_EQ(v->scrollView()->contentSize(), QSizeF(900, 200));
}

TEST_F(Widgets2PageScroll, DotsAndBackdrop)
{
    auto v = make(4, false);
    v->setPcBackEnabled(true);
    v->reloadPages();
    EXPECT_FALSE(v->pageCtrl()->isHidden());
    EXPECT_FALSE(v->pcBackView()->isHidden());
    const double d = v->pageCtrl()->sizeForNumberOfPages(4).width();
    // The dots' backdrop is 20 points wider than the dots, centred in 300 and 16 points above the
    // bottom; dots 60 wide give width 80 at x 110.
    EXPECT_NEAR(v->pcBackView()->frame().width(), d + 20, 1e-9);
    EXPECT_NEAR(v->pcBackView()->frame().x(), (300 - 20 - d) / 2, 1e-9);
    EXPECT_EQ(v->pcBackView()->frame().y(), 200 - 16);
    // Turning the dots off takes effect at the next reload; turning the backdrop off takes effect
    // at once.
    v->setPageCtrlEnabled(false);
    v->reloadPages();
    EXPECT_TRUE(v->pageCtrl()->isHidden());
    v->setPcBackEnabled(false);
    EXPECT_TRUE(v->pcBackView()->isHidden());
}
