#pragma once

#include "PXDevLib/PXUILib/PXURLImageView/PXURLImageView.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class LoopingCarousel;
class UIViewController;

// What the carousel tells its owner (optional).
class LoopingCarouselDelegate
{
public:
    virtual ~LoopingCarouselDelegate() = default;
    // A picture was tapped: its index into imageAry and its picture.
    virtual void LoopingCarouselDidSelectIndex(LoopingCarousel *carousel, qint64 index, const UIImage &image)
    {
        Q_UNUSED(carousel); Q_UNUSED(index); Q_UNUSED(image);
    }
};

// A controller near the carousel that wants the picture a snap settled on.
class LoopingCarouselSnapReceiver
{
public:
    virtual ~LoopingCarouselSnapReceiver() = default;
    virtual void loopingCarouselDidSelectAtImage(LoopingCarousel *carousel, const UIImage &image) = 0;
};

// The endless picture strip at the top of a merchandise page: six copies of the picture set
// side by side, the pictures near the middle grown and lifted, the largest one opaque and the
// others dimmed; after a drag the strip glides 1/1.4 of the way to centre its largest picture.
// Tapping a picture reports its index. The product body creates it and sets the pictures once;
// each picture view is made once, when it first comes near the visible band (or when the whole
// store is asked for), and is then only moved and resized while scrolling. At the build only the
// views in the band are made; those beside it follow on the turn after the first frame that
// shows the strip (or as a scroll brings them near, if that comes first). Main thread.
class LoopingCarousel : public UIScrollView, public UIScrollViewDelegate, public PXURLImageViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kCopies = 6;
    static constexpr double kSnapDivisor = 1.4;
    static constexpr double kItemScale = 0.7;

    explicit LoopingCarousel(const QRectF &frame = QRectF());
    ~LoopingCarousel() override;

    const QStringList &imageAry() const { return imageAry_; }
    // Builds the strip for the URLs.
    void setImageAry(const QStringList &urls);
    void setImageAry(const PXJson &urls);

    QSizeF itemSize() const { return itemSize_; }
    double alphaOfobjs() const { return alphaOfobjs_; }
    void setAlphaOfobjs(double a) { alphaOfobjs_ = a; }
    double heightOffset() const { return heightOffset_; }
    void setHeightOffset(double h) { heightOffset_ = h; }
    double positionRatio() const { return positionRatio_; }
    void setPositionRatio(double r) { positionRatio_ = r; }
    LoopingCarouselDelegate *infiniteDelegate() const { return infiniteDelegate_.get(); }
    void setInfiniteDelegate(LoopingCarouselDelegate *d) { infiniteDelegate_.set(d); }
    // The 6·n picture views in strip order; makes those not made yet.
    const QList<QPointer<PXURLImageView>> &imageStore();
    bool snapping() const { return snapping_; }

    // Lays the pictures out for a horizontal offset.
    void reloadView(double offset);
    // Glides towards the largest visible picture.
    void snapToAnEmotion();
    // The widest picture view whose centre lies inside the visible band (first wins on ties).
    PXURLImageView *largestVisibleView() const;
    // Where the layout puts picture view i (its frame once it is near the visible band; views
    // far from it keep their last frame until they come near).
    QRectF layoutFrame(qsizetype i) const { return i >= 0 && i < frames_.size() ? frames_.at(i) : QRectF(); }

    void pxURLImageViewDidTap(PXURLImageView *view, const QPointF &point, const UIImage &image) override;
    void scrollViewDidEndDragging(UIScrollView *scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(UIScrollView *scrollView) override;

    // Draws the strip; its first frame sends for the views beside the band.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    // The endless wrap and the relayout, on every move of the strip.
    void contentOffsetDidChange() override;

private:
    void build();
    void wrapIfNeeded();
    void applyLayout(double offset);
    // Places picture view i (making it if needed), shown near the band or parked.
    void placeView(qsizetype i, bool near);
    // Makes the views near the band that the build left for later.
    void makeNearViews();
    bool isNear(qsizetype i, double offset) const;
    // Picture view i, made (parked and hidden) if it is not made yet.
    PXURLImageView *pictureView(qsizetype i);
    // Makes picture view i at `at`, shown or hidden.
    PXURLImageView *makePictureView(qsizetype i, const QRectF &at, bool hidden);
    QPointer<PXURLImageView> widest_;
    QStringList imageAry_;
    QSizeF itemSize_;
    double alphaOfobjs_ = 1.0;
    double heightOffset_ = 0;
    double positionRatio_ = 1.0;
    UIDelegateRef<LoopingCarouselDelegate> infiniteDelegate_;
    QList<QPointer<PXURLImageView>> imageStore_;   // 6·n slots, empty until a view is made
    // The layout of every picture, computed each pass; only views near the visible band (and
    // those that just left it) are moved, so a frame costs the same for any number of pictures.
    QList<QRectF> frames_;
    QList<bool> live_;
    QList<bool> loading_;
    bool snapping_ = false;
    bool wrapping_ = false;
    // While building: only views in the visible band are made.
    bool bandOnly_ = false;
    // The views beside the band wait for the strip's first frame.
    bool nearViewsWaiting_ = false;
    double lastLayoutOffset_ = 0;
};
