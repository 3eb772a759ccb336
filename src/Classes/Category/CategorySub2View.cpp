/*
 * Builds its table with the shared side-list helper, refills it from data2st_'s categories on
 * refresh, and hands each picked row's category to the delegate when one is set.
 */
#include "Classes/Category/CategorySub2View.h"

#include "Classes/Category/CategoryCellStyle.h"

CategorySub2View::CategorySub2View(const QRectF &frame) : UIView(frame)
{
    listTable_ = categorySideList(this, this);
}

void CategorySub2View::refreshList()
{
    if (data2st_)
        categoryFillSideList(listTable_, data2st_->catArray);
}

void CategorySub2View::PXTableViewV2DidSelectIndexPath(const NSIndexPath &, const QVariant &data, PXTableViewV2 *)
{
    if (CategorySub2ViewDelegate *d = delegate_.get())
        d->CategorySub2ViewDidSelectData(data.value<std::shared_ptr<CommonCurrentCat>>());
}
