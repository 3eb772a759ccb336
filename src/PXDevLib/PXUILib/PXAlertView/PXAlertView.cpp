/*
 * Shows a modal alert whose layout is delegated to a behaviour object picked at construction: the
 * tablet behaviour defined here or the phone one. The callAlert overloads funnel into present,
 * which opens the alert in its home view. On a phone that is the key window; on a tablet it is a
 * provider, then the root controller's view, then the window. A second alert is refused, and on a
 * phone a fading backdrop is added to the window. Buttons then get tags: 0 for confirm and 1 and
 * up for others. Without a confirm title the alert closes itself after a delay. Layout runs once
 * on the first drawRect; the behaviour finds the parts by their tags. closeAlert fades the alert
 * and backdrop out and detaches them.
 */
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"

#include "PXDevLib/PXUILib/PXAlertView/PXiPhoneAlertViewBehavior.h"

#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIButton+ColorButton.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

#include <cmath>

namespace {
std::function<UIView *()> &homeProvider()
{
    // A function-local static holds the provider set by setAlertHomeProvider for the whole
    // process.
    static std::function<UIView *()> p;
    return p;
}

UIWindow *alertKeyWindow() { return UIApplication::sharedApplication()->keyWindow(); }

UIView *separator(const QRectF &frame)
{
    auto *line = new UIView(frame);
    line->setBackgroundColor(QColor(220, 220, 220));
    // Separators do not take touches, so taps on them reach the button underneath.
    line->setUserInteractionEnabled(false);
    return line;
}
} // namespace

// --- tablet behaviour ----------------------------------------------------------------------------

void PXiPadAlertViewBehavior::initWithTitle(const QString &title, const QString &message, int alignment)
{
    PXAlertView *alert = rootView();
    if (!alert)
        return;
    alert->setBackgroundColor(Qt::transparent);
    // Only a tablet dims inside the alert; on a phone the dimming is the window backdrop added in
    // open.
    if (PXFunction::checkIsIPad()) {
        auto *back = new UIView(alert->bounds());
        back->setBackgroundColor(QColor(0, 0, 0, 128));
        alert->addSubview(back);
        alert->setBackView(back);
    }
    const double w = PXAlertView::alertWidth();
    // The box is centred horizontally. Its height of 180 and its top are replaced in
    // fixAlertElementsPostions.
    auto *box = new UIView(QRectF((alert->frame().width() - w) / 2, 0, w, 180));
    box->setTag(PXAlertView::kBoxTag);
    box->setBackgroundColor(Qt::transparent);
    alert->addSubview(box);
    auto *bg = new UIView(box->bounds());
    bg->setTag(PXAlertView::kBoxBackgroundTag);
    bg->setBackgroundColor(QColor(250, 250, 250, int(std::lround(255 * 0.9))));
    box->addSubview(bg);
    const QFont font = UIFont::systemFontOfSize(13);
    if (!title.isEmpty()) {
        auto *label = new UILabel(QRectF(10, 10, 250, 20));
        label->setTag(PXAlertView::kTitleTag);
        label->setBackgroundColor(Qt::transparent);
        label->setTextAlignment(NSTextAlignment::Center);
        label->setTextColor(QColor(50, 50, 50));
        label->setFont(font);
        label->setText(title);
        box->addSubview(label);
    }
    if (!message.isEmpty()) {
        // Alignment 0 (left) gets an inset of 40 and a width of 220; every other alignment gets 10
        // and 250. The height is capped at 1000.
        const double x = alignment == 0 ? 40 : 10;
        const double mw = alignment == 0 ? 220 : 250;
        const double h = std::min(1000.0, double(PXFunction::getHeightForString(message, font, float(mw))));
        auto *label = new UILabel(QRectF(x, 10, mw, h));
        label->setTag(PXAlertView::kMessageTag);
        label->setBackgroundColor(Qt::transparent);
        label->setTextAlignment(PXAlertView::textAlignmentFor(alignment));
        label->setTextColor(QColor(150, 150, 150));
        label->setFont(font);
        label->setNumberOfLines(0);
        label->setLineBreakMode(NSLineBreakMode::ByCharWrapping);
        label->setText(message);
        box->addSubview(label);
    }
    // The height of 1 is a placeholder until the buttons are counted.
    auto *container = new UIView(QRectF(0, 0, w, 1));
    container->setTag(PXAlertView::kButtonContainerTag);
    container->setBackgroundColor(Qt::transparent);
    box->addSubview(container);
}

void PXiPadAlertViewBehavior::fixAlertElementsPostions()
{
    PXAlertView *alert = rootView();
    if (!alert)
        return;
    UIView *box = alert->viewWithTag(PXAlertView::kBoxTag);
    if (!box)
        return;
    // For example, a title 20 high sits at 15 and moves y to 45. A message 30 high then sits at 45
    // and moves y to 90. Two buttons add 44, so the box is 134 high and centred.
    double y = 15;
    if (UIView *title = box->viewWithTag(PXAlertView::kTitleTag)) {
        QRectF f = title->frame();
        f.moveTop(15);
        title->setFrame(f);
        y = 15 + f.height() + 10;
    }
    if (UIView *message = box->viewWithTag(PXAlertView::kMessageTag)) {
        QRectF f = message->frame();
        f.moveTop(y);
        message->setFrame(f);
        y += 15 + f.height();
    }
    double h = 0;
    if (UIView *container = box->viewWithTag(PXAlertView::kButtonContainerTag)) {
        const int n = int(PXAlertView::buttonsIn(container).size());
        if (n > 0) {
            // One or two buttons share a single 44-point row; three or more stack, one row each.
            h = n <= 2 ? 44 : 44.0 * n;
            container->setFrame(QRectF(0, y, container->frame().width(), h));
        }
    }
    QRectF bf = box->frame();
    bf.setHeight(y + h);
    bf.moveTop((alert->frame().height() - bf.height()) / 2);
    box->setFrame(bf);
    if (UIView *bg = box->viewWithTag(PXAlertView::kBoxBackgroundTag))
        bg->setFrame(QRectF(0, 0, bf.width(), bf.height()));
    // Buttons are placed after the container is resized, because the stacked case puts tag 0 at
    // the container height minus 44.
    fixAlertButtonsPositon();
}

UIView *PXAlertViewBehavior::buttonContainer() const
{
    PXAlertView *alert = rootView();
    return alert ? alert->viewWithTag(PXAlertView::kButtonContainerTag) : nullptr;
}

void PXiPadAlertViewBehavior::fixAlertButtonsPositon()
{
    UIView *container = buttonContainer();
    const QList<UIButton *> buttons = PXAlertView::buttonsIn(container);
    const int n = int(buttons.size());
    const double w = 270;
    if (n == 1) {
        buttons[0]->setFrame(QRectF(0, 0, w, buttons[0]->frame().height()));
    } else if (n == 2) {
        for (UIButton *b : buttons) {
            QRectF f = b->frame();
            // With two buttons, tag 1 takes the left half and tag 0 (confirm) the right half. Tag
            // 0 gets a vertical hairline at its left edge.
            if (b->tag() == 1)
                f = QRectF(0, f.y(), 135, f.height());
            else if (b->tag() == 0)
                f = QRectF(135, f.y(), 135, f.height());
            else
                f.setWidth(135);
            b->setFrame(f);
            if (b->tag() == 0)
                b->addSubview(separator(QRectF(0, 0, 0.5, 44)));
        }
    } else if (n > 2) {
        for (UIButton *b : buttons) {
            // Tags 1 and up stack from the top, and tag 0 takes the last row. For example, with
            // three buttons in a 132-point container, tag 1 is at 0, tag 2 at 44 and tag 0 at 88.
            const double y = b->tag() >= 1 ? 44.0 * (b->tag() - 1) : container->frame().height() - 44;
            b->setFrame(QRectF(0, y, w, 44));
        }
    }
    for (UIButton *b : buttons)
        b->addSubview(separator(QRectF(0, 0, b->frame().width(), 0.5)));
}

void PXiPadAlertViewBehavior::addAlertButtonWithTarget(QObject *target, const QString &title, PXAlertAction action,
                                                       long tag)
{
    UIView *container = buttonContainer();
    // A null title adds nothing, but an empty title still adds a button.
    if (!container || title.isNull())
        return;
    UIButton *button = buttonWithColor(QColor(250, 250, 250), QColor(240, 240, 240));
    button->setTag(int(tag));
    button->setFrame(QRectF(0, 0, 270, 44));
    button->setTitle(title);
    button->setTitleColor(QColor(100, 100, 100));
    PXAlertView::wireButton(button, rootView(), target, std::move(action));
    container->addSubview(button);
}

UIWindow *PXiPadAlertViewBehavior::getRequiredWindowForAlert()
{
    return alertKeyWindow();
}

// --- the alert ---------------------------------------------------------------------------------

PXAlertView::PXAlertView(const QRectF &frame) : UIView(frame)
{
    // The behaviour is chosen once per alert and is owned by it, and it reaches back to the alert
    // through its root view.
    if (PXFunction::checkIsIPad())
        behaviorObject_ = std::make_unique<PXiPadAlertViewBehavior>();
    else
        behaviorObject_ = std::make_unique<PXiPhoneAlertViewBehavior>();
    behaviorObject_->setRootView(this);
}

QList<UIButton *> PXAlertView::buttonsIn(UIView *container)
{
    QList<UIButton *> out;
    if (!container)
        return out;
    for (UIView *v : container->subviews())
        if (auto *b = dynamic_cast<UIButton *>(v))
            out << b;
    return out;
}

NSTextAlignment PXAlertView::textAlignmentFor(int alignment)
{
    // Alignment 0 maps to left, 2 to right, and any other value to centre.
    return alignment == 0 ? NSTextAlignment::Left : alignment == 2 ? NSTextAlignment::Right : NSTextAlignment::Center;
}

void PXAlertView::wireButton(UIButton *button, PXAlertView *alert, QObject *target, PXAlertAction action)
{
    QPointer<QObject> guard(target);
    // Unlike the action sheet, the action runs only when a target was given and is still alive.
    // The alert closes in every case.
    const bool hasTarget = target != nullptr;
    QPointer<PXAlertView> alertGuard(alert);
    button->addTarget(alert, [guard, hasTarget, action, alertGuard](UIControl *, UIEvent *) {
        if (hasTarget && guard && action)
            action();
        if (alertGuard)
            alertGuard->closeAlert();
    }, UIControlEventTouchUpInside);
}

PXAlertView::~PXAlertView() = default;

PXAlertView *PXAlertView::initWithTitle(const QString &title, const QString &message, int alignment)
{
    auto *alert = new PXAlertView(QRectF(QPointF(0, 0), screenSize()));
    alert->behaviorObject_->initWithTitle(title, message, alignment);
    return alert;
}

QSizeF PXAlertView::screenSize()
{
    return UIScreen::mainScreen()->bounds().size();
}

// On a phone the window of a tab bar controller would come first; this application has none.
UIWindow *PXAlertView::getRequiredWindow()
{
    return alertKeyWindow();
}

void PXAlertView::setAlertHomeProvider(std::function<UIView *()> provider)
{
    homeProvider() = std::move(provider);
}

UIView *PXAlertView::alertHome()
{
    // A phone always uses the window. A tablet tries the provider, then a loaded root controller
    // view, then the window itself.
    if (!PXFunction::checkIsIPad())
        return getRequiredWindow();
    if (homeProvider())
        if (UIView *v = homeProvider()())
            return v;
    UIWindow *w = alertKeyWindow();
    if (w && w->rootViewController() && w->rootViewController()->isViewLoaded())
        return w->rootViewController()->view();
    return w;
}

PXAlertView *PXAlertView::currentAlert()
{
    UIView *home = alertHome();
    if (!home)
        return nullptr;
    // Only direct children of the home view are searched, and the first alert found counts.
    for (UIView *v : home->subviews())
        if (auto *a = dynamic_cast<PXAlertView *>(v))
            return a;
    return nullptr;
}

double PXAlertView::alertWidth()
{
    // On a phone the width is a fixed fraction of the screen: a 320-point screen gives 221.
    return PXFunction::checkIsIPad() ? 270 : UIScreen::mainScreen()->bounds().width() * 0.690625;
}

void PXAlertView::addPhoneBackdrop(double alpha)
{
    UIWindow *w = getRequiredWindow();
    if (!w)
        return;
    auto *back = new UIView(w->bounds());
    back->setTag(kWindowBackdropTag);
    back->setBackgroundColor(colorWithHex(0x000000, alpha));
    // The dimming strength is in the colour's alpha; the view's own alpha fades from 0 to 1.
    back->setAlpha(0);
    w->addSubview(back);
    UIView::animate(0.25, 0, UIViewAnimationOptionCurveEaseOut, [back] { back->setAlpha(1); });
}

PXAlertView *PXAlertView::open(const QString &title, const QString &message, int alignment, double backdropAlpha)
{
    UIView *home = alertHome();
    // Only one alert at a time: with one already in the home view, nothing is added, not even a
    // backdrop.
    if (!home || currentAlert())
        return nullptr;
    if (!PXFunction::checkIsIPad())
        addPhoneBackdrop(backdropAlpha);
    PXAlertView *alert = initWithTitle(title, message, alignment);
    alert->setAlpha(0);
    home->addSubview(alert);
    return alert;
}

void PXAlertView::callAlert(const QString &title, const QString &message, int alignment, QObject *target,
                            const QString &confirm, PXAlertAction action, const QList<PXAlertButton> &others)
{
    present(title, message, alignment, kPhoneBackdropAlignedAlpha, target, confirm, std::move(action), others);
}

void PXAlertView::present(const QString &title, const QString &message, int alignment, double backdropAlpha,
                          QObject *target, const QString &confirm, PXAlertAction action,
                          const QList<PXAlertButton> &others)
{
    PXAlertView *alert = open(title, message, alignment, backdropAlpha);
    if (!alert)
        return;
    // Other buttons are added only when a confirm title is given. Without it the alert has no
    // buttons and closes itself through dispatch_after with 2000, guarded in case the alert is
    // already gone.
    if (!confirm.isEmpty()) {
        alert->addButtonWithTarget(target, confirm, std::move(action), 0);
        long tag = 1;
        for (const PXAlertButton &b : others) {
            // The other buttons stop at the first null title.
            if (b.title.isNull())
                break;
            alert->addButtonWithTarget(target, b.title, b.action, tag++);
        }
    } else {
        QPointer<PXAlertView> guard(alert);
        dispatch_after(2000, alert, [guard] {
            if (guard)
                guard->closeAlert();
        });
    }
    // The alert was added at alpha 0 in open, so here it fades in.
    UIView::animate(0.25, 0, UIViewAnimationOptionCurveEaseOut, [alert] { alert->setAlpha(1); });
}

void PXAlertView::callAlert(const QString &title, const QString &message, QObject *target, const QString &confirm,
                            PXAlertAction action, const QList<PXAlertButton> &others)
{
    present(title, message, 1, kPhoneBackdropAlpha, target, confirm, std::move(action), others);
}

void PXAlertView::callAlert(const QString &title, const QString &message, QObject *target, const QString &confirm,
                            PXAlertAction action, const QString &other, PXAlertAction otherAction)
{
    present(title, message, 1, kPhoneBackdropAlpha, target, confirm, std::move(action),
            {{other, std::move(otherAction)}});
}

void PXAlertView::callAlert(const QString &title, const QString &message, QObject *target, const QString &confirm,
                            PXAlertAction action)
{
    present(title, message, 1, kPhoneBackdropAlpha, target, confirm, std::move(action), {});
}

void PXAlertView::callAlert(const QString &title, const QString &message)
{
    // With no confirm title, this gives a message that closes itself.
    present(title, message, 1, kPhoneBackdropAlpha, nullptr, QString(), {}, {});
}

void PXAlertView::callAlert(const QString &title, const QString &message, int alignment, QObject *target,
                            const QString &confirm, PXAlertAction action, const QString &other, PXAlertAction otherAction)
{
    callAlert(title, message, alignment, target, confirm, std::move(action), {{other, std::move(otherAction)}});
}

void PXAlertView::callAlert(const QString &title, const QString &message, int alignment, QObject *target,
                            const QString &confirm, PXAlertAction action)
{
    callAlert(title, message, alignment, target, confirm, std::move(action), {});
}

void PXAlertView::callAlertViewWithTitle(const QString &title, const QString &message, PXAlertViewDelegate *delegate,
                                         int tag, const std::optional<QString> &cancelButtonTitle,
                                         const QStringList &otherButtonTitles)
{
    PXAlertView *alert = open(title, message, 1, kPhoneBackdropAlignedAlpha);
    if (!alert)
        return;
    alert->setTag(tag);
    alert->setDelegate(delegate);
    // Buttons are added only when a cancel title is present, even an empty one. A null title
    // inside the optional becomes an empty string.
    if (cancelButtonTitle) {
        QPointer<PXAlertView> guard(alert);
        // Each button reports its own index to the delegate, through a guard so a deleted alert is
        // not called.
        auto report = [guard](long index) {
            return [guard, index] {
                if (guard)
                    guard->pxAlertButtonClicked(index);
            };
        };
        alert->addButtonWithTarget(alert, cancelButtonTitle->isNull() ? QStringLiteral("") : *cancelButtonTitle,
                                   report(0), 0);
        long index = 1;
        for (const QString &t : otherButtonTitles) {
            if (!t.isNull())
                alert->addButtonWithTarget(alert, t, report(index), index);
            // The index advances even past null titles, so tags match positions in
            // otherButtonTitles: {"A", null, "B"} gives tags 1 and 3.
            ++index;
        }
    }
    UIView::animate(0.25, 0, UIViewAnimationOptionCurveEaseOut, [alert] { alert->setAlpha(1); });
}

void PXAlertView::pxAlertButtonClicked(long tag)
{
    if (PXAlertViewDelegate *d = delegate())
        d->PXAlertViewDidSelectIndex(this, tag);
}

void PXAlertView::addButtonWithTarget(QObject *target, const QString &title, PXAlertAction action, long tag)
{
    behaviorObject_->addAlertButtonWithTarget(target, title, std::move(action), tag);
}

void PXAlertView::fixElementsPostions()
{
    behaviorObject_->fixAlertElementsPostions();
}

void PXAlertView::fixButtonsPositon()
{
    behaviorObject_->fixAlertButtonsPositon();
}

void PXAlertView::fixTransformToView(UIView *view)
{
    if (!view)
        return;
    QTransform t;
    // The view is rotated to match the status bar orientation; portrait and unknown orientations
    // get no rotation.
    switch (UIApplication::sharedApplication()->statusBarOrientation()) {
    case UIInterfaceOrientation::LandscapeRight: t.rotateRadians(M_PI / 2); break;
    case UIInterfaceOrientation::LandscapeLeft: t.rotateRadians(-M_PI / 2); break;
    case UIInterfaceOrientation::PortraitUpsideDown: t.rotateRadians(M_PI); break;
    default: break;
    }
    view->setTransform(t);
}

void PXAlertView::closeAlert()
{
    // This acts on the alert found in the home view, not necessarily this one.
    PXAlertView *alert = currentAlert();
    if (!alert)
        return;
    QPointer<UIView> backdrop;
    if (UIWindow *w = getRequiredWindow())
        backdrop = w->viewWithTag(kWindowBackdropTag);
    QPointer<PXAlertView> guard(alert);
    UIView::animate(0.25, 0, UIViewAnimationOptionCurveEaseOut, [alert, backdrop] {
        alert->setAlpha(0);
        if (backdrop)
            backdrop->setAlpha(0);
    }, [guard, backdrop](bool) {
        // Both are only detached from their superviews, and only when the alert is still attached.
        if (guard && guard->superview()) {
            guard->removeFromSuperview();
            if (backdrop)
                backdrop->removeFromSuperview();
        }
    });
}

void PXAlertView::drawRect(const QRectF &rect)
{
    Q_UNUSED(rect);
    // The layout runs only on the first draw; the flag stops later redraws from moving the parts
    // again.
    if (laidOut_)
        return;
    laidOut_ = true;
    fixElementsPostions();
}

void PXAlertView::touchesBegan(const UITouchSet &touches, UIEvent *event)
{
    Q_UNUSED(event);
    UIView *box = viewWithTag(kBoxTag);
    if (!box || touches.isEmpty())
        return;
    const QRectF boxFrame = box->frame();
    // A touch that starts outside the box closes the alert.
    if (!boxFrame.contains(touches.first()->locationInView(this)))
        closeAlert();
}
