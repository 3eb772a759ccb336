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
// white list of 64-high rows on its left. A typed text shows its suggestions (category hints,
// then words, from the view's own suggest service; only the newest text's answer is shown);
// an empty box shows the search history. A touch outside the list asks the screen to remove
// the drop-down. Main thread.
class SearchResultSearchView : public UIView, public UITableViewDataSource, public UITableViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kListWidth = 350;
    static constexpr double kRowHeight = 64;

    explicit SearchResultSearchView(const QRectF &frame);
    ~SearchResultSearchView() override;

    void setDelegate(SearchResultSearchViewDelegate *delegate) { delegate_ = delegate; }
    void refreshWithText(const QString &text);
    void clearContent();
    bool notClose() const { return notClose_; }
    void clearHistory();

    // The search-history operations (one store shared with the panel).
    static void writesearchhistory(const QString &keyword, const QString &strcount);
    static QStringList getAllSearchHistoryKeywords();

    void suggestResult(const PXModelPtr &model);

    UITableView *tableView() const { return tableView_; }
    bool showsHistory() const { return showsHistory_; }
    const QStringList &historyList() const { return historyList_; }

    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void scrollViewWillBeginDragging(UIScrollView *scrollView) override;
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;

private:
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
