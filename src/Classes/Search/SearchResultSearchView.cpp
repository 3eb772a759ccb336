#include "Classes/Search/SearchResultSearchView.h"

#include "Classes/Search/PXSearchHistory.h"
#include "Classes/Search/PXSearchService.h"
#include "Classes/Search/PXSearchView.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"

namespace {
const QString kDropdownCellId = QStringLiteral("searchResultDropdownCell");
constexpr int kDropdownTextTag = 1;
constexpr int kDropdownCountTag = 2;
const QColor kDropdownRed(255, 70, 60);
} // namespace

SearchResultSearchView::SearchResultSearchView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(QColor(0, 0, 0, 128));
    tableView_ = new UITableView(QRectF(0, 0, kListWidth, frame.height()), UITableViewStyle::Plain);
    tableView_->setBackgroundColor(Qt::white);
    tableView_->setRowHeight(kRowHeight);
    tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::SingleLine);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    addSubview(tableView_);
}

SearchResultSearchView::~SearchResultSearchView()
{
    if (suggestService_)
        suggestService_->releaseService();
}

void SearchResultSearchView::writesearchhistory(const QString &keyword, const QString &strcount)
{
    PXSearchHistory::writesearchhistory(keyword, strcount);
}

QStringList SearchResultSearchView::getAllSearchHistoryKeywords()
{
    return PXSearchHistory::getAllSearchHistoryKeywords();
}

void SearchResultSearchView::refreshWithText(const QString &text)
{
    text_ = text.trimmed();
    if (!PXFunction::checkStringValid(QVariant(text_))) {
        showsHistory_ = true;
        if (suggestService_)
            suggestService_->cancelService();
        historyList_ = getAllSearchHistoryKeywords();
        tableView_->reloadData();
        return;
    }
    showsHistory_ = false;
    if (!suggestService_)
        suggestService_ = std::make_shared<PXSearchService>(this, &SearchResultSearchView::suggestResult);
    // Only the newest text's suggestions are shown.
    suggestService_->cancelService();
    suggestService_->suggest(text_);
    tableView_->reloadData();
}

void SearchResultSearchView::suggestResult(const PXModelPtr &model)
{
    if (showsHistory_ || !model)
        return;
    auto suggest = std::dynamic_pointer_cast<PXSuggest>(model);
    if (model->hasError() || !suggest) {
        words_.reset();
        categories_ = PXJson();
    } else {
        words_ = suggest->word;
        categories_ = suggest->category;
    }
    tableView_->reloadData();
}

void SearchResultSearchView::clearContent()
{
    words_.reset();
    categories_ = PXJson();
    historyList_.clear();
    tableView_->reloadData();
}

void SearchResultSearchView::clearHistory()
{
    PXSearchHistory::clearHistory();
    historyList_.clear();
    tableView_->reloadData();
}

int SearchResultSearchView::tableViewNumberOfRowsInSection(UITableView *, int)
{
    if (showsHistory_)
        return int(historyList_.size());
    return int(categories_.count()) + (words_ ? int(words_->size()) : 0);
}

UITableViewCell *SearchResultSearchView::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    UITableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kDropdownCellId);
    if (!cell) {
        cell = new UITableViewCell(UITableViewCellStyle::Default, kDropdownCellId);
        auto *text = new UILabel(QRectF(20, 0, 230, kRowHeight));
        text->setTag(kDropdownTextTag);
        text->setFont(UIFont::systemFontOfSize(18));
        text->setTextColor(QColor(100, 100, 100));
        text->setHighlightedTextColor(kDropdownRed);
        cell->contentView()->addSubview(text);
        auto *count = new UILabel(QRectF(250, 0, 85, kRowHeight));
        count->setTag(kDropdownCountTag);
        count->setFont(UIFont::systemFontOfSize(14));
        count->setTextColor(QColor(150, 150, 150));
        count->setTextAlignment(NSTextAlignment::Right);
        cell->contentView()->addSubview(count);
    }
    auto *text = qobject_cast<UILabel *>(cell->contentView()->viewWithTag(kDropdownTextTag));
    auto *count = qobject_cast<UILabel *>(cell->contentView()->viewWithTag(kDropdownCountTag));
    const int row = indexPath.row;
    QString main;
    QString side;
    if (showsHistory_) {
        main = historyList_.value(row);
    } else if (row < categories_.count()) {
        main = QStringLiteral("在%1中搜").arg(categories_.at(row).at(1).stringValue());
    } else if (words_) {
        if (const auto word = words_->value(row - int(categories_.count()))) {
            main = word->key();
            side = QStringLiteral("约 %1 个结果").arg(word->count());
        }
    }
    if (text)
        text->setText(main);
    if (count)
        count->setText(side);
    return cell;
}

void SearchResultSearchView::tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    const int row = indexPath.row;
    QString keyword;
    QString categoryId;
    if (showsHistory_) {
        keyword = historyList_.value(row);
        writesearchhistory(keyword, QStringLiteral("0"));
    } else if (row < categories_.count()) {
        keyword = text_;
        categoryId = PXSearchView::suggestionCategoryId(categories_.at(row));
    } else if (words_) {
        if (const auto word = words_->value(row - int(categories_.count())))
            keyword = word->key();
    }
    if (delegate_ && !keyword.isEmpty())
        delegate_->updataSearchKey(keyword, categoryId);
}

void SearchResultSearchView::scrollViewWillBeginDragging(UIScrollView *)
{
    notClose_ = true;
}

void SearchResultSearchView::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    UIView::touchesEnded(touches, event);
    if (!touches.isEmpty() && tableView_->frame().contains(touches.first()->locationInView(this)))
        return;
    if (delegate_)
        delegate_->removeSearchView();
}
