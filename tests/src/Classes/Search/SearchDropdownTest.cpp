// The drop-down under the results' search box: history and suggestion modes against the local
// mall server, a superseded suggestion answer, the choice of a row.

#include "Classes/Search/PXSearchHistory.h"
#include "Classes/Search/SearchResultSearchView.h"
#include "MallServer.h"
#include "platform/foundation/PXReachability.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"
#include "src/PXEngine/MallEngineTest.h"
#include "support/PXUITestHarness.h"

#include <memory>

namespace {
// Stands in for the screen behind the drop-down: each search request is kept as a keyword and
// category pair, and each request to close the view is counted.
struct DropdownHost : SearchResultSearchViewDelegate {
    QList<QPair<QString, QString>> searches;
    int removals = 0;
    void updataSearchKey(const QString &keyword, const QString &categoryId) override { searches.append({keyword, categoryId}); }
    void removeSearchView() override { ++removals; }
};
} // namespace

TEST(SearchDropdownRulesTest, HistoryRowsAndLimitedText)
{
    // Rows are one header plus at most ten keys: 0 keys give 1 row, 3 give 4, and 10 and 25 both
    // give 11. A text within its limit comes back unchanged; "abcdef" at limit 4 keeps three
    // characters and adds "...".
    struct Rows {
        qsizetype keys;
        int rows;
    } rows[] = {{0, 1}, {3, 4}, {10, 11}, {25, 11}};
    for (const Rows &r : rows)
        EXPECT_EQ(SearchResultSearchView::historyRowCount(r.keys), r.rows) << r.keys;
    EXPECT_EQ(SearchResultSearchView::limitString(QStringLiteral("abc"), 3), QStringLiteral("abc"));
    EXPECT_EQ(SearchResultSearchView::limitString(QStringLiteral("abcdef"), 4), QStringLiteral("abc..."));
}

class SearchDropdownTest : public MallEngineTest
{
protected:
    // Asks the view's data source for a cell as the table would, then reads the label tagged 1 in
    // its content view; an empty string means no cell or no such label.
    static QString rowText(SearchResultSearchView &view, int row)
    {
        UITableViewCell *cell = view.tableViewCellForRowAtIndexPath(view.tableView(), NSIndexPath::indexPathForRow(row, 0));
        // A cell the table has not placed belongs to the caller.
        const std::unique_ptr<UITableViewCell> unplaced(cell && !cell->superview() ? cell : nullptr);
        auto *label = cell ? qobject_cast<UILabel *>(pxui::findByTag(cell->contentView(), 1)) : nullptr;
        return label ? label->text() : QString();
    }
};

TEST_F(SearchDropdownTest, HistoryThenSuggestionsNewestTextWins)
{
    // Recorded oldest to newest, so 词25 heads the history and the view can show only ten of the
    // twenty-five.
    for (int i = 1; i <= 25; ++i)
        PXSearchHistory::writesearchhistory(QStringLiteral("词%1").arg(i), QStringLiteral("0"));
    auto window = pxui::makeWindow();
    auto *view = new SearchResultSearchView(QRectF(0, 50, 950, 698));
    window->addSubview(view);
    DropdownHost host;
    view->setDelegate(&host);

    view->refreshWithText(QString());
    EXPECT_FALSE(view->isSuggestList());
    // Eleven rows: the header and the ten newest keys.
    EXPECT_EQ(view->tableViewNumberOfRowsInSection(view->tableView(), 0), 11);
    EXPECT_EQ(rowText(*view, 0), QStringLiteral("搜索历史"));
    EXPECT_EQ(rowText(*view, 1), QStringLiteral("词25"));
    // History mode is filled from the local file; the server sees no suggestion request.
    EXPECT_EQ(server->requestCount(QStringLiteral("suggest")), 0);

    // Row 5 moves its key to the head and searches it without a category.
    view->tableViewDidSelectRowAtIndexPath(view->tableView(), NSIndexPath::indexPathForRow(5, 0));
    ASSERT_EQ(host.searches.size(), 1);
    // Row 5 is the fifth key under the header: 词25, 词24, 词23, 词22, 词21.
    EXPECT_EQ(host.searches.first(), qMakePair(QStringLiteral("词21"), QStringLiteral("")));
    EXPECT_EQ(PXSearchHistory::getAllSearchHistoryKeywords().first(), QStringLiteral("词21"));
    // Row 0 is the header; selecting it adds no search.
    view->tableViewDidSelectRowAtIndexPath(view->tableView(), NSIndexPath::indexPathForRow(0, 0));
    EXPECT_EQ(host.searches.size(), 1);

    // "活" is held back; "毛衣", typed after it, is what the list shows.
    server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("suggest")));
    view->refreshWithText(QStringLiteral("活"));
    // Once the armed fault has been taken, the first text's request is at the server and held, so
    // the second text is typed while the first answer is still outstanding.
    ASSERT_TRUE(pxui::runUntil([&] { return server->armedFaultCount() == 0; }, 8000));
    view->refreshWithText(QStringLiteral("毛衣"));
    EXPECT_TRUE(view->isSuggestList());
    ASSERT_TRUE(pxui::runUntil([&] { return view->tableViewNumberOfRowsInSection(view->tableView(), 0) > 0; }, 8000));
    // The held answer is let through only after the newer answer fills the list; the pause gives
    // it time to arrive and be ignored.
    server->releaseHeldAnswers();
    pxui::runFor(400);
    const int rows = view->tableViewNumberOfRowsInSection(view->tableView(), 0);
    QStringList words;
    for (int r = 0; r < rows; ++r)
        words.append(rowText(*view, r));
    // Rows without label text are skipped; every other row must come from the newer text's answer.
    for (const QString &w : words) {
        if (!w.isEmpty()) {
            EXPECT_TRUE(w.contains(QStringLiteral("毛衣"))) << w.toStdString();
        }
    }
    pxui::settle();
    pxui::saveSnapshot(window.get(), QStringLiteral("search_dropdown"));

    // A category hint searches the typed text in the hint's category.
    view->tableViewDidSelectRowAtIndexPath(view->tableView(), NSIndexPath::indexPathForRow(0, 0));
    ASSERT_EQ(host.searches.size(), 2);
    EXPECT_EQ(host.searches.last().first, QStringLiteral("毛衣"));
    EXPECT_FALSE(host.searches.last().second.isEmpty());

    // Error code 2 falls back to the history although the box holds text.
    MallFault none = MallFault::of(MallFault::Kind::ErrorCode, QStringLiteral("suggest"));
    none.errorCode = 2;
    none.errorMsg = QStringLiteral("没有相关建议");
    server->armFault(none);
    view->refreshWithText(QStringLiteral("zzz"));
    // The error answer arrives asynchronously, so the test waits for the mode to flip back to
    // history.
    ASSERT_TRUE(pxui::runUntil([&] { return !view->isSuggestList(); }, 8000));
    EXPECT_EQ(rowText(*view, 0), QStringLiteral("搜索历史"));

    // The keep-open flag stays off until the shopper starts dragging the table.
    EXPECT_FALSE(view->notClose());
    view->scrollViewWillBeginDragging(view->tableView());
    EXPECT_TRUE(view->notClose());
}
