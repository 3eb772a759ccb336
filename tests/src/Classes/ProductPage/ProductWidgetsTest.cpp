// The picture carousel and the tool bar.

#include "Classes/ProductPage/LoopingCarousel.h"
#include "Classes/ProductPage/ProductToolbarView.h"
#include "ProductPageTestSupport.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include <QSet>

#include <cmath>
#include <memory>

namespace {

// Records, in order, each picture index the carousel reports for a tap.
struct TapRecorder : public QObject, public LoopingCarouselDelegate {
    void LoopingCarouselDidSelectIndex(LoopingCarousel *, qint64 index, const UIImage &) override { taps.append(index); }
    QList<qint64> taps;
};

// Makes n distinct picture addresses on a local port. The carousel receives them exactly as built,
// space and trailing newline included.
QStringList carouselUrls(int n)
{
    QStringList urls;
    for (int i = 0; i < n; ++i)
        urls.append(QStringLiteral("http://127.0.0.1:1/images/c%1 _e.jpg\n").arg(i));
    return urls;
}

class ProductCarouselTest : public PXTestCase
{
protected:
    // Replaces any earlier carousel with one 588 wide and 350 high, set up with the fixture's
    // recorder as delegate. It then settles so that pending work ends before the checks.
    LoopingCarousel *make(int n)
    {
        carousel = std::make_unique<LoopingCarousel>(QRectF(0, 0, 588, 350));
        carousel->setHeightOffset(30);
        carousel->setPositionRatio(1.5);
        carousel->setAlphaOfobjs(0.7);
        carousel->setInfiniteDelegate(&recorder);
        carousel->setImageAry(carouselUrls(n));
        pxui::settle();
        return carousel.get();
    }
    // Declared first: it goes after a carousel placed in it.
    std::unique_ptr<UIWindow> window;
    std::unique_ptr<LoopingCarousel> carousel;
    TapRecorder recorder;
};

// With n pictures the store holds six copies, so 6n views of 245 by 245 laid side by side. For
// example, n = 3 gives 18 views and a content width of 4410. Tags run from 0 to 6n−1 in strip
// order. With no pictures the store is empty.
TEST_F(ProductCarouselTest, SixCopiesTaggedInStripOrder)
{
    for (int n : {1, 3, 8}) {
        make(n);
        ASSERT_EQ(carousel->imageStore().size(), 6 * n);
        EXPECT_EQ(carousel->itemSize(), QSizeF(245, 245));
        EXPECT_EQ(carousel->contentSize(), QSizeF(6 * n * 245.0, 350));
        for (int i = 0; i < 6 * n; ++i)
            EXPECT_EQ(carousel->imageStore().at(i)->tag(), i);
    }
    make(0);
    EXPECT_TRUE(carousel->imageStore().isEmpty());
}

// The strip makes only the picture views near its visible band; the rest come when they come
// near or when the whole store is asked for, each made once. The build itself makes those in
// the band; those beside it follow on the turn after the first frame that shows the strip.
TEST_F(ProductCarouselTest, PictureViewsAreMadeWhenNear)
{
    // Built without make(), so there is no settle and no window, and only what the build itself
    // makes is counted.
    carousel = std::make_unique<LoopingCarousel>(QRectF(0, 0, 588, 350));
    carousel->setImageAry(carouselUrls(8));
    const double start = carousel->contentOffset().x();
    int inBand = 0;
    for (PXURLImageView *v : pxui::findAll<PXURLImageView>(carousel.get())) {
        const QRectF f = carousel->layoutFrame(v->tag());
        // Each view the build made must overlap the visible band from start to start + 588.
        EXPECT_TRUE(f.right() > start && f.left() < start + 588) << v->tag();
        ++inBand;
    }
    // A 588-wide band is more than two 245 items wide, so it always meets at least three.
    EXPECT_GE(inBand, 3);
    // make() rebuilds and settles without a window. Settling alone must make no view beyond the
    // band.
    make(8);
    EXPECT_EQ(pxui::findAll<PXURLImageView>(carousel.get()).size(), inBand);
    window = pxui::makeWindow();
    window->addSubview(carousel.get());
    // A snapshot draws the first frame showing the strip. The neighbours come only on the next
    // turn of the loop, which settle gives.
    window->snapshotImage(1.0);
    EXPECT_EQ(pxui::findAll<PXURLImageView>(carousel.get()).size(), inBand);
    pxui::settle();
    const QList<PXURLImageView *> first = pxui::findAll<PXURLImageView>(carousel.get());
    EXPECT_GT(first.size(), inBand);
    // After that turn some neighbours exist, but no more than 10 of the 48.
    EXPECT_LE(first.size(), 10);
    // Every view near the band (where the strip has been since it was built) is made.
    const double x = carousel->contentOffset().x();
    QSet<int> madeTags;
    for (PXURLImageView *v : first)
        madeTags.insert(v->tag());
    int near = 0;
    // 48 is six copies of 8 pictures. A view is near when it overlaps the band widened by one item
    // width (245) on each side.
    for (int i = 0; i < 48; ++i) {
        const QRectF f = carousel->layoutFrame(i);
        if (f.right() > x - 245 && f.left() < x + 588 + 245) {
            ++near;
            EXPECT_TRUE(madeTags.contains(i)) << i;
        }
    }
    EXPECT_GE(near, 3);
    // A scroll of one copy's width brings other views near, made then.
    carousel->setContentOffset(QPointF(x + 8 * 245.0, 0));
    const QList<PXURLImageView *> scrolled = pxui::findAll<PXURLImageView>(carousel.get());
    EXPECT_GT(scrolled.size(), first.size());
    // Still short of all 48, so the scroll made only the views near the new band.
    EXPECT_LT(scrolled.size(), 48);
    // Asking for the whole store makes every remaining view, so afterwards all 48 are in the
    // carousel.
    ASSERT_EQ(carousel->imageStore().size(), 48);
    EXPECT_EQ(pxui::findAll<PXURLImageView>(carousel.get()).size(), 48);
    // Each view made by the scroll is the very object the store holds at its tag, so none was made
    // twice.
    for (PXURLImageView *v : scrolled)
        EXPECT_EQ(carousel->imageStore().at(v->tag()).data(), v);
}

TEST_F(ProductCarouselTest, TapOnAnyCopyReportsThePictureIndex)
{
    make(3);
    // With 3 pictures, tags 0, 4, 8 and 17 map to 0, 1, 2 and 2 by modulo 3. A tap on any copy
    // reports the picture's own index.
    for (int i : {0, 4, 8, 17}) {
        carousel->pxURLImageViewDidTap(carousel->imageStore().at(i), QPointF(), UIImage());
        EXPECT_EQ(recorder.taps.last(), i % 3);
    }
}

TEST_F(ProductCarouselTest, WrapsByOneCopyWidth)
{
    make(3);
    // With 3 pictures one copy spans 735 points of the 4410-point strip.
    const double copy = 3 * 245.0;
    const struct {
        double from;
        double to;
    } cases[] = {{0.5 * copy, 1.5 * copy}, {0.4 * copy, 1.5 * copy}, {3.5 * copy, 2.5 * copy}, {3.6 * copy, 2.5 * copy},
                 {2.0 * copy, 2.0 * copy}, {0, 0}};
    // As the table shows, 0.4 of a copy lands at 1.5 copies just as 0.5 does, and 3.6 at 2.5 just
    // as 3.5 does. An offset of exactly two copies, or of 0, is left where it is.
    for (const auto &c : cases) {
        carousel->setContentOffset(QPointF(c.from, 0));
        EXPECT_NEAR(carousel->contentOffset().x(), c.to, 0.01) << c.from;
    }
}

TEST_F(ProductCarouselTest, MiddlePictureGrowsAndSnapMovesPartWay)
{
    make(3);
    // Waits for the snap and any scroll animation left from building to end before anything is
    // measured.
    ASSERT_TRUE(pxui::runUntil([&] { return !carousel->snapping() && !carousel->isScrollAnimating(); }));
    pxui::settle();
    PXURLImageView *largest = carousel->largestVisibleView();
    ASSERT_TRUE(largest);
    // The middle picture grows beyond the 245 item size and is fully opaque.
    EXPECT_GT(largest->frame().width(), 245);
    EXPECT_EQ(largest->alpha(), 1.0);
    int dimmed = 0;
    for (const auto &v : carousel->imageStore())
        dimmed += v != largest && std::abs(v->alpha() - 0.7) < 1e-6;
    // The other 17 of the 18 views stay at the 0.7 alpha set in make().
    EXPECT_EQ(dimmed, 17);

    // From an offset away from rest, a snap covers 1/1.4 of the way to centre the largest.
    carousel->setContentOffset(QPointF(carousel->contentOffset().x() + 80, 0));
    // Taken after the 80-point move, which leaves the strip away from rest so the snap has ground
    // to cover.
    const double x = carousel->contentOffset().x();
    PXURLImageView *target = carousel->largestVisibleView();
    // t is the offset that centres the target in the 588-wide view: the target's centre minus half
    // that width.
    const double t = target->frame().x() + target->frame().width() / 2 - 588 / 2.0;
    carousel->snapToAnEmotion();
    EXPECT_TRUE(carousel->snapping());
    ASSERT_TRUE(pxui::runUntil([&] { return !carousel->snapping() && !carousel->isScrollAnimating(); }));
    // The snap should end at x moved towards t by (x − t) / 1.4, within one point. For example, x
    // − t = 140 gives a move of 100.
    EXPECT_NEAR(carousel->contentOffset().x(), x - (x - t) / 1.4, 1.0) << "from " << x << " towards " << t;
}

class ProductToolbarTest : public PXTestCase
{
protected:
    // The bar sits at x 648 and is 60 wide and 748 tall. It reads the hand-made answer and is laid
    // out only after its delegate is set.
    ProductToolbarView *make(const char *answer)
    {
        bar = std::make_unique<ProductToolbarView>(QRectF(648, 0, 60, 748));
        bar->setInfoDic(productAnswer(answer));
        bar->setDelegate(&recorder);
        bar->layoutToolBarElements();
        return bar.get();
    }
    // Records, in order, every action the bar reports to its delegate.
    struct Recorder : public QObject, public ProductToolbarDelegate {
        void productToolBarDidTriggerAction(int action) override { actions.append(action); }
        QList<int> actions;
    } recorder;
    std::unique_ptr<ProductToolbarView> bar;
};

TEST_F(ProductToolbarTest, StatesFromTheAnswer)
{
    const struct {
        const char *answer;
        bool favourite;
        bool detail;
        const char *count;
    } cases[] = {
        {R"({"product_info_new": {"in_wishlist": "1", "category_info": {"category_path": "58.1"}, "comm_info": {"total_review_count": 0}}})", true, true, "(0)"},
        {R"({"product_info_new": {"in_wishlist": 1, "category_info": {"category_path": "01.1"}, "comm_info": {"total_review_count": "12"}}})", true, false, "(12)"},
        {R"({"product_info_new": {"in_wishlist": "0", "category_info": {"category_path": "98.1"}}})", false, false, ""},
        {R"({"product_info_new": {"in_wishlist": "yes", "category_info": {"category_path": "05.9"}}})", false, false, ""},
        {R"({"product_info_new": {"category_info": {"category_path": "03.9"}, "comm_info": {"total_review_count": [1]}}})", false, false, ""},
        {R"({"product_info_new": {}})", false, false, ""},
    };
    // Favourite is selected for a string "1" or a number 1, and not for "0", "yes" or a missing
    // flag. Only category path "58.1" gets a detail button. The count reads a number 0 or a string
    // "12" in brackets, and is empty when missing or an array.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        make(c.answer);
        auto *favourite = dynamic_cast<UIControl *>(bar->viewWithTag(ProductToolbarView::kFavoriteTag));
        ASSERT_TRUE(favourite);
        EXPECT_EQ(favourite->isSelected(), c.favourite);
        EXPECT_EQ(bar->detailBtn() != nullptr, c.detail);
        if (c.detail) {
            // The detail button sits 80 points above the bar's bottom: 748 − 80 = 668.
            EXPECT_EQ(bar->detailBtn()->frame().y(), 748 - 80);
        }
        EXPECT_EQ(bar->countText(), QString::fromLatin1(c.count));
    }
}

TEST_F(ProductToolbarTest, TabsMoveTheMarkerAndReport)
{
    make(R"({"product_info_new": {"category_info": {"category_path": "58.1"}}})");
    // The tab titles are vertical, one character per line.
    EXPECT_EQ(bar->infoBtn()->currentTitle(), QStringLiteral("商\n品\n信\n息"));
    EXPECT_EQ(bar->commBtn()->currentTitle(), QStringLiteral("顾\n客\n评\n论"));
    // The tab on show is dark, the other grey.
    const auto tabColours = [this] {
        return QList<QColor>{bar->infoBtn()->titleColorForState(UIControlStateNormal),
                             bar->commBtn()->titleColorForState(UIControlStateNormal)};
    };
    // Dark is grey level 50, and grey is level 150.
    const QColor dark(50, 50, 50), grey(150, 150, 150);
    EXPECT_EQ(tabColours(), (QList<QColor>{dark, grey}));
    // The marker sits at y 140 under the info tab and at 265 under the reviews tab.
    EXPECT_EQ(bar->lineView()->frame().y(), 140);
    // The bar switches tabs on these named notifications. Settling lets each one be delivered
    // before the checks.
    NSNotificationCenter::defaultCenter()->postNotificationName(QStringLiteral("commonAction"));
    pxui::settle();
    // Exactly one action so far: the reviews tab.
    EXPECT_EQ(recorder.actions, QList<int>{ProductToolbarView::ActionReviewsTab});
    EXPECT_EQ(bar->lineView()->frame().y(), 265);
    EXPECT_EQ(bar->countColor(), QColor(100, 100, 100));
    EXPECT_EQ(tabColours(), (QList<QColor>{grey, dark}));
    NSNotificationCenter::defaultCenter()->postNotificationName(QStringLiteral("prodInfoAction"));
    pxui::settle();
    EXPECT_EQ(bar->lineView()->frame().y(), 140);
    EXPECT_EQ(tabColours(), (QList<QColor>{dark, grey}));
    EXPECT_EQ(recorder.actions.last(), ProductToolbarView::ActionInfoTab);
    bar->favoriteBtn()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    bar->detailBtn()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // After the two tab actions, the favourite and detail taps report ActionWishlist and then
    // ActionDetail, in that order.
    EXPECT_EQ(recorder.actions.mid(2), (QList<int>{ProductToolbarView::ActionWishlist, ProductToolbarView::ActionDetail}));
}

} // namespace
