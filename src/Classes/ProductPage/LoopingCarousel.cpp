#include "Classes/ProductPage/LoopingCarousel.h"

#include "platform/foundation/PXDispatch.h"
#include "platform/uikit/UIViewController.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

LoopingCarousel::LoopingCarousel(const QRectF &frame) : UIScrollView(frame) {}

LoopingCarousel::~LoopingCarousel() = default;

void LoopingCarousel::setImageAry(const PXJson &urls)
{
    QStringList list;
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
    const double h = frame().height();
    itemSize_ = QSizeF(kItemScale * h, kItemScale * h);
    setPagingEnabled(false);
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    const qsizetype n = imageAry_.size();
    if (n == 0)
        return;
    static const QRegularExpression blanks(QStringLiteral("[ \\n\\r]"));
    const double iw = itemSize_.width();
    const double ih = itemSize_.height();
    for (qsizetype i = 0; i < kCopies * n; ++i) {
        auto *view = new PXURLImageView(QRectF(double(i) * iw, h - ih, iw, ih));
        view->setBUseUrlCache(false);
        view->setBShowSpinner(true);
        view->setBSelectEffect(false);
        view->setDelegate(this);
        view->setTag(int(i));
        view->startLoading(QString(imageAry_.at(i % n)).remove(blanks));
        imageStore_.append(view);
        addSubview(view);
    }
    wrapping_ = true;  // the start position is inside the strip; no wrap while it is set
    setContentSize(QSizeF(double(kCopies * n) * iw, h));
    setContentOffset(QPointF(3.0 * double(n) * iw, 0));
    wrapping_ = false;
    setDelegate(this);
    reloadView(contentOffset().x() - 10);
    snapToAnEmotion();
}

void LoopingCarousel::contentOffsetDidChange()
{
    if (wrapping_)
        return;
    wrapIfNeeded();
}

void LoopingCarousel::wrapIfNeeded()
{
    const double x = contentOffset().x();
    if (x <= 0 || imageAry_.isEmpty())
        return;
    const float copy = float(imageAry_.size()) * float(itemSize_.width());
    wrapping_ = true;
    if (x <= 0.5 * copy)
        setContentOffset(QPointF(1.5 * copy, 0));
    else if (x >= 3.5 * copy)
        setContentOffset(QPointF(2.5 * copy, 0));
    wrapping_ = false;
    reloadView(contentOffset().x());
}

void LoopingCarousel::reloadView(double x)
{
    const double W = frame().width();
    const double H = frame().height();
    const double iw = itemSize_.width();
    const double ih = itemSize_.height();
    PXURLImageView *widest = nullptr;
    for (const QPointer<PXURLImageView> &v : std::as_const(imageStore_)) {
        if (!v)
            continue;
        const double cx = v->frame().center().x();
        if (x - iw < cx && cx < x + W + iw) {
            const double r = cx - x - W / 4;
            const double f = (r >= 0 && r <= W) ? r : 0;
            const double u = std::max((W / 2 - std::fabs(2 * f - W / 2)) / 4, 0.0);
            v->setFrame(QRectF(v->frame().x(), H - ih - heightOffset_ - u / positionRatio_, iw + u, ih + u));
            if (!widest || v->frame().width() > widest->frame().width())
                widest = v;
        } else {
            v->setFrame(QRectF(v->frame().x(), H, iw, ih));
            for (UIView *sub : v->subviews())
                sub->setFrame(QRectF(0, 0, iw, ih));
        }
    }
    PXURLImageView *previous = nullptr;
    for (const QPointer<PXURLImageView> &v : std::as_const(imageStore_)) {
        if (!v)
            continue;
        v->setAlpha(alphaOfobjs_);
        if (previous) {
            QRectF r = v->frame();
            r.moveLeft(previous->frame().x() + previous->frame().width());
            v->setFrame(r);
        }
        previous = v;
    }
    if (widest)
        widest->setAlpha(1.0);
    widest_ = widest;
}

PXURLImageView *LoopingCarousel::largestVisibleView() const
{
    const double x = contentOffset().x();
    const double W = frame().width();
    PXURLImageView *best = nullptr;
    for (const QPointer<PXURLImageView> &v : imageStore_) {
        if (!v)
            continue;
        const double cx = v->frame().center().x();
        if (cx > x && cx < x + W && (!best || v->frame().width() > best->frame().width()))
            best = v;
    }
    return best;
}

void LoopingCarousel::snapToAnEmotion()
{
    snapping_ = true;
    PXURLImageView *target = largestVisibleView();
    const double x = contentOffset().x();
    const double W = frame().width();
    const double t = target ? target->frame().x() + target->frame().width() / 2 - W / 2 : x;
    const double next = x - (x - t) / kSnapDivisor;
    QPointer<PXURLImageView> chosen = target;
    QPointer<LoopingCarousel> self = this;
    dispatch_main_async(this, [self, chosen, next] {
        if (!self)
            return;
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
    if (!view || imageAry_.isEmpty())
        return;
    if (LoopingCarouselDelegate *d = infiniteDelegate_.get())
        d->LoopingCarouselDidSelectIndex(this, view->tag() % imageAry_.size(), image);
}

void LoopingCarousel::scrollViewDidEndDragging(UIScrollView *, bool willDecelerate)
{
    if (!willDecelerate && !snapping_)
        snapToAnEmotion();
}

void LoopingCarousel::scrollViewDidEndDecelerating(UIScrollView *)
{
    if (!snapping_)
        snapToAnEmotion();
}
