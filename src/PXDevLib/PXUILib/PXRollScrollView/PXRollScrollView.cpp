/*
 * Shows a vertical strip of URL images, each page in a zoomable wrapper placed one pitch below the
 * previous one. With circular play the URL list is repeated repeatTimes_ times, and rolls start
 * from the same page in the middle copy so they never run out. Pages near the current slot are
 * loaded and, unless ingoreMemory_ is set, the rest are dropped. A repeating timer auto-plays, and
 * a drag's end snaps to a slot. Each image view's tag string "page:slot" carries its position back
 * into the load and tap callbacks for the delegate.
 */
#include "PXDevLib/PXUILib/PXRollScrollView/PXRollScrollView.h"

#include "PXDevLib/PXUILib/PXImagePageScrollView/PXImagePageScrollView.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXVariantValues.h"
#include "platform/uikit/UIViewVisibility.h"

#include <algorithm>
#include <cmath>

namespace {
// A parameter read as a 32-bit float: numbers as they are, texts by their numeric prefix,
// anything else (or a missing key) 0.
float rollStripParam(const QVariantMap &params, const char *key)
{
    return pxVariantFloatValue(params.value(QString::fromLatin1(key)));
}
} // namespace

// The anchor defaults to half the frame height, so the current page's centre sits mid-view. The
// timer gets interval 0 and is started only by a refresh with a non-zero auto-play interval. The
// spinner runs until the first refresh.
PXRollScrollView::PXRollScrollView(const QRectF &frame, const QVariantMap &params) : UIView(frame)
{
    setParams(params);
    anchorOffset_ = float(frame.height() * 0.5);

    timer_ = std::make_unique<PXTimer>();
    timer_->setDelegate(this);
    timer_->setBRepeat(true);
    timer_->setTimeInterval(0);

    auto *sv = new UIScrollView(QRectF(0, 0, frame.width(), frame.height()));
    sv->setPagingEnabled(false);
    sv->setBackgroundColor(Qt::transparent);
    sv->setShowsHorizontalScrollIndicator(false);
    sv->setShowsVerticalScrollIndicator(false);
    sv->setDecelerationRate(UIScrollViewDecelerationRateFast);
    sv->setDelegate(this);
    addSubview(sv);
    scrollView_ = sv;

    auto *spinner = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    spinner->setFrame(QRectF((frame.width() - kSpinnerSide) / 2, (frame.height() - kSpinnerSide) / 2, kSpinnerSide,
                             kSpinnerSide));
    spinner->setHidesWhenStopped(true);
    spinner->startAnimating();
    addSubview(spinner);
    spinner_ = spinner;
}

// Clears every delegate pointing here, so late callbacks from the scroll view, timer, wrappers or
// image views cannot reach a destroyed strip.
PXRollScrollView::~PXRollScrollView()
{
    if (scrollView_)
        scrollView_->setDelegate(nullptr);
    timer_->setDelegate(nullptr);
    timer_->stopTimer();
    for (auto &page : pages_)
        if (page) {
            page->setDelegate(nullptr);
            if (auto *img = dynamic_cast<PXURLImageView *>(page->viewWithTag(kImageTag)))
                img->setDelegate(nullptr);
        }
}

// Returns nullptr unless params holds a map.
PXRollScrollView *PXRollScrollView::initWithFrame(const QRectF &frame, const QVariant &params)
{
    if (!params.isValid() || params.typeId() != QMetaType::QVariantMap)
        return nullptr;
    return new PXRollScrollView(frame, params.toMap());
}

PXRollScrollView::Geometry PXRollScrollView::geometryFor(const QVariantMap &params)
{
    Geometry g;
    g.pageW = rollStripParam(params, "page_w");
    g.pageH = rollStripParam(params, "page_h");
    g.blank = rollStripParam(params, "blank");
    g.offX = rollStripParam(params, "pos_off_x");
    g.offY = rollStripParam(params, "pos_off_y");
    return g;
}

void PXRollScrollView::setParams(const QVariantMap &params)
{
    params_ = params;
    geometry_ = geometryFor(params);
}

// Maps a slot to its URL index. With 4 URLs, slot 9 is page 1; without circular play the slot is
// returned unchanged.
qint64 PXRollScrollView::pageIndexForScrollIndex(qint64 s) const
{
    const qint64 n = imageURLs_.size();
    return circleEnabled_ && n > 0 ? s % n : s;
}

// Adds the length of the copies before the middle one. With 4 URLs and 5 copies, page 1 is slot 9
// (copy 2); with 3 copies it is slot 5.
qint64 PXRollScrollView::scrollIndexForPageIndex(qint64 q) const
{
    return circleEnabled_ ? q + imageURLs_.size() * (repeatTimes_ / 2) : q;
}

// Uses 5 copies when one copy is shorter than three frame heights, otherwise 3. Both counts are
// odd, so a middle copy has equal copies on each side. Example: pitch 110, 4 URLs, blank 10, offY
// 0 give 430, below 600 for a 200-high frame, so 5.
qint64 PXRollScrollView::calculateRepeatTimesWithImagesCount(qint64 n) const
{
    if (!circleEnabled_)
        return 1;
    const float copy = geometry_.pitch() * float(n) - geometry_.blank + 2 * geometry_.offY;
    return copy < 3 * float(frame().height()) ? 5 : 3;
}

// The number of whole pages that fit: (200 + 10) / 110 gives 1. A zero pitch gives 0, so only the
// current slot is loaded.
qint64 PXRollScrollView::countOfVisiblePages() const
{
    const float p = geometry_.pitch();
    return p > 0 ? qint64((float(frame().height()) + geometry_.blank) / p) : 0;
}

// The offset that puts slot s's page centre on the anchor. For s = 3, pitch 110, pageH 100, offY 0
// and anchor 100: 330 + 50 - 100 = 280.
float PXRollScrollView::anchoredOffsetForScrollIndex(qint64 s) const
{
    return float(s) * geometry_.pitch() + geometry_.pageH * 0.5f + geometry_.offY - anchorOffset_;
}

// Offsets at or above the top give slot 0, and the bottom gives the last slot. Otherwise k is the
// slot under the anchor, and the next slot is chosen once y passes its start minus half a gap.
// Example: y = 250, anchor 100, pitch 110, blank 10 gives k = 3; the threshold is 435, so the
// result is 3.
qint64 PXRollScrollView::snapIndexForOffset(float y) const
{
    const qint64 last = std::max<qint64>(0, slotCount() - 1);
    const float p = geometry_.pitch();
    if (y <= 0 || p <= 0)
        return 0;
    if (y + float(frame().height()) >= contentHeight())
        return last;
    const qint64 k = qint64(float(qint64(y - geometry_.offY + anchorOffset_)) / p);
    const qint64 s = y >= float(k + 1) * p + geometry_.offY - geometry_.blank * 0.5f ? k + 1 : k;
    return std::clamp<qint64>(s, 0, last);
}

UIScrollView *PXRollScrollView::pageAtSlot(qint64 s) const
{
    return validSlot(s) ? pages_[int(s)].data() : nullptr;
}

// The spinner stops even for an empty list, which returns with the old pages kept. The repeat
// count is computed first. The old slots are cleared before the list and slot count change, so
// every old wrapper is dropped.
void PXRollScrollView::refreshPagesForImageURLs(const QStringList &urls, qint64 startIndex)
{
    spinner_->stopAnimating();
    spinner_->setHidden(true);
    if (urls.isEmpty())
        return;
    repeatTimes_ = calculateRepeatTimesWithImagesCount(urls.size());
    clearAllPages();
    imageURLs_ = urls;
    const qint64 n = circleEnabled_ ? urls.size() * repeatTimes_ : urls.size();
    pages_.clear();
    pages_.reserve(int(n));
    for (qint64 i = 0; i < n; ++i)
        pages_.append(QPointer<UIScrollView>());
    const Geometry &g = geometry_;
    // The content height holds n pages, n - 1 gaps and offY above and below, e.g. 20 slots for 4
    // URLs repeated 5 times.
    const float height = 2 * g.offY + float(n) * g.pageH + float(n - 1) * g.blank;
    scrollView_->setContentSize(QSizeF(frame().width(), height));
    if (ingoreMemory_)
        loadAllPages();
    // Reports startIndex to the delegate as passed.
    scrollToPageIndex(startIndex, false, true);
    if (autoPlayTimeInterval_ != 0) {
        timer_->stopTimer();
        timer_->setTimeInterval(autoPlayTimeInterval_);
        timer_->startTimer();
    }
}

// Writes the images to temporary files and pages those paths as URLs. An empty list changes
// nothing and leaves the spinner running.
void PXRollScrollView::refreshPagesForImages(const QList<UIImage> &images, const QString &imageType,
                                             qint64 startIndex)
{
    if (images.isEmpty())
        return;
    refreshPagesForImageURLs(PXImagePageScrollView::writeTempImages(images, imageType), startIndex);
}

// The delegate gets pageIndex as passed, even when scrollToScrollIndex clamps the slot.
void PXRollScrollView::scrollToPageIndex(qint64 pageIndex, bool animated, bool needReturn)
{
    scrollToScrollIndex(scrollIndexForPageIndex(pageIndex), animated, false);
    if (needReturn)
        if (auto *d = delegate_.get())
            d->pxRollScrollViewDidChangeToPageIndex(this, pageIndex);
}

void PXRollScrollView::scrollToScrollIndex(qint64 s, bool animated, bool needReturn)
{
    if (pages_.isEmpty())
        return;
    // A slot outside the list (a page index past its end) rolls to the nearest end.
    s = std::clamp<qint64>(s, 0, slotCount() - 1);
    currentScrollIndex_ = s;
    float y = anchoredOffsetForScrollIndex(s);
    // Without circular play the offset is held within the content, so the first and last slots
    // cannot be centred past an edge.
    if (!circleEnabled_) {
        const float h = float(frame().height());
        if (y < 0)
            y = 0;
        else if (y + h > contentHeight())
            y = contentHeight() - h;
    }
    scrollView_->setContentOffset(QPointF(scrollView_->contentOffset().x(), y), animated);
    updatePageForScrollIndex(s);
    if (needReturn)
        if (auto *d = delegate_.get())
            d->pxRollScrollViewDidChangeToPageIndex(this, pageIndexForScrollIndex(s));
}

// Without circular play a step stops at an end, which is reached at the last slot or once the
// strip is scrolled to the bottom (the first slot or top going back).
void PXRollScrollView::step(qint64 delta, bool animated, bool needReturn)
{
    if (pages_.isEmpty())
        return;
    if (circleEnabled_) {
        // A step fired while a roll still animates starts from the same page in the middle copy,
        // so it never runs off either end.
        const qint64 middle = scrollIndexForPageIndex(pageIndexForScrollIndex(currentScrollIndex_));
        if (middle != currentScrollIndex_)
            scrollToScrollIndex(middle, false, false);
    } else {
        const float y = float(scrollView_->contentOffset().y());
        const bool atEnd = delta > 0 ? (currentScrollIndex_ >= slotCount() - 1
                                         || y >= contentHeight() - float(frame().height()))
                                     : (currentScrollIndex_ <= 0 || y <= 0);
        if (atEnd)
            return;
    }
    scrollToScrollIndex(currentScrollIndex_ + delta, animated, needReturn);
}

void PXRollScrollView::scrollToNextPageWithAnimated(bool animated, bool needReturn)
{
    step(1, animated, needReturn);
}

void PXRollScrollView::scrollToLastPageWithAnimated(bool animated, bool needReturn)
{
    step(-1, animated, needReturn);
}

// Zero stops the timer. A non-zero interval is only stored and takes effect at the next refresh.
void PXRollScrollView::setAutoPlayTimeInterval(double seconds)
{
    autoPlayTimeInterval_ = seconds;
    if (seconds == 0)
        timer_->stopTimer();
}

// viewWithTag can return this view itself, which is excluded. The marker becomes a 1-point line at
// the anchor.
void PXRollScrollView::setAnchorOffset(float y)
{
    anchorOffset_ = y;
    if (UIView *marker = viewWithTag(kAnchorMarkerTag); marker && marker != this)
        marker->setFrame(QRectF(0, y, frame().width(), 1));
}

// Turning it off only records the flag; the corner radius and clipping stay as set.
void PXRollScrollView::setRoundRectEnabled(bool e)
{
    roundRectEnabled_ = e;
    if (e) {
        layer()->setCornerRadius(kRoundCorner);
        layer()->setMasksToBounds(true);
        setClipsToBounds(true);
    }
}

// A slot already loaded only has its zoom reset to 1. A new image view's tag string is
// "page:slot", e.g. "1:9". A URL index outside the list loads an empty source.
void PXRollScrollView::loadPageForScrollIndex(qint64 s)
{
    if (!validSlot(s))
        return;
    if (UIScrollView *existing = pages_[int(s)]) {
        if (existing->zoomScale() != 1)
            existing->setZoomScale(1, false);
        return;
    }
    const Geometry &g = geometry_;
    UIScrollView *page =
        PXImagePageScrollView::makePageWrapper(QRectF(g.offX, g.offY + float(s) * g.pitch(), g.pageW, g.pageH), this);
    auto *img = new PXURLImageView(QRectF(0, 0, g.pageW, g.pageH));
    img->setDelegate(this);
    img->setBShowSpinner(true);
    img->setBRoundRect(false);
    img->setBUseUrlCache(cacheEnabled_);
    img->setUserInteractionEnabled(tapEnabled_);
    img->setTag(kImageTag);
    const qint64 index = pageIndexForScrollIndex(s);
    img->setTagString(QStringLiteral("%1:%2").arg(index).arg(s));
    page->addSubview(img);
    const QString source = index >= 0 && index < imageURLs_.size() ? imageURLs_[int(index)] : QString();
    PXImagePageScrollView::loadPageSource(img, source, 0);
    pages_[int(s)] = page;
    scrollView_->addSubview(page);
}

// Callers check the slot range. The image and delegates are released before removal, so a dropped
// page sends no more callbacks.
void PXRollScrollView::dropPage(qint64 s)
{
    UIScrollView *page = pages_[int(s)];
    if (!page)
        return;
    page->setDelegate(nullptr);
    if (auto *img = dynamic_cast<PXURLImageView *>(page->viewWithTag(kImageTag))) {
        img->setDelegate(nullptr);
        img->setImage(UIImage());
        img->removeFromSuperview();
    }
    page->removeFromSuperview();
    pages_[int(s)] = nullptr;
}

// Does nothing while ingoreMemory_ is set, so pages stay loaded.
void PXRollScrollView::clearPageForScrollIndex(qint64 s)
{
    if (ingoreMemory_ || !validSlot(s))
        return;
    dropPage(s);
}

void PXRollScrollView::loadAllPages()
{
    for (qint64 i = 0; i < slotCount(); ++i)
        loadPageForScrollIndex(i);
}

void PXRollScrollView::clearAllPages()
{
    for (qint64 i = 0; i < slotCount(); ++i)
        dropPage(i);
}

// Loads slots s - (v - 1) through s + (v - 1) and drops those farther than v away. For v = 2 and s
// = 5, slots 4 to 6 are loaded and 3 to 7 are kept.
void PXRollScrollView::updatePageForScrollIndex(qint64 s)
{
    const qint64 m = slotCount();
    const qint64 v = countOfVisiblePages();
    loadPageForScrollIndex(s);
    for (qint64 i = 0; i < v; ++i) {
        if (s - i >= 0)
            loadPageForScrollIndex(s - i);
        if (s + i < m)
            loadPageForScrollIndex(s + i);
    }
    if (ingoreMemory_)
        return;
    for (qint64 i = 0; i < m; ++i)
        if (i < s - v || i > s + v)
            clearPageForScrollIndex(i);
}

// Snaps to the slot the offset falls in and rolls there animated, reporting the page.
void PXRollScrollView::fixPagesPosition()
{
    if (pages_.isEmpty())
        return;
    currentScrollIndex_ = snapIndexForOffset(float(scrollView_->contentOffset().y()));
    scrollToScrollIndex(currentScrollIndex_, true, true);
}

// Direction 0 rolls to the next page, 1 to the previous one, and any other value does nothing.
void PXRollScrollView::pxTimerDidFired(PXTimer *)
{
    // A strip out of sight stays where it is: rolling would only cost frames. Its timer rests
    // until a change brings the strip back into sight.
    if (timer_->stopWhileOutOfSight(this, nullptr))
        return;
    if (autoPlayDirection_ == 0)
        scrollToNextPageWithAnimated(true, true);
    else if (autoPlayDirection_ == 1)
        scrollToLastPageWithAnimated(true, true);
}

// Only page wrappers zoom, and only their image view. viewWithTag may return the wrapper itself,
// which is refused.
UIView *PXRollScrollView::viewForZoomingInScrollView(UIScrollView *sv)
{
    if (sv == scrollView_ || !zoomEnabled_)
        return nullptr;
    UIView *img = sv->viewWithTag(kImageTag);
    return img == sv ? nullptr : img;
}

// A drag that coasts snaps later, at the end of its deceleration.
void PXRollScrollView::scrollViewDidEndDragging(UIScrollView *sv, bool willDecelerate)
{
    if (sv == scrollView_ && !willDecelerate)
        fixPagesPosition();
}

void PXRollScrollView::scrollViewDidEndDecelerating(UIScrollView *sv)
{
    if (sv == scrollView_)
        fixPagesPosition();
}

// After an animated roll in circular play, jumps without animation and without a report to the
// same page in the middle copy.
void PXRollScrollView::scrollViewDidEndScrollingAnimation(UIScrollView *sv)
{
    if (sv == scrollView_ && circleEnabled_)
        scrollToPageIndex(pageIndexForScrollIndex(currentScrollIndex_), false, false);
}

// The page index is the part of the tag string before the colon.
void PXRollScrollView::pxURLImageViewDidLoad(PXURLImageView *view, const UIImage &image)
{
    const qint64 page = view->tagString().section(QLatin1Char(':'), 0, 0).toLongLong();
    if (auto *d = delegate_.get())
        d->pxRollScrollViewDidFinishLoadingPage(this, page, image);
}

// The QPointer covers a delegate that destroys the strip during the tap. With tapPageToAnchor_
// set, the tapped slot then rolls to the anchor.
void PXRollScrollView::pxURLImageViewDidTap(PXURLImageView *view, const QPointF &point, const UIImage &image)
{
    const QString tagText = view->tagString();
    const qint64 page = tagText.section(QLatin1Char(':'), 0, 0).toLongLong();
    const qint64 slot = tagText.section(QLatin1Char(':'), 1, 1).toLongLong();
    const QString source = page >= 0 && page < imageURLs_.size() ? imageURLs_[int(page)] : QString();
    QPointer<PXRollScrollView> guard(this);
    if (auto *d = delegate_.get())
        d->pxRollScrollViewDidTapInPage(this, page, point, image, source);
    if (guard && tapPageToAnchor_)
        scrollToScrollIndex(slot, true, true);
}
