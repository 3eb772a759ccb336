#include "Classes/Home/CMSTemplete/CMSBrandView.h"

#include "Classes/Home/CMSTemplete/TempleteEngine.h"
#include "platform/uikit/UIScrollView.h"

#include <algorithm>

CMSBrandView::CMSBrandView(const QRectF &frame, int position) : UIView(frame), position_(position)
{
    const double s = kCMSTempleteScale;
    initialRect_ = QRectF(frame.x(), frame.y(), frame.width() * s, frame.height() * s);
    const QRectF area(0, 0, initialRect_.width(), initialRect_.height());
    contentView_ = new UIScrollView(area);
    contentView_->setContentSize(area.size());
    contentView_->setScrollEnabled(false);
    contentView_->setBackgroundColor(Qt::transparent);
    addSubview(contentView_);
    brandView_ = new PXURLImageView(area);
    brandView_->setDelegate(this);
    brandView_->setBUseUrlCache(true);
    brandView_->setBRoundRect(false);
    brandView_->setBShowSpinner(true);
    contentView_->addSubview(brandView_);
    setBackgroundColor(Qt::transparent);
    setExclusiveTouch(true);
}

void CMSBrandView::setBrandURL(const QString &url)
{
    brandURL_ = url;
    if (!url.isNull())
        brandView_->startLoading(url);
}

double CMSBrandView::anchoredOffset(double gap, double current) const
{
    switch (position_) {
    case 0:
        return std::min(gap, 0.0);
    case 1:
        return std::min(gap / 2, 0.0);
    case 2:
        return 0;
    default:
        return std::min(current, 0.0);
    }
}

void CMSBrandView::setBrand(const UIImage &image)
{
    brand_ = image;
    brandView_->updateLayer(image);
    if (image.isNull() || image.size().height() <= 0) {
        setFrame(initialRect_);
        const QRectF area(0, 0, initialRect_.width(), initialRect_.height());
        contentView_->setFrame(area);
        brandView_->setFrame(area);
        contentView_->setContentSize(area.size());
        contentView_->setContentOffset(QPointF(0, 0));
        return;
    }
    const double s = kCMSTempleteScale;
    const QSizeF size = image.size();
    const double h = frame().width() / (size.width() / size.height()) * s;
    const double e = initialRect_.height() * s;
    QRectF f = frame();
    setFrame(QRectF(f.x(), e - h, f.width(), h));
    QRectF c = contentView_->frame();
    contentView_->setFrame(QRectF(c.x(), c.y(), c.width(), h));
    QRectF b = brandView_->frame();
    brandView_->setFrame(QRectF(b.x(), b.y(), b.width(), h));
    contentView_->setContentSize(QSizeF(contentView_->contentSize().width(), h));
    const QPointF offset = contentView_->contentOffset();
    contentView_->setContentOffset(QPointF(offset.x(), anchoredOffset(e - h, offset.y())));
}

void CMSBrandView::fixBrandPosition(UIView *view)
{
    auto *scroll = dynamic_cast<UIScrollView *>(view);
    if (!scroll || scroll->contentOffset().y() > 0)
        return;
    adjustBrandPosition(initialRect_.height() - scroll->contentOffset().y());
}

void CMSBrandView::adjustBrandPosition(double visibleHeight)
{
    if (brand_.isNull())
        return;
    const QPointF offset = contentView_->contentOffset();
    contentView_->setContentOffset(QPointF(offset.x(), anchoredOffset(visibleHeight - frame().height(), offset.y())));
}

void CMSBrandView::pxURLImageViewDidLoad(PXURLImageView *view, const UIImage &image)
{
    Q_UNUSED(view);
    if (!image.isNull())
        setBrand(image);
}

void CMSBrandView::pxURLImageViewDidTap(PXURLImageView *view, const QPointF &point, const UIImage &image)
{
    Q_UNUSED(view);
    Q_UNUSED(point);
    Q_UNUSED(image);
    reportTap(target(), linkURL_);
}
