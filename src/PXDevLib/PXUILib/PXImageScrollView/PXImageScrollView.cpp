/*
 * Keeps an endless strip of URL pictures in a scroll view three pages wide. refreshImagesForURLs
 * builds one image view per slot, and loadData places the previous, current and next slots at 0, W
 * and 2W and rests on W. scrollViewDidScroll moves the current index by one whenever the offset
 * reaches either end, then lays out again. A timer drives one automatic step toward the third
 * page, and taps report the tapped view's source index to the delegate.
 */
#include "PXDevLib/PXUILib/PXImageScrollView/PXImageScrollView.h"

#include "PXDevLib/PXUILib/PXWebImage/UIImageView+PXWebImageEngine.h"
#include "platform/foundation/PXLog.h"
#include "platform/uikit/UIGestureRecognizer.h"

PXImageScrollView::PXImageScrollView(const QRectF &frame)
    : UIView(frame)
{
    // autoScrollEnabled_ starts false, so this call always schedules the 3 s timer.
    setAutoScrollEnabled(true);
    setBackgroundColor(clearColor());
    imageSize_ = frame.size();
    const double W = frame.width();
    const double H = frame.height();
    auto *sv = new UIScrollView(QRectF(0, 0, W, H));
    sv->setPagingEnabled(true);
    sv->setBackgroundColor(clearColor());
    sv->setShowsHorizontalScrollIndicator(false);
    sv->setShowsVerticalScrollIndicator(false);
    sv->setScrollsToTop(false);
    sv->setDecelerationRate(UIScrollViewDecelerationRateFast);
    sv->setDelegate(this);
    // Three pages wide and resting on the middle one, so a swipe either way reaches offset 0 or
    // 2W, which scrollViewDidScroll reacts to.
    sv->setContentSize(QSizeF(3 * W, H));
    sv->setContentOffset(QPointF(W, 0));
    addSubview(sv);
    scrollView_ = sv;

    auto *pc = new UIPageControl(QRectF(0, H - 15, W, 10));
    // Replaced by the URL count on each non-empty refresh.
    pc->setNumberOfPages(10);
    addSubview(pc);
    pageControl_ = pc;
}

PXImageScrollView::~PXImageScrollView()
{
    if (timer_)
        timer_->invalidate();
    // Cleared so scroll events raised while the strip is torn down do not reach this object.
    if (scrollView_)
        scrollView_->setDelegate(nullptr);
    // Views waiting outside the strip belong to the carousel alone.
    for (auto &v : imagesArray_)
        if (v && !v->superview())
            delete v.data();
}

QList<UIImageView *> PXImageScrollView::curViews() const
{
    QList<UIImageView *> out;
    for (const auto &v : curViews_)
        out << v.data();
    return out;
}

QList<UIImageView *> PXImageScrollView::imagesArray() const
{
    QList<UIImageView *> out;
    for (const auto &v : imagesArray_)
        out << v.data();
    return out;
}

void PXImageScrollView::setAutoScrollEnabled(bool enabled)
{
    if (enabled == autoScrollEnabled_)
        return;
    autoScrollEnabled_ = enabled;
    if (enabled) {
        if (!timer_) {
            // A QPointer capture, so a firing after this view is destroyed does nothing.
            QPointer<PXImageScrollView> self(this);
            timer_ = NSTimer::scheduledTimerWithTimeInterval(3.0, [self](NSTimer &) {
                if (self)
                    self->autoScrollAction();
            }, false);
        }
    } else if (timer_) {
        timer_->invalidate();
    }
}

void PXImageScrollView::willMoveToSuperview(UIView *newSuperview)
{
    UIView::willMoveToSuperview(newSuperview);
    // Leaving the superview invalidates and drops the timer, so the pending automatic step never
    // fires.
    if (!newSuperview && timer_) {
        timer_->invalidate();
        timer_.reset();
    }
}

void PXImageScrollView::refreshImagesForURLs(const QStringList &urls)
{
    PXLOG(QStringLiteral("imageUrls:%1").arg(urls.join(QLatin1Char(','))));
    // Detaching every view first lets the loop below delete all old views. An empty list returns
    // after this step, leaving the strip blank while the old list and page count stay.
    for (UIView *v : scrollView_->subviews())
        v->removeFromSuperview();
    if (urls.isEmpty())
        return;
    for (auto &v : imagesArray_)
        if (v && !v->superview())
            delete v.data();
    imagesArray_.clear();
    curViews_.clear();
    const qint64 n = urls.size();
    totalImageCount_ = n;
    pageControl_->setNumberOfPages(int(n));

    // One URL gives three copies and two URLs give 0,1,0,1, because the layout needs three
    // distinct views for previous, current and next. Three or more URLs map one to one.
    QList<int> order;
    if (n == 1)
        order = {0, 0, 0};
    else if (n == 2)
        order = {0, 1, 0, 1};
    else
        for (int i = 0; i < n; ++i)
            order << i;
    const double H = frame().height();
    for (int index : order) {
        // This frame lasts only until loadData gives every laid-out view the full W by H frame.
        auto *v = new UIImageView(QRectF(0, float((H - imageSize_.height()) / 2), imageSize_.width(),
                                         imageSize_.height()));
        v->setUserInteractionEnabled(true);
        v->setRetainedWhenDetached(true);  // the carousel moves its views in and out of the strip
        v->addGestureRecognizer(new UITapGestureRecognizer(this, [this](UIGestureRecognizer *r) {
            imageViewTapHandler(r);
        }));
        // The tag is the source index that taps report; with two URLs, slots 2 and 3 still report
        // 0 and 1.
        v->setTag(index);
        QString url = urls[index];
        url.remove(QLatin1Char(' '));
        url.remove(QLatin1Char('\n'));
        url.remove(QLatin1Char('\r'));
        setImageWithUrl(v, url, this, true);
        imagesArray_.append(v);
    }
    scrollView_->setContentOffset(QPointF(frame().width(), 0));
    currentIndex_ = 0;
    pageControl_->setCurrentPage(0);
    reloadData();
}

void PXImageScrollView::reloadData()
{
    if (pageControl_->numberOfPages() == 0)
        return;
    if (pageControl_->numberOfPages() > 1)
        scrollView_->setScrollEnabled(true);
    loadData();
}

qint64 PXImageScrollView::validPageValue(qint64 v) const
{
    // Wraps by one step only, over the slot count rather than the URL count: with five slots, -1
    // gives 4 and 5 gives 0.
    const qint64 c = imagesArray_.size();
    if (v == -1)
        return c - 1;
    if (v == c)
        return 0;
    return v;
}

void PXImageScrollView::getDisplayImagesWithCurpage(qint64 i)
{
    curViews_.clear();
    if (imagesArray_.size() < 3)
        return;  // no list yet: nothing to choose from
    // With one source, the three copies are shown as they stand, whatever the index.
    if (pageControl_->numberOfPages() == 1) {
        curViews_ << imagesArray_[0] << imagesArray_[1] << imagesArray_[2];
        return;
    }
    curViews_ << imagesArray_[int(validPageValue(i - 1))] << imagesArray_[int(i)]
              << imagesArray_[int(validPageValue(i + 1))];
}

void PXImageScrollView::loadData()
{
    // Set while views move and the offset is reset, so the scrollViewDidScroll this raises does
    // not step the index again.
    laying_ = true;
    pageControl_->setCurrentPage(int(currentIndex_));
    for (UIView *v : scrollView_->subviews())
        if (dynamic_cast<UIImageView *>(v))
            v->removeFromSuperview();
    getDisplayImagesWithCurpage(currentIndex_);
    const double W = frame().width();
    const double H = frame().height();
    for (int k = 0; k < curViews_.size(); ++k) {
        if (UIImageView *v = curViews_[k]) {
            v->setFrame(QRectF(k * W, 0, W, H));
            scrollView_->addSubview(v);
        }
    }
    scrollView_->setContentOffset(QPointF(scrollView_->frame().width(), 0));
    laying_ = false;
}

void PXImageScrollView::scrollViewDidScroll(UIScrollView *sv)
{
    if (laying_ || sv != scrollView_)
        return;
    // Example with W = 320: an offset of 640 steps forward, lays out again and jumps back to 320,
    // while an offset of 0 steps back. The width guard stops both tests passing on every event.
    const int x = int(sv->contentOffset().x());
    const double W = frame().width();
    if (W <= 0)
        return;
    const bool empty = imagesArray_.isEmpty();
    if (x >= 2 * W) {
        if (!empty)
            currentIndex_ = validPageValue(currentIndex_ + 1);
        loadData();
    }
    if (x <= 0) {
        if (!empty)
            currentIndex_ = validPageValue(currentIndex_ - 1);
        loadData();
    }
}

void PXImageScrollView::scrollViewDidEndDecelerating(UIScrollView *sv)
{
    sv->setContentOffset(QPointF(sv->frame().width(), 0));
}

void PXImageScrollView::autoScrollAction()
{
    if (!scrollView_)
        return;
    const double W = bounds().width();
    // Animates to the third page; scrollViewDidScroll advances the index when the offset gets
    // there.
    scrollView_->setContentOffset(QPointF(2 * W, 0), true);
}

void PXImageScrollView::imageViewTapHandler(UIGestureRecognizer *recognizer)
{
    // Only taps on image views count; a single source always reports 0, and otherwise the view's
    // tag is reported.
    auto *v = recognizer ? dynamic_cast<UIImageView *>(recognizer->view()) : nullptr;
    if (!v)
        return;
    if (auto *d = delegate_.get())
        d->PXImageScrollViewDidSelectIndex(this, totalImageCount_ == 1 ? 0 : v->tag(), v->image());
}

void PXImageScrollView::pxURLImageViewDidTap(PXURLImageView *view, const QPointF &, const UIImage &image)
{
    // Same index rule for taps relayed by a PXURLImageView.
    if (auto *d = delegate_.get(); d && view)
        d->PXImageScrollViewDidSelectIndex(this, totalImageCount_ == 1 ? 0 : view->tag(), image);
}
