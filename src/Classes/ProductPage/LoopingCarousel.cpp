/*
 * Lays out an endless picture strip inside a scroll view. build() makes 6·n slot frames and empty
 * view slots and opens the strip in the fourth copy. Every offset change then goes through
 * wrapIfNeeded() and reloadView(), which grows the frames near the middle and restacks them left
 * to right, and applyLayout() and placeView() make, move, show or park only the views near the
 * visible band. Each slot loads its picture once, the first time it comes near. After a drag,
 * snapToAnEmotion() glides toward the largest centred picture on later main-thread turns and
 * offers its image up the responder chain; the wrapping_, bandOnly_, snapping_ and
 * nearViewsWaiting_ flags gate these steps.
 */
#include "Classes/ProductPage/LoopingCarousel.h"

#include "platform/foundation/PXDispatch.h"
#include "platform/uikit/UIViewController.h"

#include <algorithm>
#include <cmath>

LoopingCarousel::LoopingCarousel(const QRectF &frame) : UIScrollView(frame) {}

LoopingCarousel::~LoopingCarousel() = default;

void LoopingCarousel::setImageAry(const PXJson &urls)
{
    QStringList list;
    list.reserve(urls.count());
    for (const PXJson &url : urls.elements())
        list.append(url.stringValue());
    setImageAry(list);
}

void LoopingCarousel::setImageAry(const QStringList &urls)
{
    imageAry_ = urls;
    build();
}

void LoopingCarousel::build()
{
    // Pictures rest as squares of 0.7 of the strip height; with a height of 100 each is 70 by 70.
    const double h = frame().height();
    itemSize_ = QSizeF(kItemScale * h, kItemScale * h);
    setPagingEnabled(false);
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    const qsizetype n = imageAry_.size();
    if (n == 0)
        return;
    const double iw = itemSize_.width();
    const double ih = itemSize_.height();
    // Views from an earlier build are deleted before the slots are reset; a slot whose view was
    // never made holds null.
    for (const QPointer<PXURLImageView> &old : std::as_const(imageStore_))
        delete old.data();
    // The views themselves are made by the first layout just below, for the few near the
    // visible band; the others cost nothing until they come near.
    imageStore_ = QList<QPointer<PXURLImageView>>(kCopies * n);
    frames_.clear();
    frames_.reserve(kCopies * n);
    // Resting frames sit edge to edge along the bottom of the strip; reloadView restacks them on
    // every pass.
    for (qsizetype i = 0; i < kCopies * n; ++i)
        frames_.append(QRectF(double(i) * iw, h - ih, iw, ih));
    live_ = QList<bool>(kCopies * n, false);
    loading_ = QList<bool>(kCopies * n, false);
    wrapping_ = true;  // the start position is inside the strip; no wrap while it is set
    // The start offset is the left edge of the fourth copy: with n = 4 and 70-wide pictures the
    // content is 1680 wide and the strip opens at 840, between the wrap points 140 and 980.
    setContentSize(QSizeF(double(kCopies * n) * iw, h));
    setContentOffset(QPointF(3.0 * double(n) * iw, 0));
    wrapping_ = false;
    setDelegate(this);
    bandOnly_ = true;
    // The first layout runs 10 points left of the offset with bandOnly_ set, so only views
    // overlapping the shown band are made now; nearViewsWaiting_ then lets the first paint send
    // for the rest.
    reloadView(contentOffset().x() - 10);
    bandOnly_ = false;
    nearViewsWaiting_ = true;
    snapToAnEmotion();
}

void LoopingCarousel::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    UIScrollView::paint(painter, option, widget);
    if (!nearViewsWaiting_)
        return;
    // The views beside the band come after the first frame that shows the strip, so their
    // pictures start loading before the shopper scrolls without holding up that frame.
    nearViewsWaiting_ = false;
    dispatch_main_async(this, [this] { makeNearViews(); });
}

PXURLImageView *LoopingCarousel::pictureView(qsizetype i)
{
    if (PXURLImageView *made = imageStore_.at(i))
        return made;
    // Parked below the strip at its resting size, hidden, until the layout places it.
    return makePictureView(i, QRectF(frames_.at(i).x(), frame().height(), itemSize_.width(), itemSize_.height()), true);
}

PXURLImageView *LoopingCarousel::makePictureView(qsizetype i, const QRectF &at, bool hidden)
{
    auto *view = new PXURLImageView(at);
    // The spinner sits where it would in a view of the resting size, whatever size it is made at.
    view->setSpinnerFrame(QRectF((itemSize_.width() - PXURLImageView::kSpinnerSide) / 2,
                                 (itemSize_.height() - PXURLImageView::kSpinnerSide) / 2, PXURLImageView::kSpinnerSide,
                                 PXURLImageView::kSpinnerSide));
    view->setBUseUrlCache(false);
    view->setBShowSpinner(true);
    view->setDelegate(this);
    // The tag is the slot index, 0 to 6·n−1; a tap maps it back to a picture with tag % n.
    view->setTag(int(i));
    view->setAlpha(alphaOfobjs_);
    // A parked view lies below the strip, out of sight; hidden, it costs nothing to draw.
    view->setHidden(hidden);
    imageStore_[i] = view;
    addSubview(view);
    return view;
}

const QList<QPointer<PXURLImageView>> &LoopingCarousel::imageStore()
{
    for (qsizetype i = 0; i < imageStore_.size(); ++i)
        pictureView(i);
    return imageStore_;
}

void LoopingCarousel::contentOffsetDidChange()
{
    // Offsets set by build() and by the wrap itself arrive here with wrapping_ set and are not
    // wrapped again.
    if (wrapping_)
        return;
    wrapIfNeeded();
}

void LoopingCarousel::wrapIfNeeded()
{
    const double x = contentOffset().x();
    // A zero or negative offset, or an empty list, is left alone and no layout runs.
    if (x <= 0 || imageAry_.isEmpty())
        return;
    // copy is the width of one picture set. With n = 4 and 70-wide pictures it is 280: an offset
    // at or below 140 jumps to 420, and one at or above 980 jumps to 700, pulling the view back
    // toward the middle copies.
    const float copy = float(imageAry_.size()) * float(itemSize_.width());
    wrapping_ = true;
    if (x <= 0.5 * copy)
        setContentOffset(QPointF(1.5 * copy, 0));
    else if (x >= 3.5 * copy)
        setContentOffset(QPointF(2.5 * copy, 0));
    wrapping_ = false;
    // The layout runs after the check whether or not the offset moved.
    reloadView(contentOffset().x());
}

void LoopingCarousel::reloadView(double x)
{
    const double W = frame().width();
    const double H = frame().height();
    const double iw = itemSize_.width();
    const double ih = itemSize_.height();
    qsizetype widest = -1;
    for (qsizetype i = 0; i < frames_.size(); ++i) {
        QRectF &f = frames_[i];
        const double cx = f.center().x();
        // Only frames whose centre lies within one picture width of the shown band are sized; the
        // rest drop to resting size below the strip.
        if (x - iw < cx && cx < x + W + iw) {
            // The growth u is a tent over the middle half of the band: fr is how far the centre
            // lies past the first quarter, and u peaks at W/8 for a centre at the band's middle.
            // With W = 320 a centred picture grows by 40 to 110 square and rises by heightOffset
            // plus 40/positionRatio; a centre at either quarter grows by 0.
            const double r = cx - x - W / 4;
            const double fr = (r >= 0 && r <= W) ? r : 0;
            const double u = std::max((W / 2 - std::fabs(2 * fr - W / 2)) / 4, 0.0);
            f = QRectF(f.x(), H - ih - heightOffset_ - u / positionRatio_, iw + u, ih + u);
            // Strict > means the first of equal widths wins.
            if (widest < 0 || f.width() > frames_.at(widest).width())
                widest = i;
        } else {
            f = QRectF(f.x(), H, iw, ih);
        }
    }
    // Restacking from the left keeps frames edge to edge, so a grown picture pushes every later
    // one to the right.
    for (qsizetype i = 1; i < frames_.size(); ++i)
        frames_[i].moveLeft(frames_.at(i - 1).x() + frames_.at(i - 1).width());
    applyLayout(x);
    // Only the widest view is set fully opaque; placeView has given every placed view
    // alphaOfobjs_.
    if (widest >= 0 && imageStore_.at(widest))
        imageStore_.at(widest)->setAlpha(1.0);
    widest_ = widest >= 0 ? imageStore_.at(widest) : nullptr;
}

bool LoopingCarousel::isNear(qsizetype i, double x) const
{
    const QRectF &f = frames_.at(i);
    const double iw = itemSize_.width();
    return f.right() > x - iw && f.left() < x + frame().width() + iw;
}

void LoopingCarousel::applyLayout(double x)
{
    lastLayoutOffset_ = x;
    const double shownLeft = contentOffset().x();
    const double shownRight = shownLeft + frame().width();
    for (qsizetype i = 0; i < frames_.size(); ++i) {
        const bool near = isNear(i, x);
        // A view that was near last pass but is no longer gets one more pass to be parked; parked
        // views far away are skipped, so a pass costs the band's views, not 6·n.
        if (!near && !live_.at(i))
            continue;
        // During the build, an unmade view outside the band actually shown is left for
        // makeNearViews.
        if (bandOnly_ && !imageStore_.at(i) && !(frames_.at(i).right() > shownLeft && frames_.at(i).left() < shownRight))
            continue;
        placeView(i, near);
    }
}

void LoopingCarousel::makeNearViews()
{
    for (qsizetype i = 0; i < frames_.size(); ++i) {
        // Uses the offset of the last layout; views already made, including any made by scrolling
        // since, are skipped.
        if (!imageStore_.at(i) && isNear(i, lastLayoutOffset_))
            placeView(i, true);
    }
}

void LoopingCarousel::placeView(qsizetype i, bool near)
{
    const QRectF &f = frames_.at(i);
    PXURLImageView *v = imageStore_.at(i);
    if (!v) {
        v = makePictureView(i, f, !near);
    } else {
        v->setFrame(f);
        v->setAlpha(alphaOfobjs_);
        v->setHidden(!near);
    }
    if (!near) {
        // Parked below the strip at its resting size, with its spinner.
        v->setSpinnerFrame(QRectF(0, 0, itemSize_.width(), itemSize_.height()));
    } else if (!loading_.at(i)) {
        // A picture is fetched when its view first comes near the visible band (the view takes
        // the line breaks and blanks out of the address).
        loading_[i] = true;
        // i % n gives all six copies of a slot the same URL; loading_ stops a second fetch for a
        // slot, even after it has been parked and comes near again.
        v->startLoading(imageAry_.at(i % imageAry_.size()));
    }
    live_[i] = near;
}

PXURLImageView *LoopingCarousel::largestVisibleView() const
{
    const double x = contentOffset().x();
    const double W = frame().width();
    qsizetype best = -1;
    for (qsizetype i = 0; i < frames_.size(); ++i) {
        const double cx = frames_.at(i).center().x();
        // The centre must lie strictly inside the shown band.
        if (cx > x && cx < x + W && (best < 0 || frames_.at(i).width() > frames_.at(best).width()))
            best = i;
    }
    return best >= 0 ? imageStore_.at(best).data() : nullptr;
}

void LoopingCarousel::snapToAnEmotion()
{
    snapping_ = true;
    PXURLImageView *target = largestVisibleView();
    const double x = contentOffset().x();
    const double W = frame().width();
    // t is the offset that would centre the target, and next covers 1/1.4 of the way. From x = 900
    // with t = 860 the strip moves to about 871.4; with no target next equals x.
    const double t = target ? target->frame().x() + target->frame().width() / 2 - W / 2 : x;
    const double next = x - (x - t) / kSnapDivisor;
    QPointer<PXURLImageView> chosen = target;
    QPointer<LoopingCarousel> self = this;
    // Both steps run on later main-thread turns; self and chosen are weak, so a carousel destroyed
    // meanwhile ends the chain and a vanished picture is not offered.
    dispatch_main_async(this, [self, chosen, next] {
        if (!self)
            return;
        // Scrolling stays off and snapping_ stays set until the image has been offered, so
        // drag-end callbacks do not start a second snap.
        self->setScrollEnabled(false);
        self->scrollRectToVisible(QRectF(next, 0, self->frame().width(), 1), true);
        dispatch_main_async(self, [self, chosen] {
            if (!self)
                return;
            // The settled picture is offered to the nearest controller that takes it.
            for (UIResponder *r = self->nextResponder(); r && chosen; r = r->nextResponder()) {
                if (auto *receiver = dynamic_cast<LoopingCarouselSnapReceiver *>(r)) {
                    receiver->loopingCarouselDidSelectAtImage(self, chosen->image());
                    break;
                }
                if (dynamic_cast<UIViewController *>(r))
                    break;
            }
            self->setScrollEnabled(true);
            self->snapping_ = false;
        });
    });
}

void LoopingCarousel::pxURLImageViewDidTap(PXURLImageView *view, const QPointF &, const UIImage &image)
{
    // The empty-list check guards the modulo below.
    if (!view || imageAry_.isEmpty())
        return;
    if (LoopingCarouselDelegate *d = infiniteDelegate_.get())
        d->LoopingCarouselDidSelectIndex(this, view->tag() % imageAry_.size(), image);
}

void LoopingCarousel::scrollViewDidEndDragging(UIScrollView *, bool willDecelerate)
{
    // A drag that ends with momentum snaps when the deceleration ends instead.
    if (!willDecelerate && !snapping_)
        snapToAnEmotion();
}

void LoopingCarousel::scrollViewDidEndDecelerating(UIScrollView *)
{
    if (!snapping_)
        snapToAnEmotion();
}
