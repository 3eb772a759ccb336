// The small controls of the cart's rows: the check box and its event, the promotion flags, the
// edge lines and the swipe-to-reveal container.

#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/Common/PXPromotion.h"
#include "Classes/Cart/NewCart/View/PXCartCheckbox.h"
#include "Classes/Cart/NewCart/View/PXCartPromotionFlagsView.h"
#include "Classes/Cart/NewCart/View/PXCellSwipedContainer.h"
#include "Classes/Cart/NewCart/View/UIView+BoundLine.h"
#include "support/PXUITestHarness.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIImageView.h"

#include <gtest/gtest.h>

namespace {

// One row of the event table: the box's start state, its two disable flags, whether the change
// comes from a tap or from setIsChecked(!startChecked), and the state and number of changed events
// expected afterwards.
struct CheckboxCase {
    const char *name;
    bool startChecked;
    bool disableDecheck;
    bool disableInteract;
    bool byTap;        // else set from code to !startChecked
    bool endChecked;
    int events;
};

// With de-check disabled, a tap on a checked box leaves it checked and sends nothing, while an
// unchecked box still checks. With interaction disabled, the state still changes, by tap or by
// code, but no event is counted.
const CheckboxCase kCheckboxCases[] = {
    {"tap checks", false, false, false, true, true, 1},
    {"tap unchecks", true, false, false, true, false, 1},
    {"checked box with de-check disabled stays", true, true, false, true, true, 0},
    {"unchecked box with de-check disabled checks", false, true, false, true, true, 1},
    {"code change sends like a tap", false, false, false, false, true, 1},
    {"code change with interaction disabled is silent", true, false, true, false, false, 0},
    {"tap with interaction disabled is silent", false, false, true, true, true, 0},
};

} // namespace

TEST(CartCheckbox, EventTable)
{
    // Each box is added to this window so that pxui::tap has a view hierarchy to deliver its touch
    // through.
    auto window = pxui::makeWindow();
    for (const CheckboxCase &c : kCheckboxCases) {
        SCOPED_TRACE(c.name);
        // A new box for every case, so no state or target carries over from the case before; it is
        // deleted at the end of the loop.
        auto *box = new PXCartCheckbox(QRectF(100, 100, 25, 25));
        window->addSubview(box);
        // The start state is set while interaction is disabled, so setting it stays silent. The
        // real disable flags are applied only after that.
        box->setIsDisableInteract(true);
        box->setIsChecked(c.startChecked);
        box->setIsDisableInteract(c.disableInteract);
        box->setIsDisableDecheck(c.disableDecheck);
        int events = 0;
        // The counting target is attached only after setup, so `events` counts just the change
        // under test.
        box->addTarget(nullptr, [&events](UIControl *, UIEvent *) { ++events; }, PXCartCheckbox::kPXCartCheckboxChangedEvent);
        if (c.byTap)
            ASSERT_TRUE(pxui::tap(box));
        else
            box->setIsChecked(!c.startChecked);
        EXPECT_EQ(box->isChecked(), c.endChecked);
        EXPECT_EQ(events, c.events);
        // The state shown again sends nothing.
        box->setIsChecked(box->isChecked());
        EXPECT_EQ(events, c.events);
        delete box;
    }
}

// setIsCheckedWithoutEvent still reaches the changed-event targets once. It also reports itself
// through isCheckedWithoutEvent and leaves de-check enabled.
TEST(CartCheckbox, CheckingWithoutEventStillTellsTheTargets)
{
    PXCartCheckbox box(QRectF(0, 0, 25, 25));
    int events = 0;
    box.addTarget(nullptr, [&events](UIControl *, UIEvent *) { ++events; }, PXCartCheckbox::kPXCartCheckboxChangedEvent);
    box.setIsCheckedWithoutEvent(true);
    EXPECT_TRUE(box.isChecked());
    EXPECT_TRUE(box.isCheckedWithoutEvent());
    EXPECT_FALSE(box.isDisableDecheck());
    EXPECT_EQ(events, 1);
}

// Of the six promotions parsed from the line's JSON, each call passes a subset looked up by its
// type string. Flags are 65 wide with a 2-point gap, so flag i starts at x = 2 + i * 67. That
// gives 2, then 69, then 136, and the third ends at 201, past the 150-point strip.
TEST(CartPromotionFlags, OneFlagPerOwnPromotionSixtyFiveWideTwoApart)
{
    PXCartProduct line(PXJson::parse(R"({"single_promotions":[{"promotion_type":3,"gifts":[]},{"promotion_type":15},
        {"promotion_type":-1},{"promotion_type":28},{"promotion_type":30},{"promotion_type":9}]})"));
    const auto promo = [&line](const char *type) { return line.promotions().value(QString::fromLatin1(type)); };
    PXCartPromotionFlagsView flags(QRectF(0, 0, 150, 18));
    // Two promotions are passed here, yet only one flag results. A promotion passed in does not
    // always get a flag of its own.
    flags.refreshWithPromotions({promo("3"), promo("15")});
    ASSERT_EQ(flags.componentContainer().size(), 1);
    EXPECT_EQ(flags.componentContainer().at(0)->frame(), QRectF(2, 0, 65, 18));

    // Five promotions give three flags. flagImageName returns an empty name for "28", checked
    // below.
    flags.refreshWithPromotions({promo("-1"), promo("15"), promo("28"), promo("30"), promo("9")});
    ASSERT_EQ(flags.componentContainer().size(), 3);
    EXPECT_EQ(flags.componentContainer().at(1)->frame(), QRectF(69, 0, 65, 18));
    // The third flag runs past the 150-point strip, which does not clip it.
    EXPECT_GT(flags.componentContainer().at(2)->frame().right(), 150);
    EXPECT_FALSE(flags.clipsToBounds());
    EXPECT_EQ(flags.subviews().size(), 3);
    EXPECT_EQ(PXCartPromotionFlagsView::flagImageName(QStringLiteral("-1")), QStringLiteral("zhuanxiang_icon"));
    EXPECT_EQ(PXCartPromotionFlagsView::flagImageName(QStringLiteral("15")), QStringLiteral("ipad_Promo_15"));
    EXPECT_EQ(PXCartPromotionFlagsView::flagImageName(QStringLiteral("28")), QString());
}

// Asking for left and right lines yields three sublayers in this order: a bottom line at y = 45 -
// 1 = 44 across the full 200, then left at x = 0, then right at x = 200 - 1 = 199. The frames are
// in the layer's own coordinates, so the view's (10, 10) origin does not appear in them.
TEST(CartEdgeLines, BoundLinesAndSeparatorFollowTheFrame)
{
    UIView view(QRectF(10, 10, 200, 45));
    addBoundLineWith(&view, PXBoundLineLeft | PXBoundLineRight, cartLineGrey(), 1);
    QList<QRectF> frames;
    for (const auto &l : view.layer()->sublayers())
        frames << l->frame();
    EXPECT_EQ(frames, (QList<QRectF>{QRectF(0, 44, 200, 1), QRectF(0, 0, 1, 45), QRectF(199, 0, 1, 45)}));
    // The separator keeps the frame it is given, a negative y included, is attached to the layer
    // passed in, and is filled with grey (230, 230, 230).
    CALayer *line = separatorLineWithFrame(QRectF(45, -1, 155, 1), view.layer());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->backgroundColor(), QColor(230, 230, 230));
    EXPECT_EQ(line->superlayer(), view.layer());
}

namespace {

// One release of a pan from a given front position with a given speed. The container must end open
// or closed, with the named settle duration. A negative velocity is a move to the left.
struct SwipeCase {
    const char *name;
    // The panel is 100 wide, so -40 means 40 per cent of it is uncovered.
    double startFront;   // front x before the release (the panel is 100 wide)
    double velocity;
    bool open;
    double seconds;
};

// The panel is 100 points wide: 40 per cent uncovered is front x -40.
const SwipeCase kSwipeCases[] = {
    {"slow, 40 per cent closes", -40, 0, false, 0.2},
    {"slow, 60 per cent opens", -60, 0, true, 0.2},
    {"flick left opens from anywhere", -10, -800, true, 0.1},
    {"flick right closes", -90, 800, false, 0.1},
    {"flick left when already open settles by distance", -100, -800, true, 0.2},
    {"flick right when closed settles by distance", 0, 800, false, 0.2},
};

// Builds a 500 x 120 container with an empty content view and a bottom panel `panelWidth` wide.
// The caller owns the returned pointer, through a unique_ptr or a window.
PXCellSwipedContainer *swipeContainer(double panelWidth = 100)
{
    auto *c = new PXCellSwipedContainer(QRectF(0, 0, 500, 120));
    c->setContentView(new UIView());
    c->setBottomView(new UIView(QRectF(0, 0, panelWidth, 10)));
    return c;
}

} // namespace

TEST(CartSwipeContainer, PanelAtTheRightEdgeAndContentFillsTheFront)
{
    std::unique_ptr<PXCellSwipedContainer> c(swipeContainer());
    // The panel is created 10 tall at x 0. Placing it still moves it to the right edge (x = 500 -
    // 100 = 400) and stretches it to the container's 120.
    EXPECT_EQ(c->bottomView()->frame(), QRectF(400, 0, 100, 120));
    EXPECT_EQ(c->contentView()->frame(), QRectF(0, 0, 500, 120));
    c->setContainerEditing(true, false);
    EXPECT_TRUE(c->editing());
    // Opening shifts the front left by the panel's width, -100, which uncovers the panel.
    EXPECT_EQ(c->topContainer()->frame(), QRectF(-100, 0, 500, 120));
    // The frame is checked right after the call, with the second argument true: the new position
    // is already set by the time the call returns.
    c->setContainerEditing(false, true);
    EXPECT_EQ(c->topContainer()->frame(), QRectF(0, 0, 500, 120));
}

TEST(CartSwipeContainer, SettleTable)
{
    for (const SwipeCase &s : kSwipeCases) {
        SCOPED_TRACE(s.name);
        std::unique_ptr<PXCellSwipedContainer> c(swipeContainer());
        // Panning from x 300 to 300 + startFront moves the front by the same offset. The ASSERT
        // confirms the start position before the release decides open or closed.
        c->panBegan(300);
        c->panChanged(300 + s.startFront);
        ASSERT_EQ(c->topContainer()->frame().x(), s.startFront);
        c->panEnded(s.velocity);
        EXPECT_EQ(c->editing(), s.open);
        // Open means the front sits at minus the panel width, closed means at 0; nothing rests in
        // between.
        EXPECT_EQ(c->topContainer()->frame().x(), s.open ? -100 : 0);
        EXPECT_DOUBLE_EQ(c->lastSettleSeconds(), s.seconds);
    }
}

// Dragging 150 left from 450 stops the front at -100, while the content carries on to -150. The
// content's overshoot is capped at (500 - 100) / 2 = 200. Moving 50 right from the cap brings it
// back to -150, so the content follows the finger's change rather than its total distance. On
// release the row stays open and the content springs back to 0.
TEST(CartSwipeContainer, OverDragMovesTheContentAtMostHalfTheRestAndSpringsBack)
{
    std::unique_ptr<PXCellSwipedContainer> c(swipeContainer());
    c->panBegan(450);
    c->panChanged(300);   // the front stops at -100; the same move carries the content on
    EXPECT_EQ(c->topContainer()->frame().x(), -100);
    EXPECT_EQ(c->contentView()->frame().x(), -150);
    c->panChanged(200);   // (500 - 100) / 2 is the most
    EXPECT_EQ(c->contentView()->frame().x(), -200);
    c->panChanged(100);
    EXPECT_EQ(c->contentView()->frame().x(), -200);
    c->panChanged(150);   // back to the right it follows again
    EXPECT_EQ(c->contentView()->frame().x(), -150);
    EXPECT_EQ(c->topContainer()->frame().x(), -100);
    c->panEnded(0);
    EXPECT_TRUE(c->editing());
    EXPECT_EQ(c->topContainer()->frame().x(), -100);
    EXPECT_TRUE(c->lastSettleSprangBack());
    EXPECT_EQ(c->contentView()->frame().x(), 0);
}

// A container without a bottom panel ignores the whole pan, even a fast left release. One with
// swiping turned off does not move while dragged.
TEST(CartSwipeContainer, IgnoredWithoutPanelOrWhenDisabled)
{
    std::unique_ptr<PXCellSwipedContainer> bare(new PXCellSwipedContainer(QRectF(0, 0, 500, 120)));
    bare->panBegan(300);
    bare->panChanged(200);
    bare->panEnded(-900);
    EXPECT_FALSE(bare->editing());
    EXPECT_EQ(bare->topContainer()->frame().x(), 0);

    std::unique_ptr<PXCellSwipedContainer> off(swipeContainer());
    off->setSwipedEnable(false);
    off->panBegan(300);
    off->panChanged(200);
    EXPECT_EQ(off->topContainer()->frame().x(), 0);
}

// Drags run in window coordinates through the real touch path. The container is placed at (100,
// 100).
TEST(CartSwipeContainer, RealDragsOpenHorizontallyAndLeaveVerticalOnesToTheTable)
{
    auto window = pxui::makeWindow();
    PXCellSwipedContainer *c = swipeContainer();
    c->setFrame(QRectF(100, 100, 500, 120));
    window->addSubview(c);
    // A mostly vertical drag, 5 across and 105 down, leaves the row closed. The second drag, 100
    // left and 2 down, opens it.
    pxui::drag(window.get(), QPointF(400, 110), QPointF(405, 215), 10);
    pxui::settle();
    EXPECT_EQ(c->topContainer()->frame().x(), 0);
    EXPECT_FALSE(c->editing());
    pxui::drag(window.get(), QPointF(500, 160), QPointF(400, 162), 10);
    pxui::settle();
    EXPECT_TRUE(c->editing());
    EXPECT_EQ(c->topContainer()->frame().x(), -100);
}
