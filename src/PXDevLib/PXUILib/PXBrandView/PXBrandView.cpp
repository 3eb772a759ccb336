/*
 * Builds the banner as itself over a non-scrolling scroll view over a URL picture view, all the
 * size of the first frame. A loaded picture comes back through pxURLImageViewDidLoad into
 * setBrand, which sizes the three views by PXBrandStretch. Moving under a scroll view connects its
 * offset changes to fixBrandPosition, which re-anchors the picture or caps the pull. The
 * connection is dropped before each move and in the destructor.
 */
#include "PXDevLib/PXUILib/PXBrandView/PXBrandView.h"

#include "PXDevLib/PXUILib/PXBrandView/PXBrandStretch.h"
#include "platform/uikit/UIScrollView.h"

PXBrandView::PXBrandView(const QRectF &frame, qint32 position) : UIView(frame), position_(position), initRect_(frame)
{
    setBackgroundColor(Qt::transparent);
    const QRectF area(0, 0, frame.width(), frame.height());
    auto *content = new UIScrollView(area);
    content->setScrollEnabled(false);
    content->setBackgroundColor(Qt::transparent);
    content->setContentSize(area.size());
    addSubview(content);
    contentView_ = content;
    auto *picture = new PXURLImageView(area);
    picture->setDelegate(this);
    picture->setBUseUrlCache(true);
    picture->setBRoundRect(false);
    picture->setBShowSpinner(true);
    content->addSubview(picture);
    brandView_ = picture;
}

PXBrandView::~PXBrandView()
{
    QObject::disconnect(offsetWatch_);
    if (brandView_)
        brandView_->setDelegate(nullptr);
}

void PXBrandView::setBrandURL(const QString &url)
{
    brandURL_ = url;
    if (!url.isEmpty() && brandView_)
        brandView_->startLoading(url);
}

void PXBrandView::setBrand(const UIImage &image)
{
    brand_ = image;
    if (!brandView_ || !contentView_)
        return;
    brandView_->updateLayer(image);
    // The picture's height at the view's width, in single precision.
    const float h = float(PXBrandStretch::pictureHeight(frame().width(), image.isNull() ? QSizeF() : image.size()));
    // A null picture or one without a size gives 0, so the three views go back to the first frame.
    if (h <= 0) {
        PXBrandStretch::reset(this, contentView_, brandView_, initRect_);
        return;
    }
    PXBrandStretch::stretch(this, contentView_, brandView_, initRect_.height(), h, position_);
}

void PXBrandView::adjustBrandPosition(float visibleHeight)
{
    if (brand_.isNull() || !contentView_)
        return;
    PXBrandStretch::anchor(contentView_, position_, visibleHeight, frame().height());
}

void PXBrandView::fixBrandPosition(UIView *view)
{
    auto *scroll = dynamic_cast<UIScrollView *>(view);
    if (!scroll)
        return;
    const double o = scroll->contentOffset().y();
    const double h0 = initRect_.height();
    // A positive offset, the page scrolled up, changes nothing.
    if (o > 0)
        return;
    // At 0 the picture is anchored for the full first frame. With a 100-high first frame and a
    // 160-high picture, a pull to -40 anchors for 140 visible, and a pull to -80, which would show
    // 180, is set back to -60.
    if (o == 0) {
        adjustBrandPosition(float(h0));
        return;
    }
    // Pulled beyond the picture's own height: the pull stops there.
    if (frame().height() < -o + h0)
        scroll->setContentOffset(QPointF(0, h0 - frame().height()));
    else
        adjustBrandPosition(float(h0 - o));
}

void PXBrandView::observe(UIView *superview)
{
    QObject::disconnect(offsetWatch_);
    auto *scroll = dynamic_cast<UIScrollView *>(superview);
    if (!scroll)
        return;
    // The lambda's context is this, so the connection ends with the banner; the guard covers a
    // scroll view that is already gone.
    QPointer<UIScrollView> guard(scroll);
    offsetWatch_ = connect(scroll, &UIScrollView::contentOffsetChanged, this, [this, guard](const QPointF &) {
        if (guard)
            fixBrandPosition(guard);
    });
}

void PXBrandView::willMoveToSuperview(UIView *newSuperview)
{
    Q_UNUSED(newSuperview);
    // Offsets of the old superview must not move the banner once it leaves; didMoveToSuperview
    // connects to the new one.
    QObject::disconnect(offsetWatch_);
}

void PXBrandView::didMoveToSuperview()
{
    observe(superview());
}

void PXBrandView::pxURLImageViewDidLoad(PXURLImageView *view, const UIImage &image)
{
    Q_UNUSED(view);
    if (!image.isNull())
        setBrand(image);
}

void PXBrandView::pxURLImageViewDidTap(PXURLImageView *view, const QPointF &point, const UIImage &image)
{
    Q_UNUSED(view);
    Q_UNUSED(point);
    Q_UNUSED(image);
    if (auto *d = delegate_.get())
        d->pxBrandViewDidTap(this);
}
