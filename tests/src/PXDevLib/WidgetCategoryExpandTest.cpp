// The category chooser: its validation, the grid table folded and opened, six tabs at most,
// data without a third level, tab and entry taps and the frame reports.

#include "PXDevLib/PXFuncLib/PXFunction/UIButton+ColorButton.h"
#include "PXDevLib/PXUILib/PXCategoryExpandView/PXCategoryExpandView.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include <gtest/gtest.h>

namespace {

// Records each delegate report in order: tab tags, picked entry ids and from/to frame pairs.
struct ExpandOwner : PXCategoryExpandViewDelegate {
    QList<int> tabs;
    QStringList picked;
    QList<QPair<QRectF, QRectF>> frames;
    void categoryExpandViewDidSelectTopCategory(PXCategoryExpandView *, UIButton *b) override { tabs << b->tag(); }
    void categoryExpandViewDidSelectBottomCategory(PXCategoryExpandView *, UIButton *, const QString &info) override
    {
        picked << info;
    }
    void categoryExpandViewDidChangeFrame(PXCategoryExpandView *, const QRectF &from, const QRectF &to) override
    {
        frames.append({from, to});
    }
};

// A single id-to-name map, the shape that both levels use for one entry.
QVariantMap named(const QString &id, const QVariant &name) { return QVariantMap{{id, name}}; }

// Group g with `entries` third-level entries "g-j".
QVariantMap group(int g, int entries)
{
    QVariantList level3;
    for (int j = 0; j < entries; ++j)
        level3 << named(QStringLiteral("%1-%2").arg(g).arg(j), QStringLiteral("分类%1").arg(j));
    // The one second-level name takes the group number as its id, which the flat-data test expects
    // back as the pick.
    return QVariantMap{{"level2", QVariantList{named(QString::number(g), QStringLiteral("组%1").arg(g))}},
                       {"level3", level3}};
}

class WidgetCategoryExpandTest : public PXTestCase
{
protected:
    // Each view starts 1024 wide at y 100 with a 140-point frame; setDataGroup then resizes it, as
    // the height expectations show.
    std::unique_ptr<PXCategoryExpandView> make(const QVariantList &groups)
    {
        auto v = std::make_unique<PXCategoryExpandView>(QRectF(0, 100, 1024, 140));
        v->setDelegate(&owner);
        v->setDataGroup(groups);
        return v;
    }
    // A fixture member, so it outlives every view from make, including the one handed to a window.
    ExpandOwner owner;
};

} // namespace

TEST_F(WidgetCategoryExpandTest, GridTableFoldedAndOpened)
{
    struct Case {
        int entries;
        int shownFolded;
        bool moreButton;
        double heightFolded;
        int shownOpen;
        double heightOpen;
    };
    // Heights: the 45-point tab row plus rows x 35 + 19 of grid.
    const QList<Case> cases{
        {0, 0, false, 45, 0, 45},
        {5, 5, false, 45 + 89, 5, 45 + 89},
        {8, 8, false, 45 + 89, 8, 45 + 89},
        {10, 7, true, 45 + 89, 10, 45 + 124},
        {13, 7, true, 45 + 89, 13, 45 + 159},
    };
    // Rows hold four places. Ten entries fold to seven plus the load-more button: eight places,
    // two rows (89). Opened, they become ten plus the button: three rows (124). Thirteen entries
    // open to fourteen places in four rows (159). With no entries, only the tab row is left.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entries);
        auto v = make({group(0, c.entries), group(1, 2)});
        EXPECT_EQ(v->gridButtons().size(), c.shownFolded);
        EXPECT_EQ(v->frame().height(), c.heightFolded);
        EXPECT_EQ(v->frame().topLeft(), QPointF(0, 100));
        // Eight or fewer entries fit the two folded rows, so no load-more button is made and the
        // grid never opens.
        ASSERT_EQ(v->button_loadMore() != nullptr, c.moreButton);
        if (!c.moreButton)
            continue;
        // "更多..." takes the eighth place.
        EXPECT_EQ(v->button_loadMore()->titleForState(UIControlStateNormal), QStringLiteral("更多..."));
        // Grid rows start at y 12 and step by 35, so the eighth place (row 1, fourth column) sits
        // at y 47. Its width is 227.2, the 0.221875 share of 1024.
        EXPECT_EQ(v->button_loadMore()->frame(), QRectF(768, 47, 1024 * 0.221875, 29));
        // expandButtonClicked toggles, so the second call below folds the view back to its folded
        // height.
        v->expandButtonClicked(v->button_loadMore());
        EXPECT_TRUE(v->isExpanded());
        EXPECT_EQ(v->gridButtons().size(), c.shownOpen);
        EXPECT_EQ(v->frame().height(), c.heightOpen);
        // The exact comparison includes the trailing space in the open title.
        EXPECT_EQ(v->button_loadMore()->titleForState(UIControlStateNormal), QStringLiteral("收起 "));
        // When open, the button stays in the fourth column and moves to row entries/4. Ten entries
        // give row 2, so y is 2 x 35 + 12 = 82.
        EXPECT_EQ(v->button_loadMore()->frame().topLeft(), QPointF(768, (c.entries / 4) * 35 + 12));
        v->expandButtonClicked(v->button_loadMore());
        EXPECT_EQ(v->frame().height(), c.heightFolded);
    }
    // Entry 5 sits in row 1, column 1.
    auto v = make({group(0, 10)});
    UIButton *fifth = v->gridButtons()[5];
    // The x traces to 246.4 + 32 = 278.4; row 1 shares y 47 with the load-more button.
    EXPECT_EQ(fifth->frame(), QRectF(1024 * (77.0 / 320 + 1.0 / 32), 47, 224, 29));
    // Each grid button's tag data is its third-level id.
    EXPECT_EQ(tagData(fifth).toString(), QStringLiteral("0-5"));
}

TEST_F(WidgetCategoryExpandTest, TabsAndThirdLevel)
{
    // Seven groups: six tabs, each a sixth of the width; a group without a usable name gets no tab.
    QVariantList seven;
    for (int g = 0; g < 7; ++g)
        seven << group(g, 3);
    auto v = make(seven);
    QList<UIButton *> tabs = pxui::findAll<UIButton>(v->view_topContainer());
    ASSERT_EQ(tabs.size(), 6);
    // The sixth tab starts at 853.33 and is 170.67 wide, so the six tabs fill the 1024 width
    // exactly.
    EXPECT_DOUBLE_EQ(tabs[5]->frame().x(), 5 * 1024 / 6.0);
    EXPECT_DOUBLE_EQ(tabs[5]->frame().width(), 1024 / 6.0);
    // The first tab is selected without any tap.
    EXPECT_TRUE(tabs[0]->isSelected());

    // No third level anywhere: no tab row, the second-level names fill the grid.
    auto flat = make({group(0, 0), group(1, 0), group(2, 0)});
    EXPECT_TRUE(flat->hasNoThirdLevelCategory());
    EXPECT_EQ(flat->view_topContainer()->frame().height(), 0);
    EXPECT_EQ(flat->view_bottomContainer()->frame().y(), 0);
    ASSERT_EQ(flat->gridButtons().size(), 3);
    // One row of three (35 + 19 = 54), with no tab row above it.
    EXPECT_EQ(flat->frame().height(), 54);
    flat->bottomCategorySelected(flat->gridButtons()[2]);
    // A flat pick reports the group's second-level id, here "2" for group 2.
    EXPECT_EQ(owner.picked, QStringList{"2"});
    EXPECT_EQ(flat->currentSelectedIndex_bottom(), 2);
    EXPECT_TRUE(flat->bottomButton_currentSelected()->isSelected());
}

TEST_F(WidgetCategoryExpandTest, TapsThroughTheScreen)
{
    auto window = pxui::makeWindow();
    auto *v = make({group(0, 10), group(1, 4), group(2, 0)}).release();
    window->addSubview(v);
    ASSERT_TRUE(pxui::settle());
    pxui::saveSnapshot(window.get(), QStringLiteral("category_expand_folded"));
    // Reports made while the view was built and settled are dropped, so only the tab change below
    // is counted.
    owner.frames.clear();
    // Another tab: the grid shows its entries from the first, folded, and its first id is reported.
    QList<UIButton *> tabs = pxui::findAll<UIButton>(v->view_topContainer());
    ASSERT_TRUE(pxui::tap(tabs[1]));
    EXPECT_EQ(owner.tabs, QList<int>{1});
    EXPECT_EQ(owner.picked, QStringList{"1-0"});
    EXPECT_EQ(v->gridButtons().size(), 4);
    ASSERT_EQ(owner.frames.size(), 1);
    // Group 0's ten entries fill two folded rows (134); group 1's four entries fill one row (99).
    EXPECT_EQ(owner.frames[0].first.height(), 45 + 89);
    EXPECT_EQ(owner.frames[0].second.height(), 45 + 54);
    // The chosen tab again: nothing.
    tabs = pxui::findAll<UIButton>(v->view_topContainer());
    ASSERT_TRUE(pxui::tap(tabs[1]));
    EXPECT_EQ(owner.tabs, QList<int>{1});
    // A group without entries reports no id.
    tabs = pxui::findAll<UIButton>(v->view_topContainer());
    ASSERT_TRUE(pxui::tap(tabs[2]));
    EXPECT_EQ(owner.picked, (QStringList{"1-0", QString()}));
    // Forcing a tab picks its first entry.
    v->forceSetSelectedIndex(0);
    EXPECT_EQ(owner.picked.last(), QStringLiteral("0-0"));
    // Opening shows all ten entries, so grid index 9 exists only after this tap and the settle.
    ASSERT_TRUE(pxui::tap(v->button_loadMore()));
    ASSERT_TRUE(pxui::settle());
    ASSERT_TRUE(pxui::tap(v->gridButtons()[9]));
    EXPECT_EQ(owner.picked.last(), QStringLiteral("0-9"));
    // Picking an entry leaves the grid open.
    EXPECT_TRUE(v->isExpanded());
    pxui::saveSnapshot(window.get(), QStringLiteral("category_expand_open"));
}

TEST_F(WidgetCategoryExpandTest, InvalidDataIsIgnored)
{
    // The valid one-group data applied here is what every rejected case below must leave in place.
    auto v = make({group(0, 3)});
    const QVariantList kept = v->dataGroup();
    const QVariantMap twoLevel2{{"level2", QVariantList{named("1", "甲"), named("2", "乙")}}, {"level3", QVariantList()}};
    const QVariantMap numberName{{"level2", QVariantList{named("1", 7)}}, {"level3", QVariantList()}};
    const QVariantMap noLevel3{{"level2", QVariantList{named("1", "甲")}}};
    const QVariantMap badEntry{{"level2", QVariantList{named("1", "甲")}},
                               {"level3", QVariantList{QVariantMap{{"a", "x"}, {"b", "y"}}}}};
    // Rejected in turn: no value, an empty list, a list holding a string, two second-level names,
    // a number as a name, no level3, a third-level entry with two keys, and a bare map instead of
    // a list.
    const QList<QVariant> cases{QVariant(), QVariantList(), QVariantList{QStringLiteral("x")},
                                QVariantList{twoLevel2}, QVariantList{numberName}, QVariantList{noLevel3},
                                QVariantList{badEntry}, QVariant(QVariantMap{{"level2", QVariantList()}})};
    for (const QVariant &c : cases) {
        EXPECT_FALSE(PXCategoryExpandView::isDataGroupValid(c)) << pxDescription(c).toStdString();
        v->setDataGroup(c);
        EXPECT_EQ(v->dataGroup(), kept);
    }
}
