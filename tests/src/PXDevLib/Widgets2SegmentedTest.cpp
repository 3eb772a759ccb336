/*
 * Tests PXSegmentedControl, a row of equal-width PXArrowButton segments tagged from 10, with the
 * selection indicator under tag -10 and a full-width bar under tag -20. It also tests
 * PXArrowButton, which removes a trailing arrow mark from its title and picks an arrow image by
 * it. Animations are switched off for the fixture. The tests cover layout, value-changed rules on
 * repeated and out-of-range selection, an indicator fitted to the title, and the hide and line
 * options.
 */
#include "PXDevLib/PXUILib/PXSegmentedControl/PXArrowButton.h"
#include "PXDevLib/PXUILib/PXSegmentedControl/PXSegmentedControl.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

namespace {
class Widgets2Segmented : public PXTestCase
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
};
}

TEST_F(Widgets2Segmented, BuildsSegmentsBarsAndDefaults)
{
    // An empty or one-item list is expected to become the two default items.
    for (const QStringList &items : {QStringList(), QStringList({"only"})}) {
        PXSegmentedControl c(QRectF(0, 0, 400, 44), items);
        EXPECT_EQ(c.segmetCount(), 2);
        EXPECT_EQ(c.items(), QStringList({"first", "second"}));
    }
    PXSegmentedControl c(QRectF(0, 0, 400, 44), {"全部", "待付款", "待发货", "待收货"}, 3);
    ASSERT_EQ(c.segmetCount(), 4);
    for (int i = 0; i < 4; ++i) {
        // Four segments share 400 points, so segment i sits at x 100 * i, 100 wide, with tag 10 +
        // i; only segment 0 is selected.
        auto *b = dynamic_cast<PXArrowButton *>(c.viewWithTag(10 + i));
        ASSERT_TRUE(b);
        EXPECT_EQ(b->frame(), QRectF(100 * i, 0, 100, 44));
        EXPECT_EQ(b->isSelected(), i == 0);
    }
    EXPECT_EQ(c.separatorLineArray().size(), 3);
    // Bar and indicator both take the bottom 3 of 44 points, at y 41; the indicator is one segment
    // wide.
    EXPECT_EQ(c.viewWithTag(-20)->frame(), QRectF(0, 41, 400, 3));
    EXPECT_EQ(c.viewWithTag(-10)->frame(), QRectF(0, 41, 100, 3));
    EXPECT_EQ(c.viewWithTag(-10)->backgroundColor(), QColor(255, 70, 60));
    EXPECT_EQ(c.titleForCurrentSegment(), "全部");
}

TEST_F(Widgets2Segmented, SelectionMovesIndicatorAndSendsValueChanged)
{
    auto w = pxui::makeWindow();
    auto *c = new PXSegmentedControl(QRectF(0, 100, 400, 44), {"a", "b", "c", "d"});
    w->addSubview(c);
    int events = 0;
    c->addTarget(nullptr, [&](UIControl *, UIEvent *) { ++events; }, UIControlEventValueChanged);

    ASSERT_TRUE(pxui::tap(c->viewWithTag(12)));
    EXPECT_EQ(events, 1);
    EXPECT_EQ(c->selectedSegmentIndex(), 2u);
    EXPECT_TRUE(pxui::settle());
    EXPECT_DOUBLE_EQ(c->viewWithTag(-10)->frame().x(), 200);
    EXPECT_FALSE(c->arr_subItems()[0]->isSelected());
    EXPECT_TRUE(c->arr_subItems()[2]->isSelected());

    // Re-selecting the current segment, by tap or setter, sends nothing by default; after
    // setSendActionWhenSelected(true) both repeats send, taking the count from 1 to 3.
    pxui::tap(c->viewWithTag(12));  // re-selection: silent by default
    c->setSelectedSegmentIndex(2);
    EXPECT_EQ(events, 1);
    c->setSendActionWhenSelected(true);
    pxui::tap(c->viewWithTag(12));
    c->setSelectedSegmentIndex(2);
    EXPECT_EQ(events, 3);

    c->setSelectedSegmentIndex(4);  // out of range
    EXPECT_EQ(events, 3);
    EXPECT_EQ(c->selectedSegmentIndex(), 2u);
    c->setSelectedSegmentIndex(1);
    EXPECT_EQ(events, 4);
    EXPECT_DOUBLE_EQ(c->viewWithTag(-10)->frame().x(), 100);
    int selected = 0;
    for (auto *b : c->arr_subItems())
        selected += b->isSelected();
    EXPECT_EQ(selected, 1);
}

TEST_F(Widgets2Segmented, SuitableIndicatorFitsTitleUntilNextFrame)
{
    PXSegmentedControl c(QRectF(0, 0, 400, 44), {"a", "long title", "c", "d"});
    c.setIsIndicatorSuitable(true);
    c.setSelectedSegmentIndex(2);
    PXArrowButton *b = c.arr_subItems()[2];
    // With a suitable indicator, its width matches the selected button's title rect, narrower than
    // the 100-point segment and centred on x 250.
    const QRectF title = b->titleRectForContentRect(b->contentRectForBounds(b->bounds()));
    const QRectF ind = c.viewWithTag(-10)->frame();
    EXPECT_NEAR(ind.width(), title.width(), 1e-9);
    EXPECT_LT(ind.width(), 100);
    EXPECT_NEAR(ind.center().x(), 250, 1e-9);
    // The new frame lays things out again: 800 over 4 segments gives 200 each, segment 2 starts at
    // x 400, and the indicator is back to full segment width and 2 points high.
    c.setFrame(QRectF(0, 0, 800, 50));
    EXPECT_EQ(c.viewWithTag(-10)->frame(), QRectF(400, 48, 200, 2));
    EXPECT_EQ(c.viewWithTag(-20)->frame(), QRectF(0, 48, 800, 2));
}

TEST_F(Widgets2Segmented, ArrowTitles)
{
    struct Case { QString title; int type; QString shown; };
    const Case cases[] = {
        {"价格↓", 1, "价格"}, {"价格↑", 2, "价格"}, {"价格⇅", 3, "价格"}, {"↑销量⇅", 3, "↑销量"}, {"新品", 0, "新品"},
    };
    // Trailing ↓, ↑ and ⇅ give types 1 to 3 and are removed from the title, while a leading arrow
    // stays. Arrow buttons left-align and put the image at half the spare width plus 28, e.g. a
    // 30-point title in 100 gives 35 + 28 = 63, with top inset 15.
    for (const Case &c : cases) {
        PXArrowButton b(QRectF(0, 0, 100, 40));
        b.setTitle(c.title);
        EXPECT_EQ(b.arrowType(), c.type) << c.title.toStdString();
        EXPECT_EQ(b.titleForState(UIControlStateNormal), c.shown);
        if (c.type == 0) {
            EXPECT_EQ(b.titleEdgeInsets(), UIEdgeInsets());
        } else {
            EXPECT_EQ(b.contentHorizontalAlignment(), UIControlContentHorizontalAlignment::Left);
            EXPECT_FALSE(b.imageForState(UIControlStateNormal).isNull()) << c.title.toStdString();
            const QSizeF ts = PXTextMeasure::sizeOfText(c.shown, b.titleLabel()->font());
            EXPECT_NEAR(b.imageEdgeInsets().left(), (100 - ts.width()) * 0.5 + 28, 1e-9);
            EXPECT_NEAR(b.imageEdgeInsets().top(), 15, 1e-9);
        }
    }
    EXPECT_EQ(PXArrowButton::arrowImageName(2, true), "bottom_arrow_up_hightlighted.png");
    EXPECT_EQ(PXArrowButton::arrowImageName(3, true), "bottom_arrow_down_highlighted.png");
}

TEST_F(Widgets2Segmented, HidingAndLines)
{
    PXSegmentedControl c(QRectF(0, 0, 400, 44), {"a", "b"});
    // false hides the bar; true adds a new last subview, a 0.5-point line along the bottom.
    c.hideIndicatorBackgroundImageReplaceByLine(false);
    EXPECT_TRUE(c.viewWithTag(-20)->isHidden());
    const int before = int(c.subviews().size());
    c.hideIndicatorBackgroundImageReplaceByLine(true);
    EXPECT_EQ(int(c.subviews().size()), before + 1);
    EXPECT_EQ(c.subviews().last()->frame(), QRectF(0, 43.5, 400, 0.5));

    c.setHideSegments(true, true);
    EXPECT_TRUE(c.viewWithTag(-10)->isHidden());
    // The indicator hides at once, the segments only after the event loop runs.
    EXPECT_TRUE(pxui::runUntil([&] { return c.arr_subItems()[0]->isHidden(); }));
    c.setHideSegments(false);
    EXPECT_FALSE(c.arr_subItems()[1]->isHidden());
    c.setSelectIndicatorPosition(QPointF(37, 40));
    EXPECT_EQ(c.viewWithTag(-10)->frame().topLeft(), QPointF(37, 40));
    EXPECT_EQ(c.selectedSegmentIndex(), 0u);
}
