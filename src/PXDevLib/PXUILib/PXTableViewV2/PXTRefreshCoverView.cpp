/*
 * Shows a full-size grey cover with a centred failure message, over a transparent button that
 * spans the whole frame and forwards a tap to the delegate as a refresh request. startWaiting
 * swaps the message for a spinner and the waiting text, which restWaitingPosition lays out side by
 * side, using a 0.2 second fade. stopWaiting fades back to the message. Both labels refuse
 * touches, so taps on them fall through to the button.
 */
#include "PXDevLib/PXUILib/PXTableViewV2/PXTRefreshCoverView.h"

#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

PXTRefreshCoverView::PXTRefreshCoverView(const QRectF &frame) : UIView(frame)
{
    const double W = frame.width(), H = frame.height();
    setBackgroundColor(QColor(240, 240, 240));
    setOpaque(true);

    // The button is added first so the labels and spinner sit above it; it still receives every
    // touch those views pass through.
    backGroundButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    backGroundButton_->setFrame(QRectF(0, 0, W, H));
    backGroundButton_->addTarget(this, [this](UIControl *, UIEvent *) { triggerRefreshAction(); },
                                 UIControlEventTouchUpInside);
    addSubview(backGroundButton_);

    placeHolderLabel_ = new UILabel(QRectF(0, 0, W, H));
    placeHolderLabel_->setBackgroundColor(Qt::transparent);
    placeHolderLabel_->setTextAlignment(NSTextAlignment::Center);
    placeHolderLabel_->setNumberOfLines(20);
    placeHolderLabel_->setFont(UIFont::systemFontOfSize(12));
    placeHolderLabel_->setTextColor(QColor(Qt::gray));
    placeHolderLabel_->setText(QStringLiteral("抱歉，数据载入失败\n请点击屏幕刷新"));
    // Without this the full-frame label would take the touches meant for the button beneath it.
    placeHolderLabel_->setUserInteractionEnabled(false);
    addSubview(placeHolderLabel_);

    // This starting frame only matters until restWaitingPosition runs. That happens on each
    // startWaiting call while the label has text.
    waitingLabel_ = new UILabel(QRectF(0, (H - 20) / 2 + 20, W, 20));
    waitingLabel_->setBackgroundColor(Qt::transparent);
    waitingLabel_->setTextAlignment(NSTextAlignment::Left);
    waitingLabel_->setFont(UIFont::systemFontOfSize(12));
    waitingLabel_->setTextColor(QColor(Qt::gray));
    // Both waiting views start fully transparent and only appear through startWaiting.
    waitingLabel_->setAlpha(0);
    waitingLabel_->setUserInteractionEnabled(false);
    addSubview(waitingLabel_);

    spinner_ = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    spinner_->setFrame(QRectF((W - 20) / 2, (H - 20) / 2, 20, 20));
    spinner_->stopAnimating();
    spinner_->setAlpha(0);
    addSubview(spinner_);
}

// Does nothing when no delegate is set.
void PXTRefreshCoverView::triggerRefreshAction()
{
    if (PXTRefreshCoverViewwDelegate *d = delegate())
        d->refreshCoverViewDidTapTrigger();
}

// Centres the spinner, a 10-point gap and the measured text as one group. With W=320, tw=100 and
// sw=20, x0=(320-100-20-10)/2=95, so the spinner sits at 95 and the label at 125. Each view is
// also centred vertically on its own height. With empty text the frames stay as they were.
void PXTRefreshCoverView::restWaitingPosition()
{
    const QString text = waitingLabel_->text();
    if (text.isEmpty())
        return;
    const float W = float(frame().width()), H = float(frame().height());
    const float tw = PXFunction::getWidthForString(text, waitingLabel_->font(), 9999);
    const float th = PXFunction::getHeightForString(text, waitingLabel_->font(), 9999);
    const float sw = float(spinner_->frame().width()), sh = float(spinner_->frame().height());
    const float x0 = (W - tw - sw - 10) / 2;
    spinner_->setFrame(QRectF(x0, (H - sh) / 2, sw, sh));
    waitingLabel_->setFrame(QRectF(x0 + sw + 10, (H - th) / 2, tw, th));
}

void PXTRefreshCoverView::startWaiting()
{
    // Layout runs before the fade so the views appear in their final place rather than moving
    // while visible.
    restWaitingPosition();
    UIView::beginAnimations(QStringLiteral("start_wait"));
    UIView::setAnimationDuration(0.2);
    spinner_->setAlpha(1);
    waitingLabel_->setAlpha(1);
    placeHolderLabel_->setAlpha(0);
    UIView::commitAnimations();
    // The spinning starts outside the animation block, after the alpha changes are committed.
    spinner_->startAnimating();
}

void PXTRefreshCoverView::stopWaiting()
{
    // The spinner stops at once, while its alpha fades out over the following 0.2 seconds.
    spinner_->stopAnimating();
    UIView::beginAnimations(QStringLiteral("stop_wait"));
    UIView::setAnimationDuration(0.2);
    spinner_->setAlpha(0);
    waitingLabel_->setAlpha(0);
    placeHolderLabel_->setAlpha(1);
    UIView::commitAnimations();
}
