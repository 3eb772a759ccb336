/*
 * Exercises the older table wrapper and its parts. A fixed-height cell class is registered by name
 * before each table test. Rows are shown by calling the table's display and selection handlers
 * directly, and a recorder counts the load-more, selection and button-press reports. Other checks
 * cover a table with no cell class, header heights, a base cell that keeps zero margins, and the
 * reload view's button and spinner.
 */
#include "PXDevLib/PXUILib/PXTableView/BaseCell.h"
#include "PXDevLib/PXUILib/PXTableView/PXRefreshView.h"
#include "PXDevLib/PXUILib/PXTableView/PXTableView.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"

#include <gtest/gtest.h>

namespace {

// setCellData gives the content view a 30-point height, the row height the test then reads back
// from the table.
class FixedCell : public UITableViewCell, public PXCellDataReceiver
{
public:
    FixedCell(UITableViewCellStyle style, const QString &reuse) : UITableViewCell(style, reuse) {}
    void setCellData(const QVariant &) override
    {
        QRectF f = contentView()->frame();
        f.setHeight(30);
        contentView()->setFrame(f);
    }
};

// Acts as both the table delegate and the reload-view delegate, so one object counts all three
// kinds of report.
class MoreRecorder : public PXTableViewDelegate, public PXRefreshViewDelegate
{
public:
    int more = 0;
    int pressed = 0;
    QList<long> selected;
    void PXTableViewNeedLoadMore(PXTableView *) override { ++more; }
    void PXTableViewDidSelectIndex(long index, const QVariant &, PXTableView *) override { selected << index; }
    void loadMoreBtnPress(UIButton *) override { ++pressed; }
};

} // namespace

class WidgetOldTable : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        // Registered before every test in this fixture, so setCellClassString can refer to it by
        // name.
        PXTableCellRegistry::registerCellClass<FixedCell>(QStringLiteral("FixedCell"));
    }
};

TEST_F(WidgetOldTable, AsksForMoreWhenOneOfTheLastRowsShows)
{
    MoreRecorder rec;
    PXTableView table(QRectF(0, 0, 320, 300));
    table.setDelegate(&rec);
    table.setCellClassString(QStringLiteral("FixedCell"));
    table.refreshTableForData(QVariantList(20, 1));
    UITableView *tv = table.tableView();
    EXPECT_EQ(tv->rectForRowAtIndexPath({0, 3}).height(), 30);
    UITableViewCell cell;
    // With 20 rows, rows 0 and 16 are outside the last three, so neither asks for more.
    for (int row : {0, 16})
        table.tableViewWillDisplayCell(tv, &cell, {0, row});
    EXPECT_EQ(rec.more, 0);
    // Rows 17 to 19 each ask, and showing row 19 twice asks twice.
    for (int row : {17, 18, 19, 19})
        table.tableViewWillDisplayCell(tv, &cell, {0, row});
    EXPECT_EQ(rec.more, 4);  // no busy state: every showing asks

    table.refreshTableForData(QVariantList(3, 1));
    table.tableViewWillDisplayCell(tv, &cell, {0, 2});
    EXPECT_EQ(rec.more, 4);  // fewer rows than moreOffset never ask
    // Selection reports the row index it was given.
    table.tableViewDidSelectRowAtIndexPath(tv, {0, 1});
    EXPECT_EQ(rec.selected, QList<long> {1});
}

TEST_F(WidgetOldTable, EmptyClassNameShowsNoRowsAndHeadersUseHeights)
{
    PXTableView table(QRectF(0, 0, 320, 300));
    table.refreshTableForData(QVariantList(5, 1));
    // No cell class was set, so five items still give no rows.
    EXPECT_EQ(table.tableView()->numberOfRowsInSection(0), 0);
    table.setHeaderHeight(12);
    EXPECT_EQ(table.tableViewHeightForHeaderInSection(table.tableView(), 0), 12);
    auto *header = new UIView(QRectF(0, 0, 320, 40));
    table.setHeaderView(header);
    // Once a header view is set, its 40-point height replaces the header height of 12 set above.
    EXPECT_EQ(table.tableViewHeightForHeaderInSection(table.tableView(), 0), 40);
}

TEST(WidgetOldTableParts, BaseCellMarginsStayZeroAndReloadViewTap)
{
    BaseCell cell;
    cell.setLayoutMargins(UIEdgeInsets(15, 15, 15, 15));
    // Margins set on a base cell are dropped, and it reports zero insets.
    EXPECT_EQ(cell.layoutMargins(), UIEdgeInsets());

    MoreRecorder rec;
    PXRefreshView reload(QRectF(0, 0, 320, 480), &rec);
    EXPECT_FALSE(reload.indicatorview()->isAnimating());
    UIButton *button = pxui::find<UIButton>(&reload);
    ASSERT_NE(button, nullptr);
    // A touch-up on the reload view's button starts the spinner and reaches the delegate exactly
    // once.
    button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_TRUE(reload.indicatorview()->isAnimating());
    EXPECT_EQ(rec.pressed, 1);
    reload.stopIndicatorOnMoreButton();
    EXPECT_FALSE(reload.indicatorview()->isAnimating());
}
