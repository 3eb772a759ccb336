/*
 * Checks a carousel that fills three side-by-side slots, each one frame wide, from a list of image
 * views built from URLs. Setting the scroll offset to the right slot (600) or the left slot (0)
 * steps the current index forward or back, wrapping at the ends, and recentres the offset at 300.
 * The helpers read the shown views either by tag or by their position in imagesArray, and the two
 * differ when short lists duplicate views.
 */
#include "PXDevLib/PXUILib/PXImageScrollView/PXImageScrollView.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/uikit/UIGestureRecognizer.h"

namespace {

// URLs that differ only by their index, 0 to n-1; the tests compare the resulting tags and
// indexes.
QStringList urls(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QStringLiteral("http://127.0.0.1:9/p %1.jpg").arg(i);
    return out;
}

// Tags of the three shown views; with one or two URLs views are repeated, so tags repeat, e.g. {0,
// 0, 0}.
QList<int> shownTags(PXImageScrollView *c)
{
    QList<int> out;
    for (UIImageView *v : c->curViews())
        out << v->tag();
    return out;
}

// Position of each shown view in imagesArray, which tells duplicates apart: two URLs give four
// views tagged 0,1,0,1.
QList<qint64> shownIndexes(PXImageScrollView *c)
{
    QList<qint64> out;
    const QList<UIImageView *> all = c->imagesArray();
    for (UIImageView *v : c->curViews())
        out << all.indexOf(v);
    return out;
}

struct Picker : QObject, PXImageScrollViewDelegate {
    QList<qint64> picked;
    void PXImageScrollViewDidSelectIndex(PXImageScrollView *, qint64 i, const UIImage &) override { picked << i; }
};

// Only sets the offset; the tests expect this alone, with no drag or animation, to step the index
// and recentre.
void scrollTo(PXImageScrollView *c, double x)
{
    c->scrollView()->setContentOffset(QPointF(x, 0));
}

} // namespace

TEST(Widgets2Carousel, ViewListsPerCount)
{
    struct Case { int n; QList<int> tags; };
    // One URL gives three views all tagged 0, two give four tagged 0,1,0,1, and three or more give
    // one per URL, so the three slots can always be filled.
    const Case cases[] = {{1, {0, 0, 0}}, {2, {0, 1, 0, 1}}, {3, {0, 1, 2}}, {5, {0, 1, 2, 3, 4}}};
    for (const Case &c : cases) {
        PXImageScrollView carousel(QRectF(0, 0, 300, 200));
        carousel.refreshImagesForURLs(urls(c.n));
        QList<int> tags;
        for (UIImageView *v : carousel.imagesArray())
            tags << v->tag();
        EXPECT_EQ(tags, c.tags);
        EXPECT_EQ(carousel.totalImageCount(), c.n);
        EXPECT_EQ(carousel.pageControl()->numberOfPages(), c.n);
        EXPECT_EQ(carousel.scrollView()->contentOffset(), QPointF(300, 0));
        ASSERT_EQ(carousel.curViews().size(), 3);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(carousel.curViews()[k]->frame(), QRectF(300 * k, 0, 300, 200));
    }
}

TEST(Widgets2Carousel, ScrollingMovesAroundTheList)
{
    PXImageScrollView c(QRectF(0, 0, 300, 200));
    c.refreshImagesForURLs(urls(5));
    c.setCurrentIndex(4);
    // Index 4 of 5 shows its previous view 3, itself, and the next wrapping to 0.
    c.loadData();
    EXPECT_EQ(shownIndexes(&c), QList<qint64>({3, 4, 0}));
    // 600 is the right slot, so 4 steps forward to 0, the shown views become 4,0,1 and the offset
    // returns to 300.
    scrollTo(&c, 600);
    EXPECT_EQ(c.currentIndex(), 0);
    EXPECT_EQ(shownIndexes(&c), QList<qint64>({4, 0, 1}));
    EXPECT_EQ(c.scrollView()->contentOffset(), QPointF(300, 0));
    scrollTo(&c, 0);
    EXPECT_EQ(c.currentIndex(), 4);
    EXPECT_EQ(c.pageControl()->currentPage(), 4);

    // Two URLs: the index runs over four views.
    PXImageScrollView two(QRectF(0, 0, 300, 200));
    two.refreshImagesForURLs(urls(2));
    QList<qint64> seen;
    // With two URLs the index counts over the four views, 0 to 3, and only then wraps to 0.
    for (int i = 0; i < 4; ++i) {
        seen << two.currentIndex();
        scrollTo(&two, 600);
    }
    EXPECT_EQ(seen, QList<qint64>({0, 1, 2, 3}));
    EXPECT_EQ(two.currentIndex(), 0);
}

TEST(Widgets2Carousel, TapsReportImageIndex)
{
    auto w = pxui::makeWindow();
    auto *c = new PXImageScrollView(QRectF(0, 0, 300, 200));
    w->addSubview(c);
    Picker picker;
    c->setDelegate(&picker);
    c->refreshImagesForURLs(urls(2));
    scrollTo(c, 600);
    // After two steps the index is 2, the third view, whose tag is 0; the tap reports that tag,
    // not 2.
    scrollTo(c, 600);  // the third view (image 0) is in the middle
    EXPECT_EQ(c->currentIndex(), 2);
    ASSERT_TRUE(pxui::settle());
    // The carousel sits at the window origin, so (150,100) is the centre of its middle slot.
    pxui::tapAt(w.get(), QPointF(150, 100));
    EXPECT_EQ(picker.picked, QList<qint64>({0}));

    c->refreshImagesForURLs(urls(1));
    scrollTo(c, 0);
    EXPECT_EQ(shownTags(c), QList<int>({0, 0, 0}));
    ASSERT_TRUE(pxui::settle());
    pxui::tapAt(w.get(), QPointF(150, 100));
    EXPECT_EQ(picker.picked.last(), 0);
}

TEST(Widgets2Carousel, ShorterListAndEmptyList)
{
    PXImageScrollView c(QRectF(0, 0, 300, 200));
    c.refreshImagesForURLs(urls(5));
    c.refreshImagesForURLs(urls(3));
    EXPECT_EQ(c.imagesArray().size(), 3);
    EXPECT_EQ(c.scrollView()->subviews().size() >= 3, true);
    // An empty list leaves the count and the page control at 3 from the previous list.
    c.refreshImagesForURLs({});  // only clears the strip
    EXPECT_EQ(c.totalImageCount(), 3);
    EXPECT_EQ(c.pageControl()->numberOfPages(), 3);
}

TEST(Widgets2Carousel, AutomaticStepBeforeAnyListIndexesNothing)
{
    // The speed factor is global, so it is set back to 1 at the end.
    UIView::setAnimationSpeedFactor(0);
    PXImageScrollView c(QRectF(0, 0, 300, 200));
    // Before any list the page control already shows 10 pages and the step timer is armed;
    // stepping and scrolling then must show no views and keep index 0.
    EXPECT_EQ(c.pageControl()->numberOfPages(), 10);
    ASSERT_TRUE(c.timer_autoScroll());
    c.autoScrollAction();
    scrollTo(&c, 600);
    scrollTo(&c, 0);
    EXPECT_TRUE(c.curViews().isEmpty());
    EXPECT_EQ(c.currentIndex(), 0);
    UIView::setAnimationSpeedFactor(1);
}

TEST(Widgets2Carousel, LeavingTheSuperviewCancelsTheStep)
{
    auto w = pxui::makeWindow();
    auto *c = new PXImageScrollView(QRectF(0, 0, 300, 200));
    // Keeps the carousel alive after it leaves the window, which is why the test deletes it itself
    // at the end.
    c->setRetainedWhenDetached(true);
    w->addSubview(c);
    std::shared_ptr<NSTimer> t = c->timer_autoScroll();
    ASSERT_TRUE(t && t->isValid());
    // Removal invalidates the held timer and clears the carousel's reference, so only turning
    // auto-scroll off and on again arms a new one.
    c->removeFromSuperview();
    EXPECT_FALSE(t->isValid());
    EXPECT_FALSE(c->timer_autoScroll());
    c->setAutoScrollEnabled(false);
    c->setAutoScrollEnabled(true);  // arms a fresh step once the old timer is gone
    EXPECT_TRUE(c->timer_autoScroll());
    delete c;
}
