// The channel tab control: layout of caller-made items, selection by touch (the item under the
// finger) and by index, and its value-changed events.

#include "Classes/Home/PXNavSegmentedView.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIWindow.h"

namespace {

// Each item is a 44-high view of the given width whose only subview is a label reading, for
// example, "w60"; labelOf relies on that first subview.
UIView *item(qreal width)
{
    auto *v = new UIView(QRectF(0, 0, width, 44));
    auto *label = new UILabel(QRectF(0, 0, width, 44));
    label->setText(QStringLiteral("w%1").arg(width));
    v->addSubview(label);
    return v;
}

UILabel *labelOf(PXNavSegmentedView *control, int index)
{
    return qobject_cast<UILabel *>(control->itemAt(index)->subviews().first());
}

class NavSegmentedViewTest : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        window = pxui::makeWindow();
        // Widths 60, 80 and 70 make the control 210 wide, with items ending at 60, 140 and 210.
        control = new PXNavSegmentedView({item(60), item(80), item(70)});
        // Placing it at (100, 100) makes control x equal window x minus 100, which touchEndingAt
        // uses.
        control->setFrame(QRectF(100, 100, control->frame().width(), control->frame().height()));
        window->addSubview(control);
        // The target records the selected index at the moment each value-changed event fires.
        control->addTarget(
            window.get(), [this](UIControl *, UIEvent *) { events.append(control->selectedSegmentIndex()); },
            UIControlEventValueChanged);
        pxui::settle();
    }
    void TearDown() override
    {
        window.reset();
        PXTestCase::TearDown();
    }
    // Presses inside the first item and lifts the finger at x (control coordinates).
    void touchEndingAt(qreal x)
    {
        // Window (110, 120) is control (10, 20), inside item 0; the cases show that the lift
        // point, not the press, decides the selection.
        pxui::press(window.get(), QPointF(110, 120));
        pxui::release(window.get(), QPointF(100 + x, 120));
        pxui::settle();
    }
    QRectF barFrame() const { return control->selectionBar()->frame(); }

    std::unique_ptr<UIWindow> window;
    PXNavSegmentedView *control = nullptr;
    QList<quint64> events;
};

} // namespace

TEST_F(NavSegmentedViewTest, ItemsSitSideBySideWithTheBarUnderTheFirst)
{
    EXPECT_EQ(control->segmetCount(), 3);
    EXPECT_EQ(control->bounds().size(), QSizeF(210, 44));
    EXPECT_EQ(control->itemAt(0)->frame(), QRectF(0, 0, 60, 44));
    EXPECT_EQ(control->itemAt(1)->frame(), QRectF(60, 0, 80, 44));
    EXPECT_EQ(control->itemAt(2)->frame(), QRectF(140, 0, 70, 44));
    EXPECT_EQ(control->viewWithTag(12), control->itemAt(2));
    EXPECT_FALSE(control->itemAt(1)->isUserInteractionEnabled());
    EXPECT_EQ(control->viewWithTag(PXNavSegmentedView::kSelectionBarTag), control->selectionBar());
    // The bar is inset 8 on each side of its item: item 0 is 60 wide, so x = 8 and width = 60 - 16
    // = 44, sitting at y 34 under the 44-high item.
    EXPECT_EQ(barFrame(), QRectF(8, 34, 44, 3));
    EXPECT_EQ(control->selectionBar()->backgroundColor(), QColor(255, 70, 60));
    EXPECT_EQ(control->selectedSegmentIndex(), 0u);
    EXPECT_TRUE(labelOf(control, 0)->isHighlighted());
    EXPECT_FALSE(labelOf(control, 1)->isHighlighted());
}

TEST_F(NavSegmentedViewTest, TouchPicksTheItemUnderTheFinger)
{
    // Each case lifts at x after pressing in item 0; points left of 0 go to the first item and
    // points past 210 to the last, and an event fires only when the index changes.
    struct Case {
        qreal x;
        quint64 index;
        bool event;
    };
    // Items end at 60, 140 and 210: 65 lies in item 1 (an equal slice of 70 would say item 0).
    const Case cases[] = {
        {65, 1, true},
        {138, 1, false},     // already selected: no event
        {141, 2, true},
        {59, 0, true},
        {30, 0, false},
        {209, 2, true},
        {400, 2, false},     // past the right edge: the last item, already selected
        {-40, 0, true},      // left of the control: the first item
        {300, 2, true},      // past the right edge from another item: the last one
    };
    for (const Case &c : cases) {
        events.clear();
        touchEndingAt(c.x);
        EXPECT_EQ(control->selectedSegmentIndex(), c.index) << c.x;
        EXPECT_EQ(events.size(), c.event ? 1 : 0) << c.x;
        // Whatever the lift point, the index stays below the item count.
        EXPECT_LT(control->selectedSegmentIndex(), quint64(control->segmetCount()));
    }
    pxui::settle();
    // The loop ends on item 2, so the bar sits at 140 + 8 = 148 with width 70 - 16 = 54.
    EXPECT_EQ(barFrame(), QRectF(148, 34, 54, 3));
    EXPECT_TRUE(labelOf(control, 2)->isHighlighted());
    EXPECT_FALSE(labelOf(control, 0)->isHighlighted());
}

TEST_F(NavSegmentedViewTest, ProgrammaticSelectionMovesBarAtOnceAndReportsChangesOnly)
{
    // Without a settle, the bar is already at item 1: 60 + 8 = 68, width 80 - 16 = 64.
    control->setSelectedSegmentIndex(1);
    EXPECT_EQ(barFrame(), QRectF(68, 34, 64, 3));
    EXPECT_TRUE(labelOf(control, 1)->isHighlighted());
    EXPECT_FALSE(labelOf(control, 0)->isHighlighted());
    control->setSelectedSegmentIndex(1);
    control->setSelectedSegmentIndex(3);  // no such item
    EXPECT_EQ(control->selectedSegmentIndex(), 1u);
    // Repeating index 1 and the out-of-range 3 add no event; only the first change is reported.
    EXPECT_EQ(events, QList<quint64>{1});
}

TEST(NavSegmentedViewEmptyTest, NoItemsGiveAnEmptyControl)
{
    // With no items the control has a zero frame and index 0, and any selection call leaves it
    // there.
    PXNavSegmentedView control({});
    EXPECT_EQ(control.frame(), QRectF(0, 0, 0, 0));
    EXPECT_EQ(control.segmetCount(), 0);
    EXPECT_EQ(control.selectedSegmentIndex(), 0u);
    control.setSelectedSegmentIndex(0);
    control.setSelectedSegmentIndex(2);
    EXPECT_EQ(control.selectedSegmentIndex(), 0u);
}
