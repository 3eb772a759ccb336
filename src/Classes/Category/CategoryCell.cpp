/*
 * Lays out one category group as a table row. The group picture and title sit on the left; a white
 * content area holds the tiles six to a line; below it are an expand bar and a separator. setInfo
 * rebuilds the tiles and resets the shown count to 0, so the next showLines always lays out.
 * showLines clamps the dictionary's "show_line_number", hides tiles on hidden lines, writes the
 * clamped count back and resizes through placeBar. expand changes the stored count, lays out again
 * with animation, emits linesChanged and scrolls the table to the row.
 */
#include "Classes/Category/CategoryCell.h"

#include "Common/UserLog/UserOperateLog.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UITableView.h"

#include <algorithm>

namespace {
// Key in the group dictionary that holds how many lines to show.
const QString kCategoryCellLines = QStringLiteral("show_line_number");

int categoryCellLinesNeeded(int entries)
{
    // Ceiling division, at least 1: 0 entries give 1 line, 6 give 1, 7 give 2, 13 give 3.
    return std::max(1, (entries + CategoryCell::kPerLine - 1) / CategoryCell::kPerLine);
}
} // namespace

CategoryCell::CategoryCell(const QString &reuseIdentifier) : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    // The initial height is one line plus the 5-point separator.
    setFrame(QRectF(0, 0, 954, kLineHeight + 5));
    contentView()->setBackgroundColor(QColor(240, 240, 240));
    groupPicture_ = new PXImageView(QRectF(37, 50, 25, 25));
    contentView()->addSubview(groupPicture_);
    groupTitle_ = new UILabel(QRectF(10, 75, 80, 20));
    groupTitle_->setFont(UIFont::systemFontOfSize(14));
    groupTitle_->setTextColor(QColor(50, 50, 50));
    groupTitle_->setTextAlignment(NSTextAlignment::Center);
    groupTitle_->setBackgroundColor(Qt::transparent);
    contentView()->addSubview(groupTitle_);
    content_ = new UIView(QRectF(100, 0, kContentWidth, kLineHeight));
    content_->setBackgroundColor(Qt::white);
    content_->setClipsToBounds(true);
    contentView()->addSubview(content_);
    bar_ = new UIView(QRectF(100, kLineHeight, kContentWidth, kBarHeight));
    bar_->setBackgroundColor(QColor(250, 250, 250));
    contentView()->addSubview(bar_);
    button_ = new UIButton(QRectF(kContentWidth - 120, 0, 105, kBarHeight));
    button_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    button_->setTitleColor(QColor(255, 80, 1));
    button_->addTarget(this, [this](UIControl *, UIEvent *) { expand(); }, UIControlEventTouchUpInside);
    bar_->addSubview(button_);
    // Arrow position in bar coordinates: the button's right edge is 854 − 120 + 105 = 839, so the
    // arrow sits at x 809, inside the button.
    arrow_ = new UIImageView(QRectF(button_->frame().right() - 20 - 10, (kBarHeight - 10) / 2, 10, 10));
    bar_->addSubview(arrow_);
    separator_ = new UIView(QRectF(0, kLineHeight, 954, 5));
    separator_->setBackgroundColor(QColor(230, 230, 230));
    contentView()->addSubview(separator_);
}

int CategoryCell::linesShown(int asked, int entries)
{
    // A count of zero or less becomes 1; the result is capped by the lines the entries need. For
    // example, asked 5 with 13 entries gives 3.
    return std::min(std::max(1, asked), categoryCellLinesNeeded(entries));
}

int CategoryCell::linesAfterExpand(int shown, int entries)
{
    // One line grows by 2, more lines by 3 each time: 1 → 3 → 6 → 9, capped. With 20 entries (4
    // lines) that is 1 → 3 → 4.
    const int next = shown + (shown > 1 ? 3 : 2);
    return std::min(next, categoryCellLinesNeeded(entries));
}

double CategoryCell::calculateCellHeight(const QVariantMap &info)
{
    const int asked = info.value(kCategoryCellLines).toInt();
    const int entries = int(info.value(QStringLiteral("sub_category")).toList().size());
    // Uses the stored count (1 when missing or not positive) and adds the bar only for 7 or more
    // entries. For example, 3 lines and 14 entries give 420 + 40 + 5 = 465.
    return (asked > 0 ? asked : 1) * kLineHeight + (entries >= 7 ? kBarHeight : 0) + 5;
}

int CategoryCell::entryCount() const
{
    return int(info_.value(QStringLiteral("sub_category")).toList().size());
}

QList<CategoryItemView *> CategoryCell::itemContainer() const
{
    QList<CategoryItemView *> out;
    for (const auto &item : items_)
        if (item)
            out.append(item);
    return out;
}

void CategoryCell::setInfo(const QVariantMap &info)
{
    info_ = info;
    // Old tiles are destroyed; a QPointer already cleared deletes nothing.
    for (const auto &item : items_)
        delete item.data();
    items_.clear();
    groupPicture_->setHidden(false);
    groupPicture_->setImageURL(info_.value(QStringLiteral("icon_path")).toString());
    groupTitle_->setText(info_.value(QStringLiteral("title")).toString());
    const QVariantList entries = info_.value(QStringLiteral("sub_category")).toList();
    for (int i = 0; i < entries.size(); ++i) {
        const int line = i / kPerLine;
        const int column = i % kPerLine;
        auto *item = new CategoryItemView(
            QRectF(30 + 132 * column, kLineHeight * line + 7.5, CategoryItemView::kWidth, CategoryItemView::kHeight),
            entries[i].toMap());
        content_->addSubview(item);
        items_.append(item);
    }
    // Zero never equals a clamped count, so refresh always lays the new group out.
    maxShowLineNumber_ = 0;
    refresh();
}

void CategoryCell::placeBar(bool animated)
{
    const double bottom = kLineHeight * maxShowLineNumber_;
    const bool hasBar = entryCount() >= 7;
    // The animation may outlive the row; the guard skips the move then.
    QPointer<CategoryCell> self(this);
    const auto move = [self, bottom, hasBar] {
        if (!self)
            return;
        self->content_->setFrame(QRectF(100, 0, kContentWidth, bottom));
        self->bar_->setFrame(QRectF(100, bottom, kContentWidth, kBarHeight));
        // With no bar (fewer than 7 entries) the separator sits right under the content.
        self->separator_->setFrame(QRectF(0, bottom + (hasBar ? kBarHeight : 0), 954, 5));
    };
    if (animated)
        UIView::animate(0.3, move);
    else
        move();
}

void CategoryCell::refresh()
{
    showLines(false);
}

void CategoryCell::showLines(bool animated)
{
    const int entries = entryCount();
    const int lines = linesShown(info_.value(kCategoryCellLines).toInt(), entries);
    // An unchanged count redoes nothing, including placeBar.
    if (lines == maxShowLineNumber_)
        return;
    maxShowLineNumber_ = lines;
    for (int i = 0; i < items_.size(); ++i)
        if (items_[i])
            items_[i]->setHidden(i / kPerLine >= lines);
    bar_->setHidden(entries < 7);
    // When every entry is visible, the button and arrow offer folding and the picture sits at y
    // 50; otherwise they offer expanding and the picture sits at y 70.
    const bool all = lines * kPerLine >= entries;
    button_->setTitle(all ? QStringLiteral("收起") : QStringLiteral("展开更多"));
    arrowName_ = all ? QStringLiteral("category_contract") : QStringLiteral("category_expand");
    arrow_->setImage(UIImage::imageNamed(arrowName_));
    const double pictureY = all ? 50 : 70;
    groupPicture_->setFrame(QRectF(37, pictureY, 25, 25));
    groupTitle_->setFrame(QRectF(10, pictureY + 25, 80, 20));
    // The clamped count is written back, so calculateCellHeight measures the row as shown.
    info_.insert(kCategoryCellLines, lines);
    placeBar(animated);
}

void CategoryCell::expand()
{
    const int entries = entryCount();
    // Everything is shown: removing the key makes linesShown fall back to 1, which folds the row.
    if (maxShowLineNumber_ * kPerLine >= entries) {
        info_.remove(kCategoryCellLines);
    } else {
        // Only expanding is logged, not folding.
        UserOperateLog::AddUserOperate(1003, 4011, QString());
        info_.insert(kCategoryCellLines, linesAfterExpand(maxShowLineNumber_, entries));
    }
    // Forces showLines to lay out even when the count comes out the same.
    maxShowLineNumber_ = 0;
    showLines(true);
    // Emitted after the dictionary holds the new count; the owner gets index_ as last set by
    // setIndex.
    emit linesChanged(index_);
    UITableView *table = tableView();
    const auto path = table ? table->indexPathForCell(this) : std::nullopt;
    if (path) {
        // After an expand past one line in a group of 37 or more entries (7 or more lines), the
        // row is scrolled to the bottom; otherwise, including after a fold, to the top.
        const bool toBottom = maxShowLineNumber_ > 1 && entries >= 37;
        table->scrollToRowAtIndexPath(*path, toBottom ? UITableViewScrollPosition::Bottom : UITableViewScrollPosition::Top, true);
    }
}
