/*
 * Shows a data source's pages side by side in a paging scroll view, each page inside its own
 * zoomable wrapper scroll view. A page control and its rounded backdrop sit along the bottom, with
 * a spinner until the first draw. Pages sit in slots; in circle mode an extra slot at each end
 * holds a copy of the last and of the first page, so scrolling wraps around, and stopping on a
 * copy jumps to the real page. The loading style decides which slots are built and which are torn
 * down around the current one: 0 keeps neighbours, 1 loads the current slot and clears the next, 2
 * builds all at once and never clears. The delegate hears page changes and overscroll past either
 * end.
 */
#include "PXDevLib/PXUILib/PXPageScrollView/PXPageScrollView.h"

#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIPageControl.h"

PXPageScrollView::PXPageScrollView(const QRectF &frame)
    : UIView(frame)
{
    const double W = float(frame.width());
    const double H = float(frame.height());
    setClipsToBounds(false);

    auto *sv = new UIScrollView(QRectF(0, 0, W, H));
    sv->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    sv->setPagingEnabled(true);
    sv->setBackgroundColor(clearColor());
    sv->setDelegate(this);
    sv->setShowsHorizontalScrollIndicator(false);
    sv->setShowsVerticalScrollIndicator(false);
    addSubview(sv);
    scrollView_ = sv;

    auto *spin = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    // The 25-point spinner is centred and keeps its place as the view resizes.
    spin->setFrame(QRectF((W - 25) / 2, (H - 25) / 2, 25, 25));
    spin->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin
                              | UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
    spin->setHidesWhenStopped(true);
    spin->startAnimating();
    addSubview(spin);
    spinner_ = spin;

    // The backdrop spans from 16 to 4 points above the bottom, behind the page control, and stays
    // hidden until reloadPages finds more than one page.
    auto *back = new UIView(QRectF(0, H - 16, W, 12));
    back->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    back->setBackgroundColor(colorWithWhite(0, 0.3));
    back->layer()->setCornerRadius(6);
    back->layer()->setMasksToBounds(true);
    back->setHidden(true);
    addSubview(back);
    pcBackView_ = back;

    auto *pc = new UIPageControl(QRectF(0, H - 20, W, 20));
    pc->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    pc->setHidesForSinglePage(true);
    pc->setUserInteractionEnabled(false);
    pc->setNumberOfPages(1);
    pc->setPageIndicatorTintColor(QColor(220, 220, 220, qRound(0.7 * 255)));
    pc->setCurrentPageIndicatorTintColor(QColor(255, 70, 60));
    addSubview(pc);
    pageCtrl_ = pc;
}

// Unhooks itself as delegate of the outer scroll view and of every live wrapper before going away.
PXPageScrollView::~PXPageScrollView()
{
    if (scrollView_)
        scrollView_->setDelegate(nullptr);
    for (auto &w : pages_)
        if (w)
            w->setDelegate(nullptr);
}

// Every draw stops the spinner and rebuilds the pages, which also scrolls back to the first page.
void PXPageScrollView::drawRect(const QRectF &rect)
{
    UIView::drawRect(rect);
    if (spinner_)
        spinner_->stopAnimating();
    reloadPages();
}

// Maps a slot to a page. Example with 3 pages in circle mode: slots 0 to 4 give pages 2, 0, 1, 2,
// 0. Without circle mode the slot is the page.
qint64 PXPageScrollView::pageIndexForScrollIndex(qint64 s) const
{
    if (!circleEnabled_)
        return s;
    if (s <= 0)
        return pageCount_ - 1;
    if (s > pageCount_)
        return 0;
    return s - 1;
}

void PXPageScrollView::setLoadingStyle(int style)
{
    loadingStyle_ = style;
    // Style 2 builds every page up front, so it also turns off clearing; setIngoreMemory cannot
    // turn clearing back on while this style is set.
    if (style == 2)
        ingoreMemory_ = true;
}

void PXPageScrollView::setIngoreMemory(bool ignore)
{
    ingoreMemory_ = loadingStyle_ == 2 ? true : ignore;
}

void PXPageScrollView::setPcBackEnabled(bool enabled)
{
    pcBackEnabled_ = enabled;
    if (pcBackView_)
        pcBackView_->setHidden(!enabled || (pageCtrl_ && pageCtrl_->numberOfPages() <= 1));
}

UIScrollView *PXPageScrollView::pageAtSlot(qint64 slot) const
{
    return validSlot(slot) ? pages_[int(slot)].data() : nullptr;
}

void PXPageScrollView::reloadPages()
{
    clearAllPages();
    // Without a data source that answers the count, the previous pageCount_ is kept.
    if (auto *ds = dataSource_.get(); ds && ds->answersNumberOfPages())
        pageCount_ = ds->numberOfPagesInPageScrollView(this);
    if (pageCount_ <= 0)
        return;
    pageCtrl_->setNumberOfPages(int(pageCount_));
    pageCtrl_->setCurrentPage(0);
    if (pageCount_ > 1) {
        pageCtrl_->setHidden(!pageCtrlEnabled_);
        pcBackView_->setHidden(!pcBackEnabled_);
    } else {
        pageCtrl_->setHidden(true);
        pcBackView_->setHidden(true);
    }
    const double d = pageCtrl_->sizeForNumberOfPages(int(pageCount_)).width();
    QRectF bf = pcBackView_->frame();
    // Centres the backdrop on the indicators with 10 points of padding on each side. Example: a
    // width of 320 and indicators 60 wide give x=120 and width 80.
    bf.setX((frame().width() - 20 - d) / 2);
    bf.setWidth(d + 20);
    pcBackView_->setFrame(bf);

    // Circle mode adds the two wrap-around slots.
    scrollCount_ = pageCount_ + (circleEnabled_ ? 2 : 0);
    pages_.clear();
    for (qint64 i = 0; i < scrollCount_; ++i)
        pages_.append(QPointer<UIScrollView>());
    const float W = float(frame().width());
    float total = 0;
    for (qint64 i = 0; i < scrollCount_; ++i)
        total += W;
    // The content width is one view width per slot.
    scrollView_->setContentSize(QSizeF(total, frame().height()));
    if (loadingStyle_ == 2)
        loadAllPages();
    scrollToPageIndex(0, false);
}

void PXPageScrollView::scrollToPageIndex(qint64 pageIndex, bool animated)
{
    // In circle mode the page index is shifted by one to skip the leading copy.
    currentScrollIndex_ = pageIndex + (circleEnabled_ ? 1 : 0);
    const float x = float(currentScrollIndex_) * float(frame().width());
    scrollView_->setContentOffset(QPointF(x, scrollView_->contentOffset().y()), animated);
    updatePageForScrollIndex(currentScrollIndex_);
}

void PXPageScrollView::updatePageForScrollIndex(qint64 s)
{
    pageCtrl_->setCurrentPage(int(pageIndexForScrollIndex(s)));
    loadPageForScrollIndex(s);
    if (loadingStyle_ == 1) {
        if (s < scrollCount_ - 1)
            clearPageForScrollIndex(s + 1);
    } else if (loadingStyle_ == 0) {
        if (s - 1 >= 0)
            loadPageForScrollIndex(s - 1);
        if (s < scrollCount_ - 1)
            loadPageForScrollIndex(s + 1);
        // Style 0 keeps the current slot and its two neighbours, and clears the slots two away.
        if (s - 2 >= 0)
            clearPageForScrollIndex(s - 2);
        if (s + 2 < scrollCount_)
            clearPageForScrollIndex(s + 2);
        // At the first and last real slots, the real page at the opposite end is loaded too, so
        // the jump from a copy slot lands on a page that is already built.
        if (circleEnabled_) {
            if (s == 1)
                loadPageForScrollIndex(scrollCount_ - 2);
            if (s == scrollCount_ - 2)
                loadPageForScrollIndex(1);
        }
    }
}

void PXPageScrollView::loadPageForScrollIndex(qint64 s)
{
    if (!validSlot(s))
        return;
    const double W = float(frame().width());
    const double H = float(frame().height());
    const QRectF wrapperFrame(double(s) * W, 0, W, H);
    // A slot that is already built is kept; if it was zoomed, it goes back to scale 1 and its slot
    // frame.
    if (UIScrollView *existing = pages_[int(s)]) {
        if (existing->zoomScale() != 1) {
            existing->setZoomScale(1, false);
            existing->setFrame(wrapperFrame);
        }
        return;
    }
    auto *wrapper = new UIScrollView(wrapperFrame);
    wrapper->setMultipleTouchEnabled(true);
    wrapper->setShowsHorizontalScrollIndicator(false);
    wrapper->setShowsVerticalScrollIndicator(false);
    wrapper->setDelegate(this);
    // Wrappers don't clip, and they zoom between 1 and 4 times.
    wrapper->setClipsToBounds(false);
    wrapper->setMinimumZoomScale(1);
    wrapper->setMaximumZoomScale(4);
    wrapper->setZoomScale(1);
    if (auto *ds = dataSource_.get(); ds && ds->answersViewForPage()) {
        if (UIView *page = ds->pageScrollView(this, pageIndexForScrollIndex(s))) {
            page->setFrame(QRectF(0, 0, W, H));
            // The tag is how clearing and zooming find the page inside its wrapper.
            page->setTag(kPageTag);
            wrapper->addSubview(page);
        }
    }
    pages_[int(s)] = wrapper;
    scrollView_->addSubview(wrapper);
}

void PXPageScrollView::clearPageForScrollIndex(qint64 s)
{
    // Nothing is cleared while ingoreMemory_ is set.
    if (ingoreMemory_ || !validSlot(s) || !pages_[int(s)])
        return;
    UIScrollView *wrapper = pages_[int(s)];
    // viewWithTag can return the wrapper itself, which is why the wrapper is excluded.
    if (UIView *page = wrapper->viewWithTag(kPageTag); page && page != wrapper && page->superview())
        page->removeFromSuperview();
    wrapper->setDelegate(nullptr);
    wrapper->removeFromSuperview();
    pages_[int(s)] = nullptr;
}

void PXPageScrollView::loadAllPages()
{
    for (qint64 i = 0; i < scrollCount_; ++i)
        loadPageForScrollIndex(i);
}

void PXPageScrollView::clearAllPages()
{
    if (pages_.isEmpty())
        return;
    // Unlike clearPageForScrollIndex, this ignores ingoreMemory_, so a reload always tears every
    // slot down.
    for (qint64 i = 0; i < scrollCount_ && i < pages_.size(); ++i) {
        UIScrollView *wrapper = pages_[int(i)];
        if (!wrapper)
            continue;
        if (UIView *page = wrapper->viewWithTag(kPageTag); page && page != wrapper && page->superview())
            page->removeFromSuperview();
        wrapper->removeFromSuperview();
        pages_[int(i)] = nullptr;
    }
}

UIView *PXPageScrollView::viewForZoomingInScrollView(UIScrollView *sv)
{
    // Only wrappers zoom, and only with zoom enabled; the outer paging view never does.
    if (sv == scrollView_ || !zoomEnabled_)
        return nullptr;
    UIView *page = sv->viewWithTag(kPageTag);
    return page == sv ? nullptr : page;
}

void PXPageScrollView::scrollViewDidEndDecelerating(UIScrollView *sv)
{
    if (sv != scrollView_)
        return;
    const double W = float(frame().width());
    // The slot is the offset divided by the width, truncated.
    const qint64 s = W > 0 ? qint64(sv->contentOffset().x() / W) : 0;
    currentScrollIndex_ = s;
    // In circle mode, landing on a copy slot jumps without animation to the real page it copies;
    // the delegate then gets the new page index.
    if (circleEnabled_ && s <= 0)
        scrollToPageIndex(pageCount_ - 1, false);
    else if (circleEnabled_ && s >= scrollCount_ - 1)
        scrollToPageIndex(0, false);
    else
        updatePageForScrollIndex(s);
    if (auto *d = delegate_.get())
        d->pxPageScrollViewDidChangeToPageIndex(this, currentPageIndex());
}

void PXPageScrollView::scrollViewDidEndDragging(UIScrollView *sv, bool willDecelerate)
{
    Q_UNUSED(willDecelerate);
    // Overscroll is reported only without circle mode, and only past 60 points beyond either end.
    // Example: 3 pages 320 wide make the content 960; an offset of 710 at the last page gives
    // 710+320−960 = 70, which is reported.
    if (sv != scrollView_ || circleEnabled_)
        return;
    auto *d = delegate_.get();
    const qint64 p = currentPageIndex();
    const double x = sv->contentOffset().x();
    if (p == 0) {
        if (x < -60 && d)
            d->pxPageScrollViewOverFirstPage(this);
    } else if (p == pageCount_ - 1) {
        if (float(x + frame().width() - sv->contentSize().width()) > 60 && d)
            d->pxPageScrollViewOverLastPage(this);
    }
}
