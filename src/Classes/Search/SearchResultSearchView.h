#pragma once

#include "Classes/Filter/Model/PXkey.h"
#include "PXEngine/Model/PXModel.h"
#include "PXEngine/Model/PXModelList.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIView.h"

#include <QPointer>
#include <QStringList>

#include <memory>

class PXSearchService;

// What the results screen hears from the drop-down under its search box.
class SearchResultSearchViewDelegate
{
public:
    virtual ~SearchResultSearchViewDelegate() = default;
    virtual void updataSearchKey(const QString &keyword, const QString &categoryId) = 0;
    virtual void removeSearchView() = 0;
};

// The drop-down under the results screen's search box: a dark translucent layer with a 350-wide
// white list of 64-high rows on its left. A typed text shows its suggestions (category hints
// "在%@  中搜" with the name in red, then words, from the view's own suggest service); an empty
// box, or a suggest answer with error code 2, shows "搜索历史" and the ten newest keys of the
// search history. Only the newest text's answer is shown: each text cancels the pending
// request, so an answer for a text no longer in the box never arrives. A touch outside the
// list asks the screen to remove the drop-down; once the list was scrolled the screen keeps it
// open when the keyboard hides (`notClose`). Main thread.
class SearchResultSearchView : public UIView, public UITableViewDataSource, public UITableViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kListWidth = 350;
    static constexpr double kRowHeight = 64;
    static constexpr int kMaxHistoryRows = 10;
    static constexpr double kHistoryTextWidth = 300;
    static const QRectF &categoryNameBox();

    explicit SearchResultSearchView(const QRectF &frame);
    ~SearchResultSearchView() override;

    void setDelegate(SearchResultSearchViewDelegate *delegate) { delegate_ = delegate; }
    void refreshWithText(const QString &text);
    void reloadSearchHistory();
    // The text cut to `length` characters ("..." in place of the last one) when longer.
    static QString limitString(const QString &text, int length);
    // The rows of each mode: history rows are the header and at most ten keys.
    static int historyRowCount(qsizetype keys);
    void clearContent();
    bool notClose() const { return notClose_; }
    void clearHistory();

    // The search-history operations (one store shared with the panel).
    static void writesearchhistory(const QString &keyword, const QString &strcount);
    static QStringList getAllSearchHistoryKeywords();

    void suggestResult(const PXModelPtr &model);

    UITableView *tableView() const { return tableView_; }
    bool showsHistory() const { return showsHistory_; }
    bool isSuggestList() const { return !showsHistory_; }
    const QString &keyword() const { return text_; }
    const QStringList &historyList() const { return historyList_; }

    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void scrollViewWillBeginDragging(UIScrollView *scrollView) override;
    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;

private:
    // Reloads the list and hides it while it has no rows.
    void reloadList();
    UITableViewCell *historyCell(UITableView *tableView, int row);
    UITableViewCell *categoryCell(UITableView *tableView, int row);
    UITableViewCell *wordCell(UITableView *tableView, int row);

    QPointer<UITableView> tableView_;
    SearchResultSearchViewDelegate *delegate_ = nullptr;
    std::shared_ptr<PXSearchService> suggestService_;
    QString text_;
    bool showsHistory_ = true;
    bool notClose_ = false;
    QStringList historyList_;
    PXModelList<CommonWord> words_;
    PXJson categories_;
};
