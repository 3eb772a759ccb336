/*
 * Builds its table with the shared side-list helper, refills it from data3st_'s categories on
 * refresh, and hands each picked row's category to the delegate when one is set.
 */
#include "Classes/Category/CategorySub3View.h"

#include "Classes/Category/CategoryCellStyle.h"

CategorySub3View::CategorySub3View(const QRectF &frame) : UIView(frame)
{
    listTable_ = categorySideList(this, this);
}

void CategorySub3View::refreshList()
{
    if (data3st_)
        categoryFillSideList(listTable_, data3st_->catArray);
}

void CategorySub3View::PXTableViewV2DidSelectIndexPath(const NSIndexPath &, const QVariant &data, PXTableViewV2 *)
{
    if (CategorySub3ViewDelegate *d = delegate_.get())
        d->CategorySub3ViewDidSelectData(data.value<std::shared_ptr<CommonCurrentCat>>());
}
