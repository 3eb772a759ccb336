/*
 * Drives the drop-down list under the results search box in two modes, switched by showsHistory_.
 * refreshWithText picks the mode from the box text: a text that fails the validity check reloads
 * the stored history, and any other text sends a suggest request whose answer comes back through
 * suggestResult. Every change ends in reloadList. The row count, the cell builders and the
 * selection handler all read the same flag and the same split: history is a header row then keys,
 * and suggestions are categories first, then words. A selected row becomes a keyword and an
 * optional category id for the delegate.
 */
#include "Classes/Search/SearchResultSearchView.h"

#include "Classes/Search/PXSearchHistory.h"
#include "Classes/Search/PXSearchService.h"
#include "Classes/Search/PXSearchView.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXMLLabel/PXMLLabel.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"

namespace {
// Each row style has its own reuse id, so a dequeued cell already carries the subviews its builder
// expects.
const QString kDropdownHeaderId = QStringLiteral("searchResultDropdownHeader");
const QString kDropdownHistoryId = QStringLiteral("searchResultDropdownHistory");
const QString kDropdownCategoryId = QStringLiteral("searchResultDropdownCategory");
const QString kDropdownWordId = QStringLiteral("searchResultDropdownWord");
// Each builder finds the text label of a reused cell again under this tag through viewWithTag.
constexpr int kDropdownTextTag = 1;
// The suggest error code that sends the drop-down back to history.
constexpr int kDropdownNoMoreSuggestions = 2;
constexpr double kDropdownTextX = 17;
const QColor kDropdownRed(255, 70, 60);
// Red, green and blue are all n, and alpha runs from 0 to 1, scaled to 0..255; for example
// dropdownGrey(225, 0.5) gives (225, 225, 225, 127).
QColor dropdownGrey(int n, double alpha = 1) { return QColor(n, n, n, int(alpha * 255)); }

// Builds a bare row cell with its background, a full-row selected background and a 1-high grey
// line at the row's bottom (y = 63 for 64-high rows); the caller adds the label.
UITableViewCell *dropdownCell(const QString &id, const QColor &background, const QColor &selected)
{
    auto *cell = new UITableViewCell(UITableViewCellStyle::Default, id);
    cell->setBackgroundColor(background);
    auto *selectedView = new UIView(QRectF(0, 0, SearchResultSearchView::kListWidth, SearchResultSearchView::kRowHeight));
    selectedView->setBackgroundColor(selected);
    cell->setSelectedBackgroundView(selectedView);
    auto *line = new UIView(QRectF(0, SearchResultSearchView::kRowHeight - 1, SearchResultSearchView::kListWidth, 1));
    line->setBackgroundColor(dropdownGrey(215));
    cell->contentView()->addSubview(line);
    return cell;
}

// Adds the tagged label, inset 17 from the left and filling the rest of the row (333 wide), with
// red text while the row is highlighted.
UILabel *dropdownLabel(UITableViewCell *cell, double size, int grey)
{
    auto *label = new UILabel(QRectF(kDropdownTextX, 0, SearchResultSearchView::kListWidth - kDropdownTextX,
                                     SearchResultSearchView::kRowHeight));
    label->setTag(kDropdownTextTag);
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(dropdownGrey(grey));
    label->setHighlightedTextColor(kDropdownRed);
    label->setBackgroundColor(Qt::transparent);
    cell->contentView()->addSubview(label);
    return label;
}
} // namespace

// Static, so that every category cell cuts its name against the same 250 by 20 box.
const QRectF &SearchResultSearchView::categoryNameBox()
{
    static const QRectF box(0, 0, 250, 20);
    return box;
}

SearchResultSearchView::SearchResultSearchView(const QRectF &frame) : UIView(frame)
{
    // The view's own background is the dark translucent layer; the table covers only its left 350
    // at full height.
    setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.2));
    setClipsToBounds(true);
    tableView_ = new UITableView(QRectF(0, 0, kListWidth, frame.height()), UITableViewStyle::Plain);
    tableView_->setBackgroundColor(Qt::white);
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    tableView_->setRowHeight(kRowHeight);
    tableView_->layer()->setShadowColor(Qt::black);
    tableView_->layer()->setShadowOffset(QSizeF(-1, 1));
    tableView_->layer()->setShadowOpacity(1);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    addSubview(tableView_);
    // Suggest answers come back into suggestResult on this view.
    suggestService_ = std::make_shared<PXSearchService>(this, &SearchResultSearchView::suggestResult);
}

SearchResultSearchView::~SearchResultSearchView()
{
    // Releasing the service stops any answer from reaching the view once it is gone.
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

// For example, ("abcdef", 4) gives "abc..."; qMax keeps a length of 0 from going negative, so it
// gives just "...".
QString SearchResultSearchView::limitString(const QString &text, int length)
{
    if (text.size() <= length)
        return text;
    return text.left(qMax(0, length - 1)) + QStringLiteral("...");
}

// The header plus at most ten keys: 3 keys give 4 rows, 25 keys give 11 rows, and none gives 1.
// History mode therefore always has a row and never hides the list.
int SearchResultSearchView::historyRowCount(qsizetype keys)
{
    return 1 + int(qMin<qsizetype>(keys, kMaxHistoryRows));
}

// ---------------------------------------------------------------- modes and answers

void SearchResultSearchView::refreshWithText(const QString &text)
{
    text_ = text;
    // The answer for an earlier text must not replace what this text shows.
    suggestService_->cancelService();
    if (!PXFunction::checkStringValid(QVariant(text_))) {
        showsHistory_ = true;
        reloadSearchHistory();
        return;
    }
    // The list reloads at once and shows the previous words and categories until the new answer
    // replaces them.
    showsHistory_ = false;
    suggestService_->suggest(text_);
    reloadList();
}

void SearchResultSearchView::reloadList()
{
    tableView_->reloadData();
    // Without rows the white list would be a blank panel: only the dark layer stays.
    tableView_->setHidden(tableViewNumberOfRowsInSection(tableView_, 0) == 0);
}

void SearchResultSearchView::reloadSearchHistory()
{
    historyList_ = getAllSearchHistoryKeywords();
    reloadList();
}

void SearchResultSearchView::suggestResult(const PXModelPtr &model)
{
    // An answer that arrives after the mode has gone to history is dropped, so it cannot overwrite
    // the history rows.
    if (!model || showsHistory_)
        return;
    // Checked before the cast, so code 2 switches to history whatever the model's type.
    if (model->errorCode() == kDropdownNoMoreSuggestions) {
        showsHistory_ = true;
        reloadSearchHistory();
        return;
    }
    auto suggest = std::dynamic_pointer_cast<PXSuggest>(model);
    if (model->hasError() || !suggest)
        return;   // the list stays as it was
    words_ = suggest->word;
    categories_ = suggest->category;
    reloadList();
}

// Only the suggestions are emptied and the mode stays as it is, so in history mode the list still
// shows history.
void SearchResultSearchView::clearContent()
{
    words_.reset();
    categories_ = PXJson();
    reloadList();
}

void SearchResultSearchView::clearHistory()
{
    // After the store is emptied, the reload leaves only the header row.
    PXSearchHistory::clearHistory();
    reloadSearchHistory();
}

// ---------------------------------------------------------------- rows

int SearchResultSearchView::tableViewNumberOfRowsInSection(UITableView *, int)
{
    if (showsHistory_)
        return historyRowCount(historyList_.size());
    // Suggestion rows are the categories followed by the words. The cell builder and the selection
    // handler split the rows at categories_.count() in the same way.
    return int(categories_.count()) + (words_ ? int(words_->size()) : 0);
}

double SearchResultSearchView::tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &)
{
    return kRowHeight;
}

UITableViewCell *SearchResultSearchView::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    const int row = indexPath.row;
    if (showsHistory_)
        return historyCell(tableView, row);
    // With 2 categories and 3 words, rows 0 and 1 are category cells, and rows 2 to 4 are word
    // cells for words 0 to 2.
    if (row < categories_.count())
        return categoryCell(tableView, row);
    return wordCell(tableView, row - int(categories_.count()));
}

UITableViewCell *SearchResultSearchView::historyCell(UITableView *tableView, int row)
{
    // The header row gets its own id, the same colour when selected and no selection style. Key
    // rows are transparent and turn white when selected.
    const QString id = row == 0 ? kDropdownHeaderId : kDropdownHistoryId;
    UITableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(id);
    if (!cell) {
        cell = row == 0 ? dropdownCell(id, dropdownGrey(225, 0.5), dropdownGrey(225, 0.5))
                        : dropdownCell(id, Qt::transparent, Qt::white);
        if (row == 0)
            cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        dropdownLabel(cell, 16, 150);
    }
    auto *label = qobject_cast<UILabel *>(cell->contentView()->viewWithTag(kDropdownTextTag));
    if (label) {
        // Row n shows history key n - 1, cut to what fits 300 wide in the label's font.
        label->setText(row == 0 ? QStringLiteral("搜索历史")
                                : PXMLLabel::visibleStringRange(historyList_.value(row - 1),
                                                                QRectF(0, 0, kHistoryTextWidth, kRowHeight), label->font()));
    }
    return cell;
}

UITableViewCell *SearchResultSearchView::categoryCell(UITableView *tableView, int row)
{
    UITableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kDropdownCategoryId);
    const QFont font = UIFont::systemFontOfSize(17);
    if (!cell) {
        cell = dropdownCell(kDropdownCategoryId, dropdownGrey(250, 0.5), Qt::white);
        auto *label = new PXMLLabel(QRectF(kDropdownTextX, 0, kListWidth, kRowHeight));
        label->setTag(kDropdownTextTag);
        label->setBackgroundColor(Qt::transparent);
        cell->contentView()->addSubview(label);
    }
    // Column 1 of a category entry holds its name.
    const QString name = categories_.at(row).at(1).stringValue();
    const QString visible = PXMLLabel::visibleStringRange(name, categoryNameBox(), font);
    if (auto *label = qobject_cast<PXMLLabel *>(cell->contentView()->viewWithTag(kDropdownTextTag))) {
        // The red range starts at 1, just after "在", and spans the visible name: for a name "手机",
        // characters 1 and 2 of "在手机  中搜" are red and the rest is grey 100.
        label->setString(QStringLiteral("在%1  中搜").arg(visible),
                         {PXAttrObject::font(font)->setTheFullRange(true),
                          PXAttrObject::color(dropdownGrey(100))->setTheFullRange(true),
                          PXAttrObject::color(kDropdownRed)->setTheAttrRange(NSRange{1, int(visible.size())})});
    }
    return cell;
}

UITableViewCell *SearchResultSearchView::wordCell(UITableView *tableView, int index)
{
    UITableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kDropdownWordId);
    if (!cell) {
        cell = dropdownCell(kDropdownWordId, Qt::white, Qt::white);
        dropdownLabel(cell, 17, 100);
    }
    // value() returns null past the end of the list, and such a row shows an empty text.
    const auto word = words_ ? words_->value(index) : nullptr;
    if (auto *label = qobject_cast<UILabel *>(cell->contentView()->viewWithTag(kDropdownTextTag)))
        label->setText(word ? word->key() : QString());
    return cell;
}

void SearchResultSearchView::tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    const int row = indexPath.row;
    QString keyword;
    // Picks without a category send an empty category id.
    QString categoryId = QStringLiteral("");
    if (showsHistory_) {
        // Tapping the header row sends nothing.
        if (row == 0)
            return;
        keyword = historyList_.value(row - 1);
        // A picked history key is recorded in the history again, with the count "0".
        writesearchhistory(keyword, QStringLiteral("0"));
    } else if (row < categories_.count()) {
        // A category hint searches the box's current text within that category's id.
        keyword = text_;
        categoryId = PXSearchView::suggestionCategoryId(categories_.at(row));
    } else if (words_) {
        // A word row beyond the list leaves the keyword empty, and that empty keyword still goes
        // to the delegate.
        if (const auto word = words_->value(row - int(categories_.count())))
            keyword = word->key();
    }
    if (delegate_)
        delegate_->updataSearchKey(keyword, categoryId);
}

void SearchResultSearchView::scrollViewWillBeginDragging(UIScrollView *)
{
    // The flag stays set for the rest of the view's life; ending editing on the superview hides
    // the keyboard.
    notClose_ = true;
    if (superview())
        superview()->endEditing(true);
}

void SearchResultSearchView::touchesBegan(const UITouchSet &touches, UIEvent *event)
{
    UIView::touchesBegan(touches, event);
    // A touch inside the list is left to the table. Any other touch, or an empty touch set, asks
    // the delegate to remove the drop-down.
    if (!touches.isEmpty() && tableView_->frame().contains(touches.first()->locationInView(this)))
        return;
    if (delegate_)
        delegate_->removeSearchView();
}
