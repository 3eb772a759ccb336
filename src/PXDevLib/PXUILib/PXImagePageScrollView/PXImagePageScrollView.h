#pragma once

#include "PXDevLib/PXFuncLib/PXTimer/PXTimer.h"
#include "PXDevLib/PXUILib/PXURLImageView/PXURLImageView.h"
#include "platform/uikit/UIPageControl.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <memory>

class PXImagePageScrollView;

class PXImagePageScrollViewDelegate
{
public:
    virtual ~PXImagePageScrollViewDelegate() = default;
    virtual void pxImagePageScrollViewDidChangeToPageIndex(PXImagePageScrollView *view, qint64 pageIndex)
    {
        Q_UNUSED(view);
        Q_UNUSED(pageIndex);
    }
    virtual void pxImagePageScrollViewDidFinishLoadingPage(PXImagePageScrollView *view, qint64 pageIndex,
                                                           const UIImage &image)
    {
        Q_UNUSED(view);
        Q_UNUSED(pageIndex);
        Q_UNUSED(image);
    }
    virtual void pxImagePageScrollViewDidTapInPage(PXImagePageScrollView *view, qint64 pageIndex, const QPointF &point,
                                                   const UIImage &image, const QString &imageURL)
    {
        Q_UNUSED(view);
        Q_UNUSED(pageIndex);
        Q_UNUSED(point);
        Q_UNUSED(image);
        Q_UNUSED(imageURL);
    }
};

// The picture banner: a horizontal paged strip of pictures from URLs or local files, with a
// page control, optional circular paging (n sources take n + 2 slots: a copy of the last picture
// first and a copy of the first one last), optional auto-play on a PXTimer, zoom and taps.
class PXImagePageScrollView : public UIView,
                              public UIScrollViewDelegate,
                              public PXURLImageViewDelegate,
                              public PXTimerDelegate
{
    Q_OBJECT
public:
    static constexpr int kImageTag = 100;

    explicit PXImagePageScrollView(const QRectF &frame = QRectF());
    ~PXImagePageScrollView() override;

    void refreshPagesForImageURLs(const QStringList &imageURLs, qint64 startIndex);
    void refreshPagesForImages(const QList<UIImage> &images, const QString &imageType, qint64 startIndex);
    void scrollToPageIndex(qint64 pageIndex, bool animated, bool needReturn);
    void scrollToScrollIndex(qint64 scrollIndex, bool animated, bool needReturn);
    UIImage gotCurrentPageImage() const;

    void loadAllPages();
    void clearAllPages();
    void loadPageForScrollIndex(qint64 s);
    void clearPageForScrollIndex(qint64 s);
    void updatePageForScrollIndex(qint64 s);
    void fixPositionForCircle();
    void upDatePageCtrolalignment(int alignment);
    qint64 pageIndexForScrollIndex(qint64 s) const;
    PXURLImageView *createImageViewWithFrame(const QRectF &frame);
    PXURLImageView *createImageView();
    static QColor getColorForSelectedPage();
    static QColor getColorForNotSelectedPage();
    // Whether a source is loaded from the network (an http or https address).
    static bool isRemoteSource(const QString &source);
    // Whether a local source may be read: files of the bundle, the documents folder and the
    // temporary folder only.
    static bool isReadableLocalSource(const QString &path);
    // Writes pictures to "px_page_scroll_temp_use_<i>.<type>" in the documents folder (PNG for
    // "png", JPEG at full quality for any other plain type; a type that is not a plain extension
    // becomes "jpg") and returns the paths written; a picture that cannot be encoded or written
    // is left out. The banner and the rolling strip share these files.
    static QStringList writeTempImages(const QList<UIImage> &images, const QString &imageType);
    // The zoomable wrapper of one picture page (zoom 1 to 4, no indicators), shared with the
    // rolling strip; `delegate` answers its zoom view.
    static UIScrollView *makePageWrapper(const QRectF &frame, UIScrollViewDelegate *delegate);
    // Loads a page's source into its picture: a web address through the loader (at `pixelWidth`
    // when above 0), a readable local file at once, anything else not at all.
    static void loadPageSource(PXURLImageView *picture, const QString &source, double pixelWidth);

    UIView *viewForZoomingInScrollView(UIScrollView *scrollView) override;
    void scrollViewWillBeginDragging(UIScrollView *scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView *scrollView) override;
    void scrollViewDidEndScrollingAnimation(UIScrollView *scrollView) override;
    void pxURLImageViewDidLoad(PXURLImageView *view, const UIImage &image) override;
    void pxURLImageViewDidTap(PXURLImageView *view, const QPointF &point, const UIImage &image) override;
    void pxURLImageViewDidTouchBegain(PXURLImageView *view) override;
    void pxURLImageViewDidTouchEnd(PXURLImageView *view) override;
    void pxTimerDidFired(PXTimer *timer) override;

    QStringList imageURLs() const { return imageURLs_; }
    qint64 currentScrollIndex() const { return currentScrollIndex_; }
    void setCurrentScrollIndex(qint64 i) { currentScrollIndex_ = i; }
    void setRoundRectEnabled(bool e);
    bool zoomEnabled() const { return zoomEnabled_; }
    void setZoomEnabled(bool e)
    {
        zoomEnabled_ = e;
        keepPagesInStripWhereUnseenOutside();
    }
    bool tapEnabled() const { return tapEnabled_; }
    void setTapEnabled(bool e) { tapEnabled_ = e; }
    bool cacheEnabled() const { return cacheEnabled_; }
    void setCacheEnabled(bool e) { cacheEnabled_ = e; }
    bool pageCtrlEnabled() const { return pageCtrlEnabled_; }
    void setPageCtrlEnabled(bool e) { pageCtrlEnabled_ = e; }
    bool circleEnabled() const { return circleEnabled_; }
    void setCircleEnabled(bool e) { circleEnabled_ = e; }
    bool ignoreMemory() const { return ignoreMemory_; }
    void setIgnoreMemory(bool e) { ignoreMemory_ = e; }
    // Whether moving to a page also builds its neighbours (and, circling, the far end's copy)
    // at once; on by default. Off, only the page moved to is built: a banner that must show
    // in the frame it is made in builds the rest itself afterwards (loadAllPages).
    bool loadsNeighbours() const { return loadsNeighbours_; }
    void setLoadsNeighbours(bool e) { loadsNeighbours_ = e; }
    void setAutoPlayTimeInterval(double seconds);
    // Starts auto-play afresh at the interval set, as a refresh does (nothing when the interval
    // is 0 or there are no pages).
    void startAutoPlay();
    double autoPlayTimeInterval() const { return autoPlayTimeInterval_; }
    int pageCtrolalignment() const { return pageCtrolalignment_; }
    void setPageCtrolalignment(int a) { pageCtrolalignment_ = a; }
    PXImagePageScrollViewDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(PXImagePageScrollViewDelegate *d) { delegate_.set(d); }

    UIScrollView *scrollView() const { return scrollView_; }
    UIPageControl *pageCtrl() const { return pageCtrl_; }
    PXTimer *timer() const { return timer_.get(); }
    qint64 slotCount() const { return pages_.size(); }
    UIScrollView *pageAtSlot(qint64 s) const;
    int backdropCount() const { return backdrops_; }

private:
    bool validSlot(qint64 s) const { return s >= 0 && s < pages_.size(); }
    void restartTimerIfPlaying();
    void keepPagesInStripWhereUnseenOutside();

    QPointer<UIScrollView> scrollView_;
    QStringList imageURLs_;
    QList<QPointer<UIScrollView>> pages_;
    QPointer<UIPageControl> pageCtrl_;
    std::unique_ptr<PXTimer> timer_;
    qint64 currentScrollIndex_ = 0;
    bool zoomEnabled_ = false;
    bool tapEnabled_ = false;
    bool cacheEnabled_ = false;
    bool pageCtrlEnabled_ = true;
    bool circleEnabled_ = false;
    bool ignoreMemory_ = true;
    bool loadsNeighbours_ = true;
    double autoPlayTimeInterval_ = 0;
    int pageCtrolalignment_ = 2;
    int backdrops_ = 0;
    UIDelegateRef<PXImagePageScrollViewDelegate> delegate_;
};
