/*
 * Lays out a scrolling list of sections and rows and creates cells only for the rows inside the
 * visible bounds. Row, header and footer heights come from the data source and the delegate into
 * geometry_, which rebuildGeometry fills and every position and index query reads. hasData_ tells
 * whether that geometry is current, and rowsDirty_ tells whether the visible cells must be placed
 * again. layoutRows hands the cells of rows leaving the screen to per-identifier reuse queues
 * before asking the data source for the rows coming in, then places section views, pinning headers
 * in the plain style. Batched inserts, deletes and reloads wait in pending_ until the outermost
 * endUpdates; applyUpdates then checks them against the data source's new counts, carries kept
 * cells and the selection across, and lays out at once or animates.
 */
#include "platform/uikit/UITableView.h"

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

#include <QDebug>
#include <algorithm>
#include <set>

namespace {

// Header height of a plain section; the constructor also uses it as the plain footer height.
constexpr double kPlainHeaderHeight = 22;
// Header and footer height of a grouped section until the owner sets others.
constexpr double kGroupedHeaderHeight = 10;
// Least height of a grouped header that shows a title; a smaller sectionHeaderHeight_ is raised to
// it.
constexpr double kGroupedTitledHeaderHeight = 38;
// Seconds that rows take to fade in or out during an animated update.
constexpr double kFadeDuration = 0.3;

} // namespace

UITableView::UITableView(const QRectF &frame, UITableViewStyle style)
    : UIScrollView(frame),
      style_(style),
      sectionHeaderHeight_(style == UITableViewStyle::Plain ? kPlainHeaderHeight : kGroupedHeaderHeight),
      sectionFooterHeight_(style == UITableViewStyle::Plain ? kPlainHeaderHeight : kGroupedHeaderHeight),
      separatorColor_(224, 224, 224),
      separatorInset_(15, 0, 0, 0)
{
    // The list bounces vertically even when its rows do not fill the view.
    setAlwaysBounceVertical(true);
    setBackgroundColor(style == UITableViewStyle::Plain ? QColor(Qt::white) : groupTableViewBackgroundColor());
}

UITableView::~UITableView() = default;

void UITableView::setDataSource(UITableViewDataSource *dataSource)
{
    // Clearing hasData_ makes the next layout pass measure the new source; no cell is asked for
    // until then.
    dataSource_.set(dataSource);
    hasData_ = false;
    setNeedsLayout();
}

void UITableView::setDelegate(UITableViewDelegate *delegate)
{
    tableDelegate_.set(delegate);
    UIScrollView::setDelegate(delegate);
    // The delegate can give row and section heights, so data already measured is measured again at
    // the next layout. Before any data is loaded there is nothing to redo.
    if (hasData_) {
        hasData_ = false;
        setNeedsLayout();
    }
}

// --- sizes --------------------------------------------------------------------------------------

void UITableView::setRowHeight(double h)
{
    // Row heights live in geometry_, so once data is shown a change takes a full reload; before
    // that, the next rebuild picks it up.
    rowHeight_ = h;
    if (hasData_)
        reloadData();
}

void UITableView::setSectionHeaderHeight(double h)
{
    sectionHeaderHeight_ = h;
    if (hasData_)
        reloadData();
}

void UITableView::setSectionFooterHeight(double h)
{
    sectionFooterHeight_ = h;
    if (hasData_)
        reloadData();
}

void UITableView::setTableHeaderView(UIView *view)
{
    // Setting the same view again returns at once instead of removing it and adding it back.
    if (tableHeaderView_ == view)
        return;
    if (tableHeaderView_)
        tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = view;
    if (view)
        addSubview(view);
    if (hasData_) {
        // The header's frame height at this moment is its height in the table. Later changes to
        // its height are read only at the next rebuildGeometry.
        geometry_.setTableHeaderHeight(view ? view->frame().height() : 0);
        updateContentSize();
        layoutTableHeaderFooter();
        // Every row moves by the change in header height, so the visible cells are placed again
        // now rather than at the next layout pass.
        rowsDirty_ = true;
        layoutRows();
    }
}

void UITableView::setTableFooterView(UIView *view)
{
    if (tableFooterView_ == view)
        return;
    if (tableFooterView_)
        tableFooterView_->removeFromSuperview();
    tableFooterView_ = view;
    if (view)
        addSubview(view);
    if (hasData_) {
        // The footer sits below every section, so only the content size and the footer's own frame
        // change; the rows stay where they are.
        geometry_.setTableFooterHeight(view ? view->frame().height() : 0);
        updateContentSize();
        layoutTableHeaderFooter();
    }
}

void UITableView::setBackgroundView(UIView *view)
{
    if (backgroundView_ == view)
        return;
    if (backgroundView_)
        backgroundView_->removeFromSuperview();
    backgroundView_ = view;
    if (view) {
        // Index 0 puts the background under every cell and section view. Its frame follows bounds,
        // not the content, so it stays in view while scrolling (see contentOffsetDidChange).
        insertSubview(view, 0);
        view->setFrame(bounds());
    }
}

void UITableView::setSeparatorStyle(UITableViewCellSeparatorStyle s)
{
    separatorStyle_ = s;
    // Only cells now on screen are updated here; cells shown later get the current values in
    // configureCell.
    for (auto &[flat, cell] : visible_)
        if (cell)
            cell->setSeparator(separatorStyle_, separatorColor_, separatorInset_);
}

void UITableView::setSeparatorColor(const QColor &c)
{
    separatorColor_ = c;
    // Applying the style again carries the new colour to the visible cells.
    setSeparatorStyle(separatorStyle_);
}

void UITableView::setSeparatorInset(const UIEdgeInsets &i)
{
    separatorInset_ = i;
    setSeparatorStyle(separatorStyle_);
}

// --- geometry -----------------------------------------------------------------------------------

double UITableView::headerHeightFor(int section, const QString &title) const
{
    // A negative height from the delegate means it has no answer, and the table's own rule
    // applies.
    if (auto *d = tableDelegate_.get()) {
        const double h = d->tableViewHeightForHeaderInSection(const_cast<UITableView *>(this), section);
        if (h >= 0)
            return h;
    }
    // Example: a grouped table with sectionHeaderHeight_ 10 gives a titled header 38 points, while
    // a plain table gives it sectionHeaderHeight_ (22 by default).
    if (!title.isEmpty())
        return style_ == UITableViewStyle::Plain ? sectionHeaderHeight_ : std::max(sectionHeaderHeight_, kGroupedTitledHeaderHeight);
    if (style_ == UITableViewStyle::Grouped)
        return sectionHeaderHeight_;
    // A plain section shows a header only when the delegate gives a view for it.
    auto *self = const_cast<UITableView *>(this);
    // Asking for the view here also caches it in sectionViews_, so layout later shows the same
    // view without asking the delegate again.
    return self->sectionView(section, true) ? sectionHeaderHeight_ : 0;
}

double UITableView::footerHeightFor(int section, const QString &title) const
{
    if (auto *d = tableDelegate_.get()) {
        const double h = d->tableViewHeightForFooterInSection(const_cast<UITableView *>(this), section);
        if (h >= 0)
            return h;
    }
    // A grouped footer always takes sectionFooterHeight_, with or without a title; a plain footer
    // takes it only with a title or a view.
    if (!title.isEmpty() || style_ == UITableViewStyle::Grouped)
        return sectionFooterHeight_;
    auto *self = const_cast<UITableView *>(this);
    return self->sectionView(section, false) ? sectionFooterHeight_ : 0;
}

void UITableView::rebuildGeometry()
{
    geometry_.clear();
    auto *ds = dataSource_.get();
    auto *dg = tableDelegate_.get();
    // A negative section count from the data source is clamped to 0, which gives an empty table.
    const int sections = ds ? std::max(0, ds->numberOfSectionsInTableView(this)) : 0;
    // resize keeps the entries of sections that remain, so cached header and footer views survive
    // a rebuild unless dropSectionViews cleared them first.
    sectionViews_.resize(size_t(sections));
    for (int s = 0; s < sections; ++s) {
        const int rows = std::max(0, ds->tableViewNumberOfRowsInSection(this, s));
        const double header = headerHeightFor(s, ds->tableViewTitleForHeaderInSection(this, s));
        const double footer = footerHeightFor(s, ds->tableViewTitleForFooterInSection(this, s));
        // The lambda gives each row's height: the delegate's answer when it is 0 or more,
        // otherwise rowHeight_. Example: a delegate that returns -1 for row 2 leaves that row at
        // rowHeight_.
        geometry_.appendSection(header, rows, [&](int r) {
            if (dg) {
                const double h = dg->tableViewHeightForRowAtIndexPath(this, NSIndexPath{s, r});
                if (h >= 0)
                    return h;
            }
            return rowHeight_;
        }, footer);
    }
    geometry_.setTableHeaderHeight(tableHeaderView_ ? tableHeaderView_->frame().height() : 0);
    geometry_.setTableFooterHeight(tableFooterView_ ? tableFooterView_->frame().height() : 0);
    // Every caller reaches the current-data state through this line, including layout passes that
    // found hasData_ false.
    hasData_ = true;
}

void UITableView::updateContentSize()
{
    // The content is exactly as wide as the view, so it scrolls only vertically; the height is
    // what geometry_ reports for all its parts.
    setContentSize(QSizeF(bounds().width(), geometry_.contentHeight()));
}

int UITableView::numberOfRowsInSection(int section) const
{
    // Reads the geometry, not the data source, so the counts are those of the last rebuild. A
    // section out of range gives 0.
    return section >= 0 && section < geometry_.sectionCount() ? geometry_.section(section).rowCount : 0;
}

// --- reload -------------------------------------------------------------------------------------

void UITableView::dropSectionViews()
{
    // Views go to staleSectionViews_ rather than being removed at once, because the delegate may
    // give the same view again for the new data. layoutRows removes only the ones not given again.
    for (auto &sv : sectionViews_) {
        if (sv.header)
            staleSectionViews_.append(sv.header);
        if (sv.footer)
            staleSectionViews_.append(sv.footer);
    }
    sectionViews_.clear();
}

void UITableView::reloadData()
{
    // Each visible cell is queued under its old index path, because geometry_ is not rebuilt yet;
    // the delegate's did-end-displaying call therefore names the row as it was.
    for (auto &[flat, cell] : visible_) {
        if (!cell)
            continue;
        const auto [s, r] = geometry_.indexOfFlat(flat);
        enqueue(cell, NSIndexPath{s, r}, true);
    }
    visible_.clear();
    if (highlighted_) {
        highlighted_->setHighlighted(false);
        highlighted_ = nullptr;
    }
    // Selection does not survive a reload, and neither does a highlight.
    selected_.clear();
    dropSectionViews();
    // Section views are dropped before the rebuild, so sectionView asks the delegate afresh for
    // the new sections.
    rebuildGeometry();
    // A shorter content brings the offset back to its new end (the scroll view does).
    updateContentSize();
    // No cell is created here; the rows are filled at the next layout pass.
    rowsDirty_ = true;
    setNeedsLayout();
}

void UITableView::ensureLayout()
{
    // Queries call this so that they see cells for the current bounds and data without waiting for
    // the next layout pass.
    if (!hasData_ || rowsDirty_)
        layoutRows();
}

// --- layout -------------------------------------------------------------------------------------

void UITableView::layoutSubviews()
{
    UIScrollView::layoutSubviews();
    // The first layout after a new data source or delegate measures the data before anything is
    // placed.
    if (!hasData_) {
        rebuildGeometry();
        updateContentSize();
    }
    layoutTableHeaderFooter();
    layoutRows();
}

void UITableView::boundsSizeChanged(const QSizeF &oldSize)
{
    UIScrollView::boundsSizeChanged(oldSize);
    if (backgroundView_)
        backgroundView_->setFrame(bounds());
    // A new width changes the width of every cell and section view, so the rows are placed again
    // at the next layout. Row heights are not asked for again.
    if (hasData_) {
        updateContentSize();
        layoutTableHeaderFooter();
        rowsDirty_ = true;
        setNeedsLayout();
    }
}

void UITableView::contentOffsetDidChange()
{
    // Runs on every scroll step: the background stays on the visible area, and rows that scrolled
    // in or out are swapped at once.
    if (backgroundView_)
        backgroundView_->setFrame(bounds());
    // A scroll that happens while layoutRows runs does not start a nested pass; layoutRows checks
    // inLayout_ as well.
    if (!inLayout_ && hasData_)
        layoutRows();
}

void UITableView::layoutTableHeaderFooter()
{
    const double w = bounds().width();
    if (tableHeaderView_) {
        // The header keeps its own height and is stretched to the table's width at the very top of
        // the content.
        const QRectF f(0, 0, w, tableHeaderView_->frame().height());
        if (tableHeaderView_->frame() != f)
            tableHeaderView_->setFrame(f);
    }
    if (tableFooterView_) {
        // The footer sits right below the last section.
        const QRectF f(0, geometry_.sectionsBottom(), w, tableFooterView_->frame().height());
        if (tableFooterView_->frame() != f)
            tableFooterView_->setFrame(f);
    }
}

void UITableView::placeCell(int flat, UITableViewCell *cell, bool fresh)
{
    // Example: flat row 3 with geometry top 132 and height 44 in a 320-wide table gets the frame
    // (0, 132, 320, 44).
    const QRectF f(0, geometry_.rowTop(flat), bounds().width(), geometry_.rowHeight(flat));
    if (fresh || cell->isHidden()) {
        // A cell coming (back) on screen appears in place, even inside an animated update.
        UIView::performWithoutAnimation([&] { cell->setFrame(f); });
        cell->setHidden(false);
    } else if (cell->frame() != f) {
        cell->setFrame(f);
    }
}

void UITableView::configureCell(UITableViewCell *cell, const NSIndexPath &path)
{
    // Every display configures the cell fully, because a dequeued cell may still carry the
    // separator, selection and editing state of the row it showed before.
    cell->setTableView(this);
    cell->setSeparator(separatorStyle_, separatorColor_, separatorInset_);
    const bool selected = selected_.contains(path);
    if (cell->isSelected() != selected)
        cell->setSelected(selected, false);
    if (cell->isEditing() != editing_)
        cell->setEditing(editing_, false);
}

void UITableView::enqueue(UITableViewCell *cell, const NSIndexPath &path, bool notify)
{
    // A cell leaving the screen loses its highlight, so no highlight stays on a cell that will
    // soon show another row.
    if (highlighted_ == cell) {
        cell->setHighlighted(false);
        highlighted_ = nullptr;
    }
    // The cell is hidden, not removed: it stays a subview, which dequeueReusableCellWithIdentifier
    // requires of queued cells.
    cell->setHidden(true);
    // Cells let go after an animated update come here with notify false, so the delegate hears
    // nothing about them.
    if (notify && hasData_)
        if (auto *d = tableDelegate_.get())
            d->tableViewDidEndDisplayingCell(this, cell, path);
    const QString id = cell->reuseIdentifier();
    // A cell with no identifier can never be dequeued, so it is removed from the table instead of
    // queued.
    if (id.isEmpty()) {
        cell->removeFromSuperview();
        return;
    }
    auto &queue = reuseQueues_[id];
    // A data source that makes new cells instead of dequeuing must not fill the queue forever.
    const int cap = int(visible_.size()) + 8;
    if (queue.size() >= cap) {
        cell->removeFromSuperview();
        return;
    }
    // A QPointer entry turns null if the cell is deleted elsewhere; dequeue and queuedCellCount
    // skip such entries.
    queue.append(QPointer<UITableViewCell>(cell));
}

UITableViewCell *UITableView::dequeueReusableCellWithIdentifier(const QString &identifier)
{
    auto it = reuseQueues_.find(identifier);
    if (it == reuseQueues_.end())
        return nullptr;
    // Cells are taken from the end of the queue. Deleted cells and cells now under another
    // superview are dropped while searching. prepareForReuse runs only on the cell returned.
    while (!it->isEmpty()) {
        QPointer<UITableViewCell> cell = it->takeLast();
        if (cell && cell->superview() == this) {
            cell->prepareForReuse();
            return cell;
        }
    }
    // A null result tells the data source to make a new cell.
    return nullptr;
}

int UITableView::queuedCellCount() const
{
    // Counts only live cells; null entries stay in the queues until a dequeue takes them out.
    int n = 0;
    for (const auto &q : reuseQueues_)
        for (const auto &c : q)
            n += c ? 1 : 0;
    return n;
}

void UITableView::layoutRows()
{
    // A pass started while another runs returns at once.
    if (inLayout_)
        return;
    // Covers a call made before any layout pass, for example a query through ensureLayout.
    if (!hasData_) {
        rebuildGeometry();
        updateContentSize();
    }
    inLayout_ = true;
    // Cleared before the work, so a missing row found below can set it again for a later pass.
    rowsDirty_ = false;
    const QRectF b = bounds();
    const double top = b.top(), bottom = b.bottom();
    const int total = geometry_.totalRows();
    // first is the first row whose bottom lies below the top of the bounds; last is one past the
    // last row whose top lies above the bottom. Example: rows of 44 points with no headers and
    // bounds from y 100 to 300 show rows 2 (88 to 132) through 6 (264 to 308), so last is 7.
    const int first = geometry_.firstRowEndingAfter(top);
    int last = first;
    while (last < total && geometry_.rowTop(last) < bottom)
        ++last;

    // Rows that left the screen give their cells back first, so the rows coming in reuse them.
    for (auto it = visible_.begin(); it != visible_.end();) {
        // Entries whose cell was deleted are simply dropped.
        if (!it->second) {
            it = visible_.erase(it);
        } else if (it->first < first || it->first >= last) {
            NSIndexPath path;
            // An index at or past the current total has no valid path, so its cell is queued with
            // an empty NSIndexPath.
            if (it->first < total) {
                const auto [s, r] = geometry_.indexOfFlat(it->first);
                path = NSIndexPath{s, r};
            }
            enqueue(it->second, path, true);
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }

    auto *ds = dataSource_.get();
    auto *dg = tableDelegate_.get();
    for (int flat = first; flat < last; ++flat) {
        auto found = visible_.find(flat);
        // A cell already showing this row is only moved into place; the data source is not asked
        // again.
        if (found != visible_.end()) {
            placeCell(flat, found->second, false);
            continue;
        }
        const auto [s, r] = geometry_.indexOfFlat(flat);
        const NSIndexPath path{s, r};
        if (!dataSourceHasRow(path)) {
            // The data changed and the table has not been reloaded yet (an owner that empties
            // its rows, then moves the table, then reloads): the row stays blank until then.
            rowsDirty_ = true;
            continue;
        }
        // An empty default cell that stands in for a missing one has no reuse identifier, so
        // enqueue later removes it rather than queuing it.
        UITableViewCell *cell = ds ? ds->tableViewCellForRowAtIndexPath(this, path) : nullptr;
        if (!cell) {
            // The original stops the program here; a blank row keeps the list usable.
            qWarning("UITableView: the data source gave no cell for section %d row %d", s, r);
            cell = new UITableViewCell(UITableViewCellStyle::Default, QString());
        }
        // Dequeued cells are already subviews. New ones go just above the background view, or to
        // the very bottom when there is none.
        if (cell->superview() != this) {
            // Cells stay below section headers and indicators.
            int index = 0;
            if (backgroundView_ && backgroundView_->superview() == this)
                index = int(subviews().indexOf(backgroundView_)) + 1;
            insertSubview(cell, index);
        }
        configureCell(cell, path);
        placeCell(flat, cell, true);
        // Recorded before willDisplay, so a delegate that queries the table from that call finds
        // the cell.
        visible_[flat] = cell;
        if (dg)
            dg->tableViewWillDisplayCell(this, cell, path);
    }

    // Section views are placed after the cells, so bringSubviewToFront puts headers above every
    // cell shown in this pass.
    layoutSectionViews(top, bottom);

    // Section views dropped by a reload and not given again are let go.
    if (!staleSectionViews_.isEmpty()) {
        QSet<UIView *> inUse;
        for (const auto &sv : sectionViews_) {
            inUse.insert(sv.header);
            inUse.insert(sv.footer);
        }
        for (const auto &v : staleSectionViews_)
            if (v && !inUse.contains(v) && v->superview() == this)
                v->removeFromSuperview();
        staleSectionViews_.clear();
    }
    inLayout_ = false;
}

// Whether the data source still has the row the table's geometry holds: the table asks it for
// no cell, header or footer it no longer has.
bool UITableView::dataSourceHasRow(const NSIndexPath &path) const
{
    auto *ds = dataSource_.get();
    auto *self = const_cast<UITableView *>(this);
    // A row of -1 asks only whether the section exists; sectionView uses this for headers and
    // footers.
    if (!ds || path.section < 0 || path.section >= ds->numberOfSectionsInTableView(self))
        return false;
    return path.row < 0 || path.row < ds->tableViewNumberOfRowsInSection(self, path.section);
}

UIView *UITableView::defaultSectionView(const QString &title, bool header)
{
    // Header and footer both start at sectionHeaderHeight_; layoutSectionViews sets their real
    // frames later.
    auto *view = new UIView(QRectF(0, 0, bounds().width(), sectionHeaderHeight_));
    auto *label = new UILabel(QRectF(15, 0, bounds().width() - 30, sectionHeaderHeight_));
    // Grouped headers show their title in capitals; footers and plain headers keep it as given.
    label->setText(style_ == UITableViewStyle::Grouped && header ? title.toUpper() : title);
    label->setBackgroundColor(clearColor());
    if (style_ == UITableViewStyle::Plain) {
        view->setBackgroundColor(QColor(247, 247, 247));
        label->setFont(UIFont::boldSystemFontOfSize(14));
        label->setTextColor(QColor(Qt::black));
    } else {
        label->setFont(UIFont::systemFontOfSize(13));
        label->setTextColor(QColor(109, 109, 114));
    }
    // The label follows the view's size when layout gives the view another width or height.
    label->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view->addSubview(label);
    return view;
}

UIView *UITableView::sectionView(int section, bool header)
{
    // Each header and footer is asked for at most once until dropSectionViews clears the cache. A
    // null answer is cached too, so a section without a view is not asked again.
    if (section < 0)
        return nullptr;
    // A section beyond the cached count grows the cache instead of being refused.
    if (size_t(section) >= sectionViews_.size())
        sectionViews_.resize(size_t(section) + 1);
    SectionViews &sv = sectionViews_[size_t(section)];
    bool &asked = header ? sv.headerAsked : sv.footerAsked;
    QPointer<UIView> &slot = header ? sv.header : sv.footer;
    if (asked)
        return slot;
    // Once data is loaded, a section the data source no longer has gets no view and is not marked
    // as asked, so it is asked again if it comes back.
    if (hasData_ && !dataSourceHasRow(NSIndexPath{section, -1}))
        return nullptr;
    asked = true;
    UIView *view = nullptr;
    // The delegate's view comes first; a title from the data source gives a default view only when
    // the delegate has none.
    if (auto *d = tableDelegate_.get())
        view = header ? d->tableViewViewForHeaderInSection(this, section) : d->tableViewViewForFooterInSection(this, section);
    if (!view) {
        if (auto *ds = dataSource_.get()) {
            const QString title = header ? ds->tableViewTitleForHeaderInSection(this, section)
                                         : ds->tableViewTitleForFooterInSection(this, section);
            if (!title.isEmpty())
                view = defaultSectionView(title, header);
        }
    }
    if (view) {
        if (view->superview() != this)
            addSubview(view);
        // The view stays hidden until layoutSectionViews places it, so a view fetched only to
        // measure a header never shows in a wrong place.
        view->setHidden(true);
    }
    slot = view;
    return view;
}

void UITableView::layoutSectionViews(double top, double bottom)
{
    const int count = geometry_.sectionCount();
    const double w = bounds().width();
    // sectionAt gives -1 for a y outside every section. A y above the first section, such as one
    // inside the table header, starts from section 0; a y below the last section starts past the
    // end, so nothing is shown.
    int s = geometry_.sectionAt(top);
    if (s < 0)
        s = top < geometry_.sectionsBottom() ? 0 : count;
    std::set<int> shown;
    const bool sticky = style_ == UITableViewStyle::Plain;
    // Pinned headers stop below the top content inset, not at the very top of the bounds.
    const double pinTop = top + contentInset().top();
    for (; s < count && geometry_.sectionTop(s) < bottom; ++s) {
        const auto &sec = geometry_.section(s);
        if (sec.headerHeight > 0) {
            if (UIView *h = sectionView(s, true)) {
                double y = geometry_.sectionTop(s);
                // A plain header sticks to the top while its section scrolls under it, but never
                // below where it would meet the section's footer. Example: a section from 0 to 500
                // with header 22 and no footer gives y 300 for pinTop 300, and 478 for pinTop 490,
                // so the next section pushes it up.
                if (sticky) {
                    const double limit = geometry_.sectionBottom(s) - sec.footerHeight - sec.headerHeight;
                    y = std::max(y, std::min(pinTop, limit));
                }
                const QRectF f(0, y, w, sec.headerHeight);
                if (h->frame() != f)
                    h->setFrame(f);
                h->setHidden(false);
                // Headers come to the front so that cells and earlier headers scroll beneath them.
                if (subviews().last() != h)
                    bringSubviewToFront(h);
                // Keys pack a section and a side: 2s for the header and 2s+1 for the footer.
                // Example: the footer of section 3 is key 7.
                shown.insert(s * 2);
            }
        }
        if (sec.footerHeight > 0) {
            if (UIView *f = sectionView(s, false)) {
                const QRectF r(0, geometry_.sectionBottom(s) - sec.footerHeight, w, sec.footerHeight);
                if (f->frame() != r)
                    f->setFrame(r);
                f->setHidden(false);
                shown.insert(s * 2 + 1);
            }
        }
    }
    // Hide the views of sections that went off screen (kept for when they come back). Only
    // the views shown last time are looked at, so the cost follows what is on screen.
    for (int key : shownSectionViews_) {
        if (shown.count(key))
            continue;
        const size_t section = size_t(key / 2);
        if (section >= sectionViews_.size())
            continue;
        const auto &sv = sectionViews_[section];
        UIView *v = key % 2 == 0 ? sv.header.data() : sv.footer.data();
        if (v && !v->isHidden())
            v->setHidden(true);
    }
    // What is shown now is what the next pass checks.
    shownSectionViews_.assign(shown.begin(), shown.end());
}

// --- queries ------------------------------------------------------------------------------------

UITableViewCell *UITableView::cellForRowAtIndexPath(const NSIndexPath &path)
{
    // Only a row on screen after layout has a cell; a valid row that is off screen gives null.
    ensureLayout();
    if (!geometry_.isValid(path.section, path.row))
        return nullptr;
    auto it = visible_.find(geometry_.flatIndex(path.section, path.row));
    return it != visible_.end() ? it->second.data() : nullptr;
}

QList<UITableViewCell *> UITableView::visibleCells()
{
    ensureLayout();
    QList<UITableViewCell *> cells;
    for (const auto &[flat, cell] : visible_)
        if (cell)
            cells.append(cell);
    return cells;
}

QList<NSIndexPath> UITableView::indexPathsForVisibleRows()
{
    ensureLayout();
    QList<NSIndexPath> paths;
    // Unlike visibleCells, this keeps entries whose cell was deleted.
    for (const auto &[flat, cell] : visible_) {
        const auto [s, r] = geometry_.indexOfFlat(flat);
        paths.append(NSIndexPath{s, r});
    }
    return paths;
}

std::optional<NSIndexPath> UITableView::indexPathForCell(const UITableViewCell *cell) const
{
    // Searches the visible cells only, so a cell that is off screen or queued gives no path.
    for (const auto &[flat, c] : visible_)
        if (c == cell) {
            const auto [s, r] = geometry_.indexOfFlat(flat);
            return NSIndexPath{s, r};
        }
    return std::nullopt;
}

std::optional<NSIndexPath> UITableView::indexPathForRowAtPoint(const QPointF &point) const
{
    // Works from the geometry alone, so it also answers for rows without a cell; a y where rowAt
    // finds no row gives nullopt.
    const int flat = geometry_.rowAt(point.y());
    if (flat < 0)
        return std::nullopt;
    const auto [s, r] = geometry_.indexOfFlat(flat);
    return NSIndexPath{s, r};
}

QList<NSIndexPath> UITableView::indexPathsForRowsInRect(const QRectF &rect) const
{
    QList<NSIndexPath> paths;
    // Uses the same range rule as layoutRows, with the rect standing in for the bounds.
    for (int flat = geometry_.firstRowEndingAfter(rect.top());
         flat < geometry_.totalRows() && geometry_.rowTop(flat) < rect.bottom(); ++flat) {
        const auto [s, r] = geometry_.indexOfFlat(flat);
        paths.append(NSIndexPath{s, r});
    }
    return paths;
}

QRectF UITableView::rectForRowAtIndexPath(const NSIndexPath &path) const
{
    // An invalid path gives an empty rect.
    if (!geometry_.isValid(path.section, path.row))
        return QRectF();
    const int flat = geometry_.flatIndex(path.section, path.row);
    return QRectF(0, geometry_.rowTop(flat), bounds().width(), geometry_.rowHeight(flat));
}

QRectF UITableView::rectForSection(int section) const
{
    if (section < 0 || section >= geometry_.sectionCount())
        return QRectF();
    const double top = geometry_.sectionTop(section);
    return QRectF(0, top, bounds().width(), geometry_.sectionBottom(section) - top);
}

QRectF UITableView::rectForHeaderInSection(int section) const
{
    if (section < 0 || section >= geometry_.sectionCount())
        return QRectF();
    // This is where the header sits unpinned; a sticky header may be drawn lower.
    return QRectF(0, geometry_.sectionTop(section), bounds().width(), geometry_.section(section).headerHeight);
}

QRectF UITableView::rectForFooterInSection(int section) const
{
    if (section < 0 || section >= geometry_.sectionCount())
        return QRectF();
    const double h = geometry_.section(section).footerHeight;
    return QRectF(0, geometry_.sectionBottom(section) - h, bounds().width(), h);
}

UIView *UITableView::headerViewForSection(int section) const
{
    // Returns only views already asked for; this never calls the delegate.
    return section >= 0 && size_t(section) < sectionViews_.size() ? sectionViews_[size_t(section)].header.data() : nullptr;
}

UIView *UITableView::footerViewForSection(int section) const
{
    return section >= 0 && size_t(section) < sectionViews_.size() ? sectionViews_[size_t(section)].footer.data() : nullptr;
}

void UITableView::scrollToRowAtIndexPath(const NSIndexPath &path, UITableViewScrollPosition position, bool animated)
{
    // Lets scrolling work before the first layout pass.
    if (!hasData_) {
        rebuildGeometry();
        updateContentSize();
    }
    if (!geometry_.isValid(path.section, path.row))
        return;
    updateRanges();
    const QRectF row = rectForRowAtIndexPath(path);
    const double h = bounds().height();
    // A pinned header covers the top of a plain table's visible area.
    const double pinned = style_ == UITableViewStyle::Plain ? geometry_.section(path.section).headerHeight : 0;
    double y = contentOffset().y();
    switch (position) {
    case UITableViewScrollPosition::Top:
        // Example: row top 440, a plain section header of 22 and a top inset of 64 give offset
        // 354, so the row shows just under the pinned header, which sits just under the inset.
        y = row.top() - pinned - contentInset().top();
        break;
    case UITableViewScrollPosition::Middle:
        y = row.center().y() - h / 2;
        break;
    case UITableViewScrollPosition::Bottom:
        y = row.bottom() - h + contentInset().bottom();
        break;
    // None scrolls only as far as needed: up when the row starts above the visible area, down when
    // it ends below it, and not at all when it already shows.
    case UITableViewScrollPosition::None:
        if (row.top() - pinned < y + contentInset().top())
            y = row.top() - pinned - contentInset().top();
        else if (row.bottom() > y + h - contentInset().bottom())
            y = row.bottom() - h + contentInset().bottom();
        break;
    }
    // Clamping keeps the offset inside the content, so a row near either end may stop short of the
    // requested position.
    y = std::clamp(y, minimumContentOffset().y(), maximumContentOffset().y());
    setContentOffset(QPointF(contentOffset().x(), y), animated);
}

void UITableView::scrollToNearestSelectedRow(UITableViewScrollPosition position, bool animated)
{
    // The nearest row is the smallest index path in NSIndexPath's ordering, not the one closest to
    // the current offset.
    if (!selected_.isEmpty())
        scrollToRowAtIndexPath(*std::min_element(selected_.begin(), selected_.end()), position, animated);
}

// --- selection ----------------------------------------------------------------------------------

void UITableView::setAllowsSelection(bool a)
{
    allowsSelection_ = a;
    // Works on a copy because deselecting removes entries from selected_.
    if (!a)
        for (const NSIndexPath &p : QList<NSIndexPath>(selected_))
            deselectRowAtIndexPath(p, false);
}

std::optional<NSIndexPath> UITableView::indexPathForSelectedRow() const
{
    if (selected_.isEmpty())
        return std::nullopt;
    return *std::min_element(selected_.begin(), selected_.end());
}

QList<NSIndexPath> UITableView::indexPathsForSelectedRows() const
{
    QList<NSIndexPath> sorted = selected_;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

void UITableView::selectRowAtIndexPath(const NSIndexPath &path, bool animated, UITableViewScrollPosition position)
{
    // Selection from code calls no delegate method.
    if (!geometry_.isValid(path.section, path.row) || !allowsSelection_)
        return;
    if (!allowsMultipleSelection_)
        for (const NSIndexPath &p : QList<NSIndexPath>(selected_))
            if (p != path)
                deselectRowAtIndexPath(p, animated);
    // A path selected twice is stored only once.
    if (!selected_.contains(path))
        selected_.append(path);
    // cellForRowAtIndexPath may run a layout pass first; that pass configures cells from
    // selected_, which was already updated above.
    if (auto *cell = cellForRowAtIndexPath(path))
        cell->setSelected(true, animated);
    if (position != UITableViewScrollPosition::None)
        scrollToRowAtIndexPath(path, position, animated);
}

void UITableView::deselectRowAtIndexPath(const NSIndexPath &path, bool animated)
{
    selected_.removeAll(path);
    if (geometry_.isValid(path.section, path.row)) {
        auto it = visible_.find(geometry_.flatIndex(path.section, path.row));
        if (it != visible_.end() && it->second)
            it->second->setSelected(false, animated);
    }
}

void UITableView::cellTouchBegan(UITableViewCell *cell)
{
    // A touch that stops a moving list only stops it.
    if (!allowsSelection_ || (editing_ && !allowsSelectionDuringEditing_) || isDecelerating() ||
        touchStoppedScrolling())
        return;
    // The cell must be on screen for its touch to count.
    const auto path = indexPathForCell(cell);
    if (!path)
        return;
    auto *d = tableDelegate_.get();
    // When the delegate refuses the highlight, a tap on this cell later does nothing, because
    // cellTapped needs the highlight.
    if (d && !d->tableViewShouldHighlightRowAtIndexPath(this, *path))
        return;
    highlighted_ = cell;
    cell->setHighlighted(true, false);
    if (d)
        d->tableViewDidHighlightRowAtIndexPath(this, *path);
}

void UITableView::cellTouchCancelled(UITableViewCell *cell)
{
    // Only the highlighted cell is unhighlighted; touches on other cells are ignored.
    if (highlighted_ != cell)
        return;
    highlighted_ = nullptr;
    cell->setHighlighted(false, false);
    if (const auto path = indexPathForCell(cell))
        if (auto *d = tableDelegate_.get())
            d->tableViewDidUnhighlightRowAtIndexPath(this, *path);
}

void UITableView::cellTapped(UITableViewCell *cell)
{
    // The highlight is read before cellTouchCancelled clears it: a tap counts only on the cell
    // that got the highlight when the touch began.
    const bool wasHighlighted = highlighted_ == cell;
    cellTouchCancelled(cell);
    if (!wasHighlighted)
        return;
    const auto path = indexPathForCell(cell);
    if (!path)
        return;
    auto *d = tableDelegate_.get();
    std::optional<NSIndexPath> target = *path;
    // In multiple selection a tap on a selected row turns it off. The delegate may send the
    // deselection to another row by returning another path, or cancel it by returning none.
    if (allowsMultipleSelection_ && selected_.contains(*path)) {
        if (d)
            target = d->tableViewWillDeselectRowAtIndexPath(this, *path);
        if (!target)
            return;
        deselectRowAtIndexPath(*target, false);
        if (d)
            d->tableViewDidDeselectRowAtIndexPath(this, *target);
        return;
    }
    // The delegate may swap the tapped row for another or cancel by returning none; the chosen
    // path is checked against the geometry.
    if (d)
        target = d->tableViewWillSelectRowAtIndexPath(this, *path);
    if (!target || !geometry_.isValid(target->section, target->row))
        return;
    if (!allowsMultipleSelection_) {
        // In single selection every other selected row is deselected first, each with its own
        // will/did delegate calls, before the new row is selected.
        for (const NSIndexPath &p : QList<NSIndexPath>(selected_)) {
            if (p == *target)
                continue;
            std::optional<NSIndexPath> gone = p;
            if (d)
                gone = d->tableViewWillDeselectRowAtIndexPath(this, p);
            if (!gone)
                continue;
            deselectRowAtIndexPath(*gone, false);
            if (d)
                d->tableViewDidDeselectRowAtIndexPath(this, *gone);
        }
    }
    if (!selected_.contains(*target))
        selected_.append(*target);
    if (auto *c = cellForRowAtIndexPath(*target))
        c->setSelected(true, false);
    // didSelect comes last, after both selected_ and the cell show the new state.
    if (d)
        d->tableViewDidSelectRowAtIndexPath(this, *target);
}

// --- editing ------------------------------------------------------------------------------------

void UITableView::setEditing(bool editing, bool animated)
{
    // Stored so that cells shown later get the mode through configureCell.
    editing_ = editing;
    for (auto &[flat, cell] : visible_)
        if (cell)
            cell->setEditing(editing, animated);
}

// --- updates ------------------------------------------------------------------------------------

void UITableView::beginUpdates()
{
    ++updateDepth_;
}

void UITableView::endUpdates()
{
    // An endUpdates with no matching beginUpdates is ignored.
    if (updateDepth_ == 0)
        return;
    if (--updateDepth_ > 0)
        return;
    // pending_ is emptied before the batch is applied, so updates queued while it runs form a new
    // batch.
    std::vector<Update> updates;
    updates.swap(pending_);
    applyUpdates(updates);
}

void UITableView::insertRowsAtIndexPaths(const QList<NSIndexPath> &paths, UITableViewRowAnimation animation)
{
    for (const auto &p : paths)
        pending_.push_back(Update{false, true, p, animation});
    // Outside a begin/end pair the change is applied at once, as a batch of its own.
    if (updateDepth_ == 0)
        ++updateDepth_, endUpdates();
}

void UITableView::deleteRowsAtIndexPaths(const QList<NSIndexPath> &paths, UITableViewRowAnimation animation)
{
    for (const auto &p : paths)
        pending_.push_back(Update{false, false, p, animation});
    if (updateDepth_ == 0)
        ++updateDepth_, endUpdates();
}

void UITableView::insertSections(const QList<int> &sections, UITableViewRowAnimation animation)
{
    for (int s : sections)
        pending_.push_back(Update{true, true, NSIndexPath{s, 0}, animation});
    if (updateDepth_ == 0)
        ++updateDepth_, endUpdates();
}

void UITableView::deleteSections(const QList<int> &sections, UITableViewRowAnimation animation)
{
    for (int s : sections)
        pending_.push_back(Update{true, false, NSIndexPath{s, 0}, animation});
    if (updateDepth_ == 0)
        ++updateDepth_, endUpdates();
}

void UITableView::reloadRowsAtIndexPaths(const QList<NSIndexPath> &paths, UITableViewRowAnimation animation)
{
    // A reload is a deletion and an insertion of the same rows.
    for (const auto &p : paths) {
        // Example: reloading row (0, 2) deletes old row 2 and inserts new row 2, so its cell fades
        // out and a fresh one is asked for.
        pending_.push_back(Update{false, false, p, animation});
        pending_.push_back(Update{false, true, p, animation});
    }
    if (updateDepth_ == 0)
        ++updateDepth_, endUpdates();
}

void UITableView::reloadSections(const QList<int> &sections, UITableViewRowAnimation animation)
{
    for (int s : sections) {
        pending_.push_back(Update{true, false, NSIndexPath{s, 0}, animation});
        pending_.push_back(Update{true, true, NSIndexPath{s, 0}, animation});
    }
    if (updateDepth_ == 0)
        ++updateDepth_, endUpdates();
}

void UITableView::applyUpdates(const std::vector<Update> &updates)
{
    if (updates.empty())
        return;
    // Without measured data there is nothing to map from, so the whole table is loaded instead.
    if (!hasData_) {
        reloadData();
        return;
    }
    auto *ds = dataSource_.get();
    if (!ds) {
        reloadData();
        return;
    }
    // oldSections comes from the geometry, which still holds the data as it was; newSections comes
    // from the data source, which already holds the changed data.
    const int oldSections = geometry_.sectionCount();
    const int newSections = std::max(0, ds->numberOfSectionsInTableView(this));

    std::set<int> deletedSections, insertedSections;
    std::map<int, std::set<int>> deletedRows, insertedRows;   // by old / new section
    bool animate = false;
    for (const Update &u : updates) {
        // A single animated update animates the whole batch.
        if (u.animation != UITableViewRowAnimation::None)
            animate = true;
        if (u.isSection)
            (u.insert ? insertedSections : deletedSections).insert(u.path.section);
        else
            (u.insert ? insertedRows : deletedRows)[u.path.section].insert(u.path.row);
    }

    auto inconsistent = [&](const char *why) {
        // The original stops the program on an update that does not match the data source;
        // a full reload shows the data as it is instead.
        qWarning("UITableView: invalid update (%s); reloading the whole table", why);
        reloadData();
    };
    // Example: 5 sections with 1 deleted and 2 inserted must leave the data source with 6.
    // Otherwise, or when an index is out of range, the table reloads fully.
    if (newSections != oldSections - int(deletedSections.size()) + int(insertedSections.size()) ||
        (!deletedSections.empty() && *deletedSections.rbegin() >= oldSections) ||
        (!insertedSections.empty() && *insertedSections.rbegin() >= newSections)) {
        inconsistent("section count");
        return;
    }

    // Old section -> new section for the sections that stay.
    std::vector<int> sectionMap(size_t(oldSections), -1);
    {
        int old = 0;
        // Walks the new sections in order, skipping inserted ones, and pairs each with the next
        // old section that was not deleted. Example: old sections 0 to 3 with 1 deleted and new 0
        // inserted give 0→1, 2→2 and 3→3.
        for (int ns = 0; ns < newSections; ++ns) {
            if (insertedSections.count(ns))
                continue;
            while (old < oldSections && deletedSections.count(old))
                ++old;
            if (old >= oldSections)
                break;
            sectionMap[size_t(old++)] = ns;
        }
    }

    // Old flat row -> new (section, row), or -1 for deleted rows.
    std::vector<NSIndexPath> rowMap(size_t(geometry_.totalRows()), NSIndexPath{-1, -1});
    for (int s = 0; s < oldSections; ++s) {
        const int ns = sectionMap[size_t(s)];
        if (ns < 0)
            continue;
        const int oldRows = geometry_.section(s).rowCount;
        // operator[] adds empty sets for sections with no row changes, so every kept section can
        // be looked up.
        const auto &del = deletedRows[s];
        const auto &ins = insertedRows[ns];
        const int newRows = std::max(0, ds->tableViewNumberOfRowsInSection(this, ns));
        // The same counting check as for sections, per kept section; any mismatch reloads the
        // whole table.
        if ((!del.empty() && (*del.begin() < 0 || *del.rbegin() >= oldRows)) ||
            (!ins.empty() && (*ins.begin() < 0 || *ins.rbegin() >= newRows)) ||
            newRows != oldRows - int(del.size()) + int(ins.size())) {
            inconsistent("row count");
            return;
        }
        int old = 0;
        // Pairs rows the way sections were paired. Example: old rows 0 to 4 with row 1 deleted and
        // new row 3 inserted give 0→0, 2→1, 3→2 and 4→4.
        for (int nr = 0; nr < newRows; ++nr) {
            if (ins.count(nr))
                continue;
            while (old < oldRows && del.count(old))
                ++old;
            if (old >= oldRows)
                break;
            rowMap[size_t(geometry_.flatIndex(s, old))] = NSIndexPath{ns, nr};
            ++old;
        }
    }

    // Keep the cells of rows that stay; the others fade out (or go at once).
    std::vector<std::pair<NSIndexPath, QPointer<UITableViewCell>>> kept;
    QList<QPointer<UITableViewCell>> gone;
    // visible_ is still keyed by old flat indexes, which is what rowMap covers.
    for (auto &[flat, cell] : visible_) {
        if (!cell)
            continue;
        const NSIndexPath to = rowMap[size_t(flat)];
        if (to.section >= 0)
            kept.emplace_back(to, cell);
        else
            gone.append(cell);
    }
    visible_.clear();
    QList<NSIndexPath> selected;
    // The selection follows its rows; a selected row that was deleted leaves the selection.
    for (const NSIndexPath &p : selected_) {
        if (!geometry_.isValid(p.section, p.row))
            continue;
        const NSIndexPath to = rowMap[size_t(geometry_.flatIndex(p.section, p.row))];
        if (to.section >= 0)
            selected.append(to);
    }
    selected_ = selected;

    // Cached section views stay with their section numbers when only rows changed.
    if (!deletedSections.empty() || !insertedSections.empty()) {
        // Section views are asked again for the new section numbers.
        dropSectionViews();
    }
    rebuildGeometry();
    // Kept cells are keyed by their new flat index, so layoutRows moves them instead of asking the
    // data source for them again.
    for (const auto &[path, cell] : kept)
        visible_[geometry_.flatIndex(path.section, path.row)] = cell;
    updateContentSize();

    // Nothing animates when every update used None or animations are off for all views.
    const bool animated = animate && UIView::areAnimationsEnabled();
    if (!animated) {
        // Removed cells go straight back to the queues, without a did-end-displaying call.
        for (const auto &cell : gone)
            if (cell)
                enqueue(cell, NSIndexPath{}, false);
        rowsDirty_ = true;
        layoutRows();
        return;
    }

    // Cells that are already on screen glide to their new places; new rows fade in.
    std::set<int> before;
    for (const auto &[flat, cell] : visible_)
        before.insert(flat);
    // Fading cells are kept in dying_ while the animation runs.
    for (const auto &cell : gone)
        if (cell)
            dying_.append(cell);
    QPointer<UITableView> self(this);
    // Inside the block, both the fade of removed cells and the frame changes of moved cells
    // animate; placeCell sets the frames of newly shown cells without animation.
    UIView::animate(kFadeDuration, [&] {
        for (const auto &cell : gone)
            if (cell)
                cell->setAlpha(0);
        rowsDirty_ = true;
        layoutRows();
    }, [self, gone](bool) {
        for (const auto &cell : gone) {
            if (!cell)
                continue;
            cell->setAlpha(1);
            if (self) {
                self->dying_.removeAll(cell);
                self->enqueue(cell, NSIndexPath{}, false);
            }
        }
    });
    // New rows start at alpha 0 without animation and then fade to 1.
    for (const auto &entry : visible_) {
        // Not a structured binding: clang 14 (the fuzz build) cannot capture one in a lambda.
        const auto &cell = entry.second;
        if (before.count(entry.first) || !cell)
            continue;
        UIView::performWithoutAnimation([&] { cell->setAlpha(0); });
        UIView::animate(kFadeDuration, [&] { cell->setAlpha(1); });
    }
}
