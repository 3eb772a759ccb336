/*
 * The search panel: a sheet that slides in from the left over a dimmed background, holding a
 * search bar, a history column, a hot words column and a suggestion table that covers both columns
 * while the box holds text. One shared panel is built on demand; construction builds the views,
 * loads the history and asks for hot words, and each show reloads the history and asks again only
 * if no hot words are loaded. Typing sends "suggest" requests whose answers fill the word list and
 * category list behind the suggestion table. Picking a history row, suggestion, category or hot
 * word, or pressing return, closes the panel and routes a product list link.
 */
#include "Classes/Search/PXSearchView.h"

#include "AppDelegate/AppDelegate.h"
#include "Classes/Home/PXCmsService.h"
#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Search/PXSearchHistory.h"
#include "Classes/Search/PXSearchKeywordLink.h"
#include "Classes/Search/PXSearchService.h"
#include "Classes/Search/UIButton+PXSearchHotWordBtn.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXAttrLabel/PXAttrLabel.h"
#include "platform/foundation/PXLog.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableViewCell.h"

namespace {

// Red is the highlighted text of cell labels, the cancel title and the category name in category
// rows; orange is the highlighted title of hot word buttons.
const QColor kSearchRed(255, 70, 60);
const QColor kSearchOrange(255, 150, 0);
QColor searchGrey(int n) { return QColor(n, n, n); }

// Reuse identifiers, one per cell shape, so a dequeued cell always already has the labels its
// filler looks up by tag.
const QString kHistoryCellId = QStringLiteral("historyCell");
const QString kSuggestCategoryCellId = QStringLiteral("suggestCategoryCell");
const QString kSuggestCellId = QStringLiteral("suggestCell");
// %1 is the keyword after pxSearchKeywordForLink; in the cid form %2 is a category id or a hot
// word's stored link url.
const QString kKeywordLink = QStringLiteral("local_productlist://keywords=%1");
const QString kKeywordCidLink = QStringLiteral("local_productlist://keywords=%1&cid=%2");
// Only this error code clears the suggestion rows; any other failed answer leaves the previous
// rows on screen.
constexpr int kSuggestNoResultCode = 2;
constexpr double kHotWordHeight = 45;
constexpr double kHotWordFontSize = 16;
// Code and event sent to UserOperateLog each time the history is cleared.
constexpr int kClearHistoryLogCode = 1020;
constexpr int kClearHistoryLogEvent = 4162;
// Category names are cut to what fits in this width at a height of 30 before being shown in a
// category row.
constexpr double kCategoryNameWidth = 300;

// The layout of the panel, relative to each element's parent (H: the panel's height).
struct SearchPanelFrames {
    // Each sheet-relative element spans the panel's height h; the columns start at y 74, and their
    // inner views start 64 lower, below the column title.
    static QRectF sheet(double h) { return {0, 0, PXSearchView::kSheetWidth, h}; }
    static QRectF bar() { return {0, 0, PXSearchView::kSheetWidth, PXSearchView::kBarHeight}; }
    static QRectF boxBackground() { return {20, 15, 535, 44}; }
    static QRectF magnifier() { return {20, 15, 44, 44}; }
    static QRectF voiceButton() { return {511, 15, 44, 44}; }
    static QRectF searchBox() { return {64, 15, 484, 44}; }
    static QRectF cancelButton() { return {562, 15, 70, 44}; }
    static QRectF historyColumn(double h) { return {0, 74, PXSearchView::kHistoryWidth, h - 74}; }
    static QRectF titleLine() { return {0, 63, 640, 1}; }
    static QRectF clearButton() { return {306, 1, 64, 64}; }
    // Ends exactly at the column's bottom: with h 700 the column is 626 tall and the table runs
    // from y 64 for 562 points, to 626.
    static QRectF historyTable(double h) { return {0, 64, PXSearchView::kHistoryWidth, h - 74 - 64}; }
    static QRectF hotWordsColumn(double h) { return {PXSearchView::kHistoryWidth, 74, PXSearchView::kHotWordsWidth, h - 74}; }
    static QRectF hotWordsScroll(double h) { return {0, 64, PXSearchView::kHotWordsWidth, h - 74 - 64}; }
    static QRectF suggestTable(double h) { return {0, 74, 640, h - 74}; }
    static QRectF historyLabel() { return {20, 0, 235, 64}; }
    static QRectF categoryLabel() { return {20, 15, 400, 64}; }
    static QRectF suggestKey() { return {20, 0, 400, 64}; }
    // Right-aligned count that ends 42 points before the table's right edge: a 640-wide table
    // gives x 430 and width 168.
    static QRectF suggestCount(double tableWidth) { return {430, 0, tableWidth - 472, 64}; }
};

// The title's width is the text's measured width at a height of 64, so the label fits its text.
UILabel *searchColumnTitle(const QString &text)
{
    const QFont font = UIFont::systemFontOfSize(22);
    auto *label = new UILabel(QRectF(20, 0, PXFunction::getWidthForString(text, font, 64), 64));
    label->setText(text);
    label->setFont(font);
    label->setTextColor(searchGrey(50));
    label->setBackgroundColor(Qt::transparent);
    return label;
}

// Plain tables without separators and with the panel's fixed row height; the suggestion table's
// separator style is later changed by a no-result answer.
UITableView *searchPanelTable(const QRectF &frame, const QColor &background)
{
    auto *table = new UITableView(frame, UITableViewStyle::Plain);
    table->setBackgroundColor(background);
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    table->setRowHeight(PXSearchView::kRowHeight);
    return table;
}

// Every cell: a custom selected background and a 1-point grey-215 line along its bottom.
UITableViewCell *searchPanelCell(const QString &id, const QColor &background, const QColor &selected, double lineWidth)
{
    auto *cell = new UITableViewCell(UITableViewCellStyle::Default, id);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::Blue);
    cell->setBackgroundColor(background);
    // Callers pass the suggestion table's width as lineWidth for every kind of cell, history cells
    // included.
    auto *selectedView = new UIView(QRectF(0, 0, lineWidth, PXSearchView::kRowHeight));
    selectedView->setBackgroundColor(selected);
    cell->setSelectedBackgroundView(selectedView);
    // The line takes the row's last point, so stacked rows show one 1-point divider between them.
    auto *line = new UIView(QRectF(0, PXSearchView::kRowHeight - 1, lineWidth, 1));
    line->setBackgroundColor(searchGrey(215));
    cell->contentView()->addSubview(line);
    return cell;
}

// The tag lets the cell filler find this label again in a reused cell; the text turns red while
// its row is selected.
UILabel *searchCellLabel(const QRectF &frame, double size, int grey, int tag)
{
    auto *label = new UILabel(frame);
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(searchGrey(grey));
    label->setHighlightedTextColor(kSearchRed);
    label->setBackgroundColor(Qt::transparent);
    label->setTag(tag);
    return label;
}

// Tags of the word label and the count label inside cells; category rows reuse the text tag for
// their attributed label.
constexpr int kCellTextTag = 1;
constexpr int kCellCountTag = 2;

// A QPointer reads null once the panel is destroyed, so sharedSearchView builds a new one instead
// of returning a dangling pointer.
QPointer<PXSearchView> &sharedSearchPanel()
{
    static QPointer<PXSearchView> panel;
    return panel;
}

} // namespace

// Page id handed to PXCmsService::listCmsInfo to fetch the hot words.
const QString &PXSearchView::hotWordsPageId()
{
    static const QString id = QStringLiteral("-1001");
    return id;
}

// The panel is built once and returned until destroyed; its width follows the main controller's
// view, falling back to 1024 when there is no delegate or controller.
PXSearchView *PXSearchView::sharedSearchView()
{
    QPointer<PXSearchView> &panel = sharedSearchPanel();
    if (!panel) {
        double width = 1024;
        if (AppDelegate *app = AppDelegate::sharedDelegate(); app && app->mainViewCtrlor())
            width = app->mainViewCtrlor()->view()->frame().width();
        panel = new PXSearchView(QRectF(74, 20, width, PXUIUtils::canvasUseableHeight()));
    }
    return panel.data();
}

PXSearchView::PXSearchView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(Qt::transparent);
    setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // The panel leaves its holder at every close and comes back at the next show.
    setRetainedWhenDetached(true);
    // The views must exist before reloadHistory, which reloads the history table and shows or
    // hides the clear button.
    buildPanel();
    reloadHistory();
    requestHotkeys();
}

// Both services are made lazily, so either may still be absent here.
PXSearchView::~PXSearchView()
{
    if (suggestService_)
        suggestService_->releaseService();
    if (hotkeysService_)
        hotkeysService_->releaseService();
}

// Views stack in this order: the dimming layer under the sheet, and in the sheet the bar, the two
// columns and, added last, the suggestion table, so when shown it covers both columns below the
// bar.
void PXSearchView::buildPanel()
{
    const double h = frame().height();
    backgroundView_ = new UIView(bounds());
    backgroundView_->setBackgroundColor(Qt::black);
    // Fully transparent until showSearchView fades it in to kDimAlpha.
    backgroundView_->setAlpha(0);
    backgroundView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // The tap handler holds a QPointer, so a tap arriving after the panel is destroyed does
    // nothing.
    QPointer<PXSearchView> self(this);
    backgroundView_->addGestureRecognizer(new UITapGestureRecognizer(this, [self](UIGestureRecognizer *) {
        if (self)
            self->closeSearchView();
    }));
    addSubview(backgroundView_);

    contentView_ = new UIView(SearchPanelFrames::sheet(h));
    contentView_->setBackgroundColor(searchGrey(250));
    addSubview(contentView_);

    buildSearchBar();
    buildHistoryColumn();
    buildHotWordsColumn();

    suggestkeywordTableView_ = searchPanelTable(SearchPanelFrames::suggestTable(h), searchGrey(240));
    suggestkeywordTableView_->setDataSource(this);
    suggestkeywordTableView_->setDelegate(this);
    suggestkeywordTableView_->setHidden(true);
    contentView_->addSubview(suggestkeywordTableView_);
}

void PXSearchView::buildSearchBar()
{
    searchBar_ = new UIView(SearchPanelFrames::bar());
    searchBar_->setBackgroundColor(searchGrey(51));
    contentView_->addSubview(searchBar_);

    auto *boxBackground = new UIView(SearchPanelFrames::boxBackground());
    boxBackground->setBackgroundColor(searchGrey(232));
    boxBackground->layer()->setCornerRadius(3);
    boxBackground->setClipsToBounds(true);
    searchBar_->addSubview(boxBackground);

    auto *magnifier = new UIImageView(SearchPanelFrames::magnifier());
    magnifier->setImage(UIImage::imageNamed(QStringLiteral("search_icon_normal.png")));
    searchBar_->addSubview(magnifier);

    voiceButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    voiceButton_->setFrame(SearchPanelFrames::voiceButton());
    voiceButton_->setImage(UIImage::imageNamed(QStringLiteral("voice_icon_normal.png")));
    voiceButton_->setImage(UIImage::imageNamed(QStringLiteral("voice_icon_highlight.png")), UIControlStateHighlighted);
    // Voice search has no screen on this platform: the button stays hidden and does nothing.
    voiceButton_->setHidden(true);
    searchBar_->addSubview(voiceButton_);

    searchTextField_ = new UITextField(SearchPanelFrames::searchBox());
    searchTextField_->setPlaceholder(QStringLiteral("搜索商品/品牌/种类"));
    searchTextField_->setContentVerticalAlignment(UIControlContentVerticalAlignment::Center);
    searchTextField_->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    searchTextField_->setReturnKeyType(UIReturnKeyType::Search);
    searchTextField_->setDelegate(this);
    // Beginning, changing, ending and returning all run textFieldDidChanged, so focusing a box
    // that already has text asks for suggestions again.
    searchTextField_->addTarget(
        this, [this](UIControl *, UIEvent *) { textFieldDidChanged(); },
        UIControlEventEditingDidBegin | UIControlEventEditingChanged | UIControlEventEditingDidEnd |
            UIControlEventEditingDidEndOnExit);
    searchBar_->addSubview(searchTextField_);

    UIButton *cancel = UIButton::buttonWithType(UIButtonType::Custom);
    cancel->setFrame(SearchPanelFrames::cancelButton());
    cancel->setTitle(QStringLiteral("取消"));
    cancel->titleLabel()->setFont(UIFont::systemFontOfSize(22));
    cancel->setTitleColor(searchGrey(50));
    cancel->setTitleColor(kSearchRed, UIControlStateHighlighted);
    cancel->setBackgroundImage(UIImage::imageWithColor(searchGrey(240), QSizeF(1, 1)));
    cancel->layer()->setCornerRadius(3);
    cancel->setClipsToBounds(true);
    // The cancel button's action is cancelButtonPressed.
    cancel->addTarget(this, [this](UIControl *, UIEvent *) { cancelButtonPressed(); }, UIControlEventTouchUpInside);
    searchBar_->addSubview(cancel);
}

void PXSearchView::buildHistoryColumn()
{
    const double h = frame().height();
    searchHistoryView_ = new UIView(SearchPanelFrames::historyColumn(h));
    searchHistoryView_->setBackgroundColor(searchGrey(243));
    contentView_->addSubview(searchHistoryView_);
    searchHistoryView_->addSubview(searchColumnTitle(QStringLiteral("搜索历史")));

    auto *line = new UIView(SearchPanelFrames::titleLine());
    line->setBackgroundColor(searchGrey(215));
    searchHistoryView_->addSubview(line);

    clearHistoryButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    clearHistoryButton_->setFrame(SearchPanelFrames::clearButton());
    clearHistoryButton_->setImage(UIImage::imageNamed(QStringLiteral("cart_close_icon.png")));
    // Hidden until updateEmptyHistoryNote finds at least one history entry.
    clearHistoryButton_->setHidden(true);
    clearHistoryButton_->addTarget(this, [this](UIControl *, UIEvent *) { clearHistoryButtonPressed(); },
                                   UIControlEventTouchUpInside);
    searchHistoryView_->addSubview(clearHistoryButton_);

    searchHistoryTableView_ = searchPanelTable(SearchPanelFrames::historyTable(h), Qt::white);
    searchHistoryTableView_->setShowsVerticalScrollIndicator(false);
    searchHistoryTableView_->setDataSource(this);
    searchHistoryTableView_->setDelegate(this);
    searchHistoryView_->addSubview(searchHistoryTableView_);
}

void PXSearchView::buildHotWordsColumn()
{
    const double h = frame().height();
    hotkeysView_ = new UIView(SearchPanelFrames::hotWordsColumn(h));
    hotkeysView_->setBackgroundColor(searchGrey(231));
    contentView_->addSubview(hotkeysView_);
    hotkeysView_->addSubview(searchColumnTitle(QStringLiteral("热门搜索")));

    hotkeysScrollView_ = new UIScrollView(SearchPanelFrames::hotWordsScroll(h));
    // Bouncing lets the column be dragged even when the words fit; with this panel as delegate, a
    // drag hides the keyboard in scrollViewDidScroll.
    hotkeysScrollView_->setAlwaysBounceVertical(true);
    hotkeysScrollView_->setDelegate(this);
    hotkeysView_->addSubview(hotkeysScrollView_);
}

// ---------------------------------------------------------------- showing and closing

void PXSearchView::showSearchView()
{
    // The sheet is first put one sheet width left of the panel, so the animation slides it in from
    // off screen to x 0 while the background fades in.
    const double h = frame().height();
    contentView_->setFrame(QRectF(-kSheetWidth, 0, kSheetWidth, h));
    reloadHistory();
    // Hot words are fetched again only if the previous request left none loaded.
    if (!hasHotkeys())
        requestHotkeys();
    QPointer<PXSearchView> self(this);
    UIView::animate(
        kSlideDuration,
        [self, h] {
            if (!self)
                return;
            self->contentView_->setFrame(QRectF(0, 0, kSheetWidth, h));
            self->backgroundView_->setAlpha(kDimAlpha);
        },
        [self](bool) {
            // Focus goes to the box only after the slide ends, and only if the panel still exists.
            if (self && self->searchTextField_)
                self->searchTextField_->becomeFirstResponder();
        });
}

void PXSearchView::closeSearchView()
{
    // Clearing the text and hiding the suggestions first means the next show starts at the history
    // and hot words with an empty box.
    searchTextField_->setText(QString());
    suggestkeywordTableView_->setHidden(true);
    searchTextField_->resignFirstResponder();
    const double h = frame().height();
    QPointer<PXSearchView> self(this);
    UIView::animate(
        kSlideDuration,
        [self, h] {
            if (!self)
                return;
            self->contentView_->setFrame(QRectF(-kSheetWidth, 0, kSheetWidth, h));
            self->backgroundView_->setAlpha(0);
        },
        [self](bool) {
            if (!self)
                return;
            // After sliding out the panel leaves its holder; it is kept alive for the next show.
            self->removeFromSuperview();
            if (self->closeBlock_) {
                // The block is called through a copy, so it stays alive even if the block itself
                // replaces or clears closeBlock_.
                const std::function<void()> block = self->closeBlock_;
                block();
            }
        });
}

// ---------------------------------------------------------------- hot words

void PXSearchView::requestHotkeys()
{
    // One service for the panel's life; each of its answers arrives in reuestHotkeysResult.
    if (!hotkeysService_)
        hotkeysService_ = std::make_shared<PXCmsService>(this, &PXSearchView::reuestHotkeysResult);
    // A show before the first answer asks again; only the newest request may lay out buttons.
    hotkeysService_->cancelService();
    // Set while a request is out and cleared by any answer, failed or not.
    hotkeysPending_ = true;
    hotkeysService_->listCmsInfo(hotWordsPageId());
}

void PXSearchView::reuestHotkeysResult(const PXModelPtr &model)
{
    hotkeysPending_ = false;
    // A missing or failed answer is only logged; buttons from an earlier answer stay.
    if (!model || model->hasError()) {
        PXLOG(model ? model->errorMsg() : QStringLiteral("hot words: no answer"));
        return;
    }
    // The words sit at ret[0].content.value; anything but an array there leaves the current
    // buttons untouched.
    const PXJson values = model->dictOriginalData()["ret"].at(0)["content"]["value"];
    if (!values.isArray())
        return;
    hotkeysArray_ = values;
    layoutHotWords();
}

// Greedy first-fit row packing with a 20-point margin on each side. Each button is its text width
// plus 20; a row starts at x 20 and takes, out of list order, the first remaining item whose
// button fits before columnWidth - 20, placed 20 right of the previous one. When none fits, the
// row's last button is stretched to end at columnWidth - 20 and a new row starts 30 below.
// Example, column 300 with widths 100, 200, 50: item 0 at x 20 width 120; item 1 (220) does not
// fit the room of 120, item 2 (70) does at x 160; then nothing fits, item 2 widens to 120 and item
// 1 starts the row at y 85, later widened to 260.
QList<PXSearchView::HotWordPlacement> PXSearchView::hotWordLayout(const QList<double> &textWidths, double columnWidth)
{
    // The width cap for a button that starts a row, so a very long word still fits inside the
    // margins.
    const double maxWidth = columnWidth - 40;
    QList<int> left;
    for (int i = 0; i < textWidths.size(); ++i)
        left.append(i);
    QList<HotWordPlacement> placed;
    while (!left.isEmpty()) {
        if (placed.isEmpty()) {
            const int item = left.takeFirst();
            placed.append({item, QRectF(20, 10, qMin(textWidths.at(item) + 20, maxWidth), kHotWordHeight)});
            continue;
        }
        QRectF &previous = placed.last().frame;
        const double room = maxWidth - previous.right();
        qsizetype fit = -1;
        for (qsizetype k = 0; k < left.size(); ++k) {
            // A button of w + 20 placed at previous.right + 20 ends at or before columnWidth - 20
            // exactly when w + 20 <= maxWidth - previous.right.
            if (textWidths.at(left.at(k)) + 20 <= room) {
                fit = k;
                break;
            }
        }
        if (fit >= 0) {
            const int item = left.takeAt(fit);
            placed.append({item, QRectF(previous.right() + 20, previous.y(), textWidths.at(item) + 20, kHotWordHeight)});
            continue;
        }
        // A closed row is filled out so its last button ends at columnWidth - 20, and the next
        // row's y is that button's bottom plus 30.
        previous.setWidth(columnWidth - 20 - previous.x());
        const double nextY = previous.bottom() + 30;
        const int item = left.takeFirst();
        placed.append({item, QRectF(20, nextY, qMin(textWidths.at(item) + 20, maxWidth), kHotWordHeight)});
    }
    // The final row is filled out too, but only when room is left: an empty list returns no
    // placements.
    if (!placed.isEmpty()) {
        QRectF &last = placed.last().frame;
        if (columnWidth - 40 - last.right() > 0)
            last.setWidth(columnWidth - 20 - last.x());
    }
    return placed;
}

// Each button carries its word's link url and link type for hotkeysButtonPressed; the scroll
// content ends 10 below the last placement, which lies in the lowest row.
void PXSearchView::layoutHotWords()
{
    // A newer answer replaces the buttons of an older one.
    for (UIButton *old : hotWordButtons())
        old->removeFromSuperview();
    const QFont font = UIFont::systemFontOfSize(kHotWordFontSize);
    const QList<PXJson> items = hotkeysArray_.elements();
    QList<double> widths;
    for (const PXJson &item : items)
        widths.append(PXFunction::getWidthForString(item["hot_word"].stringValue(), font, kHotWordHeight));
    const QList<HotWordPlacement> placements = hotWordLayout(widths, hotkeysView_->frame().width());
    double bottom = 0;
    for (const HotWordPlacement &p : placements) {
        const PXJson &item = items.at(p.item);
        UIButton *button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(p.frame);
        button->setBackgroundImage(UIImage::imageWithColor(Qt::white, QSizeF(1, 1)));
        button->setTitle(item["hot_word"].stringValue());
        button->titleLabel()->setFont(font);
        button->setTitleColor(searchGrey(50));
        button->setTitleColor(kSearchOrange, UIControlStateHighlighted);
        button->setContentEdgeInsets(UIEdgeInsetsMake(0, 10, 0, 10));
        setLinkUrl(button, item["link_url"].stringValue());
        setLinkType(button, item["link_type"].stringValue());
        // The mark is how hotWordButtons tells these buttons from any other subview of the scroll
        // view when a newer answer removes them.
        button->setProperty("_px_hot_word", true);
        button->addTarget(this, [this](UIControl *sender, UIEvent *) { hotkeysButtonPressed(static_cast<UIButton *>(sender)); },
                          UIControlEventTouchUpInside);
        hotkeysScrollView_->addSubview(button);
        bottom = p.frame.bottom();
    }
    hotkeysScrollView_->setContentSize(QSizeF(hotkeysScrollView_->frame().width(), bottom + 10));
}

QList<UIButton *> PXSearchView::hotWordButtons() const
{
    QList<UIButton *> buttons;
    if (!hotkeysScrollView_)
        return buttons;
    for (UIView *v : hotkeysScrollView_->subviews()) {
        if (auto *b = qobject_cast<UIButton *>(v); b && b->property("_px_hot_word").toBool())
            buttons.append(b);
    }
    return buttons;
}

// Link type, title and url are read before closeSearchView. Type "1" searches the title as keyword
// with the stored url as category id, type "2" routes the url as is, and any other type only
// closes the panel. A hot word is not written to the history.
void PXSearchView::hotkeysButtonPressed(UIButton *button)
{
    const QString type = linkType(button);
    const QString title = button->titleForState(UIControlStateNormal);
    const QString url = linkUrl(button);
    closeSearchView();
    if (type == QLatin1String("1"))
        routeSearch(kKeywordCidLink.arg(pxSearchKeywordForLink(title), url));
    else if (type == QLatin1String("2"))
        routeSearch(url);
}

void PXSearchView::routeSearch(const QString &link)
{
    // Every search the panel starts leaves through this call with the link, 0 and an empty
    // QVariant.
    PXUIUtils::actionForLinkURL(link, 0, QVariant());
}

// ---------------------------------------------------------------- suggestions

QString PXSearchView::trimmedBoxText() const
{
    // Leading and trailing blanks never reach a request or the history; a box of only spaces
    // counts as empty.
    return searchTextField_ ? searchTextField_->text().trimmed() : QString();
}

void PXSearchView::textFieldDidChanged()
{
    const QString text = trimmedBoxText();
    if (text.isEmpty()) {
        // An answer for the text just erased must not bring the list back.
        if (suggestService_)
            suggestService_->cancelService();
        suggestkeywordTableView_->setHidden(true);
        return;
    }
    // Made on first text; each answer arrives in suggestResult.
    if (!suggestService_)
        suggestService_ = std::make_shared<PXSearchService>(this, &PXSearchView::suggestResult);
    // Only the suggestions for the newest text count: an older answer arriving late is dropped.
    suggestService_->cancelService();
    suggestService_->suggest(text);
    // While the box holds text the list covers the history and the hot words, rows or none: the
    // previous answer's rows until this text's answer comes.
    suggestkeywordTableView_->setHidden(false);
    suggestkeywordTableView_->reloadData();
}

// A null answer or one that is not a PXSuggest is ignored.
void PXSearchView::suggestResult(const PXModelPtr &model)
{
    if (!model)
        return;
    if (model->hasError()) {
        if (model->errorCode() != kSuggestNoResultCode)
            return;
        suggestList_.reset();
        suggestListCategory_ = PXJson();
        // Turns on single-line separators for the table.
        suggestkeywordTableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::SingleLine);
        suggestkeywordTableView_->reloadData();
        return;
    }
    auto suggest = std::dynamic_pointer_cast<PXSuggest>(model);
    if (!suggest)
        return;
    // Both lists are replaced together, so row counts and cell contents always come from the same
    // answer.
    suggestList_ = suggest->word;
    suggestListCategory_ = suggest->category;
    suggestkeywordTableView_->reloadData();
}

// A category entry is an array whose index 3 chooses where the id sits: nonzero takes index 2,
// zero or absent takes index 0; the name shown is index 1. Example: ["12", name, "34", 1] gives
// "34", ["12", name, "34", 0] gives "12".
QString PXSearchView::suggestionCategoryId(const PXJson &category)
{
    const bool second = category.at(3).intValue() != 0;
    return category.at(second ? 2 : 0).stringValue();
}

// ---------------------------------------------------------------- history

void PXSearchView::writesearchhistory(const QString &keyword, const QString &strcount)
{
    PXSearchHistory::writesearchhistory(keyword, strcount);
}

QStringList PXSearchView::getAllSearchHistoryKeywords()
{
    return PXSearchHistory::getAllSearchHistoryKeywords();
}

// History is reread from storage at construction and each show, so searches made elsewhere appear
// on the next show.
void PXSearchView::reloadHistory()
{
    searchHistoryArray_ = getAllSearchHistoryKeywords();
    searchHistoryTableView_->reloadData();
    updateEmptyHistoryNote();
}

// The note is found by tag, so repeated calls keep at most one; the clear button is shown exactly
// when there are entries.
void PXSearchView::updateEmptyHistoryNote()
{
    UIView *note = searchHistoryTableView_->viewWithTag(kEmptyHistoryTag);
    if (!searchHistoryArray_.isEmpty()) {
        clearHistoryButton_->setHidden(false);
        if (note)
            note->removeFromSuperview();
        return;
    }
    clearHistoryButton_->setHidden(true);
    if (note)
        return;
    const QString text = QStringLiteral("暂无搜索记录");
    const QFont font = UIFont::systemFontOfSize(18);
    const double width = PXFunction::getWidthForString(text, font, 20);
    // The note is centred on the table's horizontal centre, 200 points from its top.
    auto *label = new UILabel(QRectF(searchHistoryTableView_->frame().center().x() - width / 2, 200, width, 20));
    label->setTag(kEmptyHistoryTag);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(searchGrey(100));
    label->setBackgroundColor(Qt::transparent);
    searchHistoryTableView_->addSubview(label);
}

// The in-memory list and the stored history are both cleared, then the table and the note follow
// the now empty list.
void PXSearchView::clearHistoryButtonPressed()
{
    searchHistoryArray_.clear();
    PXSearchHistory::clearHistory();
    searchHistoryTableView_->reloadData();
    updateEmptyHistoryNote();
    UserOperateLog::AddUserOperate(kClearHistoryLogCode, kClearHistoryLogEvent);
}

// ---------------------------------------------------------------- tables

int PXSearchView::tableViewNumberOfRowsInSection(UITableView *tableView, int)
{
    // History rows are capped at kVisibleHistoryRows. Suggestion rows are all category rows
    // followed by all word rows: 2 categories and 5 words give 7 rows.
    if (tableView == searchHistoryTableView_)
        return int(qMin<qsizetype>(searchHistoryArray_.size(), kVisibleHistoryRows));
    const int words = suggestList_ ? int(suggestList_->size()) : 0;
    return int(suggestListCategory_.count()) + words;
}

UITableViewCell *PXSearchView::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    if (tableView == searchHistoryTableView_)
        return historyCell(tableView, indexPath.row);
    // Rows past the categories map to words by subtracting the category count: with 2 categories
    // row 3 shows word 1.
    if (indexPath.row < suggestListCategory_.count())
        return suggestCategoryCell(tableView, indexPath.row);
    return suggestCell(tableView, indexPath.row - int(suggestListCategory_.count()));
}

UITableViewCell *PXSearchView::historyCell(UITableView *tableView, int row)
{
    UITableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kHistoryCellId);
    if (!cell) {
        cell = searchPanelCell(kHistoryCellId, Qt::transparent, Qt::transparent, suggestkeywordTableView_->frame().width());
        cell->contentView()->addSubview(searchCellLabel(SearchPanelFrames::historyLabel(), 16, 150, kCellTextTag));
    }
    if (auto *label = qobject_cast<UILabel *>(cell->contentView()->viewWithTag(kCellTextTag)))
        label->setText(searchHistoryArray_.value(row));
    return cell;
}

UITableViewCell *PXSearchView::suggestCategoryCell(UITableView *tableView, int row)
{
    UITableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kSuggestCategoryCellId);
    const QFont font = UIFont::systemFontOfSize(22);
    if (!cell) {
        cell = searchPanelCell(kSuggestCategoryCellId, searchGrey(250), Qt::white, suggestkeywordTableView_->frame().width());
        auto *label = new PXAttrLabel(SearchPanelFrames::categoryLabel());
        label->setTag(kCellTextTag);
        label->setBackgroundColor(Qt::transparent);
        cell->contentView()->addSubview(label);
    }
    const QString name = suggestListCategory_.at(row).at(1).stringValue();
    // The shown name is cut to what fits in 300 by 30 at the cell's font, and that cut text is
    // what the red range measures.
    const QString visible = PXAttrLabel::visibleStringRange(name, QRectF(0, 0, kCategoryNameWidth, 30), font);
    if (auto *label = qobject_cast<PXAttrLabel *>(cell->contentView()->viewWithTag(kCellTextTag))) {
        // The inserted name starts at index 1, after the leading character, so the red range of
        // its length covers exactly the name over the grey text.
        label->setString(QStringLiteral("在%1  中搜").arg(visible),
                         {PXAttrObject::font(font)->setTheFullRange(true), PXAttrObject::color(searchGrey(100))->setTheFullRange(true),
                          PXAttrObject::color(kSearchRed)->setTheAttrRange(NSRange{1, int(visible.size())})});
    }
    return cell;
}

UITableViewCell *PXSearchView::suggestCell(UITableView *tableView, int row)
{
    UITableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kSuggestCellId);
    const double width = suggestkeywordTableView_->frame().width();
    if (!cell) {
        cell = searchPanelCell(kSuggestCellId, Qt::white, Qt::white, width);
        cell->contentView()->addSubview(searchCellLabel(SearchPanelFrames::suggestKey(), 22, 100, kCellTextTag));
        UILabel *count = searchCellLabel(SearchPanelFrames::suggestCount(width), 16, 150, kCellCountTag);
        count->setTextAlignment(NSTextAlignment::Right);
        cell->contentView()->addSubview(count);
    }
    // A missing list or out-of-range row gives an empty key and a count line with an empty number.
    const std::shared_ptr<CommonWord> word = suggestList_ ? suggestList_->value(row) : nullptr;
    if (auto *key = qobject_cast<UILabel *>(cell->contentView()->viewWithTag(kCellTextTag)))
        key->setText(word ? word->key() : QString());
    if (auto *count = qobject_cast<UILabel *>(cell->contentView()->viewWithTag(kCellCountTag)))
        count->setText(QStringLiteral("约 %1 个结果").arg(word ? word->count() : QString()));
    return cell;
}

void PXSearchView::tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    // The row is deselected at once so it does not stay highlighted if the panel is shown again.
    tableView->deselectRowAtIndexPath(indexPath, true);
    const int row = indexPath.row;
    if (tableView == searchHistoryTableView_) {
        // Read before closing; a picked history entry is written again with count "0".
        const QString keyword = searchHistoryArray_.value(row);
        closeSearchView();
        writesearchhistory(keyword, QStringLiteral("0"));
        routeSearch(kKeywordLink.arg(pxSearchKeywordForLink(keyword)));
        return;
    }
    if (row < suggestListCategory_.count()) {
        // The box text must be read before closeSearchView, which empties the box; a category row
        // searches the typed text within that category.
        const QString text = trimmedBoxText();
        const QString cid = suggestionCategoryId(suggestListCategory_.at(row));
        writesearchhistory(text, QStringLiteral("0"));
        closeSearchView();
        routeSearch(kKeywordCidLink.arg(pxSearchKeywordForLink(text), cid));
        return;
    }
    // Word rows come after the category rows, so the index is shifted by the category count; a
    // missing word ignores the tap.
    const std::shared_ptr<CommonWord> word = suggestList_ ? suggestList_->value(row - int(suggestListCategory_.count())) : nullptr;
    if (!word)
        return;
    writesearchhistory(word->key(), word->count());
    closeSearchView();
    routeSearch(kKeywordLink.arg(pxSearchKeywordForLink(word->key())));
}

void PXSearchView::scrollViewDidScroll(UIScrollView *scrollView)
{
    // Only a drag by the user hides the keyboard; scrolling set by code does not.
    if (scrollView && scrollView->isDragging() && searchTextField_)
        searchTextField_->resignFirstResponder();
}

bool PXSearchView::textFieldShouldReturn(UITextField *)
{
    const QString text = trimmedBoxText();
    // Return on an empty or blank box does nothing and keeps focus.
    if (text.isEmpty())
        return false;
    writesearchhistory(text, QStringLiteral("0"));
    closeSearchView();
    routeSearch(kKeywordLink.arg(pxSearchKeywordForLink(text)));
    // Always false: the search is started here and the key gets no further handling.
    return false;
}
