/*
 * Lays out a MIX sideways row. A scroll view filling the bounds receives one view per item, built
 * by UIBuilder from the list's template and placed left to right from the offsets and gap that
 * MIXTitlesItems supplies.
 */
#include "Classes/Home/MIXTemplete/MIXHorizTitlesView.h"

#include "Classes/Home/MIXTemplete/MIXTitlesItems.h"
#include "Classes/Home/MIXTemplete/UIBuilder.h"
#include "platform/uikit/UIScrollView.h"

MIXHorizTitlesView::MIXHorizTitlesView()
{
    setBackgroundColor(Qt::transparent);
    setClipsToBounds(true);
}

void MIXHorizTitlesView::fillingDataForUI(const PXJson &compoDic, const PXJson &data)
{
    if (compoDic.isNil() || data.isNil())
        return;
    scrollView_ = new UIScrollView(bounds());
    scrollView_->setAlwaysBounceHorizontal(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setBackgroundColor(Qt::transparent);
    addSubview(scrollView_);
    const MIXTitlesItems list(compoDic, data);
    xOffset_ = list.numbers[0];
    yOffset_ = list.numbers[1];
    xGap_ = list.numbers[2];
    usableX_ = xOffset_;
    usableY_ = yOffset_;
    // For example, offset 10, gap 5 and widths 60 and 40 place the views at x 10 and 75 and leave
    // usableX_ at 120.
    for (const PXJson &item : list.items) {
        UIView *view = UIBuilder::mixDrawElementWithCompoDic(list.templete, item, target());
        // A failed build takes no room and adds no gap.
        if (!view)
            continue;
        QRectF f = view->frame();
        f.moveTo(usableX_, usableY_);
        view->setFrame(f);
        scrollView_->addSubview(view);
        usableX_ += float(f.width()) + xGap_;
    }
    // The content width includes the trailing gap, and the height equals the scroll view's frame
    // height.
    scrollView_->setContentSize(QSizeF(usableX_, scrollView_->frame().height()));
}
