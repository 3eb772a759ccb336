/*
 * Shows one notification banner at a time in the key window. notifyWithText removes any banner
 * still up, builds a new one just above the window's top edge, slides it down under the status bar
 * and schedules its dismissal for after the slide plus the duration. dismiss slides the banner
 * back up and deletes it once that animation completes, and a tap reaches the same path through
 * touchesEnded. A file-level guarded pointer tracks the banner shown, and every deferred block
 * holds a QPointer, so a banner deleted in the meantime is skipped.
 */
#include "platform/uikit/PXDropDownNotificationView.h"

#include "platform/foundation/PXDispatch.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIStatusBar.h"
#include "platform/uikit/UIWindow.h"

namespace {

// Guarded pointer to the latest banner: it turns null by itself once that banner is deleted, so
// current() then returns null.
QPointer<PXDropDownNotificationView> dropDownShown;

}  // namespace

// Laid out for the fixed 64-point height: the picture sits 16 points from the left, and both
// labels run from x = 68 to 16 points short of the right edge (width - 84).
PXDropDownNotificationView::PXDropDownNotificationView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(QColor(30, 30, 30, 235));
    imageView_ = new UIImageView(QRectF(16, 12, 40, 40));
    addSubview(imageView_);
    titleLabel_ = new UILabel(QRectF(68, 10, frame.width() - 84, 22));
    titleLabel_->setFont(UIFont::boldSystemFontOfSize(15));
    titleLabel_->setTextColor(Qt::white);
    titleLabel_->setBackgroundColor(Qt::transparent);
    addSubview(titleLabel_);
    detailLabel_ = new UILabel(QRectF(68, 34, frame.width() - 84, 20));
    detailLabel_->setFont(UIFont::systemFontOfSize(13));
    detailLabel_->setTextColor(QColor(220, 220, 220));
    detailLabel_->setBackgroundColor(Qt::transparent);
    addSubview(detailLabel_);
}

PXDropDownNotificationView *PXDropDownNotificationView::notifyWithText(const QString &title, const QString &detail,
                                                                       const UIImage &image, double duration)
{
    UIWindow *window = UIApplication::sharedApplication()->keyWindow();
    if (!window)
        return nullptr;
    // The old banner is taken away at once, without sliding out; its pending slide and dismissal
    // blocks find their QPointer null once it is deleted.
    if (dropDownShown) {
        dropDownShown->removeFromSuperview();
        dropDownShown->deleteLater();
    }
    const double width = window->bounds().width();
    // The status bar is drawn over everything in the window: the banner stops right under it.
    const double top = UIApplication::sharedApplication()->isStatusBarHidden() ? 0 : UIStatusBar::kHeight;
    // Starting at y = -kHeight puts the banner wholly above the window, so the animated frame
    // change slides it down into view.
    auto *banner = new PXDropDownNotificationView(QRectF(0, -kHeight, width, kHeight));
    banner->titleLabel_->setText(title);
    banner->detailLabel_->setText(detail);
    banner->imageView_->setImage(image);
    window->addSubview(banner);
    dropDownShown = banner;
    QPointer<PXDropDownNotificationView> self = banner;
    UIView::animate(kSlideSeconds, [self, width, top] {
        if (self)
            self->setFrame(QRectF(0, top, width, kHeight));
    });
    // The delay counts from now, so it includes the slide-in: for a duration of 2 s it is (0.3 +
    // 2) * 1000 = 2300 ms.
    dispatch_after(int((kSlideSeconds + duration) * 1000), banner, [self] {
        if (self)
            self->dismiss();
    });
    return banner;
}

PXDropDownNotificationView *PXDropDownNotificationView::current()
{
    return dropDownShown.data();
}

QString PXDropDownNotificationView::title() const
{
    return titleLabel_->text();
}

QString PXDropDownNotificationView::detail() const
{
    return detailLabel_->text();
}

void PXDropDownNotificationView::dismiss()
{
    // Makes a second call a no-op, such as the timer firing after a tap, so the slide-out and the
    // deletion happen only once.
    if (dismissing_)
        return;
    dismissing_ = true;
    QPointer<PXDropDownNotificationView> self = this;
    const double width = frame().width();
    UIView::animate(
        kSlideSeconds,
        [self, width] {
            if (self)
                self->setFrame(QRectF(0, -kHeight, width, kHeight));
        },
        [self](bool) {
            if (!self)
                return;
            self->removeFromSuperview();
            self->deleteLater();
        });
}

void PXDropDownNotificationView::touchesEnded(const UITouchSet &, UIEvent *)
{
    dismiss();
}
