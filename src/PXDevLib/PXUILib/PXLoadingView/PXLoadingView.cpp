/*
 * Overlays a host view with a loading state chosen by loadingType_, and drawRect builds that
 * state's subviews on its first display: 0 is a walking animation, 1 retry text, 2 a titled
 * spinner panel, 3 and 4 the no-network and server-busy faces, and any other value draws nothing.
 * The static show functions make a full-size overlay and fade it in, and overlayOf finds a host's
 * first overlay. Type 0 waits on a single-shot timer for the delay kept in user defaults unless
 * noDelay_ is set. A single tap on types 1, 3 or 4 switches to walking at once and runs the retry
 * action.
 */
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"

#include <cmath>

namespace {
// A value of -1 means not yet read; otherwise the delay is cached for the whole process, and
// setLoadingDelay overrides it.
float g_loadingDelay = -1;
const QString kDelayKey = QStringLiteral("KEY_DELAY_MONKEY");

// Bool counts as a number, so a stored true reads as a 1 s delay.
bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Bool: case QMetaType::Long:
        return true;
    default:
        return false;
    }
}
} // namespace

PXLoadingView::PXLoadingView(const QRectF &frame) : UIView(frame)
{
    setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    delayTimer_.setSingleShot(true);
    connect(&delayTimer_, &QTimer::timeout, this, &PXLoadingView::changeLoadingTypeToSpinner);
}

void PXLoadingView::setLoadingDelay(float delay)
{
    g_loadingDelay = delay;
}

long PXLoadingView::getDelay()
{
    // Whole seconds only: a stored 1.7 gives 1, and setLoadingDelay(0.5) gives 0, which starts the
    // timer at 0 ms.
    if (g_loadingDelay != -1)
        return long(g_loadingDelay);
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    const QVariant v = defaults->objectForKey(kDelayKey);
    if (isNumber(v)) {
        g_loadingDelay = float(qint64(v.toDouble()));
    } else {
        g_loadingDelay = 1;
        defaults->setObject(1, kDelayKey);
        defaults->synchronize();
    }
    return long(g_loadingDelay);
}

PXLoadingView *PXLoadingView::overlayOf(UIView *view)
{
    if (!view)
        return nullptr;
    // Looks at direct children only and returns the first overlay found, so any others below it
    // are not seen.
    for (UIView *v : view->subviews())
        if (auto *o = dynamic_cast<PXLoadingView *>(v))
            return o;
    return nullptr;
}

void PXLoadingView::cancelTask()
{
    delayTimer_.stop();
}

void PXLoadingView::setLoadingType(PXLoadingViewType type)
{
    cancelTask();
    // Walking is not set here: the previous type stays until the timer fires, for example 1000 ms
    // later for a 1 s delay. cancelTask runs first so that an earlier walking request cannot
    // override a later type.
    if (type == 0 && !noDelay_) {
        delayTimer_.start(int(getDelay() * 1000));
        return;
    }
    loadingType_ = type;
}

void PXLoadingView::changeLoadingTypeToSpinner()
{
    loadingType_ = 0;
    // Redraws so that drawRect builds the walking animation.
    setNeedsDisplay();
}

void PXLoadingView::setTarget(QObject *target, Action action)
{
    target_ = target;
    hasTarget_ = target != nullptr;
    action_ = std::move(action);
}

void PXLoadingView::removeAllSubviews()
{
    // Iterates over a copy, since removal changes subviews(); clearing waitingView_ lets drawRect
    // build a new walking view.
    for (UIView *v : QList<UIView *>(subviews()))
        v->removeFromSuperview();
    waitingView_ = nullptr;
}

void PXLoadingView::fadeIn()
{
    setAlpha(0);
    UIView::animate(0.25, 0, UIViewAnimationOptionCurveEaseOut, [this] { setAlpha(1); });
}

void PXLoadingView::showFromView(UIView *view)
{
    showFromView(view, true);
}

void PXLoadingView::showFromView(UIView *view, bool transparent)
{
    if (!view)
        return;
    const QColor bg = transparent ? QColor(Qt::transparent) : lightGrey();
    // An existing overlay only gets the new background; its type and subviews stay as they are.
    if (PXLoadingView *existing = overlayOf(view)) {
        existing->setBackgroundColor(bg);
        return;
    }
    auto *o = new PXLoadingView(QRectF(QPointF(0, 0), view->frame().size()));
    o->setBackgroundColor(bg);
    // Type 5 draws nothing, so the overlay stays empty until the delayed switch to walking.
    o->setLoadingType(5);
    o->removeAllSubviews();
    o->setLoadingType(0);
    o->setNeedsDisplay();
    view->addSubview(o);
    o->fadeIn();
}

void PXLoadingView::showTransNoDelayFromView(UIView *view)
{
    if (!view)
        return;
    if (PXLoadingView *existing = overlayOf(view)) {
        existing->setBackgroundColor(Qt::transparent);
        return;
    }
    auto *o = new PXLoadingView(QRectF(QPointF(0, 0), view->frame().size()));
    o->setBackgroundColor(Qt::transparent);
    // With noDelay_ set, type 0 takes effect at once and the first display draws the walking view.
    o->setNoDelay(true);
    o->setLoadingType(5);
    o->removeAllSubviews();
    o->setLoadingType(0);
    o->setNeedsDisplay();
    view->addSubview(o);
    o->fadeIn();
}

void PXLoadingView::showFromView(UIView *view, const QString &withText)
{
    // Any existing overlay wins, and neither its type nor its text is changed.
    if (!view || overlayOf(view))
        return;
    auto *o = new PXLoadingView(QRectF(QPointF(0, 0), view->frame().size()));
    o->setBackgroundColor(Qt::transparent);
    o->setLoadingType(2);
    o->setStrTitle(withText);
    view->addSubview(o);
    o->fadeIn();
}

void PXLoadingView::showReloadFromView(UIView *view, QObject *target, Action action)
{
    if (!view || !target || !action)
        return;
    auto *o = new PXLoadingView(QRectF(QPointF(0, 0), view->frame().size()));
    o->setBackgroundColor(Qt::transparent);
    o->setLoadingType(1);
    o->setTarget(target, std::move(action));
    // Every existing overlay is removed before the new one is added, so the new one survives; the
    // removed overlays' willMoveToSuperview cancels any pending delay.
    for (UIView *v : QList<UIView *>(view->subviews()))
        if (dynamic_cast<PXLoadingView *>(v))
            v->removeFromSuperview();
    view->addSubview(o);
    o->fadeIn();
}

void PXLoadingView::showView(UIView *view, PXLoadingViewType type, QObject *target, Action action)
{
    if (!view || !target || !action)
        return;
    auto *o = new PXLoadingView(QRectF(QPointF(0, 0), view->frame().size()));
    // pxShowLoadFailureFace calls this with type 3 or 4, and as in showReloadFromView, all older
    // overlays are replaced.
    o->setBackgroundColor(lightGrey());
    o->setLoadingType(type);
    o->setTarget(target, std::move(action));
    for (UIView *v : QList<UIView *>(view->subviews()))
        if (dynamic_cast<PXLoadingView *>(v))
            v->removeFromSuperview();
    view->addSubview(o);
    o->fadeIn();
}

void PXLoadingView::closeFromView(UIView *view)
{
    PXLoadingView *o = overlayOf(view);
    if (!o)
        return;
    // Stops a pending switch to walking so the overlay does not change while it goes.
    o->cancelTask();
    UIImageView *walking = o->waitingView();
    // With no walking view (still in the delay, or another type), the overlay is removed at once.
    if (!walking) {
        o->removeFromSuperview();
        return;
    }
    QPointer<PXLoadingView> guard(o);
    // The walking view fades over 0.5 s before removal; the guard covers an overlay that is
    // destroyed or already removed in the meantime.
    UIView::animate(0.5, [walking] { walking->setAlpha(0); }, [guard](bool) {
        if (guard && guard->superview())
            guard->removeFromSuperview();
    });
}

void PXLoadingView::drawRect(const QRectF &rect)
{
    Q_UNUSED(rect);
    const QSizeF F = bounds().size();
    // Each case checks for its own subviews first, since drawRect may run many times for one type.
    switch (loadingType_) {
    case 0: {
        if (waitingView_)
            break;
        auto *walk = new UIImageView(QRectF((F.width() - 93) / 2, (F.height() - 93) / 2, 93, 93));
        walk->setTag(kWaitingTag);
        QList<UIImage> frames;
        // Frames walk_0 to walk_15 are loaded, missing ones are skipped, and the set loops every
        // 0.5 s.
        for (int i = 0; i < 16; ++i) {
            const UIImage img = UIImage::imageNamed(QStringLiteral("walk_%1.png").arg(i));
            if (!img.isNull())
                frames << img;
        }
        walk->setAnimationImages(frames);
        walk->setAnimationDuration(0.5);
        walk->startAnimating();
        addSubview(walk);
        waitingView_ = walk;
        break;
    }
    case 1: {
        if (viewWithTag(kRetryTextTag))
            break;
        auto *label = new UILabel(QRectF(QPointF(0, 0), F));
        label->setTag(kRetryTextTag);
        label->setBackgroundColor(Qt::transparent);
        // Not interactive, so the tap reaches the overlay's touchesEnded.
        label->setUserInteractionEnabled(false);
        label->setTextAlignment(NSTextAlignment::Center);
        label->setTextColor(QColor(100, 100, 100));
        label->setFont(UIFont::systemFontOfSize(14));
        label->setText(QStringLiteral("加载失败，请点击屏幕重试"));
        addSubview(label);
        break;
    }
    case 2: {
        if (!subviews().isEmpty())
            break;
        auto *panel = new UIView(QRectF((F.width() - 82) / 2, (F.height() - 82) / 2, 82, 82));
        // 77% opaque black: lround(196.35) gives an alpha of 196.
        panel->setBackgroundColor(QColor(0, 0, 0, int(std::lround(255 * 0.77))));
        panel->layer()->setCornerRadius(9);
        auto *spinner = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::White);
        spinner->setFrame(QRectF((82 - 33) / 2.0, 17, 33, 33));
        spinner->setAutoresizingMask(UIViewAutoresizingFlexibleBottomMargin);
        spinner->startAnimating();
        panel->addSubview(spinner);
        auto *label = new UILabel(QRectF(0, 82 - 33, 82, 23));
        label->setBackgroundColor(Qt::transparent);
        label->setTextAlignment(NSTextAlignment::Center);
        label->setTextColor(Qt::white);
        label->setFont(UIFont::systemFontOfSize(11));
        label->setText(str_title_);
        label->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
        panel->addSubview(label);
        addSubview(panel);
        break;
    }
    case 3:
    case 4: {
        if (!subviews().isEmpty())
            break;
        const double W = UIScreen::mainScreen()->bounds().width();
        const bool offline = loadingType_ == 3;
        // Sizes follow the screen width. For a width of 320, the offline panel is 175 by 275 with
        // a picture 200 high, and the busy panel is 193 by 230 with a picture 140 high.
        const double pw = offline ? W * 35 / 64 : W * 193 / 320;
        const double ph = offline ? W * 55 / 64 : W * 23 / 32;
        const double imgH = offline ? W * 5 / 8 : W * 7 / 16;
        auto *panel = new UIView(QRectF((F.width() - pw) / 2, (F.height() - ph) / 2, pw, ph));
        panel->setUserInteractionEnabled(false);
        // The picture spans the panel, so it sits centred above the text and the button.
        auto *picture = new UIImageView(QRectF(0, 0, pw, imgH));
        picture->setContentMode(UIViewContentMode::ScaleAspectFit);
        picture->setBackgroundColor(Qt::transparent);
        picture->setImage(UIImage::imageNamed(offline ? QStringLiteral("status_notwork.png")
                                                      : QStringLiteral("status_loadingFailure.png")));
        panel->addSubview(picture);
        auto *label = new UILabel(QRectF(0, imgH + 10, pw, 20));
        label->setBackgroundColor(Qt::transparent);
        label->setUserInteractionEnabled(false);
        label->setTextAlignment(NSTextAlignment::Center);
        label->setTextColor(QColor(187, 187, 187));
        label->setFont(UIFont::systemFontOfSize(14));
        label->setText(offline ? QStringLiteral("网络不太给力,获取数据失败啦.") : QStringLiteral("客户好多哦,忙不过来了..."));
        label->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
        panel->addSubview(label);
        const QColor c(77, 82, 93);
        auto *button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(QRectF((pw - 100) / 2, imgH + 10 + 20 + 30, 100, 34));
        button->layer()->setBorderWidth(1);
        button->layer()->setBorderColor(c);
        button->layer()->setCornerRadius(4);
        button->setBackgroundColor(Qt::transparent);
        button->setTitle(QStringLiteral("刷新一下"));
        button->setTitleColor(c);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(13));
        // The panel and button take no touches, so a tap anywhere falls to the overlay, which
        // retries.
        button->setUserInteractionEnabled(false);
        panel->addSubview(button);
        addSubview(panel);
        break;
    }
    default:
        break;
    }
}

void PXLoadingView::layoutSubviews()
{
    const QSizeF F = bounds().size();
    // Only the walking view and the retry text are refitted on resize; the overlay itself follows
    // the host through its autoresizing mask.
    if (UIView *walk = viewWithTag(kWaitingTag))
        walk->setFrame(QRectF((F.width() - 93) / 2, (F.height() - 93) / 2, 93, 93));
    if (UIView *label = viewWithTag(kRetryTextTag))
        label->setFrame(QRectF(QPointF(0, 0), F));
}

void PXLoadingView::willMoveToSuperview(UIView *newSuperview)
{
    // Detaching cancels the delay timer so it cannot switch the type of an overlay that is gone.
    if (!newSuperview)
        cancelTask();
}

void PXLoadingView::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    const UITouchSet all = event ? event->allTouches() : touches;
    // Only a single-finger single tap counts, judged on all touches of the event.
    if (all.size() != 1 || all.first()->tapCount() != 1)
        return;
    if (loadingType_ == 1 || loadingType_ == 3 || loadingType_ == 4)
        tapActionAtPoint(all.first()->locationInView(this));
}

void PXLoadingView::tapActionAtPoint(const QPointF &point)
{
    Q_UNUSED(point);
    // Retrying shows walking at once, with no delay; pxShowLoadingBesideFace reads type 0 on a
    // face as a retry already underway.
    noDelay_ = true;
    setLoadingType(0);
    removeAllSubviews();
    setNeedsDisplay();
    // The action runs last, after walking is requested, and only when a target was given and
    // target_ is still set.
    if (hasTarget_ && target_ && action_)
        action_();
}
