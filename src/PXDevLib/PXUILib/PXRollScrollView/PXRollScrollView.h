#pragma once

#include "PXDevLib/PXFuncLib/PXTimer/PXTimer.h"
#include "PXDevLib/PXUILib/PXURLImageView/PXURLImageView.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class PXRollScrollView;

// What a rolling strip tells its owner; every operation is optional.
class PXRollScrollViewDelegate
{
public:
    virtual ~PXRollScrollViewDelegate() = default;
    virtual void pxRollScrollViewDidChangeToPageIndex(PXRollScrollView *view, qint64 pageIndex)
    {
        Q_UNUSED(view);
        Q_UNUSED(pageIndex);
    }
    virtual void pxRollScrollViewDidFinishLoadingPage(PXRollScrollView *view, qint64 finishPageIndex,
                                                      const UIImage &finishImage)
    {
        Q_UNUSED(view);
        Q_UNUSED(finishPageIndex);
        Q_UNUSED(finishImage);
    }
    virtual void pxRollScrollViewDidTapInPage(PXRollScrollView *view, qint64 pageIndex, const QPointF &atPoint,
                                              const UIImage &pageImage, const QString &pageImageURL)
    {
        Q_UNUSED(view);
        Q_UNUSED(pageIndex);
        Q_UNUSED(atPoint);
        Q_UNUSED(pageImage);
        Q_UNUSED(pageImageURL);
    }
};

// A vertical strip of picture pages, several visible at once, that snaps a page's centre onto
// an anchor line (the strip's middle by default). The parameters ("page_w", "page_h", "blank",
// "pos_off_x", "pos_off_y"; numbers or numeric texts, missing keys 0) set the page size, the gap
// and the margins. In circular mode the list is repeated 3 or 5 times (`repeatTimes`) and every
// finished animated roll jumps back to the same page in the middle copy, so the strip rolls on
// forever; a PXTimer may step it. Pages come from web addresses or from local files of the
// bundle, documents or temporary folders. The delegate is not owned. Main thread only.
class PXRollScrollView : public UIView,
                         public UIScrollViewDelegate,
                         public PXURLImageViewDelegate,
                         public PXTimerDelegate
{
    Q_OBJECT
public:
    static constexpr int kImageTag = 100;
    static constexpr int kAnchorMarkerTag = 105;
    static constexpr double kSpinnerSide = 25;
    static constexpr double kRoundCorner = 6;

    // The layout parameters as numbers.
    struct Geometry {
        float pageW = 0;
        float pageH = 0;
        float blank = 0;
        float offX = 0;
        float offY = 0;
        float pitch() const { return pageH + blank; }
    };

    PXRollScrollView(const QRectF &frame, const QVariantMap &params);
    ~PXRollScrollView() override;
    // Nothing (null) without a parameter dictionary.
    static PXRollScrollView *initWithFrame(const QRectF &frame, const QVariant &params);
    static Geometry geometryFor(const QVariantMap &params);

    void refreshPagesForImageURLs(const QStringList &imageURLs, qint64 startIndex);
    void refreshPagesForImages(const QList<UIImage> &images, const QString &imageType, qint64 startIndex);
    void scrollToPageIndex(qint64 pageIndex, bool animated, bool needReturn);
    void scrollToScrollIndex(qint64 scrollIndex, bool animated, bool needReturn);
    void scrollToNextPageWithAnimated(bool animated, bool needReturn);
    void scrollToLastPageWithAnimated(bool animated, bool needReturn);
    qint64 currentPageIndex() const { return pageIndexForScrollIndex(currentScrollIndex_); }

    qint64 pageIndexForScrollIndex(qint64 s) const;
    qint64 scrollIndexForPageIndex(qint64 q) const;
    qint64 calculateRepeatTimesWithImagesCount(qint64 n) const;
    qint64 countOfVisiblePages() const;
    // The content offset y that puts slot s's centre on the anchor (unbounded).
    float anchoredOffsetForScrollIndex(qint64 s) const;
    // The slot a resting offset snaps to.
    qint64 snapIndexForOffset(float y) const;
    void updatePageForScrollIndex(qint64 s);
    void loadPageForScrollIndex(qint64 s);
    void clearPageForScrollIndex(qint64 s);
    void loadAllPages();
    void clearAllPages();
    void fixPagesPosition();

    void setAutoPlayTimeInterval(double seconds);
    double autoPlayTimeInterval() const { return autoPlayTimeInterval_; }
    void setAnchorOffset(float y);
    float anchorOffset() const { return anchorOffset_; }
    void setRoundRectEnabled(bool e);
    bool roundRectEnabled() const { return roundRectEnabled_; }
    bool cacheEnabled() const { return cacheEnabled_; }
    void setCacheEnabled(bool e) { cacheEnabled_ = e; }
    bool tapEnabled() const { return tapEnabled_; }
    void setTapEnabled(bool e) { tapEnabled_ = e; }
    bool zoomEnabled() const { return zoomEnabled_; }
    void setZoomEnabled(bool e) { zoomEnabled_ = e; }
    bool circleEnabled() const { return circleEnabled_; }
    void setCircleEnabled(bool e) { circleEnabled_ = e; }
    bool tapPageToAnchor() const { return tapPageToAnchor_; }
    void setTapPageToAnchor(bool e) { tapPageToAnchor_ = e; }
    bool ingoreMemory() const { return ingoreMemory_; }
    void setIngoreMemory(bool e) { ingoreMemory_ = e; }
    qint32 autoPlayDirection() const { return autoPlayDirection_; }
    void setAutoPlayDirection(qint32 d) { autoPlayDirection_ = d; }
    qint64 repeatTimes() const { return repeatTimes_; }
    void setRepeatTimes(qint64 n) { repeatTimes_ = n; }
    qint64 currentScrollIndex() const { return currentScrollIndex_; }
    void setCurrentScrollIndex(qint64 s) { currentScrollIndex_ = s; }
    QStringList imageURLs() const { return imageURLs_; }
    void setImageURLs(const QStringList &urls) { imageURLs_ = urls; }
    QVariantMap params() const { return params_; }
    void setParams(const QVariantMap &params);
    PXRollScrollViewDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(PXRollScrollViewDelegate *d) { delegate_.set(d); }

    UIScrollView *scrollView() const { return scrollView_; }
    UIActivityIndicatorView *spinner() const { return spinner_; }
    PXTimer *timer() const { return timer_.get(); }
    qint64 slotCount() const { return pages_.size(); }
    // The page wrapper in slot s, when it is built.
    UIScrollView *pageAtSlot(qint64 s) const;

    void pxTimerDidFired(PXTimer *timer) override;
    UIView *viewForZoomingInScrollView(UIScrollView *scrollView) override;
    void scrollViewDidEndDragging(UIScrollView *scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(UIScrollView *scrollView) override;
    void scrollViewDidEndScrollingAnimation(UIScrollView *scrollView) override;
    void pxURLImageViewDidLoad(PXURLImageView *view, const UIImage &image) override;
    void pxURLImageViewDidTap(PXURLImageView *view, const QPointF &point, const UIImage &image) override;

private:
    bool validSlot(qint64 s) const { return s >= 0 && s < pages_.size(); }
    // One step by `delta` slots, from the middle copy in circular mode, kept inside the slots.
    void step(qint64 delta, bool animated, bool needReturn);
    float contentHeight() const { return float(scrollView_->contentSize().height()); }
    void dropPage(qint64 s);

    QPointer<UIScrollView> scrollView_;
    QStringList imageURLs_;
    QList<QPointer<UIScrollView>> pages_;
    QPointer<UIActivityIndicatorView> spinner_;
    qint64 currentScrollIndex_ = 0;
    qint64 repeatTimes_ = 1;
    bool ingoreMemory_ = true;
    std::unique_ptr<PXTimer> timer_;
    bool roundRectEnabled_ = false;
    bool zoomEnabled_ = false;
    bool tapEnabled_ = false;
    bool cacheEnabled_ = false;
    bool circleEnabled_ = false;
    bool tapPageToAnchor_ = false;
    double autoPlayTimeInterval_ = 0;
    qint32 autoPlayDirection_ = 0;
    float anchorOffset_ = 0;
    QVariantMap params_;
    Geometry geometry_;
    UIDelegateRef<PXRollScrollViewDelegate> delegate_;
};
