/*
 * Wraps a one-section table in which this object is both the data source and the delegate. Rows
 * come from dataArray_, and cells are made from the class named by cellClassString_ through the
 * registry. Each cell receives its row's entry through PXCellDataReceiver. Row heights come from a
 * freshly built probe cell. Selection, scrolling and reaching the last rows are forwarded to the
 * PXTableViewDelegate.
 */
#include "PXDevLib/PXUILib/PXTableView/PXTableView.h"

#include <memory>

PXTableView::PXTableView(const QRectF &frame) : UIView(frame)
{
    tableView_ = new UITableView(QRectF(0, 0, frame.width(), frame.height()), UITableViewStyle::Plain);
    tableView_->setDelegate(this);
    tableView_->setDataSource(this);
    addSubview(tableView_);
}

PXTableView::~PXTableView()
{
    // Detaches itself from the table first, so the table cannot call back into an object being
    // destroyed.
    tableView_->setDelegate(nullptr);
    tableView_->setDataSource(nullptr);
    for (const QPointer<UIView> &v : {headerView_, footerView_, plainHeader_, plainFooter_})
        if (v && !v->parentItem())
            delete v.data();
}

void PXTableView::setHeaderView(UIView *v)
{
    headerView_ = v;
    // The same header view is returned for every header request, so it is marked to outlive being
    // detached from the table.
    if (v)
        v->setRetainedWhenDetached(true);
}

void PXTableView::setFooterView(UIView *v)
{
    footerView_ = v;
    if (v)
        v->setRetainedWhenDetached(true);
}

void PXTableView::refreshTableForData(const QVariantList &data)
{
    dataArray_ = data;
    tableView_->reloadData();
}

void PXTableView::selectIndex(int index, bool animated)
{
    tableView_->selectRowAtIndexPath(NSIndexPath {0, index}, animated, UITableViewScrollPosition::Middle);
}

int PXTableView::tableViewNumberOfRowsInSection(UITableView *, int)
{
    // Without a cell class the table shows no rows at all, whatever the data holds.
    if (cellClassString_.isEmpty())
        return 0;
    return int(dataArray_.size());
}

UITableViewCell *PXTableView::tableViewCellForRowAtIndexPath(UITableView *, const NSIndexPath &path)
{
    const QString reuse = QStringLiteral("listCell");
    UITableViewCell *cell = tableView_->dequeueReusableCellWithIdentifier(reuse);
    if (!cell)
        cell = PXTableCellRegistry::create(cellClassString_, UITableViewCellStyle::Default, reuse);
    // An unknown class name gives no cell. A transparent blank cell is returned in that case, and
    // no data is passed to it.
    if (!cell) {
        const QString blank = QStringLiteral("a blank cell");
        cell = tableView_->dequeueReusableCellWithIdentifier(blank);
        if (!cell) {
            cell = new UITableViewCell(UITableViewCellStyle::Default, blank);
            cell->setBackgroundColor(Qt::transparent);
        }
        return cell;
    }
    if (auto *receiver = dynamic_cast<PXCellDataReceiver *>(cell))
        receiver->setCellData(dataArray_.value(path.row));
    return cell;
}

double PXTableView::tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &path)
{
    // A throwaway cell is built for each height request and receives the row's data. Its content
    // height is the row height, and unique_ptr frees it on return.
    std::unique_ptr<UITableViewCell> probe(
        PXTableCellRegistry::create(cellClassString_, UITableViewCellStyle::Default, QStringLiteral("testCell")));
    if (!probe)
        return 0;
    if (auto *receiver = dynamic_cast<PXCellDataReceiver *>(probe.get()))
        receiver->setCellData(dataArray_.value(path.row));
    return double(float(probe->contentView()->frame().height()));
}

UIView *PXTableView::plainSectionView(float height)
{
    // Each call makes a new transparent view as wide as the table and the given height tall.
    auto *v = new UIView(QRectF(0, 0, tableView_->frame().width(), height));
    v->setBackgroundColor(Qt::transparent);
    return v;
}

double PXTableView::tableViewHeightForHeaderInSection(UITableView *, int)
{
    // A header view's own height takes precedence over headerHeight_.
    return headerView_ ? headerView_->frame().height() : double(headerHeight_);
}

double PXTableView::tableViewHeightForFooterInSection(UITableView *, int)
{
    return footerView_ ? footerView_->frame().height() : double(footerHeight_);
}

UIView *PXTableView::tableViewViewForHeaderInSection(UITableView *, int)
{
    if (headerView_)
        return headerView_;
    return plainSectionView(headerHeight_);
}

UIView *PXTableView::tableViewViewForFooterInSection(UITableView *, int)
{
    if (footerView_)
        return footerView_;
    return plainSectionView(footerHeight_);
}

void PXTableView::tableViewDidSelectRowAtIndexPath(UITableView *, const NSIndexPath &path)
{
    if (PXTableViewDelegate *d = delegate())
        d->PXTableViewDidSelectIndex(path.row, dataArray_.value(path.row), this);
}

void PXTableView::tableViewWillDisplayCell(UITableView *, UITableViewCell *, const NSIndexPath &path)
{
    // Compared as unsigned numbers: with fewer rows than moreOffset it never asks.
    const quint64 row = quint64(path.row);
    // Example: with 20 rows and moreOffset 4 the limit is 16, so showing rows 17, 18 or 19 asks
    // for more. Each such showing asks again.
    const quint64 limit = quint64(qint64(dataArray_.size()) - moreOffset_);
    if (row > limit)
        if (PXTableViewDelegate *d = delegate())
            d->PXTableViewNeedLoadMore(this);
}

void PXTableView::scrollViewDidScroll(UIScrollView *)
{
    if (PXTableViewDelegate *d = delegate())
        d->PXTableViewDidScroll(this);
}
