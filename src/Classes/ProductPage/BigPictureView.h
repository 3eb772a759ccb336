#pragma once

#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "PXDevLib/PXUILib/PXURLImageView/PXURLImageView.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIView.h"

#include <QList>
#include <QPointer>
#include <QStringList>


// The red frame over the thumbnail on show: its bounds stroked with a 7-point red line, half
// of which falls inside.
class SmallView : public UIView
{
    Q_OBJECT
public:
    static constexpr double kLineWidth = 7;
    explicit SmallView(const QRectF &frame = QRectF());
    void paintContent(QPainter *painter) override;
};

// The full-screen picture gallery of the product page: a paged strip of large pictures, each
// zoomable from 1x to 4x (the largest stored size of the picture, a 500-point square centred
// 50 points above the middle), over a strip of thumbnails in which a red frame marks the
// picture on show. A thumbnail tap pages the large strip; paging the large strip moves the
// frame; the close button or a tap on a large picture fades the gallery out. The product body
// opens it on a picture tap; it lies over the whole root screen and removes itself when it has
// faded out. Built on its first draw. Main thread only.
class BigPictureView : public UIView, public UIScrollViewDelegate, public PXURLImageViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kPageWidth = 1024;
    static constexpr double kPageHeight = 748;
    static constexpr double kPictureSide = 500;
    static constexpr double kThumbSide = 100;
    static constexpr double kThumbPitch = 105;
    static constexpr int kTappableSlots = 13;
    static constexpr double kFrameAlpha = 0.85;
    static constexpr double kFrameFade = 0.2;
    static constexpr double kFade = 0.25;
    static constexpr int kPictureTag = 100;
    static inline const QRectF kSmallStrip{235, 600, 554, 100};

    BigPictureView();
    ~BigPictureView() override;

    void setSmallArr(const QStringList &urls) { smallArr_ = urls; }
    const QStringList &smallArr() const { return smallArr_; }
    void setSmallImageArr(const QStringList &urls) { smallImageArr_ = urls; }
    void setInitIndex(qint64 index) { initIndex_ = index; }
    int index() const { return index_; }

    void show();
    void close();
    void selectPhotoByIndex(qint64 index);
    // A tap at x in the thumbnail strip's content.
    void handlesmallTap(double contentX);
    // The large picture's address: its first "_e." becomes "_o.".
    static QString largestPictureUrl(const QString &url);
    // The page nearest to a large-strip offset (half-way counts as the later page).
    static int pageForOffset(double offsetX, double width);
    // The picture drawn as the 500-point square on a clear page-sized canvas.
    static UIImage pageCanvas(const UIImage &picture);

    UIScrollView *scrollViewLarge() const { return scrollViewLarge_; }
    UIScrollView *scrollViewSmall() const { return scrollViewSmall_; }
    SmallView *smallview() const { return smallview_; }
    const QList<QPointer<PXImageView>> &imageContentArray() const { return imageContentArray_; }
    void build();

    void drawRect(const QRectF &rect) override;
    void pxURLImageViewDidLoad(PXURLImageView *view, const UIImage &image) override;
    UIView *viewForZoomingInScrollView(UIScrollView *scrollView) override;
    void scrollViewDidScroll(UIScrollView *scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView *scrollView) override;

private:
    void moveFrameTo(int index);

    QStringList smallArr_;
    QStringList smallImageArr_;
    qint64 initIndex_ = 0;
    int index_ = 0;
    bool built_ = false;
    QPointer<UIScrollView> scrollViewLarge_;
    QPointer<UIScrollView> scrollViewSmall_;
    QList<QPointer<PXImageView>> imageContentArray_;
    QPointer<SmallView> smallview_;
    QPointer<UIScrollView> scrollViewbackgrounber_;
};
