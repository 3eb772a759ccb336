/*
 * Declares the carousel and the one callback it makes, which hands the delegate the carousel, the
 * tapped picture's source index and its image; the default body does nothing. The view lists are
 * held as QPointers and handed out as raw pointers.
 */
#pragma once

#include "PXDevLib/PXUILib/PXURLImageView/PXURLImageView.h"
#include "platform/foundation/NSTimer.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIPageControl.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <memory>

class PXImageScrollView;
class UIGestureRecognizer;

class PXImageScrollViewDelegate
{
public:
    virtual ~PXImageScrollViewDelegate() = default;
    virtual void PXImageScrollViewDidSelectIndex(PXImageScrollView *view, qint64 index, const UIImage &image)
    {
        Q_UNUSED(view);
        Q_UNUSED(index);
        Q_UNUSED(image);
    }
};

// An endless carousel of pictures from URLs: a scroll view three pages wide that always rests
// on the middle page. Reaching the first or third page moves the current index by one, lays the
// previous, current and next views out again and jumps back to the middle. One automatic step
// is taken 3 s after construction.
class PXImageScrollView : public UIView, public UIScrollViewDelegate, public PXURLImageViewDelegate
{
    Q_OBJECT
public:
    explicit PXImageScrollView(const QRectF &frame = QRectF());
    ~PXImageScrollView() override;

    void refreshImagesForURLs(const QStringList &urls);
    void reloadData();
    void setAutoScrollEnabled(bool enabled);
    bool autoScrollEnabled() const { return autoScrollEnabled_; }

    void willMoveToSuperview(UIView *newSuperview) override;
    void imageViewTapHandler(UIGestureRecognizer *recognizer);
    void pxURLImageViewDidTap(PXURLImageView *view, const QPointF &point, const UIImage &image) override;
    void scrollViewDidScroll(UIScrollView *scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView *scrollView) override;

    void loadData();
    void getDisplayImagesWithCurpage(qint64 index);
    // Wraps only -1 and the slot count; other values pass through.
    qint64 validPageValue(qint64 value) const;
    void autoScrollAction();

    QSizeF imageSize() const { return imageSize_; }
    void setImageSize(const QSizeF &s) { imageSize_ = s; }
    bool cacheEnabled() const { return cacheEnabled_; }
    void setCacheEnabled(bool e) { cacheEnabled_ = e; }
    bool bSelectEffect() const { return bSelectEffect_; }
    void setBSelectEffect(bool e) { bSelectEffect_ = e; }
    PXImageScrollViewDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(PXImageScrollViewDelegate *d) { delegate_.set(d); }
    QList<UIImageView *> curViews() const;
    QList<UIImageView *> imagesArray() const;
    UIScrollView *scrollView() const { return scrollView_; }
    UIPageControl *pageControl() const { return pageControl_; }
    std::shared_ptr<NSTimer> timer_autoScroll() const { return timer_; }
    qint64 currentIndex() const { return currentIndex_; }
    void setCurrentIndex(qint64 i) { currentIndex_ = i; }
    qint64 totalImageCount() const { return totalImageCount_; }

private:
    // Defaults to the frame size and sizes views only when they are created, before loadData
    // resizes them.
    QSizeF imageSize_;
    bool cacheEnabled_ = false;
    bool bSelectEffect_ = false;
    UIDelegateRef<PXImageScrollViewDelegate> delegate_;
    bool autoScrollEnabled_ = false;
    // The previous, current and next views, in layout order.
    QList<QPointer<UIImageView>> curViews_;
    // One view per slot; views outside the strip are deleted by this carousel.
    QList<QPointer<UIImageView>> imagesArray_;
    QPointer<UIScrollView> scrollView_;
    QPointer<UIPageControl> pageControl_;
    // Shared with timer_autoScroll callers; null once the view has left its superview.
    std::shared_ptr<NSTimer> timer_;
    // A slot index into imagesArray_, not a URL index: with two URLs it runs from 0 to 3.
    qint64 currentIndex_ = 0;
    // The URL count; a value of 1 makes every tap report index 0.
    qint64 totalImageCount_ = 0;
    // True during loadData, to mute scrollViewDidScroll.
    bool laying_ = false;
};
