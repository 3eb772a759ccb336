#include "Classes/Ruzuzurroveriv/Rewards/RuzuzurPromtionView.h"

#include "Classes/Home/Compo.h"
#include "Classes/Home/RoverivProductList.h"
#include "Classes/Home/SuperItem.h"
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "platform/uikit/UIGestureRecognizer.h"

namespace {

// The strip's picture grid: where picture i lies.
struct PromtionLayout {
    int picturesPerPage = 2;
    double step = 477;
    double evenInset = 15;
    double y = 15;
    QSizeF picture{455, 130};
};

QString promtionImageUrl(const PXModelPtr &item)
{
    if (const auto s = std::dynamic_pointer_cast<SuperItemInfo>(item))
        return s->img_url();
    if (const auto f = std::dynamic_pointer_cast<FlowCompoValue>(item))
        return f->img_url();
    if (const auto r = std::dynamic_pointer_cast<RoverivProductListInfo>(item))
        return r->img_url();
    return QString();
}

// Whole pages only: an odd last picture still gets a page of its own, so that paging stops on
// it as on every other page rather than on a part page.
int promtionPageCount(int count)
{
    const PromtionLayout l;
    return (qMax(0, count) + l.picturesPerPage - 1) / l.picturesPerPage;
}

} // namespace

RuzuzurPromtionView::RuzuzurPromtionView(const QRectF &frame) : UIView(frame) {}

void RuzuzurPromtionView::initWithimagecount(int count, const QList<PXModelPtr> &items)
{
    const PromtionLayout l;
    if (scrollview_) {
        scrollview_->removeFromSuperview();
        scrollview_->deleteLater();
    }
    scrollview_ = new UIScrollView(bounds());
    scrollview_->setBackgroundColor(Qt::transparent);
    scrollview_->setPagingEnabled(true);
    scrollview_->setShowsHorizontalScrollIndicator(false);
    scrollview_->setShowsVerticalScrollIndicator(false);
    scrollview_->setScrollsToTop(false);
    scrollview_->setDelegate(this);
    scrollview_->setContentSize(QSizeF(bounds().width() * promtionPageCount(count), bounds().height()));
    addSubview(scrollview_);
    for (int i = 0; i < count; ++i) {
        const double x = l.step * i + (i % 2 == 0 ? l.evenInset : 0);
        auto *picture = new PXImageView(QRectF(QPointF(x, l.y), l.picture));
        picture->setTag(kFirstImageTag + i);
        picture->setUserInteractionEnabled(true);
        picture->addGestureRecognizer(new UITapGestureRecognizer(this, [this](UIGestureRecognizer *g) { handlTap(g); }));
        const QString url = promtionImageUrl(items.value(i));
        if (!url.isEmpty())
            picture->setImageURL(url);
        scrollview_->addSubview(picture);
    }
}

void RuzuzurPromtionView::handlTap(UIGestureRecognizer *gesture)
{
    // Each picture has its own recogniser, so the one that fired is on the picture under the
    // pointer. A grid of 487 x 140 cells over the content would not do: the pictures stand 477
    // apart, so the cells drift onto the picture before from the fifth picture on.
    const UIView *picture = gesture ? gesture->view() : nullptr;
    if (!picture || picture->superview() != scrollview_)
        return;
    curPage_ = picture->tag() - kFirstImageTag;
    if (auto *d = ruzuzurDelegate<PXRuzuzurPromtiondelegate>(delegate_))
        d->single(gesture, curPage_);
}
