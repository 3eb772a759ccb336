#pragma once

#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"

#include <QList>
#include <QPointer>

class PXPageScrollView;
#include "platform/uikit/UIPageControl.h"
#include "platform/uikit/UIActivityIndicatorView.h"

// Supplies the pages; both operations are optional (answersCount / answersPages say which).
class PXPageScrollViewDataSource
{
public:
    virtual ~PXPageScrollViewDataSource() = default;
    virtual bool answersNumberOfPages() const { return true; }
    virtual qint64 numberOfPagesInPageScrollView(PXPageScrollView *view) { Q_UNUSED(view); return 0; }
    virtual bool answersViewForPage() const { return true; }
    virtual UIView *pageScrollView(PXPageScrollView *view, qint64 pageIndex)
    {
        Q_UNUSED(view);
        Q_UNUSED(pageIndex);
        return nullptr;
    }
};

class PXPageScrollViewDelegate
{
public:
    virtual ~PXPageScrollViewDelegate() = default;
    virtual void pxPageScrollViewDidChangeToPageIndex(PXPageScrollView *view, qint64 pageIndex)
    {
        Q_UNUSED(view);
        Q_UNUSED(pageIndex);
    }
    virtual void pxPageScrollViewOverFirstPage(PXPageScrollView *view) { Q_UNUSED(view); }
    virtual void pxPageScrollViewOverLastPage(PXPageScrollView *view) { Q_UNUSED(view); }
};

// A horizontal pager of views supplied on demand, one page per frame width, each page in its
// own zoomable wrapper. Slots are scroll positions: with circular paging there is a copy of the
// last page before the first and a copy of the first after the last, so n pages take n + 2
// slots. Pages near the current slot are loaded and, unless ingoreMemory is set, dropped again
// as it moves away (loadingStyle 0: the neighbours stay; 1: only the current one; 2: all).
class PXPageScrollView : public UIView, public UIScrollViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kPageTag = 100;

    explicit PXPageScrollView(const QRectF &frame = QRectF());
    ~PXPageScrollView() override;

    void drawRect(const QRectF &rect) override;
    void reloadPages();
    void scrollToPageIndex(qint64 pageIndex, bool animated);
    qint64 currentPageIndex() const { return pageIndexForScrollIndex(currentScrollIndex_); }
    qint64 pageIndexForScrollIndex(qint64 scrollIndex) const;

    void setLoadingStyle(int style);
    int loadingStyle() const { return loadingStyle_; }
    void setIngoreMemory(bool ignore);
    bool ingoreMemory() const { return ingoreMemory_; }
    void setPcBackEnabled(bool enabled);
    bool pcBackEnabled() const { return pcBackEnabled_; }
    bool zoomEnabled() const { return zoomEnabled_; }
    void setZoomEnabled(bool e) { zoomEnabled_ = e; }
    bool pageCtrlEnabled() const { return pageCtrlEnabled_; }
    void setPageCtrlEnabled(bool e) { pageCtrlEnabled_ = e; }
    bool circleEnabled() const { return circleEnabled_; }
    void setCircleEnabled(bool e) { circleEnabled_ = e; }
    qint64 currentScrollIndex() const { return currentScrollIndex_; }
    void setCurrentScrollIndex(qint64 i) { currentScrollIndex_ = i; }
    qint64 pageCount() const { return pageCount_; }
    qint64 scrollCount() const { return scrollCount_; }

    PXPageScrollViewDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(PXPageScrollViewDelegate *d) { delegate_.set(d); }
    PXPageScrollViewDataSource *dataSource() const { return dataSource_.get(); }
    void setDataSource(PXPageScrollViewDataSource *d) { dataSource_.set(d); }

    UIScrollView *scrollView() const { return scrollView_; }
    UIPageControl *pageCtrl() const { return pageCtrl_; }
    UIView *pcBackView() const { return pcBackView_; }
    UIActivityIndicatorView *spinner() const { return spinner_; }
    // The wrapper in a slot, or nullptr for a slot that is not loaded.
    UIScrollView *pageAtSlot(qint64 slot) const;
    const QList<QPointer<UIScrollView>> &pages() const { return pages_; }

    void updatePageForScrollIndex(qint64 s);
    void loadPageForScrollIndex(qint64 s);
    void clearPageForScrollIndex(qint64 s);
    void loadAllPages();
    void clearAllPages();

    UIView *viewForZoomingInScrollView(UIScrollView *scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView *scrollView) override;
    void scrollViewDidEndDragging(UIScrollView *scrollView, bool willDecelerate) override;

private:
    bool validSlot(qint64 s) const { return s >= 0 && s < pages_.size(); }

    QPointer<UIScrollView> scrollView_;
    QList<QPointer<UIScrollView>> pages_;   // null: not loaded
    QPointer<UIPageControl> pageCtrl_;
    QPointer<UIView> pcBackView_;
    QPointer<UIActivityIndicatorView> spinner_;
    qint64 pageCount_ = 0;
    qint64 scrollCount_ = 0;
    qint64 currentScrollIndex_ = 0;
    bool zoomEnabled_ = false;
    bool pageCtrlEnabled_ = true;
    bool pcBackEnabled_ = false;
    bool circleEnabled_ = false;
    bool ingoreMemory_ = true;
    int loadingStyle_ = 0;
    UIDelegateRef<PXPageScrollViewDelegate> delegate_;
    UIDelegateRef<PXPageScrollViewDataSource> dataSource_;
};
