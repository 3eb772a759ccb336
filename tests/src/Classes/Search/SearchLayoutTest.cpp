// The rules of the search screens that are pure placement or key arithmetic: hot-word rows, sort
// keys and arrows, thumbnail tabs, the results' tile mapping, the category tiles.

#include "Classes/Category/CustomTableView.h"
#include "Classes/Search/PXSearchView.h"
#include "Classes/Search/PXSortBarRules.h"
#include "Classes/Search/PhotoThumbnailView.h"
#include "Classes/Search/SearchFilterViewController.h"
#include "Classes/Search/SortCategoryView.h"
#include "Classes/Search/SortsearchView.h"
#include "Classes/Search/UIButton+PXSearchHotWordBtn.h"
#include "Classes/Search/UIButtonSortType.h"
#include "Common/UserLog/UserOperateLog.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include <gtest/gtest.h>

#include <cmath>

using Placement = PXSearchView::HotWordPlacement;

// Column 276: the largest button is 236 wide, rows start at x 20 and end at x 256.
TEST(SearchHotWordLayout, RowsKeepOrderFillGapsAndStretchToTheMargin)
{
    // Each expected placement pairs an input index with its frame; the list is in the layout's
    // output order, which can differ from the input order.
    struct Case {
        const char *name;
        QList<double> widths;
        QList<Placement> expected;
    };
    // First case, column 276: buttons come out 20 wider than their words, so 40, 200, 30 become
    // 60, 220, 50. The first sits at x 20 and ends at 80; the second would need 100 to 320, past
    // 256, so it drops to y 85 and the third fills the gap at x 100, stretched to end at 256
    // (width 156). Second case: gaps of 20 put 50-wide buttons at 20 and 90, and the last is
    // stretched from 160 to 256.
    const Case cases[] = {
        {"short, long, short: the long word starts the second row",
         {40, 200, 30},
         {{0, {20, 10, 60, 45}}, {2, {100, 10, 156, 45}}, {1, {20, 85, 220, 45}}}},
        {"three that fit one row; the last is stretched",
         {30, 30, 30},
         {{0, {20, 10, 50, 45}}, {1, {90, 10, 50, 45}}, {2, {160, 10, 96, 45}}}},
        {"a word wider than the column is cut to it",
         {500, 20},
         {{0, {20, 10, 236, 45}}, {1, {20, 85, 236, 45}}}},
        {"one word fills its row", {10}, {{0, {20, 10, 236, 45}}}},
        {"nothing", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<Placement> got = PXSearchView::hotWordLayout(c.widths, 276);
        ASSERT_EQ(got.size(), c.expected.size());
        // Item and frame are compared slot by slot, so a reordering shows as a mismatch at its
        // index.
        for (qsizetype i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got.at(i).item, c.expected.at(i).item) << i;
            EXPECT_EQ(got.at(i).frame, c.expected.at(i).frame) << i;
        }
    }
}

TEST(SearchSuggestionCategory, FlagPicksTheSecondId)
{
    // The fourth element is the flag: "1" picks the third element and "0" the first; a numeric 2
    // also picks the third, so the flag is not read only as the string "1".
    EXPECT_EQ(PXSearchView::suggestionCategoryId(PXJson::parse(R"(["10","书","11","1"])")), QStringLiteral("11"));
    EXPECT_EQ(PXSearchView::suggestionCategoryId(PXJson::parse(R"(["10","书","11","0"])")), QStringLiteral("10"));
    EXPECT_EQ(PXSearchView::suggestionCategoryId(PXJson::parse(R"(["10","书","11",2])")), QStringLiteral("11"));
}

// The key each press sends and the arrow the pressed button shows, per bar.
TEST(SortBarKeys, PressesToggleFromEachButtonsFirstKey)
{
    using PXSortBarRules::Bar;
    struct Case {
        Bar bar;
        const char *title;
        const char *before;
        const char *key;
        const char *image;
    };
    // Each row gives the key held before the press. Pressing the same button again flips the
    // trailing digit (sales_1 to sales_0, time_1 to time_0), while coming from another button or
    // from nothing starts at sales_1, score_1 or time_1 in these rows; the default button stays
    // default_0. The arrow depends on the bar: the same first sales press shows sort_arrow on the
    // search bar and sort_up on the category bar, and score and default show no image here.
    const Case cases[] = {
        {Bar::Search, "默认排序", "default_0", "default_0", ""},
        {Bar::Search, "销量", "", "sales_1", "sort_arrow.png"},
        {Bar::Search, "销量", "sales_1", "sales_0", "sort_up.png"},
        {Bar::Category, "销量", "", "sales_1", "sort_up.png"},
        {Bar::Category, "销量", "sales_1", "sales_0", "sort_arrow.png"},
        {Bar::Search, "评分", "score_1", "score_0", ""},
        {Bar::Search, "评分", "price_0", "score_1", ""},
        {Bar::Category, "时间", "time_1", "time_0", "sort_up.png"},
        {Bar::Category, "时间", "sales_0", "time_1", "sort_arrow.png"},
        {Bar::Search, "价格", "price_0", "price_1", "sort_arrow.png"},
        {Bar::Category, "价格", "price_1", "price_0", "sort_up.png"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.title << " after " << c.before);
        const QString title = QString::fromUtf8(c.title);
        EXPECT_EQ(PXSortBarRules::nextSortKey(title, QString::fromUtf8(c.before)), QString::fromUtf8(c.key));
        EXPECT_EQ(PXSortBarRules::pressedImage(c.bar, title, QString::fromUtf8(c.before)), QString::fromUtf8(c.image));
    }
}

// Implements both bars' delegate interfaces so one recorder serves either test; sort keys from
// either bar go to keys, and both updataSearchKey overloads record only the keyword.
class SortBarRecorder : public PXSortsearchViewDelegate, public PXSortCategoryViewDelegate
{
public:
    QStringList keys;
    QStringList searches;
    int filterCalls = 0;
    int popCalls = 0;
    void getSortFilterViewList(const QRectF &) override { ++filterCalls; }
    void updataSearchSortFuntion(const QString &k) override { keys.append(k); }
    void updataSearchKey(const QString &k) override { searches.append(k); }
    void updataSearchKey(const QString &k, const QString &) override { searches.append(k); }
    void searchTextFieldDidChange(const QString &) override {}
    void shouldPopBack() override { ++popCalls; }
    void updataCategorySortFuntion(const QString &k) override { keys.append(k); }
};

class SortBarTest : public PXTestCase
{
};

TEST_F(SortBarTest, SearchBarPressesSendKeysAndResetOtherArrows)
{
    auto window = pxui::makeWindow();
    auto *bar = new SortsearchView(QRectF(0, 0, 950, 50));
    window->addSubview(bar);
    SortBarRecorder recorder;
    bar->setDelegate(&recorder);
    // Buttons at the table's x; every direction button starts pointing down.
    const double xs[] = {616, 696, 756, 816};
    // The four sort buttons sit 12 down, 60 wide and 25 high, at x 616, 696, 756 and 816.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bar->sortButton(i)->frame(), QRectF(xs[i], 12, 60, 25));
    EXPECT_FALSE(bar->sortButton(1)->imageForState(UIControlStateNormal).isNull());
    EXPECT_EQ(bar->btnline()->frame(), QRectF(890, 15, 70, 20));

    auto press = [&](int i) { bar->sortButton(i)->sendActionsForControlEvents(UIControlEventTouchUpInside); };
    press(3);
    press(1);
    press(3);
    press(3);
    press(0);
    press(0);
    // Price starts at price_0: the first press and the press after sales both send it, and only a
    // repeated press flips it to price_1; default sends default_0 every time.
    EXPECT_EQ(recorder.keys, (QStringList{"price_0", "sales_1", "price_0", "price_1", "default_0", "default_0"}));
    // The default button, pressed last, is white, while the price button has gone back to grey.
    EXPECT_EQ(bar->sortButton(0)->titleColorForState(UIControlStateNormal), QColor(Qt::white));
    EXPECT_EQ(bar->sortButton(3)->titleColorForState(UIControlStateNormal), QColor(150, 150, 150));

    // Return: blank text sends nothing, a keyword is sent trimmed.
    bar->searchField()->setText(QStringLiteral("   "));
    EXPECT_FALSE(bar->textFieldShouldReturn(bar->searchField()));
    bar->searchField()->setText(QStringLiteral(" 毛衣 "));
    bar->textFieldShouldReturn(bar->searchField());
    EXPECT_EQ(recorder.searches, QStringList{QStringLiteral("毛衣")});

    // The placeholder: "(null)" keeps the earlier keyword.
    bar->setStrwordname(QStringLiteral("茶"));
    bar->reloadContentText(QStringLiteral("(null)"));
    EXPECT_EQ(bar->searchField()->placeholder(), QStringLiteral("茶共有0条搜索结果"));
}

TEST_F(SortBarTest, CategoryBarLogsPressesAndAsksToGoBack)
{
    auto window = pxui::makeWindow();
    auto *bar = new SortCategoryView(QRectF(0, 0, 950, 50));
    window->addSubview(bar);
    SortBarRecorder recorder;
    bar->setDelegate(&recorder);
    EXPECT_EQ(bar->sortButton(3)->titleForState(UIControlStateNormal), QStringLiteral("时间"));
    // The first press on the time button sends time_1, the second flips it to time_0.
    bar->sortButton(3)->sendActionsForControlEvents(UIControlEventTouchUpInside);
    bar->sortButton(3)->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // The line button asks for the filter list and the name button asks to go back; neither adds a
    // sort key.
    bar->btnline()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    bar->nameButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(recorder.keys, (QStringList{"time_1", "time_0"}));
    EXPECT_EQ(recorder.filterCalls, 1);
    EXPECT_EQ(recorder.popCalls, 1);
    const QString log = UserOperateLog::GetLogData();
    // Codes are counted as substrings of the whole log text read back from UserOperateLog.
    EXPECT_EQ(log.count(QStringLiteral("9012")), 2) << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("9013")), 1) << log.toStdString();
}

TEST_F(SortBarTest, ButtonCategoriesCarryTheirTexts)
{
    // The back image takes the leftmost 20 of the button's 60 width, at full height.
    UIButtonSortType sortButton(QRectF(0, 0, 60, 30));
    EXPECT_EQ(sortButton.backImageView()->frame(), QRectF(0, 0, 20, 30));
    sortButton.setSortStr(QStringLiteral("sales_1"));
    EXPECT_EQ(sortButton.sortStr(), QStringLiteral("sales_1"));
    UIButton plain;
    // On a plain UIButton each free accessor returns a null string until its value is set, and
    // each keeps its text apart from the others.
    EXPECT_TRUE(sortStr(&plain).isNull());
    setsortStr(&plain, QStringLiteral("time_0"));
    EXPECT_EQ(sortStr(&plain), QStringLiteral("time_0"));
    EXPECT_TRUE(linkUrl(&plain).isNull());
    setLinkUrl(&plain, QStringLiteral("5101"));
    setLinkType(&plain, QStringLiteral("1"));
    EXPECT_EQ(linkUrl(&plain), QStringLiteral("5101"));
    EXPECT_EQ(linkType(&plain), QStringLiteral("1"));
}

class ThumbnailRecorder : public PhotoThumbnailDlegate
{
public:
    QList<QPair<int, int>> picks;
    // Keeps each choice as the tab index and the strip's tag.
    void actionCategoryFilter(int index, int inView) override { picks.append({index, inView}); }
};

TEST_F(SortBarTest, ThumbnailTabsStartAtHalfTheGapAndReportTheChoice)
{
    PhotoThumbnailView strip(QRectF(0, 0, 300, 50));
    strip.setTag(7);
    ThumbnailRecorder recorder;
    strip.setAdelegate(&recorder);
    const QStringList texts{QStringLiteral("全部"), QStringLiteral("红色"), QStringLiteral("XXL")};
    // With a gap of 40 the first tab starts at x 20, half the gap, and each next tab starts after
    // the previous tab's width plus 40.
    strip.setAvtaImageView(texts, 0, 40, 10);
    ASSERT_EQ(strip.thumbnailsArray().size(), 3);
    double x = 20;
    double total = 0;
    for (int i = 0; i < 3; ++i) {
        const double w = PhotoThumbnailView::tabWidth(texts.at(i));
        EXPECT_EQ(strip.thumbnailsArray().at(i)->frame(), QRectF(x, 15, w, 20)) << i;
        // Each title is its text padded with two spaces on each side.
        EXPECT_EQ(strip.thumbnailsArray().at(i)->titleForState(UIControlStateNormal), QStringLiteral("  %1  ").arg(texts.at(i)));
        x += w + 40;
        // The running width is floored after each tab is added, the same way the expected content
        // width is summed.
        total = std::floor(total + w);
    }
    // Content width is three gaps of 40, plus the floored widths, plus 30; with no tabs only the
    // 30 remains.
    EXPECT_EQ(strip.contentSize().width(), 3 * 40 + total + 30);
    EXPECT_EQ(strip.thumbnailsArray().at(0)->backgroundColor(), QColor(255, 70, 60));

    strip.thumbnailsArray().at(2)->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(strip.currentSelectedIndex(), 2);
    ASSERT_EQ(recorder.picks.size(), 1);
    // The strip's tag 7 comes back as the second value, so one delegate can tell several strips
    // apart.
    EXPECT_EQ(recorder.picks.first(), qMakePair(2, 7));
    int red = 0;
    for (UIButton *tab : strip.thumbnailsArray())
        red += tab->backgroundColor() == QColor(255, 70, 60);
    // Exactly one tab is red after the choice, so selecting tab 2 took the colour off tab 0.
    EXPECT_EQ(red, 1);
    EXPECT_EQ(strip.thumbnailsArray().at(2)->titleColorForState(UIControlStateNormal), QColor(Qt::white));

    // Setting an empty list removes every tab.
    strip.setAvtaImageView({}, 0, 40, 10);
    EXPECT_TRUE(strip.thumbnailsArray().isEmpty());
    EXPECT_EQ(strip.contentSize().width(), 30);
}

// n products, w did-you-mean words, s a shop: words row, shop header, products.
TEST(SearchResultTiles, WordsThenShopThenProducts)
{
    using K = SearchFilterViewController::TileKind;
    struct Case {
        int n, w;
        bool s;
        qsizetype count;
        QList<QPair<K, qsizetype>> first;   // the first tiles
    };
    // The count is n, plus one if there are words, plus one for a shop: 5 products, 3 words and a
    // shop give 7, with words at slot 0, the shop at 1 and products from slot 2. With no products
    // the count is 0 even when words and a shop exist. Slots that are not products carry product
    // index -1.
    const Case cases[] = {
        {0, 3, true, 0, {}},
        {5, 0, false, 5, {{K::Product, 0}, {K::Product, 1}}},
        {5, 3, false, 6, {{K::Words, -1}, {K::Product, 0}}},
        {5, 0, true, 6, {{K::Shop, -1}, {K::Product, 0}}},
        {5, 3, true, 7, {{K::Words, -1}, {K::Shop, -1}, {K::Product, 0}, {K::Product, 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << " w " << c.w << " s " << c.s);
        EXPECT_EQ(SearchFilterViewController::tileCount(c.n, c.w, c.s), c.count);
        for (qsizetype i = 0; i < c.first.size(); ++i) {
            const auto slot = SearchFilterViewController::tileAt(i, c.n, c.w, c.s);
            EXPECT_EQ(slot.kind, c.first.at(i).first) << i;
            EXPECT_EQ(slot.product, c.first.at(i).second) << i;
        }
        // The slot just past the count reads as None, so a caller can probe one slot beyond
        // without going out of range.
        EXPECT_EQ(SearchFilterViewController::tileAt(c.count, c.n, c.w, c.s).kind, K::None);
    }
}

TEST(CategoryPageRows, SevenTilesARow)
{
    // Rows are entries divided by seven, rounded up: 7 gives 1, 8 gives 2, 15 gives 3, and zero
    // entries give zero rows.
    EXPECT_EQ(CustomTableView::rowsForEntries(0), 0);
    EXPECT_EQ(CustomTableView::rowsForEntries(7), 1);
    EXPECT_EQ(CustomTableView::rowsForEntries(8), 2);
    EXPECT_EQ(CustomTableView::rowsForEntries(14), 2);
    EXPECT_EQ(CustomTableView::rowsForEntries(15), 3);
    // The first tile of a row starts at x 28 and the seventh at x 820.
    EXPECT_EQ(CustomTableView::tileX(0), 28);
    EXPECT_EQ(CustomTableView::tileX(6), 820);
}
