// The category group row of picture tiles: its height, how many lines show and what an expand
// leads to, the tiles' places and the expand bar.

#include "Classes/Category/CategoryCell.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include <gtest/gtest.h>

namespace {

// Builds a group titled 服装 with the given number of sub-categories, their cids running from 2101
// (entry 7 is 2108); show_line_number is set only when the lines value is valid, so an empty
// QVariant tests the key being absent and 0 tests it present but zero.
QVariantMap categoryGroup(int entries, QVariant lines = QVariant())
{
    QVariantList subs;
    for (int i = 0; i < entries; ++i)
        subs << QVariantMap{{QStringLiteral("cid"), QString::number(2101 + i)},
                            {QStringLiteral("title"), QStringLiteral("类%1").arg(i)},
                            {QStringLiteral("icon_path"), QStringLiteral("http://127.0.0.1:9/c/%1.png").arg(i)}};
    QVariantMap info{{QStringLiteral("title"), QStringLiteral("服装")}, {QStringLiteral("sub_category"), subs}};
    if (lines.isValid())
        info.insert(QStringLiteral("show_line_number"), lines);
    return info;
}

} // namespace

class CategoryGroupRowTest : public PXTestCase
{
};

TEST_F(CategoryGroupRowTest, HeightsAndLineCounts)
{
    struct Height {
        int entries;
        QVariant lines;
        double height;
    };
    // In these cases one line is 145, each further line adds 140, and more than six entries add 40
    // for the expand bar: 7 entries on one line give 145 + 40 = 185, and 20 entries on three lines
    // give 145 + 280 + 40 = 465.
    for (const Height &h : {Height{3, QVariant(), 145}, Height{3, 0, 145}, Height{8, 2, 325}, Height{20, 3, 465}, Height{7, QVariant(), 185}})
        EXPECT_EQ(CategoryCell::calculateCellHeight(categoryGroup(h.entries, h.lines)), h.height) << h.entries;

    struct Lines {
        int asked, entries, shown, afterExpand;
    };
    // The asked count is raised to at least one and capped at the lines all entries need, six to a
    // line: ten entries need two and forty need seven, so an expand from six stops at seven.
    for (const Lines &l : {Lines{0, 10, 1, 2}, Lines{5, 10, 2, 2}, Lines{1, 40, 1, 3}, Lines{3, 40, 3, 6}, Lines{6, 40, 6, 7}, Lines{1, 0, 1, 1}}) {
        EXPECT_EQ(CategoryCell::linesShown(l.asked, l.entries), l.shown) << l.asked << "/" << l.entries;
        EXPECT_EQ(CategoryCell::linesAfterExpand(l.shown, l.entries), l.afterExpand) << l.shown << "/" << l.entries;
    }
}

TEST_F(CategoryGroupRowTest, TilesAndTheExpandBar)
{
    auto window = pxui::makeWindow();
    auto *cell = new CategoryCell;
    window->addSubview(cell);
    int changes = 0;
    QObject::connect(cell, &CategoryCell::linesChanged, [&](int) { ++changes; });
    cell->setInfo(categoryGroup(10));
    QList<CategoryItemView *> items = cell->itemContainer();
    ASSERT_EQ(items.size(), 10);
    // With six tiles to a line, tile 7 is the second tile of the second line.
    EXPECT_EQ(items[7]->frame(), QRectF(162, 147.5, 102, 125));
    EXPECT_EQ(items[7]->categoryId(), QStringLiteral("2108"));
    EXPECT_EQ(items[7]->productListLink(), QStringLiteral("local_productlist://cate_id=2108"));
    EXPECT_FALSE(items[5]->isHidden());
    EXPECT_TRUE(items[6]->isHidden());
    EXPECT_FALSE(cell->expandBar()->isHidden());
    EXPECT_EQ(cell->expandButton()->titleForState(UIControlStateNormal), QStringLiteral("展开更多"));
    EXPECT_EQ(cell->expandPictureName(), QStringLiteral("category_expand"));
    EXPECT_EQ(cell->groupPicture()->frame().y(), 70);
    // A group that named no line count gets 1 written back into its info.
    EXPECT_EQ(cell->info().value(QStringLiteral("show_line_number")).toInt(), 1);

    ASSERT_TRUE(pxui::tap(cell->expandButton()));
    pxui::settle();
    EXPECT_EQ(cell->maxShowLineNumber(), 2);
    EXPECT_FALSE(items[9]->isHidden());
    EXPECT_EQ(cell->expandButton()->titleForState(UIControlStateNormal), QStringLiteral("收起"));
    EXPECT_EQ(cell->expandPictureName(), QStringLiteral("category_contract"));
    EXPECT_EQ(cell->expandBar()->frame().y(), 280);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(CategoryCell::calculateCellHeight(cell->info()), 325);
    pxui::saveSnapshot(window.get(), QStringLiteral("category_group_row"));

    // A second expand folds the group back to one line and fires linesChanged again.
    cell->expand();
    pxui::settle();
    EXPECT_EQ(cell->maxShowLineNumber(), 1);
    EXPECT_FALSE(cell->info().contains(QStringLiteral("show_line_number")) &&
                 cell->info().value(QStringLiteral("show_line_number")).toInt() != 1);
    EXPECT_TRUE(items[6]->isHidden());
    EXPECT_EQ(changes, 2);

    // Five entries fit on one line, so the bar is hidden.
    cell->setInfo(categoryGroup(5));
    EXPECT_TRUE(cell->expandBar()->isHidden());
}
