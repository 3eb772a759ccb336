/*
 * Fills the view with a yellow scroll view of its bounds as its only subview.
 */
#include "Classes/Category/CategoryDetailView.h"

#include "platform/uikit/UIScrollView.h"

CategoryDetailView::CategoryDetailView(const QRectF &frame) : UIView(frame)
{
    scrollView_ = new UIScrollView(bounds());
    scrollView_->setBackgroundColor(Qt::yellow);
    addSubview(scrollView_);
}
