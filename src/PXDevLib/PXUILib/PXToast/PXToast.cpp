/*
 * Builds the toolkit's own toasts as views tagged kToastTag on the key window: a waiting box with
 * a turning picture and optional one-line text, and the PXNewToast text bubble. The class-level
 * showToast sends the spinner type to showWaiting and every other type to the bubble. currentToast
 * finds the tagged view, and the close operations act on it. Delayed closes go through
 * dispatch_after and a QPointer, so a toast that is already gone is left alone. The rotation timer
 * calls imageCircle every 80 ms until the toast closes or leaves its superview.
 */
#include "PXDevLib/PXUILib/PXToast/PXToast.h"

#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"

#include <cmath>

namespace {
UIWindow *toastKeyWindow() { return UIApplication::sharedApplication()->keyWindow(); }
double screenHeight() { return UIScreen::mainScreen()->bounds().height(); }
double screenWidth() { return UIScreen::mainScreen()->bounds().width(); }

QRectF coverFrame()
{
    UIWindow *w = toastKeyWindow();
    const QSizeF s = w ? w->bounds().size() : UIScreen::mainScreen()->bounds().size();
    // The frame spans the key window, or the screen when there is none; before iOS 7 it starts 20
    // points down.
    return QRectF(0, PXFunction::isiOS7OrLater() ? 0 : 20, s.width(), s.height());
}

UIView *makeBox(const QRectF &frame)
{
    auto *box = new UIView(frame);
    // The box is black at alpha 178 of 255 and starts fully transparent; newShowToast or showToast
    // fades it in.
    box->setBackgroundColor(QColor(0, 0, 0, int(255 * 0.7)));
    box->layer()->setCornerRadius(8);
    box->setAlpha(0);
    return box;
}
} // namespace

PXToast::PXToast(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(Qt::transparent);
    setTag(kToastTag);
    rotation_.setInterval(80);
    connect(&rotation_, &QTimer::timeout, this, &PXToast::imageCircle);
}

PXToast *PXToast::initWaitingType(const QString &text)
{
    auto *toast = new PXToast(coverFrame());
    const double W = toast->frame().width();
    // The 140 by 98 box is centred across the toast's width but down the screen's height.
    toast->backMaskView_ = makeBox(QRectF((W - 140) / 2, (screenHeight() - 98) / 2, 140, 98));
    toast->addSubview(toast->backMaskView_);
    toast->imageView_ = new UIImageView(QRectF(51.5, 21, 37, 37));
    toast->backMaskView_->addSubview(toast->imageView_);
    if (text.isEmpty()) {
        // Without text the picture moves from y 21 down to 30.5, which is (98 - 37) / 2; 51.5 is
        // (140 - 37) / 2.
        toast->imageView_->setFrame(QRectF(51.5, 30.5, 37, 37));
    } else {
        toast->textLabel_ = new UILabel(QRectF(0, 65, 140, 16.5));
        toast->textLabel_->setTextAlignment(NSTextAlignment::Center);
        toast->textLabel_->setBackgroundColor(Qt::transparent);
        toast->textLabel_->setTextColor(Qt::white);
        toast->textLabel_->setFont(UIFont::systemFontOfSize(14));
        toast->textLabel_->setNumberOfLines(1);
        toast->textLabel_->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
        toast->textLabel_->setText(text);
        toast->backMaskView_->addSubview(toast->textLabel_);
    }
    return toast;
}

PXToast *PXToast::initWithText(const QString &text)
{
    auto *toast = new PXToast(coverFrame());
    const QFont font = UIFont::systemFontOfSize(14);
    // L is the height of one line, measured on a short sample at width 260; the line counts below
    // divide by it.
    const double L = PXFunction::getHeightForString(QStringLiteral("呵呵"), font, 260);
    const double h270 = PXFunction::getHeightForString(text, font, 270);
    const double B = PXFunction::getWidthForString(text, font, float(L));
    double lines = std::nearbyint(h270 / L);
    double w = B;
    // A text of several lines whose one-line width B is at least 270 is split into k equal widths
    // below 270. For example, B = 700 fails at k = 2 (350) and gives w = 233.3 at k = 3; the lines
    // are then counted again at that width.
    if (lines > 1 && B >= 270) {
        int k = 2;
        while (B / k >= 270)
            ++k;
        w = B / k;
        lines = std::nearbyint(PXFunction::getHeightForString(text, font, float(w)) / L);
    } else {
        lines = 1;
    }
    const double t = lines * L;
    // The box adds 10 points of padding and is never under 50 tall; for example, three lines with
    // L = 17 give t = 51 and h = 61.
    const double h = std::max(t + 10, 50.0);
    // The box is 20 points wider than the text, and the label sits at x 10, centred vertically by
    // (h - t) / 2.
    toast->backMaskView_ = makeBox(QRectF((toast->frame().width() - 20 - w) / 2, (screenHeight() - h) / 2, w + 20, h));
    toast->addSubview(toast->backMaskView_);
    toast->textLabel_ = new UILabel(QRectF(10, (h - t) / 2, w, t));
    toast->textLabel_->setTextColor(Qt::white);
    toast->textLabel_->setFont(font);
    toast->textLabel_->setTextAlignment(NSTextAlignment::Center);
    toast->textLabel_->setNumberOfLines(0);
    toast->textLabel_->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    toast->textLabel_->setBackgroundColor(Qt::transparent);
    toast->backMaskView_->addSubview(toast->textLabel_);
    return toast;
}

PXToast *PXToast::currentToast()
{
    UIWindow *w = toastKeyWindow();
    // dynamic_cast returns null when the tagged view is not a PXToast.
    return w ? dynamic_cast<PXToast *>(w->viewWithTag(kToastTag)) : nullptr;
}

void PXToast::showWaiting(const QString &text, double delay, bool alwaysLabel)
{
    UIWindow *w = toastKeyWindow();
    if (!w)
        return;
    PXToast *toast = initWaitingType(text);
    if (alwaysLabel && toast->textLabel_)
        toast->textLabel_->setText(text);
    w->addSubview(toast);
    toast->newShowToast();
    // A negative delay keeps the waiting toast until closeToast; a delay of 0 closes it on the
    // next dispatch.
    if (delay >= 0) {
        QPointer<PXToast> guard(toast);
        dispatch_after(int(std::max(0.0, delay) * 1000), toast, [guard] {
            if (guard)
                guard->closeToastAnimated();
        });
    }
}

void PXToast::showToast(PXToastType type, const QString &text, double delay)
{
    if (type == PXToastTypeSpinner)
        showWaiting(text, delay, false);
    else
        PXNewToast::showToast(type, text, delay);
}

void PXToast::showMaskToast(PXToastType type, const QString &text, double delay)
{
    if (type == PXToastTypeSpinner)
        showWaiting(text, delay, true);
    else
        PXNewToast::showToast(type, text, delay);
}

// Without a delay, a spinner waits until it is closed and any other type shows for 2 seconds.
void PXToast::showToast(PXToastType type, const QString &text)
{
    if (type == PXToastTypeSpinner)
        showWaiting(text, -1, false);
    else
        PXNewToast::showToast(type, text, 2);
}

void PXToast::showToast(PXToastType type, const QString &text, double delay, bool showAbove)
{
    PXNewToast::showToast(type, text, delay, showAbove);
}

void PXToast::closeToast()
{
    if (PXToast *t = currentToast())
        t->closeToastAnimated();
}

void PXToast::closeToastNOAnimated()
{
    if (PXToast *t = currentToast())
        t->closeToastNoAnimaed();
}

void PXToast::newShowToast()
{
    if (imageView_)
        imageView_->setImage(UIImage::imageNamed(QStringLiteral("loading-icon.png")));
    // Each 80 ms tick adds pi / 10, so one full turn takes 20 ticks, or 1.6 s.
    rotation_.start();
    if (backMaskView_)
        UIView::animate(0.3, [this] { backMaskView_->setAlpha(1); });
}

void PXToast::imageCircle()
{
    if (!imageView_)
        return;
    angle_ += M_PI / 10;
    QTransform t;
    t.rotateRadians(angle_);
    imageView_->setTransform(t);
}

void PXToast::showToast()
{
    if (!backMaskView_)
        return;
    // Alpha goes back to 0 first, so the 0.3 s fade plays again even on a toast already shown.
    backMaskView_->setAlpha(0);
    UIView::animate(0.3, [this] { backMaskView_->setAlpha(1); });
}

void PXToast::closeToastAnimated()
{
    rotation_.stop();
    QPointer<PXToast> self(this);
    // The completion checks that the toast still exists and still has a superview, because an
    // immediate close may have removed it during the fade.
    UIView::animate(0.3, [this] { setAlpha(0); }, [self](bool) {
        if (self && self->superview())
            self->removeFromSuperview();
    });
}

void PXToast::closeToastNoAnimaed()
{
    rotation_.stop();
    setAlpha(0);
    removeFromSuperview();
}

void PXToast::willMoveToSuperview(UIView *newSuperview)
{
    // Leaving the superview stops the timer, so no ticks reach a detached toast.
    if (!newSuperview)
        rotation_.stop();
}

// --- text bubble -------------------------------------------------------------------------------

PXNewToast::PXNewToast(const QRectF &frame) : PXToast(frame)
{
    setBackgroundColor(Qt::black);
    layer()->setCornerRadius(5);
    // The bubble starts invisible and showToast fades it to 0.7.
    setAlpha(0);
    setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin);
    label_text_ = new UILabel(bounds());
    label_text_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    label_text_->setBackgroundColor(Qt::transparent);
    label_text_->setTextColor(Qt::white);
    label_text_->setFont(UIFont::systemFontOfSize(13));
    label_text_->setTextAlignment(NSTextAlignment::Center);
    label_text_->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    addSubview(label_text_);
}

void PXNewToast::setText(const QString &text)
{
    label_text_->setText(text);
    const float h = PXFunction::getHeightForString(text, UIFont::boldSystemFontOfSize(12),
                                                   float(label_text_->frame().width()));
    // Measured in bold 12 at the label's width, a height over 20 means the text wraps, so it gets
    // two left-aligned lines; otherwise it gets one centred line.
    if (h > 20) {
        label_text_->setTextAlignment(NSTextAlignment::Left);
        label_text_->setNumberOfLines(2);
    } else {
        label_text_->setTextAlignment(NSTextAlignment::Center);
        label_text_->setNumberOfLines(1);
    }
}

void PXNewToast::showToast(PXToastType type, const QString &text, double delay)
{
    showToast(type, text, delay, false);
}

void PXNewToast::showToast(PXToastType type, const QString &text, double delay, bool showAbove)
{
    Q_UNUSED(type);
    UIWindow *w = toastKeyWindow();
    if (!w)
        return;
    // Whatever toast is current is closed before the new bubble is added, leaving at most one
    // tagged toast from this call.
    closeToastForceClass(true);
    const double W = w->bounds().width(), H = w->bounds().height(), S = screenWidth();
    auto *toast = new PXNewToast(QRectF(0, 0, W, 49));
    toast->setText(text);
    const double T = PXFunction::getWidthForString(text, UIFont::boldSystemFontOfSize(12), 1000);
    // With S = 375, m8 = 30 and m5 = 20.
    const double m8 = std::trunc(S * 0.08), m5 = std::trunc(S * 4.0 / 75.0);
    // A one-line label fills the bubble, as its flexible size makes it: the text was measured in
    // bold 12 but draws in the label's regular 13, so a label just as wide as the measure would
    // cut it. A two-line label keeps 30 points on either side.
    double bw = T + 2 * m8, bh = 35, lw = bw;
    // With W = 375 the limit is 375 - 60 - 40 = 275. A wider text gets a 335 by 50 bubble with a
    // 275-wide two-line label; a narrower one gets a bubble T + 60 wide and 35 tall.
    if (T > W - 2 * m8 - 2 * m5) {
        bw = W - 2 * m5;
        bh = 50;
        lw = bw - 60;
        toast->label_text_->setNumberOfLines(2);
    }
    toast->setFrame(QRectF((W - bw) / 2, (H - bh) / 2, bw, bh));
    toast->label_text_->setFrame(QRectF((bw - lw) / 2, 0, lw, bh));
    // With showAbove on iOS 7 or later, the status bar is hidden for the delay and then shown
    // again with animation.
    if (showAbove && PXFunction::isiOS7OrLater()) {
        UIApplication::sharedApplication()->setStatusBarHidden(true);
        dispatch_after(int(delay * 1000), nullptr, [] { UIApplication::sharedApplication()->setStatusBarHidden(false, true); });
    }
    w->addSubview(toast);
    UIView::animate(0.2, [toast] { toast->setAlpha(0.7); });
    QPointer<PXNewToast> guard(toast);
    // A negative delay is clamped to 0, which closes the bubble on the next dispatch.
    dispatch_after(int(std::max(0.0, delay) * 1000), toast, [guard] {
        if (guard)
            guard->closeToastAnimated();
    });
}

void PXNewToast::closeToastForceClass(bool force)
{
    PXToast *current = currentToast();
    if (!current)
        return;
    // Without force this is PXToast::closeToast; with force a bubble is removed at once and any
    // other toast fades out.
    if (!force) {
        PXToast::closeToast();
        return;
    }
    if (auto *bubble = dynamic_cast<PXNewToast *>(current))
        bubble->closeToastForce(true);
    else
        current->closeToastAnimated();
}

void PXNewToast::closeToastForce(bool force)
{
    if (force) {
        // A forced close removes the bubble without a fade; otherwise it fades out through
        // closeToastAnimated.
        if (superview())
            removeFromSuperview();
    } else {
        closeToastAnimated();
    }
}
