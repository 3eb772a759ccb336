/*
 * Builds the load-more footer from a full-width, 40-point-high button and a hidden spinner centred
 * in that strip. A tap is forwarded to the delegate. startWaiting and stopWaiting then swap the
 * title and the spinner with a 0.2 second fade. stopWaiting restores the title that startWaiting
 * saved, so the two are meant to be called in that order.
 */
#include "PXDevLib/PXUILib/PXTableViewV2/PXTMoreFooterView.h"

#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

PXTMoreFooterView::PXTMoreFooterView(const QRectF &frame) : UIView(frame)
{
    const double W = frame.width();
    setBackgroundColor(Qt::transparent);
    backGroundButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    backGroundButton_->setFrame(QRectF(0, 0, W, 40));
    backGroundButton_->addTarget(this, [this](UIControl *, UIEvent *) { triggerLoadMoreAction(); },
                                 UIControlEventTouchUpInside);
    backGroundButton_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    backGroundButton_->setTitleColor(QColor(Qt::gray), UIControlStateNormal);
    // The title turns teal while it is pressed and stays gray otherwise.
    backGroundButton_->setTitleColor(QColor(50, 220, 210), UIControlStateHighlighted);
    backGroundButton_->setTitle(QStringLiteral("加载更多"), UIControlStateNormal);
    addSubview(backGroundButton_);

    spinner_ = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    // The top of 10 and the height of 20 put the spinner's centre at 20, the middle of the
    // 40-point button.
    spinner_->setFrame(QRectF((W - 20) / 2, 10, 20, 20));
    // The spinner starts stopped and fully transparent, so only the title shows.
    spinner_->stopAnimating();
    spinner_->setAlpha(0);
    addSubview(spinner_);
}

void PXTMoreFooterView::triggerLoadMoreAction()
{
    if (PXTMoreFooterViewDelegate *d = delegate())
        d->moreFooterViewDidTapTrigger();
}

void PXTMoreFooterView::startWaiting()
{
    // The title is saved before it is cleared; this is the value stopWaiting puts back.
    titleCache_ = backGroundButton_->titleForState(UIControlStateNormal);
    UIView::beginAnimations(QStringLiteral("start_wait"));
    UIView::setAnimationDuration(0.2);
    spinner_->setAlpha(1);
    backGroundButton_->setTitle(QString(), UIControlStateNormal);
    UIView::commitAnimations();
    // The spinner starts turning outside the animation block, while it fades in.
    spinner_->startAnimating();
}

void PXTMoreFooterView::stopWaiting()
{
    // The spinner stops before the fade-out, and the saved title then fades back in within the
    // same block.
    spinner_->stopAnimating();
    UIView::beginAnimations(QStringLiteral("stop_wait"));
    UIView::setAnimationDuration(0.2);
    spinner_->setAlpha(0);
    backGroundButton_->setTitle(titleCache_, UIControlStateNormal);
    UIView::commitAnimations();
}
