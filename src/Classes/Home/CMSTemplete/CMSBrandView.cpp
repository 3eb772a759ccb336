/*
 * Keeps a static list of every live brand view: the constructor adds to it and the destructor
 * removes from it, so brandViewsBelow can find the brand views under a view by walking each one's
 * superview chain. The constructor places a URL image view inside a non-scrolling scroll view,
 * sized to the frame times the template scale. A loaded picture goes to setBrand, which stretches
 * the content through PXBrandStretch, or resets it when no height results. While a canvas is
 * pulled down, fixBrandPosition re-anchors the picture, and a tap reports the link to the target.
 */
#include "Classes/Home/CMSTemplete/CMSBrandView.h"

#include "Classes/Home/CMSTemplete/TempleteEngine.h"
#include "PXDevLib/PXUILib/PXBrandView/PXBrandStretch.h"
#include "platform/uikit/UIScrollView.h"

namespace {

// Every brand view that exists, in the order made.
QList<CMSBrandView *> &brandLiveViews()
{
    static QList<CMSBrandView *> live;
    return live;
}

} // namespace

QList<CMSBrandView *> CMSBrandView::brandViewsBelow(const UIView *view)
{
    QList<CMSBrandView *> below;
    if (!view)
        return below;
    for (CMSBrandView *brand : std::as_const(brandLiveViews())) {
        bool inside = false;
        // The check for `view` comes before the brand-view stop, so a brand view counts when
        // `view` is reached first, even if `view` is itself its nearest enclosing brand view.
        for (const UIView *up = brand->superview(); up; up = up->superview()) {
            if (up == view) {
                inside = true;
                break;
            }
            if (qobject_cast<const CMSBrandView *>(up))
                break;
        }
        if (inside)
            below.append(brand);
    }
    return below;
}

CMSBrandView::~CMSBrandView()
{
    brandLiveViews().removeOne(this);
}

CMSBrandView::CMSBrandView(const QRectF &frame, int position) : UIView(frame), position_(position)
{
    brandLiveViews().append(this);
    const double s = kCMSTempleteScale;
    // The origin stays as written and only the size is scaled; for example, a scale of 2 turns a
    // 160×50 frame into a 320×100 picture area.
    initialRect_ = QRectF(frame.x(), frame.y(), frame.width() * s, frame.height() * s);
    const QRectF area(0, 0, initialRect_.width(), initialRect_.height());
    contentView_ = new UIScrollView(area);
    contentView_->setContentSize(area.size());
    // The offset is only ever set by the anchoring code, so user scrolling is turned off.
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
    // Only a null string skips loading; an empty but non-null address is still passed to the image
    // view.
    if (!url.isNull())
        brandView_->startLoading(url);
}

void CMSBrandView::setBrand(const UIImage &image)
{
    brand_ = image;
    brandView_->updateLayer(image);
    const double s = kCMSTempleteScale;
    // A null image passes an empty size, which should give no height and leads to the reset
    // branch.
    const double h = PXBrandStretch::pictureHeight(frame().width(), image.isNull() ? QSizeF() : image.size()) * s;
    if (h <= 0) {
        PXBrandStretch::reset(this, contentView_, brandView_, initialRect_);
        return;
    }
    PXBrandStretch::stretch(this, contentView_, brandView_, initialRect_.height() * s, h, position_);
}

void CMSBrandView::fixBrandPosition(UIView *view)
{
    auto *scroll = dynamic_cast<UIScrollView *>(view);
    // Only a scroll view at its top or pulled down (offset y ≤ 0) moves the picture; initial
    // height 200 with offset −50 gives a visible height of 250.
    if (!scroll || scroll->contentOffset().y() > 0)
        return;
    adjustBrandPosition(initialRect_.height() - scroll->contentOffset().y());
}

void CMSBrandView::adjustBrandPosition(double visibleHeight)
{
    if (brand_.isNull())
        return;
    PXBrandStretch::anchor(contentView_, position_, visibleHeight, frame().height());
}

void CMSBrandView::pxURLImageViewDidLoad(PXURLImageView *view, const UIImage &image)
{
    Q_UNUSED(view);
    // A failed load (null image) keeps the brand already shown.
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
