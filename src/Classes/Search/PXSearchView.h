#pragma once

#include "Classes/Filter/Model/PXkey.h"
#include "PXEngine/Model/PXModel.h"
#include "PXEngine/Model/PXModelList.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIView.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class PXCmsService;
class PXSearchService;

// The search panel: a 640-point sheet sliding in from the canvas's left edge over a dimmed
// background, with the search box, the newest ten keywords of the search history, the hot
// words of CMS page "-1001" and, while the box holds text, the live suggestions. Every search
// it starts is a "local_productlist://" link handed to the router with page 0. One panel for
// the whole program (sharedSearchView); the search holder screen puts it into its view before
// each show and the panel takes itself out again when it closes. Owns its suggest and hot-word
// services. Main thread only.
class PXSearchView : public UIView, public UITableViewDataSource, public UITableViewDelegate, public UITextFieldDelegate
{
    Q_OBJECT
public:
    static constexpr double kSheetWidth = 640;
    static constexpr double kBarHeight = 74;
    static constexpr double kHistoryWidth = 364;
    static constexpr double kHotWordsWidth = 276;
    static constexpr double kRowHeight = 64;
    static constexpr int kVisibleHistoryRows = 10;
    static constexpr int kEmptyHistoryTag = -10000;
    static constexpr double kSlideDuration = 0.25;
    static constexpr double kDimAlpha = 0.5;
    // The CMS page whose first component lists the hot words.
    static const QString &hotWordsPageId();

    // The one panel, made on the first call (which also asks for the hot words).
    static PXSearchView *sharedSearchView();
    ~PXSearchView() override;

    void showSearchView();
    // Slides out, leaves its superview and runs the close block.
    void closeSearchView();
    void setCloseBlock(std::function<void()> block) { closeBlock_ = std::move(block); }
    const std::function<void()> &closeBlock() const { return closeBlock_; }

    // Service callbacks.
    void suggestResult(const PXModelPtr &model);
    void reuestHotkeysResult(const PXModelPtr &model);

    // The search-history operations (one store shared with the results screen).
    static void writesearchhistory(const QString &keyword, const QString &strcount);
    static QStringList getAllSearchHistoryKeywords();
    void clearHistoryButtonPressed();

    // Hot-word placement: one frame per item in placement order, with the index of the item
    // placed there. `textWidths` are the widths of the words in 16-point type; `columnWidth`
    // is the hot-word column's width.
    struct HotWordPlacement {
        int item = 0;
        QRectF frame;
    };
    static QList<HotWordPlacement> hotWordLayout(const QList<double> &textWidths, double columnWidth);
    // The category id a category suggestion searches with: item 2 when item 3 is non-zero,
    // else item 0.
    static QString suggestionCategoryId(const PXJson &category);

    // Parts, for the holder and for tests.
    UIView *backgroundView() const { return backgroundView_; }
    UIView *contentView() const { return contentView_; }
    UITextField *searchTextField() const { return searchTextField_; }
    UITableView *searchHistoryTableView() const { return searchHistoryTableView_; }
    UITableView *suggestkeywordTableView() const { return suggestkeywordTableView_; }
    UIButton *clearHistoryButton() const { return clearHistoryButton_; }
    UIButton *voiceButton() const { return voiceButton_; }
    UIScrollView *hotkeysScrollView() const { return hotkeysScrollView_; }
    QList<UIButton *> hotWordButtons() const;
    const QStringList &searchHistoryArray() const { return searchHistoryArray_; }
    const PXModelList<CommonWord> &suggestList() const { return suggestList_; }
    const PXJson &suggestListCategory() const { return suggestListCategory_; }
    const PXJson &hotkeysArray() const { return hotkeysArray_; }
    bool hasHotkeys() const { return hotkeysArray_.isArray(); }

    // UITableViewDataSource / UITableViewDelegate
    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void scrollViewDidScroll(UIScrollView *scrollView) override;
    // UITextFieldDelegate
    bool textFieldShouldReturn(UITextField *textField) override;

private:
    explicit PXSearchView(const QRectF &frame);
    void buildPanel();
    void buildSearchBar();
    void buildHistoryColumn();
    void buildHotWordsColumn();
    void requestHotkeys();
    void layoutHotWords();
    void textFieldDidChanged();
    void hotkeysButtonPressed(UIButton *button);
    void cancelButtonPressed() { closeSearchView(); }
    void reloadHistory();
    void updateEmptyHistoryNote();
    void routeSearch(const QString &link);
    UITableViewCell *historyCell(UITableView *tableView, int row);
    UITableViewCell *suggestCategoryCell(UITableView *tableView, int row);
    UITableViewCell *suggestCell(UITableView *tableView, int row);
    QString trimmedBoxText() const;

    QPointer<UIView> backgroundView_;
    QPointer<UIView> contentView_;
    QPointer<UIView> searchBar_;
    QPointer<UIButton> voiceButton_;
    QPointer<UITextField> searchTextField_;
    QPointer<UIView> searchHistoryView_;
    QPointer<UITableView> searchHistoryTableView_;
    QPointer<UIButton> clearHistoryButton_;
    QPointer<UIView> hotkeysView_;
    QPointer<UIScrollView> hotkeysScrollView_;
    QPointer<UITableView> suggestkeywordTableView_;
    std::shared_ptr<PXSearchService> suggestService_;
    std::shared_ptr<PXCmsService> hotkeysService_;
    std::function<void()> closeBlock_;
    QStringList searchHistoryArray_;
    PXModelList<CommonWord> suggestList_;
    PXJson suggestListCategory_;
    PXJson hotkeysArray_;
    bool hotkeysPending_ = false;
};
