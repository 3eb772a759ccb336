/*
 * Adapts a per-section data source to the base UITableView, which acts as its own data source and
 * delegate. Every section is reported, but only openSection_ has rows, and their count is the
 * cached openRows_. headerTapped decides what a tap does, and setOpen swaps rows in one update
 * batch. Header views get a tap recognizer when they are fetched, and row taps go straight to the
 * level delegate.
 */
#include "platform/uikit/MultiLevelTableView.h"

#include "platform/uikit/UIGestureRecognizer.h"

#include <QPointer>

MultiLevelTableView::MultiLevelTableView(const QRectF &frame) : UITableView(frame, UITableViewStyle::Plain)
{
    setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    // The table answers its own row and header questions by turning them into calls on levels_.
    setDataSource(this);
    setDelegate(this);
}

void MultiLevelTableView::setMultiLevelDataSource(MultiLevelTableViewDataSource *dataSource)
{
    levels_.set(dataSource);
}

void MultiLevelTableView::setMultiLevelDelegate(MultiLevelTableViewDelegate *delegate)
{
    levelDelegate_.set(delegate);
}

void MultiLevelTableView::reloadLevels()
{
    const int sections = levels_ ? levels_->numberOfSectionsInMultiLevelTableView(this) : 0;
    // A reload that drops the open section closes it without telling the delegate; for example,
    // open section 3 with only sections 0–2 left. With no data source the count is 0, so the call
    // below never reaches a null source. A surviving section has its row count asked again,
    // clamped at 0, so the count matches before reloadData reads it.
    if (openSection_ >= sections) {
        openSection_ = kNoSection;
        openRows_ = 0;
    }
    if (openSection_ != kNoSection)
        openRows_ = qMax(0, levels_->multiLevelTableViewNumberOfRowsInSection(this, openSection_));
    reloadData();
}

void MultiLevelTableView::closeOpenSection()
{
    if (openSection_ == kNoSection)
        return;
    // The section is saved before setOpen clears openSection_, so the delegate learns which one
    // closed after its rows are gone.
    const int closed = openSection_;
    setOpen(kNoSection, 0);
    if (levelDelegate_)
        levelDelegate_->multiLevelTableViewDidCloseSection(this, closed);
}

// Swaps the open section's rows as one update: the headers stay where they are, only the rows
// that leave and come are made or queued.
void MultiLevelTableView::setOpen(int section, int rows)
{
    // The gone list is built from the old section, and the state changes before the delete and
    // insert calls, so the counts read at endUpdates already match. For example, going from
    // section 2 with 3 rows to section 5 with 4 rows deletes (2,0)–(2,2) and inserts (5,0)–(5,3).
    beginUpdates();
    QList<NSIndexPath> gone, come;
    for (int row = 0; row < openRows_; ++row)
        gone.append(NSIndexPath::indexPathForRow(row, openSection_));
    for (int row = 0; row < rows; ++row)
        come.append(NSIndexPath::indexPathForRow(row, section));
    openSection_ = section;
    openRows_ = rows;
    if (!gone.isEmpty())
        deleteRowsAtIndexPaths(gone, UITableViewRowAnimation::None);
    if (!come.isEmpty())
        insertRowsAtIndexPaths(come, UITableViewRowAnimation::None);
    endUpdates();
}

void MultiLevelTableView::headerTapped(int section)
{
    // Taps with no data source or an out-of-range section do nothing.
    if (!levels_ || section < 0 || section >= levels_->numberOfSectionsInMultiLevelTableView(this))
        return;
    const int rows = levels_->multiLevelTableViewNumberOfRowsInSection(this, section);
    // A section without rows never opens: it closes the open one and reports its header as a
    // selection at row kHeaderRow.
    if (rows <= 0) {
        closeOpenSection();
        if (levelDelegate_)
            levelDelegate_->multiLevelTableViewDidSelectRow(this, NSIndexPath::indexPathForRow(kHeaderRow, section));
        return;
    }
    const int wasOpen = openSection_;
    // A tap on the open section's header closes it.
    if (wasOpen == section) {
        closeOpenSection();
        return;
    }
    // When switching sections, willOpen for the new section comes first, then the row swap, then
    // didClose for the old one.
    if (levelDelegate_)
        levelDelegate_->multiLevelTableViewWillOpenSection(this, section);
    setOpen(section, rows);
    if (wasOpen != kNoSection && levelDelegate_)
        levelDelegate_->multiLevelTableViewDidCloseSection(this, wasOpen);
}

int MultiLevelTableView::numberOfSectionsInTableView(UITableView *)
{
    return levels_ ? levels_->numberOfSectionsInMultiLevelTableView(this) : 0;
}

int MultiLevelTableView::tableViewNumberOfRowsInSection(UITableView *, int section)
{
    // This is the cached count, not a fresh data-source call, so it stays in step with the insert
    // and delete batches.
    return section == openSection_ ? openRows_ : 0;
}

UITableViewCell *MultiLevelTableView::tableViewCellForRowAtIndexPath(UITableView *, const NSIndexPath &path)
{
    UITableViewCell *cell = levels_ ? levels_->multiLevelTableViewCellForRow(this, path) : nullptr;
    // A null cell from the source is replaced by an empty cell, so the table always gets one.
    return cell ? cell : new UITableViewCell();
}

double MultiLevelTableView::tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &path)
{
    return levels_ ? levels_->multiLevelTableViewHeightForRow(this, path) : rowHeight();
}

double MultiLevelTableView::tableViewHeightForHeaderInSection(UITableView *, int section)
{
    return levels_ ? levels_->multiLevelTableViewHeightForHeader(this, section) : sectionHeaderHeight();
}

UIView *MultiLevelTableView::tableViewViewForHeaderInSection(UITableView *, int section)
{
    // A new tap recognizer is attached each time the table asks for a header. The QPointer keeps a
    // later tap from reaching a destroyed table.
    UIView *header = levels_ ? levels_->multiLevelTableViewHeaderForSection(this, section) : nullptr;
    if (!header)
        return nullptr;
    header->setUserInteractionEnabled(true);
    QPointer<MultiLevelTableView> self(this);
    header->addGestureRecognizer(new UITapGestureRecognizer(this, [self, section](UIGestureRecognizer *) {
        if (self)
            self->headerTapped(section);
    }));
    return header;
}

void MultiLevelTableView::tableViewDidSelectRowAtIndexPath(UITableView *, const NSIndexPath &path)
{
    // The selection is cleared at once; the tap is only forwarded.
    deselectRowAtIndexPath(path, false);
    if (levelDelegate_)
        levelDelegate_->multiLevelTableViewDidSelectRow(this, path);
}
