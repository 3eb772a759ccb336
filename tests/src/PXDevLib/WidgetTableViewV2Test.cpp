#include "PXDevLib/PXUILib/PXTableViewV2/PXTableViewV2.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

#include <gtest/gtest.h>

namespace {

// A row whose height is its data (a number of points).
class HeightCell : public UITableViewCell, public PXCellDataReceiver
{
public:
    HeightCell(UITableViewCellStyle style, const QString &reuse) : UITableViewCell(style, reuse) {}
    void setCellData(const QVariant &data) override
    {
        shown = data;
        QRectF f = contentView()->frame();
        f.setHeight(data.toDouble());
        contentView()->setFrame(f);
    }
    QVariant shown;
};

class TableV2Recorder : public PXTableViewV2Delegate
{
public:
    QList<int> triggers;
    QList<QVariant> selected;
    void PXTableViewV2DidTrigger(PXListTriggerKind kind, PXTableViewV2 *) override { triggers << kind; }
    void PXTableViewV2DidSelectIndexPath(const NSIndexPath &, const QVariant &data, PXTableViewV2 *) override
    {
        selected << data;
    }
};

const QString kCell = QStringLiteral("HeightCell");

QVariantList rowData(PXTableViewV2 &t, int section)
{
    QVariantList out;
    const int n = t.tableViewNumberOfRowsInSection(t.tableView(), section);
    for (int r = 0; r < n; ++r)
        out << t.cellDataOfRow(r, section);
    return out;
}

} // namespace

class WidgetTableViewV2 : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        PXTableCellRegistry::registerCellClass<HeightCell>(kCell);
    }
};

TEST_F(WidgetTableViewV2, CellsByNameMeasuredByTheirContent)
{
    PXTableViewV2 table(QRectF(0, 0, 320, 600));
    table.appendData(60, kCell, 0);
    table.appendData(25, QStringLiteral("NoSuchCell"), 0);
    QVariantList sections = table.dataArray();
    QVariantMap s0 = sections[0].toMap();
    QVariantList rows = s0["rows"].toList();
    rows << QVariantMap {{"cell", ""}, {"data", 5}};
    s0["rows"] = rows;
    sections[0] = s0;
    table.setDataArray(sections);
    table.refreshTable();

    UITableView *tv = table.tableView();
    ASSERT_EQ(tv->numberOfRowsInSection(0), 3);
    EXPECT_EQ(tv->rectForRowAtIndexPath({0, 0}).height(), 60);
    EXPECT_EQ(tv->rectForRowAtIndexPath({0, 1}).height(), 44);
    EXPECT_EQ(tv->rectForRowAtIndexPath({0, 2}).height(), 44);
    auto *cell = dynamic_cast<HeightCell *>(table.tableViewCellForRowAtIndexPath(tv, {0, 0}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), kCell);
    EXPECT_EQ(cell->shown, QVariant(60));
    UITableViewCell *blank = table.tableViewCellForRowAtIndexPath(tv, {0, 1});
    EXPECT_EQ(blank->reuseIdentifier(), QStringLiteral("a blank cell"));
    delete cell;
    delete blank;
}

TEST_F(WidgetTableViewV2, SectionsAndHeaders)
{
    PXTableViewV2 table(QRectF(0, 0, 320, 600));
    table.appendData(44, kCell, 2);
    ASSERT_EQ(table.dataArray().size(), 3);
    EXPECT_EQ(table.tableViewNumberOfRowsInSection(table.tableView(), 0), 0);
    EXPECT_EQ(table.tableViewNumberOfRowsInSection(table.tableView(), 2), 1);
    EXPECT_EQ(table.tableViewHeightForHeaderInSection(table.tableView(), 0), 0);

    table.setSection(1, 12.6f, 0.f);
    const QVariantMap params = table.dataArray()[1].toMap()["section_params"].toMap();
    EXPECT_EQ(params["header_height"], QVariant("13"));
    EXPECT_EQ(params["footer_height"], QVariant("0"));
    EXPECT_EQ(table.tableViewHeightForHeaderInSection(table.tableView(), 1), 13);

    auto *header = new UIView(QRectF(0, 0, 320, 30));
    table.setSection(1, header, nullptr);
    EXPECT_EQ(table.tableViewHeightForHeaderInSection(table.tableView(), 1), 30);  // view wins over "13"
    EXPECT_EQ(table.tableViewViewForHeaderInSection(table.tableView(), 1), header);
    table.setSection(1, nullptr, nullptr);
    EXPECT_EQ(table.tableViewHeightForHeaderInSection(table.tableView(), 1), 13);
    delete header;

    EXPECT_FALSE(table.checkIfDatasClear());
    table.clearDatas();
    EXPECT_TRUE(table.checkIfDatasClear());
    EXPECT_EQ(table.dataArray().size(), 3);
    table.clearTableDatasAndParams();
    EXPECT_TRUE(table.dataArray().isEmpty());
    EXPECT_EQ(table.lastCellHeight(), 44);
}

TEST_F(WidgetTableViewV2, InsertBelowRecordsPaths)
{
    PXTableViewV2 table(QRectF(0, 0, 320, 600));
    table.appendDataArray({1, 2, 3, 4}, kCell, 0);
    table.insertDataArray({"a", "b", "c"}, kCell, NSIndexPath {0, 1});
    EXPECT_EQ(table.insertArray(), (QList<NSIndexPath> {{0, 2}, {0, 3}, {0, 4}}));
    EXPECT_EQ(rowData(table, 0), (QVariantList {1, 2, "a", "b", "c", 3, 4}));

    table.appendData(1, kCell, 1);
    table.clearDatasOfSection(1);
    table.insertDataArray({"x", "y", "z"}, kCell, NSIndexPath {1, 7});
    EXPECT_EQ(table.insertArray().mid(3), (QList<NSIndexPath> {{1, 0}, {1, 1}, {1, 2}}));
    // A row that does not exist in a section with rows inserts nothing.
    table.insertDataArray({"q"}, kCell, NSIndexPath {0, 99});
    EXPECT_EQ(table.insertArray().size(), 6);
    EXPECT_EQ(table.indexPathForData("b", 0), (NSIndexPath {0, 3}));
    EXPECT_FALSE(table.indexPathForData("nope", 0).has_value());
}

TEST_F(WidgetTableViewV2, DeletingOneOfEqualRowsKeepsModelAndTableInStep)
{
    PXTableViewV2 table(QRectF(0, 0, 320, 600));
    table.appendDataArray({7, 8, 7, 9, 7}, kCell, 0);
    table.refreshTable();
    ASSERT_EQ(table.tableView()->numberOfRowsInSection(0), 5);

    table.deleteDataAtIndexPath({0, 2});
    EXPECT_EQ(rowData(table, 0), (QVariantList {7, 8, 9, 7}));
    table.refreshTableWithAnimation(UITableViewRowAnimation::None);
    EXPECT_EQ(table.tableView()->numberOfRowsInSection(0), 4);
    EXPECT_TRUE(table.deleteArray().isEmpty());

    table.deleteDataArrayByIndexPaths({{0, 0}, {0, 3}, {0, 12}});
    EXPECT_EQ(rowData(table, 0), (QVariantList {8, 9}));
    EXPECT_EQ(table.deleteArray(), (QList<NSIndexPath> {{0, 0}, {0, 3}}));
    table.refreshTableWithAnimation(UITableViewRowAnimation::None);
    EXPECT_EQ(table.tableView()->numberOfRowsInSection(0), 2);

    // By object: every equal row goes, and exactly those paths are recorded.
    table.appendDataArray({8, 5}, kCell, 0);
    table.refreshTable();
    table.deleteDataArray({8}, 0);
    EXPECT_EQ(rowData(table, 0), (QVariantList {9, 5}));
    EXPECT_EQ(table.deleteArray(), (QList<NSIndexPath> {{0, 0}, {0, 2}}));
    table.refreshTableWithAnimation(UITableViewRowAnimation::None);
    EXPECT_EQ(table.tableView()->numberOfRowsInSection(0), 2);
}

TEST_F(WidgetTableViewV2, AnimatedRefreshAppliesInsertionsBeforeDeletions)
{
    PXTableViewV2 table(QRectF(0, 0, 320, 600));
    table.appendDataArray({1, 2, 3}, kCell, 0);
    table.refreshTable();
    table.insertData(10, kCell, {0, 0});
    table.deleteDataAtIndexPath({0, 3});
    table.refreshTableWithAnimation(UITableViewRowAnimation::Fade);
    EXPECT_TRUE(table.insertArray().isEmpty());
    EXPECT_EQ(table.deleteArray(), (QList<NSIndexPath> {{0, 3}}));
}

TEST_F(WidgetTableViewV2, RefreshWithoutSectionsLeavesTable)
{
    PXTableViewV2 table(QRectF(0, 0, 320, 600));
    table.appendDataArray({50, 50}, kCell, 0);
    table.refreshTable();
    table.clearTableDatasAndParams();
    table.refreshTable();
    EXPECT_EQ(table.tableView()->numberOfRowsInSection(0), 2);
}

TEST_F(WidgetTableViewV2, LoadMoreByScrollOnceUntilDoneAndByFooterTap)
{
    TableV2Recorder rec;
    PXTableViewV2 table(QRectF(0, 0, 320, 600));
    table.setDelegate(&rec);
    table.setLoadMoreStyle(1);
    table.appendDataArray(QVariantList(9, 100), kCell, 0);
    table.refreshTable();
    ASSERT_EQ(table.tableView()->contentSize().height(), 940);
    EXPECT_EQ(table.moreFooterView()->superview(), table.tableView());
    EXPECT_EQ(table.moreFooterView()->frame().y(), 900);
    table.tableView()->setContentOffset(QPointF(0, 259));
    EXPECT_TRUE(rec.triggers.isEmpty());
    table.tableView()->setContentOffset(QPointF(0, 260));
    table.tableView()->setContentOffset(QPointF(0, 300));
    EXPECT_EQ(rec.triggers, QList<int> {1});
    EXPECT_EQ(table.loadingType(), 2);
    EXPECT_EQ(table.moreFooterView()->backGroundButton()->titleForState(UIControlStateNormal), QString());
    table.doneLoading();
    EXPECT_EQ(table.moreFooterView()->backGroundButton()->titleForState(UIControlStateNormal),
              QStringLiteral("加载更多"));

    // Short content: only the footer asks.
    PXTableViewV2 shortTable(QRectF(0, 0, 320, 600));
    TableV2Recorder rec2;
    shortTable.setDelegate(&rec2);
    shortTable.setLoadMoreStyle(1);
    shortTable.appendDataArray(QVariantList(5, 100), kCell, 0);
    shortTable.refreshTable();
    EXPECT_EQ(shortTable.moreFooterView()->frame().height(), 100);  // the last row's height
    shortTable.tableView()->setContentOffset(QPointF(0, 200));
    EXPECT_TRUE(rec2.triggers.isEmpty());
    shortTable.moreFooterView()->triggerLoadMoreAction();
    EXPECT_EQ(rec2.triggers, QList<int> {1});
    shortTable.moreFooterView()->triggerLoadMoreAction();
    EXPECT_EQ(rec2.triggers, QList<int> {1});  // busy
}

TEST_F(WidgetTableViewV2, RefreshRequestsAndCover)
{
    TableV2Recorder rec;
    PXTableViewV2 table(QRectF(0, 0, 320, 600));
    table.setDelegate(&rec);
    table.appendData(100, kCell, 0);
    table.showTapRefreshCover();
    EXPECT_EQ(table.refreshCoverView()->superview(), &table);
    table.refreshCoverView()->triggerRefreshAction();
    EXPECT_TRUE(rec.triggers.isEmpty());  // refresh style 0
    EXPECT_EQ(table.dragRefreshControll()->superview(), nullptr);

    table.setRefreshStyle(1);
    table.refreshTable();
    EXPECT_EQ(table.dragRefreshControll()->superview(), table.tableView());
    table.refreshCoverView()->triggerRefreshAction();
    EXPECT_EQ(rec.triggers, QList<int> {0});
    EXPECT_EQ(table.loadingType(), 1);
    EXPECT_TRUE(table.dragRefreshControll()->isRefreshing());
    EXPECT_EQ(table.refreshCoverView()->placeHolderLabel()->alpha(), 0);
    table.refreshTable();
    EXPECT_EQ(table.loadingType(), 0);
    EXPECT_EQ(table.refreshCoverView()->superview(), nullptr);
    EXPECT_FALSE(table.dragRefreshControll()->isRefreshing());
}

TEST_F(WidgetTableViewV2, RefreshTitleFromParameters)
{
    EXPECT_EQ(PXTableViewV2::lastRefreshDateAttributed(QVariant(), true), QString());
    const QVariantMap p {{"placeholder", "下拉刷新"}, {"head", "上次: "}, {"tail", " 更新"}, {"format", "yyyy"}};
    EXPECT_EQ(PXTableViewV2::lastRefreshDateAttributed(p, true), QStringLiteral("下拉刷新"));
    EXPECT_EQ(PXTableViewV2::lastRefreshDateAttributed(p, false),
              QStringLiteral("上次: %1 更新").arg(QDate::currentDate().year()));
}

TEST(WidgetTableParts, CoverGroupsSpinnerAndWaitingText)
{
    PXTRefreshCoverView cover(QRectF(0, 0, 320, 480));
    cover.startWaiting();
    EXPECT_EQ(cover.spinner()->frame().x(), 150);  // empty text: centred
    EXPECT_EQ(cover.placeHolderLabel()->alpha(), 0);
    cover.stopWaiting();
    cover.waitingLabel()->setText(QStringLiteral("正在刷新"));
    cover.restWaitingPosition();
    const double tw = cover.waitingLabel()->frame().width();
    EXPECT_NEAR(cover.spinner()->frame().x(), (320 - tw - 20 - 10) / 2, 0.01);
    EXPECT_NEAR(cover.waitingLabel()->frame().x(), cover.spinner()->frame().x() + 30, 0.01);
}

TEST(WidgetTableParts, LogoScalesAndFollowsPull)
{
    PXTLogoView header(QRectF(0, -1000, 320, 1000), 0);
    header.setLogo(UIImage::imageWithColor(Qt::blue, QSizeF(640, 100)));
    EXPECT_EQ(header.logoView()->frame(), QRectF(0, 950, 320, 50));
    header.setShowHeight(30);
    EXPECT_EQ(header.logoView()->frame().y(), 950);
    header.setShowHeight(150);
    EXPECT_EQ(header.logoView()->frame().y(), 1000 - 50 - 50);
    PXTLogoView footer(QRectF(0, 600, 320, 1000), 1);
    footer.setLogo(UIImage::imageWithColor(Qt::blue, QSizeF(100, 40)));
    EXPECT_EQ(footer.logoView()->frame(), QRectF(110, 0, 100, 40));
    footer.setShowHeight(100);
    EXPECT_EQ(footer.logoView()->frame().y(), 30);
}

TEST_F(WidgetTableViewV2, TappedRowReportsItsData)
{
    auto window = pxui::makeWindow();
    TableV2Recorder rec;
    auto *table = new PXTableViewV2(QRectF(0, 0, 320, 600));
    table->setDelegate(&rec);
    window->addSubview(table);
    table->appendDataArray({50, 60, 70}, kCell, 0);
    table->refreshTable();
    UIView::flushPendingPasses();
    UITableViewCell *cell = table->tableView()->cellForRowAtIndexPath({0, 1});
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(pxui::tap(cell));
    EXPECT_EQ(rec.selected, QList<QVariant> {60});
}
