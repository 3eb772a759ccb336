// Table view: reuse, geometry, updates that keep rows and model in step, selection.
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIWindow.h"

#include "tests/support/PXTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A model of sections of texts; cells show the text of their row.
class Model : public UITableViewDataSource, public UITableViewDelegate
{
public:
    std::vector<QStringList> sections;
    int created = 0;
    int createdKinds[2] = {0, 0};
    bool twoKinds = false;
    QList<NSIndexPath> selectedLog;
    QList<NSIndexPath> deselectedLog;
    QList<NSIndexPath> displayed;
    double tallRowHeight = -1;   // rows whose text starts with "tall" get this height
    QHash<int, double> headerHeights;

    int numberOfSectionsInTableView(UITableView *) override { return int(sections.size()); }
    int tableViewNumberOfRowsInSection(UITableView *, int s) override { return int(sections[size_t(s)].size()); }
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *t, const NSIndexPath &p) override
    {
        const int kind = twoKinds ? p.row % 2 : 0;
        const QString id = kind ? QStringLiteral("odd") : QStringLiteral("even");
        auto *cell = t->dequeueReusableCellWithIdentifier(id);
        if (!cell) {
            cell = new UITableViewCell(UITableViewCellStyle::Default, id);
            ++created;
            ++createdKinds[kind];
        }
        cell->textLabel()->setText(sections[size_t(p.section)][p.row]);
        return cell;
    }
    double tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &p) override
    {
        if (tallRowHeight > 0 && sections[size_t(p.section)][p.row].startsWith("tall"))
            return tallRowHeight;
        return UITableViewAutomaticDimension;
    }
    double tableViewHeightForHeaderInSection(UITableView *, int s) override
    {
        return headerHeights.value(s, UITableViewAutomaticDimension);
    }
    UIView *tableViewViewForHeaderInSection(UITableView *, int s) override
    {
        if (!headerHeights.contains(s))
            return nullptr;
        auto *v = new UIView(QRectF(0, 0, 10, 10));
        v->setTag(1000 + s);
        return v;
    }
    void tableViewWillDisplayCell(UITableView *, UITableViewCell *, const NSIndexPath &p) override { displayed << p; }
    void tableViewDidSelectRowAtIndexPath(UITableView *, const NSIndexPath &p) override { selectedLog << p; }
    void tableViewDidDeselectRowAtIndexPath(UITableView *, const NSIndexPath &p) override { deselectedLog << p; }
};

QStringList numbered(const QString &prefix, int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << prefix + QString::number(i);
    return l;
}

class ListsTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UIScrollView::setManualTicking(true);
        window = std::make_unique<UIWindow>(QRectF(0, 0, 1024, 768));
    }
    void TearDown() override
    {
        window.reset();
        UIScrollView::setManualTicking(false);
        UIView::setAnimationsEnabled(true);
    }
    UITableView *makeTable(UITableViewStyle style = UITableViewStyle::Plain, QRectF frame = QRectF(0, 0, 400, 600))
    {
        table = new UITableView(frame, style);
        window->addSubview(table);
        table->setDataSource(&model);
        table->setDelegate(&model);
        return table;
    }
    // Every visible cell shows the model's text for its row, at the row's rectangle.
    void expectCellsMatchModel()
    {
        const auto paths = table->indexPathsForVisibleRows();
        ASSERT_FALSE(paths.isEmpty());
        for (const NSIndexPath &p : paths) {
            UITableViewCell *cell = table->cellForRowAtIndexPath(p);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->textLabel()->text(), model.sections[size_t(p.section)][p.row])
                << "section " << p.section << " row " << p.row;
            EXPECT_EQ(cell->frame(), table->rectForRowAtIndexPath(p));
            EXPECT_FALSE(cell->isHidden());
        }
    }

    std::unique_ptr<UIWindow> window;
    UITableView *table = nullptr;
    Model model;
};

TEST_F(ListsTable, ScrollingTenThousandRowsReusesCells)
{
    model.sections = {numbered("row ", 10000)};
    model.twoKinds = true;
    makeTable();
    table->reloadData();
    // The content size is right before any layout pass.
    EXPECT_EQ(table->contentSize(), QSizeF(400, 440000));

    const int fit = int(std::ceil(600.0 / 44.0)) + 1;   // rows partly visible at once
    for (double y = 0; y <= table->maximumContentOffset().y(); y += 37)
        table->setContentOffset(QPointF(0, y));
    table->setContentOffset(table->maximumContentOffset());
    expectCellsMatchModel();
    EXPECT_EQ(table->indexPathsForVisibleRows().last(), (NSIndexPath{0, 9999}));
    EXPECT_LE(model.created, fit + 2);   // plus one per reuse identifier
    EXPECT_LE(model.createdKinds[0], fit / 2 + 2);
    // Every cell made is either on screen or waiting in a queue.
    EXPECT_EQ(table->visibleCells().size() + table->queuedCellCount(), model.created);

    // Big jumps reuse as well.
    const int before = model.created;
    for (int row : {5000, 10, 9990, 4321})
        table->scrollToRowAtIndexPath(NSIndexPath{0, row}, UITableViewScrollPosition::Middle, false);
    expectCellsMatchModel();
    EXPECT_EQ(model.created, before);

    // And a finger flick with deceleration.
    window->dispatchTouch(1, UITouchPhase::Began, QPointF(200, 500));
    for (int i = 1; i <= 8; ++i)
        window->dispatchTouch(1, UITouchPhase::Moved, QPointF(200, 500 - 40 * i));
    window->dispatchTouch(1, UITouchPhase::Ended, QPointF(200, 180));
    ASSERT_TRUE(UIScrollView::advanceAllAnimations());
    expectCellsMatchModel();
    EXPECT_EQ(model.created, before);
}

TEST_F(ListsTable, GeometryOfSectionsHeadersAndRows)
{
    model.sections = {numbered("a", 3), {}, {"b0", "tall b1", "b2"}};
    model.tallRowHeight = 100;
    model.headerHeights = {{0, 30}, {2, 20}};
    makeTable();
    auto *header = new UIView(QRectF(0, 0, 1, 50));
    table->setTableHeaderView(header);
    auto *footer = new UIView(QRectF(0, 0, 1, 40));
    table->setTableFooterView(footer);
    table->reloadData();

    // Table header 50, section 0: header 30 + 3 x 44, section 1 nothing, section 2: header 20 +
    // 44 + 100 + 44, table footer 40.
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}), QRectF(0, 80, 400, 44));
    EXPECT_EQ(table->rectForHeaderInSection(2), QRectF(0, 212, 400, 20));
    EXPECT_EQ(table->rectForRowAtIndexPath({2, 1}), QRectF(0, 276, 400, 100));
    EXPECT_EQ(table->contentSize().height(), 50 + 30 + 132 + 20 + 188 + 40);
    EXPECT_EQ(table->numberOfRowsInSection(1), 0);

    struct Case { QPointF point; std::optional<NSIndexPath> path; };
    const Case cases[] = {
        {{10, 10}, std::nullopt},     // table header
        {{10, 60}, std::nullopt},     // section header
        {{10, 80}, NSIndexPath{0, 0}},
        {{10, 211}, NSIndexPath{0, 2}},
        {{10, 300}, NSIndexPath{2, 1}},
        {{10, 400}, NSIndexPath{2, 2}},
        {{10, 430}, std::nullopt},    // table footer
    };
    for (const auto &c : cases)
        EXPECT_EQ(table->indexPathForRowAtPoint(c.point), c.path) << c.point.y();

    table->layoutIfNeeded();
    EXPECT_EQ(footer->frame(), QRectF(0, 420, 400, 40));
    EXPECT_EQ(table->headerViewForSection(0)->tag(), 1000);
    EXPECT_EQ(table->headerViewForSection(0)->frame(), QRectF(0, 50, 400, 30));
}

TEST_F(ListsTable, PlainSectionHeadersStayPinnedToTheTop)
{
    model.sections = {numbered("a", 20), numbered("b", 20)};
    model.headerHeights = {{0, 30}, {1, 30}};
    makeTable();
    table->reloadData();
    table->setContentOffset(QPointF(0, 200));
    UIView *h0 = table->headerViewForSection(0);
    ASSERT_NE(h0, nullptr);
    EXPECT_EQ(h0->frame().top(), 200);
    // Near the end of section 0 the next header pushes it up.
    const double s1 = table->rectForHeaderInSection(1).top();
    table->setContentOffset(QPointF(0, s1 - 10));
    EXPECT_EQ(h0->frame().top(), s1 - 30);
    EXPECT_EQ(table->headerViewForSection(1)->frame().top(), s1);
    EXPECT_FALSE(h0->isHidden());
    // Off screen, a header is hidden and kept; it comes back when its section does.
    table->setContentOffset(table->maximumContentOffset());
    EXPECT_TRUE(h0->isHidden());
    table->setContentOffset(QPointF(0, 0));
    EXPECT_EQ(table->headerViewForSection(0), h0);
    EXPECT_FALSE(h0->isHidden());

    // Grouped tables scroll their headers with the rows.
    model.sections = {numbered("a", 20)};
    auto *grouped = makeTable(UITableViewStyle::Grouped);
    grouped->reloadData();
    grouped->setContentOffset(QPointF(0, 200));
    EXPECT_EQ(grouped->headerViewForSection(0)->frame().top(), 0);
}

TEST_F(ListsTable, InsertAndDeleteKeepRowsAndModelInStep)
{
    UIView::setAnimationsEnabled(false);
    model.sections = {numbered("r", 30), numbered("s", 5)};
    makeTable();
    table->reloadData();
    table->selectRowAtIndexPath({0, 5}, false, UITableViewScrollPosition::None);
    expectCellsMatchModel();

    // Delete rows 1 and 3, insert two rows at the top: one batch.
    model.sections[0].removeAt(3);
    model.sections[0].removeAt(1);
    model.sections[0].insert(0, "new0");
    model.sections[0].insert(1, "new1");
    table->beginUpdates();
    table->deleteRowsAtIndexPaths({{0, 1}, {0, 3}}, UITableViewRowAnimation::Fade);
    table->insertRowsAtIndexPaths({{0, 0}, {0, 1}}, UITableViewRowAnimation::Fade);
    table->endUpdates();
    expectCellsMatchModel();
    EXPECT_EQ(table->numberOfRowsInSection(0), 30);
    // The selected row moved with its data: old 5 -> minus two deleted above, plus two inserted.
    EXPECT_EQ(table->indexPathForSelectedRow(), (NSIndexPath{0, 5}));
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 5})->isSelected());
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 4})->isSelected());

    // Deleting the selected row drops the selection.
    model.sections[0].removeAt(5);
    table->deleteRowsAtIndexPaths({{0, 5}}, UITableViewRowAnimation::None);
    expectCellsMatchModel();
    EXPECT_FALSE(table->indexPathForSelectedRow().has_value());

    // Whole sections.
    model.sections.insert(model.sections.begin(), QStringList{"first"});
    table->insertSections({0}, UITableViewRowAnimation::Fade);
    expectCellsMatchModel();
    EXPECT_EQ(table->numberOfSections(), 3);
    model.sections.erase(model.sections.begin());
    table->deleteSections({0}, UITableViewRowAnimation::Fade);
    expectCellsMatchModel();

    // Reloading a row asks for it again.
    model.sections[0][2] = "changed";
    table->reloadRowsAtIndexPaths({{0, 2}}, UITableViewRowAnimation::None);
    expectCellsMatchModel();

    // An update that does not match the data source reloads everything instead.
    model.sections[0].append("x");
    table->deleteRowsAtIndexPaths({{0, 0}}, UITableViewRowAnimation::None);
    EXPECT_EQ(table->numberOfRowsInSection(0), model.sections[0].size());
    expectCellsMatchModel();
}

// A data source that notes every ask for a row, header or footer it does not have (and gives a
// blank cell or no view for it instead of reading past its lists).
class StrictModel : public Model
{
public:
    QStringList strayAsks;

    bool has(const NSIndexPath &p) const
    {
        return p.section >= 0 && size_t(p.section) < sections.size() && p.row < sections[size_t(p.section)].size();
    }
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *t, const NSIndexPath &p) override
    {
        if (has(p))
            return Model::tableViewCellForRowAtIndexPath(t, p);
        strayAsks << QStringLiteral("row %1.%2").arg(p.section).arg(p.row);
        return new UITableViewCell(UITableViewCellStyle::Default, QString());
    }
    double tableViewHeightForRowAtIndexPath(UITableView *t, const NSIndexPath &p) override
    {
        if (has(p))
            return Model::tableViewHeightForRowAtIndexPath(t, p);
        strayAsks << QStringLiteral("height %1.%2").arg(p.section).arg(p.row);
        return UITableViewAutomaticDimension;
    }
    UIView *tableViewViewForHeaderInSection(UITableView *t, int s) override
    {
        if (has(NSIndexPath{s, -1}))
            return Model::tableViewViewForHeaderInSection(t, s);
        strayAsks << QStringLiteral("header %1").arg(s);
        return nullptr;
    }
};

// An owner that empties its rows and then moves the table (its offset, its frame or its inset)
// before it reloads never has the table ask for a row, a header or a height it no longer has;
// the reload then shows what the data holds.
TEST_F(ListsTable, AnEmptiedDataSourceIsAskedForNothingItNoLongerHas)
{
    StrictModel strict;
    const struct {
        const char *name;
        std::function<void(UITableView *)> move;
        std::vector<QStringList> after;
    } cases[] = {
        {"to the top, emptied", [](UITableView *t) { t->setContentOffset(QPointF(0, 0)); }, {}},
        {"to the top without animation, emptied", [](UITableView *t) { t->setContentOffset(QPointF(0, 0), false); }, {}},
        {"to the top, fewer rows", [](UITableView *t) { t->setContentOffset(QPointF(0, 0)); }, {numbered("n", 3)}},
        {"a taller frame, emptied", [](UITableView *t) { t->setFrame(QRectF(0, 0, 400, 760)); }, {}},
        {"a narrower frame, fewer rows", [](UITableView *t) { t->setFrame(QRectF(0, 0, 300, 600)); },
         {numbered("n", 40)}},
        {"an inset, emptied", [](UITableView *t) { t->setContentInset(UIEdgeInsetsMake(200, 0, 0, 0)); }, {}},
        {"scrolled by the wheel, emptied", [this](UITableView *) {
             window->dispatchWheel(QPointF(200, 300), QPointF(0, 360), Qt::NoModifier); }, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        strict.sections = {numbered("a", 30), numbered("b", 30), numbered("c", 30)};
        strict.headerHeights = {{0, 30}, {1, 30}, {2, 30}};
        table = new UITableView(QRectF(0, 0, 400, 600), UITableViewStyle::Plain);
        window->addSubview(table);
        table->setDataSource(&strict);
        table->setDelegate(&strict);
        table->reloadData();
        table->setContentOffset(QPointF(0, 2000));
        ASSERT_FALSE(table->visibleCells().isEmpty());
        strict.strayAsks.clear();

        strict.sections = c.after;
        c.move(table);
        pxRunLoopUntil([] { return false; }, 20);   // a layout pass may come in between
        EXPECT_TRUE(strict.strayAsks.isEmpty()) << strict.strayAsks.join(", ").toStdString();
        table->reloadData();
        table->layoutIfNeeded();   // the pass that brings the offset back within the rows
        EXPECT_TRUE(strict.strayAsks.isEmpty()) << strict.strayAsks.join(", ").toStdString();
        const auto paths = table->indexPathsForVisibleRows();
        EXPECT_EQ(paths.isEmpty(), c.after.empty());
        for (const NSIndexPath &p : paths)
            EXPECT_EQ(table->cellForRowAtIndexPath(p)->textLabel()->text(), strict.sections[size_t(p.section)][p.row]);
        delete table;
        table = nullptr;
    }
}

TEST_F(ListsTable, AnimatedDeletionFadesTheCellOutThenReusesIt)
{
    model.sections = {numbered("r", 10)};
    makeTable();
    table->reloadData();
    UITableViewCell *doomed = table->cellForRowAtIndexPath({0, 2});
    ASSERT_NE(doomed, nullptr);
    const int queued = table->queuedCellCount();
    model.sections[0].removeAt(2);
    table->deleteRowsAtIndexPaths({{0, 2}}, UITableViewRowAnimation::Fade);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 2})->textLabel()->text(), "r3");
    EXPECT_FALSE(table->visibleCells().contains(doomed));
    ASSERT_TRUE(pxRunLoopUntil([&] { return table->queuedCellCount() > queued; }, 3000));
    EXPECT_TRUE(doomed->isHidden());
    EXPECT_DOUBLE_EQ(doomed->alpha(), 1.0);
    ASSERT_TRUE(pxRunLoopUntil([&] { return UIView::runningAnimationCount() == 0; }, 3000));
    expectCellsMatchModel();
}

TEST_F(ListsTable, TappingARowSelectsItAndDeselectsThePrevious)
{
    model.sections = {numbered("r", 50)};
    makeTable(UITableViewStyle::Plain, QRectF(100, 50, 400, 600));
    table->reloadData();
    table->layoutIfNeeded();
    auto tap = [&](QPointF p) {
        window->dispatchTouch(1, UITouchPhase::Began, p);
        window->dispatchTouch(1, UITouchPhase::Ended, p);
    };
    tap(QPointF(200, 50 + 44 * 3 + 10));
    EXPECT_EQ(model.selectedLog, (QList<NSIndexPath>{{0, 3}}));
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 3})->isSelected());
    tap(QPointF(200, 50 + 44 * 7 + 10));
    EXPECT_EQ(model.selectedLog.last(), (NSIndexPath{0, 7}));
    EXPECT_EQ(model.deselectedLog, (QList<NSIndexPath>{{0, 3}}));
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 3})->isSelected());
    EXPECT_EQ(table->indexPathsForSelectedRows(), (QList<NSIndexPath>{{0, 7}}));

    // A drag is no tap.
    window->dispatchTouch(1, UITouchPhase::Began, QPointF(200, 400));
    for (int i = 1; i <= 5; ++i)
        window->dispatchTouch(1, UITouchPhase::Moved, QPointF(200, 400 - 20 * i));
    window->dispatchTouch(1, UITouchPhase::Ended, QPointF(200, 300));
    EXPECT_EQ(model.selectedLog.size(), 2);
    ASSERT_TRUE(UIScrollView::advanceAllAnimations());

    // A tap that stops the moving list selects nothing.
    table->setContentOffset(QPointF(0, 0));
    table->beginDragging();
    table->dragBy(QPointF(0, -50));
    table->endDragging(QPointF(0, -2000));
    ASSERT_TRUE(table->isDecelerating());
    tap(QPointF(200, 300));
    EXPECT_FALSE(table->isDecelerating());
    EXPECT_EQ(model.selectedLog.size(), 2);
    tap(QPointF(200, 300));   // the next tap does
    EXPECT_EQ(model.selectedLog.size(), 3);

    // Without selection nothing is selected.
    table->setAllowsSelection(false);
    EXPECT_TRUE(table->indexPathsForSelectedRows().isEmpty());
    tap(QPointF(200, 300));
    EXPECT_EQ(model.selectedLog.size(), 3);
}

TEST_F(ListsTable, ScrollToRowPlacesItAtTheAskedPosition)
{
    model.sections = {numbered("r", 100)};
    makeTable();
    table->reloadData();
    struct Case { int row; UITableViewScrollPosition pos; double y; };
    const Case cases[] = {
        {50, UITableViewScrollPosition::Top, 50 * 44},
        {50, UITableViewScrollPosition::Middle, 50 * 44 + 22 - 300},
        {50, UITableViewScrollPosition::Bottom, 51 * 44 - 600},
        {0, UITableViewScrollPosition::Bottom, 0},               // clamped at the top
        {99, UITableViewScrollPosition::Top, 4400 - 600},        // clamped at the end
    };
    for (const auto &c : cases) {
        table->scrollToRowAtIndexPath({0, c.row}, c.pos, false);
        EXPECT_DOUBLE_EQ(table->contentOffset().y(), c.y) << c.row << " " << int(c.pos);
    }
    table->setContentOffset(QPointF(0, 1000));
    table->scrollToRowAtIndexPath({0, 30}, UITableViewScrollPosition::None, false);   // already visible
    EXPECT_DOUBLE_EQ(table->contentOffset().y(), 1000);
    table->scrollToRowAtIndexPath({0, 60}, UITableViewScrollPosition::None, true);
    ASSERT_TRUE(UIScrollView::advanceAllAnimations());
    EXPECT_DOUBLE_EQ(table->contentOffset().y(), 61 * 44 - 600);
    EXPECT_EQ(table->indexPathsForVisibleRows().last(), (NSIndexPath{0, 60}));
}

} // namespace
