/*
 * Shows a full-screen picture gallery laid over the root view controller's view: a dark backdrop,
 * a paged strip of zoomable large pictures, and a thumbnail strip with a red frame on the current
 * picture. Its parts are built once, on the first drawRect, from smallArr_ (large picture
 * addresses) and smallImageArr_ (thumbnail addresses), so these and initIndex_ must be set before
 * the first draw. index_ is shared by both strips: scrolling the large strip updates it, the frame
 * follows once the scroll settles, and a thumbnail tap moves both. show fades the view in, and
 * close fades it out, removes it and deletes it.
 */
#include "Classes/ProductPage/BigPictureView.h"

#include "AppDelegate/AppDelegate.h"
#include "Classes/Main/MainViewController.h"
#include "Classes/ProductPage/ProductPageStyle.h"
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIImage.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
const QRectF kGalleryCloseButton(30, 50, 45, 45);
constexpr double kGalleryBackdropAlpha = 0.8;
// The thumbnails' 1-point border: grey 0.8 at opacity 0.8, as the list pictures have it.
constexpr double kGalleryThumbBorderWhite = 0.8;
constexpr double kGalleryThumbBorderAlpha = 0.8;
// This is how far the picture square is raised above the page's vertical middle, in points.
constexpr double kGalleryAboveMiddle = 50;

// The root screen the gallery lies over.
UIViewController *galleryRoot()
{
    // Without an application delegate this gives null. show then does nothing and the constructor
    // falls back to the page size.
    AppDelegate *app = AppDelegate::sharedDelegate();
    return app ? app->mainViewCtrlor() : nullptr;
}
} // namespace

// ---- SmallView ----

SmallView::SmallView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(Qt::transparent);
    setUserInteractionEnabled(false);
}

// Only the bounds' outline is drawn. Since the view takes no touches, taps reach the thumbnail
// strip's recognizer.
void SmallView::paintContent(QPainter *painter)
{
    QPen pen(productRed());
    pen.setWidthF(kLineWidth);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(bounds());
}

// ---- BigPictureView ----

BigPictureView::BigPictureView()
{
    UIViewController *root = galleryRoot();
    // The gallery covers the root view, or a page-sized frame when there is no root.
    setFrame(root ? root->view()->bounds() : QRectF(0, 0, kPageWidth, kPageHeight));
    setBackgroundColor(Qt::transparent);
    auto *backdrop = new UIView(bounds());
    backdrop->setBackgroundColor(Qt::black);
    backdrop->setAlpha(kGalleryBackdropAlpha);
    backdrop->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(backdrop);
}

BigPictureView::~BigPictureView()
{
    // A picture arriving late reaches nobody.
    PXFunction::safelyReleaseDelegate(this);
}

// The first "_e." becomes "_o.", so "a_e.jpg" gives "a_o.jpg". An address without "_e." is
// returned unchanged.
QString BigPictureView::largestPictureUrl(const QString &url)
{
    QString large = url;
    const qsizetype at = large.indexOf(QLatin1String("_e."));
    if (at >= 0)
        large.replace(at, 3, QStringLiteral("_o."));
    return large;
}

int BigPictureView::pageForOffset(double offsetX, double width)
{
    // This rounds to the nearest page. With a width of 512, x 200 gives floor(-56/512) + 1 = 0,
    // and x 300 gives floor(44/512) + 1 = 1. A width of zero or less gives 0, and a negative
    // offset can give -1, which callers range-check.
    return width > 0 ? int(std::floor((offsetX - width / 2) / width)) + 1 : 0;
}

UIImage BigPictureView::pageCanvas(const UIImage &picture)
{
    // A transparent page-sized canvas is made, and the picture is scaled into a centred
    // kPictureSide square raised by kGalleryAboveMiddle.
    QImage canvas(int(kPageWidth), int(kPageHeight), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF square((kPageWidth - kPictureSide) / 2, (kPageHeight - kPictureSide) / 2 - kGalleryAboveMiddle, kPictureSide, kPictureSide);
    painter.drawPixmap(square, picture.pixmap(), QRectF(picture.pixmap().rect()));
    painter.end();
    return UIImage(canvas);
}

void BigPictureView::show()
{
    UIViewController *root = galleryRoot();
    if (!root)
        return;
    // The alpha starts at 0 before the view is added, so the fade begins invisible. The QPointer
    // skips the step if the view is deleted first.
    setAlpha(0);
    root->view()->addSubview(this);
    QPointer<BigPictureView> self = this;
    UIView::animate(kFade, [self] {
        if (self)
            self->setAlpha(1);
    });
}

void BigPictureView::close()
{
    // A gallery that is not shown is left alone. Otherwise it is removed and deleted only after
    // the fade ends.
    if (!superview())
        return;
    QPointer<BigPictureView> self = this;
    UIView::animate(
        kFade,
        [self] {
            if (self)
                self->setAlpha(0);
        },
        [self](bool) {
            if (self) {
                self->removeFromSuperview();
                self->deleteLater();
            }
        });
}

void BigPictureView::drawRect(const QRectF &rect)
{
    UIView::drawRect(rect);
    // Parts are built on the first draw, and built_ makes every later call a no-op.
    build();
}

void BigPictureView::build()
{
    if (built_)
        return;
    built_ = true;
    scrollViewLarge_ = new UIScrollView(QRectF(0, 0, kPageWidth, kPageHeight));
    scrollViewLarge_->setBackgroundColor(Qt::transparent);
    scrollViewLarge_->setPagingEnabled(true);
    scrollViewLarge_->setShowsHorizontalScrollIndicator(false);
    scrollViewLarge_->setDelegate(this);
    addSubview(scrollViewLarge_);
    imageContentArray_.clear();
    index_ = 0;
    // There is one page per large address, at x = i × kPageWidth, and the content width grows with
    // each page. Each page zooms from 1 to 4, and a tap on it closes the gallery.
    for (qsizetype i = 0; i < smallArr_.size(); ++i) {
        auto *page = new UIScrollView(QRectF(kPageWidth * double(i), 0, kPageWidth, kPageHeight));
        page->setBackgroundColor(Qt::transparent);
        page->setMultipleTouchEnabled(true);
        page->setMinimumZoomScale(1);
        page->setMaximumZoomScale(4);
        page->setZoomScale(1);
        page->setShowsHorizontalScrollIndicator(false);
        page->setShowsVerticalScrollIndicator(false);
        page->setDelegate(this);
        page->addGestureRecognizer(new UITapGestureRecognizer(this, [this](UIGestureRecognizer *) { close(); }));
        scrollViewLarge_->addSubview(page);
        scrollViewLarge_->setContentSize(QSizeF(kPageWidth * double(i + 1), kPageHeight));
        auto *picture = new PXURLImageView(QRectF(0, 0, kPageWidth, kPageHeight));
        picture->setBUseUrlCache(true);
        picture->setBShowSpinner(true);
        picture->setBackgroundColor(Qt::transparent);
        picture->setDelegate(this);
        picture->setTag(kPictureTag);
        page->addSubview(picture);
        const QString url = smallArr_.at(i);
        // Only addresses that pass the validity check start loading, so an invalid entry leaves
        // its page without a picture.
        if (PXFunction::checkStringValid(PXJson::fromString(url)))
            picture->startLoading(largestPictureUrl(url));
        // When the loop ends this holds the last page.
        scrollViewbackgrounber_ = page;
    }
    scrollViewSmall_ = new UIScrollView(kSmallStrip);
    scrollViewSmall_->setBackgroundColor(Qt::transparent);
    scrollViewSmall_->setDelegate(this);
    addSubview(scrollViewSmall_);
    // Thumbnails sit kThumbPitch apart. imageContentArray_ holds them in order, so index_ doubles
    // as a thumbnail index.
    for (qsizetype i = 0; i < smallImageArr_.size(); ++i) {
        auto *thumb = new PXImageView(QRectF(kThumbPitch * double(i), 0, kThumbSide, kThumbSide));
        thumb->setBackgroundColor(Qt::transparent);
        thumb->layer()->setBorderWidth(1);
        thumb->layer()->setBorderColor(colorWithWhite(kGalleryThumbBorderWhite, kGalleryThumbBorderAlpha));
        thumb->setImageURLWithIndicator(smallImageArr_.at(i));
        scrollViewSmall_->addSubview(thumb);
        imageContentArray_.append(thumb);
    }
    // The strip's content width is the thumbnail side times the count, plus 50.
    scrollViewSmall_->setContentSize(QSizeF(kThumbSide * double(smallImageArr_.size()) + 50, kSmallStrip.height()));
    // The frame, the strip's paging, the tap handler and the initial selection exist only when
    // there are thumbnails.
    if (!imageContentArray_.isEmpty()) {
        smallview_ = new SmallView(imageContentArray_.first()->frame());
        scrollViewSmall_->addSubview(smallview_);
        scrollViewSmall_->setPagingEnabled(true);
        scrollViewSmall_->setShowsHorizontalScrollIndicator(false);
        scrollViewSmall_->addGestureRecognizer(new UITapGestureRecognizer(this, [this](UIGestureRecognizer *g) {
            handlesmallTap(g->locationInView(scrollViewSmall_).x());
        }));
        selectPhotoByIndex(initIndex_);
    }
    auto *closeButton = UIButton::buttonWithType(UIButtonType::Custom);
    closeButton->setFrame(kGalleryCloseButton);
    closeButton->setBackgroundImage(UIImage::imageNamed(QStringLiteral("btn_photo_close.png")));
    closeButton->addTarget(this, [this](UIControl *, UIEvent *) { close(); }, UIControlEventTouchUpInside);
    addSubview(closeButton);
}

void BigPictureView::pxURLImageViewDidLoad(PXURLImageView *view, const UIImage &image)
{
    // A loaded picture is redrawn onto the page canvas so that it shows as a raised square.
    if (view && !image.isNull())
        view->updateLayer(pageCanvas(image));
}

UIView *BigPictureView::viewForZoomingInScrollView(UIScrollView *scrollView)
{
    // Neither strip zooms. A page zooms the picture view it holds under kPictureTag.
    if (scrollView == scrollViewLarge_ || scrollView == scrollViewSmall_)
        return nullptr;
    return scrollView->viewWithTag(kPictureTag);
}

void BigPictureView::scrollViewDidScroll(UIScrollView *scrollView)
{
    // index_ follows the offset during every scroll step.
    if (scrollView == scrollViewLarge_)
        index_ = pageForOffset(scrollView->contentOffset().x(), scrollView->frame().width());
}

void BigPictureView::scrollViewDidEndDecelerating(UIScrollView *scrollView)
{
    // The frame moves only when scrolling stops and the page has a thumbnail. Pages and thumbnails
    // come from separate lists.
    if (scrollView == scrollViewLarge_ && index_ >= 0 && index_ < imageContentArray_.size())
        moveFrameTo(index_);
}

void BigPictureView::moveFrameTo(int index)
{
    // Missing frames, out-of-range indexes and deleted thumbnails are ignored.
    if (!smallview_ || index < 0 || index >= imageContentArray_.size() || !imageContentArray_.at(index))
        return;
    smallview_->setFrame(imageContentArray_.at(index)->frame());
    // The frame jumps to the thumbnail, then fades from 0 to kFrameAlpha over kFrameFade.
    smallview_->setAlpha(0);
    QPointer<SmallView> frame = smallview_;
    UIView::animate(kFrameFade, [frame] {
        if (frame)
            frame->setAlpha(kFrameAlpha);
    });
}

void BigPictureView::selectPhotoByIndex(qint64 index)
{
    if (imageContentArray_.isEmpty() || index < 0 || index >= imageContentArray_.size())
        return;
    index_ = int(index);
    // The large strip moves to the page without animation.
    scrollViewLarge_->scrollRectToVisible(QRectF(kPageWidth * double(index), 0, kPageWidth, scrollViewLarge_->frame().height()), false);
    moveFrameTo(index_);
}

void BigPictureView::handlesmallTap(double contentX)
{
    if (imageContentArray_.isEmpty())
        return;
    // The slot comes from the tap's x in content coordinates, so a tap at 2.5 × kThumbPitch gives
    // slot 2. Slots from kTappableSlots upward are ignored.
    const int slot = int(std::floor(contentX / kThumbPitch));
    if (slot > kTappableSlots - 1)
        return;
    // index_ is clamped to the thumbnails, while the strip offset below is clamped separately to
    // the content.
    index_ = std::clamp(slot, 0, int(imageContentArray_.size()) - 1);
    // The large strip goes to the tapped slot; its content's end stops it at the last page.
    const double maxX = std::max(0.0, scrollViewLarge_->contentSize().width() - scrollViewLarge_->frame().width());
    scrollViewLarge_->setContentOffset(QPointF(std::clamp(kPageWidth * double(std::max(slot, 0)), 0.0, maxX), 0));
    moveFrameTo(index_);
}
