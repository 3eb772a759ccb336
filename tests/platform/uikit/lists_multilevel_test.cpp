// Multi-level table: one open section at a time, header taps, row -1 for a section without
// rows, row taps, and reuse of row cells while sections open and close.
#include "platform/uikit/MultiLevelTableView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIWindow.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <vector>

namespace {

class Levels : public MultiLevelTableViewDataSource, public MultiLevelTableViewDelegate
{
public:
    std::vector<int> rows;   // rows per section
    int created = 0;
    QStringList log;

    int numberOfSectionsInMultiLevelTableView(MultiLevelTableView *) override { return int(rows.size()); }
    int multiLevelTableViewNumberOfRowsInSection(MultiLevelTableView *, int s) override { return rows[size_t(s)]; }
    UITableViewCell *multiLevelTableViewCellForRow(MultiLevelTableView *t, const NSIndexPath &p) override
    {
        auto *cell = t->dequeueReusableCellWithIdentifier(QStringLiteral("row"));
        if (!cell) {
            cell = new UITableViewCell(UITableViewCellStyle::Default, QStringLiteral("row"));
            ++created;
        }
        cell->textLabel()->setText(QStringLiteral("%1.%2").arg(p.section).arg(p.row));
        return cell;
    }
    UIView *multiLevelTableViewHeaderForSection(MultiLevelTableView *, int) override
    {
        return new UIView(QRectF(0, 0, 215, 45));
    }
    double multiLevelTableViewHeightForHeader(MultiLevelTableView *, int) override { return 45; }
    double multiLevelTableViewHeightForRow(MultiLevelTableView *, const NSIndexPath &) override { return 45; }
    void multiLevelTableViewWillOpenSection(MultiLevelTableView *, int s) override { log << QStringLiteral("open %1").arg(s); }
    void multiLevelTableViewDidCloseSection(MultiLevelTableView *, int s) override { log << QStringLiteral("close %1").arg(s); }
    void multiLevelTableViewDidSelectRow(MultiLevelTableView *, const NSIndexPath &p) override
    {
        log << QStringLiteral("select %1.%2").arg(p.section).arg(p.row);
    }
};

class ListsMultiLevel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<UIWindow>(QRectF(0, 0, 1024, 768));
        table = new MultiLevelTableView(QRectF(0, 0, 215, 698));
        window->addSubview(table);
        table->setMultiLevelDataSource(&levels);
        table->setMultiLevelDelegate(&levels);
    }
    void tap(const QPointF &p)
    {
        window->dispatchTouch(1, UITouchPhase::Began, p);
        window->dispatchTouch(1, UITouchPhase::Ended, p);
    }
    QPointF headerPoint(int section) const { return table->rectForHeaderInSection(section).center(); }

    std::unique_ptr<UIWindow> window;
    MultiLevelTableView *table = nullptr;
    Levels levels;
};

TEST_F(ListsMultiLevel, HeaderTapsOpenOneSectionAtATime)
{
    levels.rows = {3, 0, 2};
    table->reloadLevels();
    EXPECT_EQ(table->numberOfSections(), 3);
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);

    struct Step {
        int header;
        int open;
        QStringList log;
        std::vector<int> shown;   // rows shown per section after the tap
    } steps[] = {
        {0, 0, {"open 0"}, {3, 0, 0}},
        {2, 2, {"open 2", "close 0"}, {0, 0, 2}},
        {2, -1, {"close 2"}, {0, 0, 0}},
        {1, -1, {"select 1.-1"}, {0, 0, 0}},
        {0, 0, {"open 0"}, {3, 0, 0}},
        // A header without rows closes the open section, then reports row -1.
        {1, -1, {"close 0", "select 1.-1"}, {0, 0, 0}},
    };
    for (const Step &s : steps) {
        levels.log.clear();
        table->headerTapped(s.header);
        EXPECT_EQ(table->openSection(), s.open) << "header " << s.header;
        EXPECT_EQ(levels.log, s.log) << "header " << s.header;
        for (int section = 0; section < 3; ++section)
            EXPECT_EQ(table->numberOfRowsInSection(section), s.shown[size_t(section)]) << "header " << s.header;
    }
}

TEST_F(ListsMultiLevel, TouchesOnHeadersAndRowsReachTheDelegate)
{
    levels.rows = {2, 0};
    table->reloadLevels();
    table->layoutIfNeeded();
    tap(headerPoint(0));
    EXPECT_EQ(table->openSection(), 0);
    table->layoutIfNeeded();
    tap(table->rectForRowAtIndexPath({0, 1}).center());
    EXPECT_EQ(levels.log, (QStringList{"open 0", "select 0.1"}));
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->textLabel()->text(), QStringLiteral("0.1"));
    tap(headerPoint(1));
    EXPECT_EQ(levels.log.mid(2), (QStringList{"close 0", "select 1.-1"}));
}

TEST_F(ListsMultiLevel, OpeningAndClosingReusesRowCells)
{
    levels.rows = std::vector<int>(20, 8);
    table->reloadLevels();
    table->layoutIfNeeded();
    for (int section : {0, 1, 2, 1, 0, 3}) {
        table->headerTapped(section);
        table->layoutIfNeeded();
    }
    // Eight rows fit on screen at once: no more cells than that, whatever was opened before.
    EXPECT_LE(levels.created, 8);
    EXPECT_EQ(table->openSection(), 3);
    EXPECT_EQ(table->cellForRowAtIndexPath({3, 7})->textLabel()->text(), QStringLiteral("3.7"));
}

} // namespace
