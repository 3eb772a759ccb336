/*
 * Forwards the base table's three delegate calls to this class's own delegate, passing itself as
 * the table. While no delegate is set, each call is dropped.
 */
#include "PXEngine/Utilities/ActionMenu/AMTableView.h"

AMTableView::AMTableView(const QRectF &frame) : PXTableView(frame)
{
    // The base setDelegate is called by name because this class's setDelegate hides it and takes
    // the other delegate type.
    PXTableView::setDelegate(this);
}

void AMTableView::PXTableViewDidSelectIndex(long index, const QVariant &withData, PXTableView *)
{
    if (AMTableViewDelegate *d = delegate())
        d->AMTableViewDidSelectIndex(index, withData, this);
}

void AMTableView::PXTableViewNeedLoadMore(PXTableView *)
{
    if (AMTableViewDelegate *d = delegate())
        d->AMTableViewNeedLoadMore(this);
}

void AMTableView::PXTableViewDidScroll(PXTableView *)
{
    if (AMTableViewDelegate *d = delegate())
        d->AMTableViewDidScroll(this);
}
