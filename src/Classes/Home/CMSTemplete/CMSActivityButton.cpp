/*
 * Spins the button's picture in chained turns. A tap with both a link and a target starts the spin
 * and reports the tap, each ended turn starts the next while animating_ is set, and stopAnimating
 * only clears that flag, so the current turn ends on its own.
 */
#include "Classes/Home/CMSTemplete/CMSActivityButton.h"

#include "platform/uikit/CALayer.h"

#include <QPointer>

namespace {
constexpr float kActivityFullTurn = 6.2831855f;
}

CMSActivityButton::CMSActivityButton(const QRectF &frame) : UIButton(frame)
{
    setShowsTouchWhenHighlighted(true);
    addTarget(this, [this](UIControl *, UIEvent *) { touchUpAction(); }, UIControlEventTouchUpInside);
}

void CMSActivityButton::setActImage(const UIImage &image)
{
    actImage_ = image;
    setImage(image, UIControlStateNormal);
}

void CMSActivityButton::touchUpAction()
{
    if (linkURL_.isEmpty() || !target())
        return;
    startAnimating();
    reportTap(target(), linkURL_);
}

void CMSActivityButton::setTarget(QObject *owner, std::function<void()> action)
{
    if (!owner)
        return;
    removeTarget(this, UIControlEventTouchUpInside);
    addTarget(owner, [action](UIControl *, UIEvent *) { action(); }, UIControlEventTouchUpInside);
}

double CMSActivityButton::animationDuration()
{
    if (animationDuration_ == 0)
        animationDuration_ = 1;
    return animationDuration_;
}

bool CMSActivityButton::isAnimating() const
{
    return animating_ || turnRunning_;
}

void CMSActivityButton::startAnimating()
{
    animating_ = true;
    // While a turn is still on the layer, animationDidStop continues the chain, so no second turn
    // is stacked on it.
    if (!turnRunning_)
        spin();
}

void CMSActivityButton::stopAnimating()
{
    // The turn under way completes; no other follows.
    animating_ = false;
}

void CMSActivityButton::spin()
{
    auto turn = CABasicAnimation::animationWithKeyPath(QStringLiteral("transform.rotation.z"));
    turn->fromValue = 0.0;
    turn->toValue = double(kActivityFullTurn);
    turn->duration = animationDuration();
    QPointer<CMSActivityButton> weak(this);
    // The layer may report the stop after the button is gone; the QPointer is then null and
    // nothing is called.
    turn->didStop = [weak](bool finished) {
        if (weak)
            weak->animationDidStop(finished);
    };
    turnRunning_ = true;
    layer()->addAnimation(turn, QString::fromLatin1(kSpinAnimationKey));
}

void CMSActivityButton::animationDidStop(bool finished)
{
    // An interrupted turn counts like a finished one: while animating_ is set, another turn
    // starts.
    Q_UNUSED(finished);
    turnRunning_ = false;
    if (animating_)
        spin();
}
