// The pure parts of scrolling and table layout: one scroll axis and the row index.
#include "platform/uikit/UIScrollViewPhysics.h"
#include "platform/uikit/UITableViewGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

bool runUntilIdle(UIScrollViewAxis& a, int maxFrames = 2000)
{
    for (int i = 0; i < maxFrames; ++i)
        if (!a.step(1.0 / 60.0))
            return true;
    return false;
}

TEST(ListsScrollAxis, DragPastAnEdgeMovesHalfAsFarAndSpringsBack)
{
    UIScrollViewAxis a;
    a.setRange(0, 1000);
    a.position = 10;
    a.beginDrag();
    a.dragTo(-90); // finger moved 100 points: 10 inside, 90 beyond the edge
    EXPECT_DOUBLE_EQ(a.position, -45);
    a.dragTo(500);
    EXPECT_DOUBLE_EQ(a.position, 500);
    a.dragTo(1100);
    EXPECT_DOUBLE_EQ(a.position, 1050);
    EXPECT_TRUE(a.release(0)); // out of range: must spring back
    ASSERT_TRUE(runUntilIdle(a));
    EXPECT_DOUBLE_EQ(a.position, 1000);
}

TEST(ListsScrollAxis, WithoutBounceDraggingStopsAtTheEdges)
{
    UIScrollViewAxis a;
    a.bounces = false;
    a.setRange(0, 300);
    a.beginDrag();
    a.dragTo(-50);
    EXPECT_DOUBLE_EQ(a.position, 0);
    a.dragTo(400);
    EXPECT_DOUBLE_EQ(a.position, 300);
    EXPECT_FALSE(a.release(800)); // pushing against the edge: nothing follows
}

TEST(ListsScrollAxis, DecelerationTravelsFurtherWithTheNormalRateAndStaysInRange)
{
    auto travel = [](double rate) {
        UIScrollViewAxis a;
        a.setRange(0, 1e6);
        a.decelerationRate = rate;
        a.beginDrag();
        a.release(1000);
        EXPECT_TRUE(runUntilIdle(a));
        return a.position;
    };
    const double normal = travel(0.998), fast = travel(0.99);
    // Continuous model: distance ~ v / ln(1/rate) / 1000 per ms.
    EXPECT_NEAR(normal, 1000 / (-std::log(0.998) * 1000), 30);
    EXPECT_GT(normal, fast * 3);

    UIScrollViewAxis b;
    b.setRange(0, 100);
    b.beginDrag();
    b.release(5000); // overshoots the end, then comes back
    ASSERT_TRUE(runUntilIdle(b));
    EXPECT_DOUBLE_EQ(b.position, 100);
}

TEST(ListsScrollAxis, SettleAndAnimateReachTheirTargetExactly)
{
    UIScrollViewAxis a;
    a.setRange(0, 2048);
    a.position = 700;
    a.settleTo(1024);
    ASSERT_TRUE(runUntilIdle(a));
    EXPECT_DOUBLE_EQ(a.position, 1024);
    a.animateTo(0, 0.3);
    int frames = 0;
    while (a.step(1.0 / 60.0))
        ++frames;
    EXPECT_DOUBLE_EQ(a.position, 0);
    EXPECT_NEAR(frames, 18, 1);
}

TEST(ListsTableGeometry, FindsRowsAndSectionsByOffset)
{
    UITableViewGeometry g;
    g.setTableHeaderHeight(100);
    // Section 0: header 20, rows 10 / 30 / 0 / 40, footer 5. Section 1: no rows, header 10.
    // Section 2: 1000 rows of 44.
    const double h0[] = {10, 30, 0, 40};
    g.appendSection(20, 4, [&](int r) { return h0[r]; }, 5);
    g.appendSection(10, 0, [](int) { return 0.0; }, 0);
    g.appendSection(0, 1000, [](int) { return 44.0; }, 0);
    g.setTableFooterHeight(50);

    EXPECT_DOUBLE_EQ(g.rowTop(0), 120);
    EXPECT_DOUBLE_EQ(g.rowTop(3), 160);
    EXPECT_DOUBLE_EQ(g.sectionTop(1), 205);
    EXPECT_DOUBLE_EQ(g.sectionTop(2), 215);
    EXPECT_DOUBLE_EQ(g.contentHeight(), 215 + 44000 + 50);

    struct Case { double y; int row; int section; };
    const Case cases[] = {
        {0, -1, -1},      // table header
        {119.9, -1, 0},   // section header
        {120, 0, 0},
        {130, 1, 0},
        {159.9, 1, 0},
        {160, 3, 0},      // the zero-height row is never hit
        {201, -1, 0},     // footer
        {207, -1, 1},
        {215, 4, 2},
        {215 + 44 * 999 + 43, 1003, 2},
        {215 + 44000, -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(g.rowAt(c.y), c.row) << "y " << c.y;
        EXPECT_EQ(g.sectionAt(c.y), c.section) << "y " << c.y;
    }
    EXPECT_EQ(g.firstRowEndingAfter(0), 0);
    EXPECT_EQ(g.firstRowEndingAfter(135), 1);
    EXPECT_EQ(g.firstRowEndingAfter(1e9), g.totalRows());
    EXPECT_EQ(g.indexOfFlat(1003), std::make_pair(2, 999));
}

} // namespace
