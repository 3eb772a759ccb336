/*
 * Checks three small controls on their own. The star view maps a rating to five slot kinds, with
 * and without a half picture, and draws what that mapping gives. Driven by the harness's touch
 * helpers, it sends a value-changed event only when a tap changes the rating. The radio button
 * shows its dot by state and runs no callback whose owner object has been destroyed. The badge
 * hides for non-positive numbers and widens with its digits while keeping its centre.
 */
#include "PXDevLib/PXUILib/CustomBadge/CustomBadge.h"
#include "PXDevLib/PXUILib/PXRadioButton/PXRadioButton.h"
#include "PXDevLib/PXUILib/PXStarView/PXStarView.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

namespace {
// Each star picture is a 12x12 solid image, and the three colours only keep the full, empty and
// half pictures apart.
UIImage star(Qt::GlobalColor c) { return UIImage::imageWithColor(c, QSizeF(12, 12)); }
#define kFull star(Qt::red)
#define kEmpty star(Qt::gray)
#define kHalf star(Qt::blue)
using S = PXStarView::Slot;
}

TEST(Widgets2Star, SlotsForRatings)
{
    std::unique_ptr<PXStarView> withHalf(PXStarView::starWithPoint(0, kFull, kEmpty, kHalf));
    std::unique_ptr<PXStarView> noHalf(PXStarView::starWithPoint(0, kFull, kEmpty));
    // Five 12-point stars take 60 of the 76 points of width.
    EXPECT_EQ(withHalf->frame().size(), QSizeF(76, 12));
    struct Case { float point; QList<S> half; QList<S> plain; };
    // A rating of 0 still shows one full star. 3.3 gives a half slot only when a half picture
    // exists. 3.5 rounds up to four full stars either way, and 4.7 and 7 both end at five full
    // stars.
    const Case cases[] = {
        {0, {S::Full, S::Empty, S::Empty, S::Empty, S::Empty}, {S::Full, S::Empty, S::Empty, S::Empty, S::Empty}},
        {3, {S::Full, S::Full, S::Full, S::Empty, S::Empty}, {S::Full, S::Full, S::Full, S::Empty, S::Empty}},
        {3.3f, {S::Full, S::Full, S::Full, S::Half, S::Empty}, {S::Full, S::Full, S::Full, S::Empty, S::Empty}},
        {3.5f, {S::Full, S::Full, S::Full, S::Full, S::Empty}, {S::Full, S::Full, S::Full, S::Full, S::Empty}},
        {4.7f, {S::Full, S::Full, S::Full, S::Full, S::Full}, {S::Full, S::Full, S::Full, S::Full, S::Full}},
        {7, {S::Full, S::Full, S::Full, S::Full, S::Full}, {S::Full, S::Full, S::Full, S::Full, S::Full}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(withHalf->slotsForPoint(c.point), c.half) << c.point;
        EXPECT_EQ(noHalf->slotsForPoint(c.point), c.plain) << c.point;
    }
    // After drawing, the painted slots equal what slotsForPoint reported for 3.3, so painting and
    // the mapping agree.
    withHalf->setStarPoint(3.3f);
    withHalf->displayIfNeeded();
    EXPECT_EQ(withHalf->drawnSlots(), cases[2].half);

    // Without the empty-star picture nothing is drawn and the rating is ignored.
    PXStarView bare(QRectF(0, 0, 50, 10));
    // Only the highlighted picture is set, so setStarPoint is refused and starPoint stays 0.
    bare.setHighlightedStar(kFull);
    bare.setStarPoint(4);
    EXPECT_EQ(bare.starPoint(), 0);
    bare.displayIfNeeded();
    EXPECT_TRUE(bare.drawnSlots().isEmpty());
}

TEST(Widgets2Star, TouchRatingSendsOnChangeOnly)
{
    auto w = pxui::makeWindow();
    PXStarView *v = PXStarView::starWithPoint(0, kFull, kEmpty, kHalf);
    v->setFrame(QRectF(100, 100, 100, 20));
    w->addSubview(v);
    int changes = 0;
    v->addTarget(nullptr, [&](UIControl *, UIEvent *) { ++changes; }, UIControlEventValueChanged);
    pxui::tapAt(w.get(), QPointF(130, 110));
    EXPECT_EQ(v->starPoint(), 0);  // touch rating is off
    v->setTouchChangePoint(true);
    struct Case { double x; float rating; };
    // The view spans x 100 to 200, so each star is 20 points wide. 100.5 falls in the first star,
    // 190 in the fifth, and 150 (50 points in, 2.5 stars) in the third.
    for (const Case &c : {Case{100.5, 1}, Case{190, 5}, Case{150, 3}}) {
        pxui::tapAt(w.get(), QPointF(c.x, 110));
        EXPECT_EQ(v->starPoint(), c.rating) << c.x;
    }
    // Three taps with three different ratings send three events; the tap while touch rating was
    // off sent none.
    EXPECT_EQ(changes, 3);
    // A press and drag from 150 to 152 stays in the third star, so the rating is still 3.
    pxui::press(w.get(), QPointF(150, 110));
    pxui::move(w.get(), QPointF(152, 110));
    pxui::release(w.get(), QPointF(152, 110));
    EXPECT_EQ(changes, 3);  // the same star again sends nothing
}

TEST(Widgets2Radio, StateShowsDotAndTapCallsTarget)
{
    auto w = pxui::makeWindow();
    auto *r = new PXRadioButton(QRectF(10, 10, 25, 25), 1);
    w->addSubview(r);
    EXPECT_EQ(r->trackLayer()->strokeColor(), QColor(Qt::red));
    EXPECT_EQ(r->progressLayer()->fillColor(), QColor(Qt::red));
    EXPECT_TRUE(r->progressLayer()->isHidden());
    // The ring's path is 95% of the 25-point side (23.75) and the dot is two thirds of it (about
    // 16.67).
    EXPECT_NEAR(r->trackLayer()->path().boundingRect().width(), 25 * 0.95, 1e-9);
    EXPECT_NEAR(r->progressLayer()->path().boundingRect().width(), 25 * 2.0 / 3, 1e-9);
    // Any non-zero state, not only 1, shows the dot.
    r->setState(3);
    EXPECT_FALSE(r->progressLayer()->isHidden());
    r->setState(0);

    pxui::tap(r);  // no target: nothing
    EXPECT_EQ(r->state(), 0);
    QObject target;
    // The toggler flips 0 to 1 on each tap.
    r->addTarget(&target, [](PXRadioButton *b) { b->setState(b->state() ? 0 : 1); });
    pxui::tap(r);
    EXPECT_EQ(r->state(), 1);
    {
        QObject gone;
        r->addTarget(&gone, [](PXRadioButton *b) { b->setState(9); });
    }
    // State stays 1 after this tap, so neither the toggler (which would give 0) nor the block's
    // callback (which would give 9) runs; that callback's owner was destroyed when the block
    // closed.
    pxui::tap(r);
    EXPECT_EQ(r->state(), 1);
}

TEST(Widgets2Badge, WidthFollowsDigitsAroundCentre)
{
    CustomBadge badge(QRectF(100, 100, 20, 17));
    const QPointF c = badge.center();
    // Both zero and a negative number hide the badge.
    badge.setBadgeNumber(0);
    EXPECT_TRUE(badge.isHidden());
    badge.setBadgeNumber(-3);
    EXPECT_TRUE(badge.isHidden());
    // With one digit the badge is a 17x17 square with centred text.
    badge.setBadgeNumber(7);
    EXPECT_FALSE(badge.isHidden());
    EXPECT_DOUBLE_EQ(badge.frame().width(), 17);
    EXPECT_EQ(badge.numLabel()->textAlignment(), NSTextAlignment::Center);
    EXPECT_EQ(badge.center(), c);
    badge.setBadgeNumber(128);
    // For "128" the width is the 13-point system-font text width plus 7, but never below 17. The
    // label switches to left alignment, and the centre and height stay as before.
    const double tw = PXTextMeasure::sizeOfText("128", UIFont::systemFontOfSize(13), 999,
                                                NSLineBreakMode::ByCharWrapping, 1).width();
    EXPECT_DOUBLE_EQ(badge.frame().width(), qMax(17.0, tw + 7));
    EXPECT_EQ(badge.numLabel()->text(), "128");
    EXPECT_EQ(badge.numLabel()->textAlignment(), NSTextAlignment::Left);
    EXPECT_EQ(badge.center(), c);
    EXPECT_DOUBLE_EQ(badge.frame().height(), 17);
}
