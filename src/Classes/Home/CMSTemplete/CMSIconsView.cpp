/*
 * Feeds the pager as its data source: the page count is the item count divided by four and rounded
 * up. Each requested page is a fresh view that layoutELements fills. pageViewForPageIndex stores
 * the page in pageView_ before laying out, because drawTitleWithCompoDic adds icons to pageView_
 * and moves a shared x cursor along the row.
 */
#include "Classes/Home/CMSTemplete/CMSIconsView.h"

#include "Classes/Home/CMSTemplete/CMSSubView.h"
#include "Classes/Home/CMSTemplete/CMSTilesView.h"
#include "Classes/Home/CMSTemplete/ComponentCreator.h"
#include "Classes/Home/CMSTemplete/TempleteEngine.h"
#include "platform/uikit/UIScrollView.h"

#include <algorithm>

CMSIconsView::CMSIconsView(const QRectF &unscaled, const PXJson &templete)
    : UIView(unscaled), templete_(templete)
{
    setBackgroundColor(Qt::transparent);
    contentView_ = new PXPageScrollView(QRectF(QPointF(0, 0), unscaled.size()));
    // The pager fills the view and follows it when it is resized.
    contentView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    contentView_->setBackgroundColor(Qt::transparent);
    contentView_->setDelegate(this);
    contentView_->setDataSource(this);
    contentView_->setZoomEnabled(false);
    contentView_->setPageCtrlEnabled(true);
    contentView_->setPcBackEnabled(false);
    contentView_->setCircleEnabled(false);
    contentView_->setIngoreMemory(true);
    contentView_->setLoadingStyle(2);
    contentView_->scrollView()->setClipsToBounds(true);
    addSubview(contentView_);
}

CMSIconsView::~CMSIconsView()
{
    if (contentView_) {
        contentView_->setDelegate(nullptr);
        contentView_->setDataSource(nullptr);
    }
}

qint64 CMSIconsView::calculatePageCount() const
{
    const qint64 n = templeteData_.isArray() ? templeteData_.count() : 0;
    // Rounds up: 9 items give (9 + 3) / 4 = 3 pages; no items or a non-array give 0.
    return (n + kIconsPerPage - 1) / kIconsPerPage;
}

qint64 CMSIconsView::numberOfPagesInPageScrollView(PXPageScrollView *view)
{
    Q_UNUSED(view);
    return calculatePageCount();
}

UIView *CMSIconsView::pageScrollView(PXPageScrollView *view, qint64 pageIndex)
{
    Q_UNUSED(view);
    return pageViewForPageIndex(pageIndex);
}

UIView *CMSIconsView::pageViewForPageIndex(qint64 pageIndex)
{
    auto *page = new UIView(QRectF(QPointF(0, 0), contentView_->frame().size()));
    page->setBackgroundColor(Qt::transparent);
    pageView_ = page;
    layoutELements(pageIndex);
    return page;
}

void CMSIconsView::layoutELements(qint64 pageIndex)
{
    if (!pageView_ || !templete_.isObject() || !templeteData_.isArray() || templeteData_.isEmpty())
        return;
    CMSTilesLayout offsets;
    offsets.readOffsets(templete_, templeteData_);
    const double s = kCMSTempleteScale;
    xoffset_ = offsets.xoffset;
    yoffset_ = offsets.yoffset;
    // Each page restarts the cursor at the scaled x offset; the y offset is used as read.
    useableX_ = offsets.xoffset * s;
    useableY_ = offsets.yoffset;
    xblank_ = offsets.xblank * s;
    const PXJson tile = templete_["tile_templete"];
    if (!tile.isObject())
        return;
    const qint64 n = templeteData_.count();
    const qint64 first = pageIndex * kIconsPerPage;
    // Absolute item indices of the page: page 2 of 9 items runs from 8 to min(11, 8), so it holds
    // one icon.
    for (qint64 i = first; i <= std::min(first + kIconsPerPage - 1, n - 1); ++i)
        drawTitleWithCompoDic(tile, templeteData_.at(i), int(i));
}

UIView *CMSIconsView::drawTitleWithCompoDic(const PXJson &compoDic, const PXJson &data, int index)
{
    UIView *icon = ComponentCreator::cmsElementCreatedWithCompoDic(compoDic, data, target());
    // An item the factory rejects leaves no gap, because the cursor does not move.
    if (!icon)
        return nullptr;
    // The absolute index, so position-coloured tiles keep counting across pages.
    if (auto *indexed = dynamic_cast<CMSTileIndexed *>(icon))
        indexed->setTileIndex(index);
    QRectF f = icon->frame();
    f.moveTo(useableX_, useableY_);
    icon->setFrame(f);
    pageView_->addSubview(icon);
    // The next icon starts after this one's width plus the scaled gap.
    useableX_ += f.width() + xblank_;
    return icon;
}
